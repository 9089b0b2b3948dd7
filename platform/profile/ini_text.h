// The text of an .ini file: "[section]" lines, "key=value" lines below them, and everything
// else (comments, blank lines, lines before the first section) kept as it is. Sections and keys
// are found without regard to case; the first of a name counts, as in Windows.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w32::profile {

class IniText {
public:
    explicit IniText(std::string_view text);

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(std::string_view section) const;

    // A missing section is added at the end, a missing key at the end of its section.
    void set(std::string_view section, std::string_view key, std::string_view value);
    void remove_key(std::string_view section, std::string_view key);
    void remove_section(std::string_view section);

    // With the line ends the file had (CR LF for a new file).
    std::string text() const;

private:
    static constexpr size_t none = static_cast<size_t>(-1);
    size_t section_line(std::string_view section) const;
    size_t section_end(size_t header) const;
    size_t key_line(size_t header, std::string_view key) const;

    std::vector<std::string> lines_;
    std::string line_end_;
};

}  // namespace w32::profile

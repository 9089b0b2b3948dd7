#include "profile/ini_text.h"

#include "kernel/ansichar.h"

namespace w32::profile {
namespace {

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The name of a "[name]" line.
std::optional<std::string_view> header_name(std::string_view line) {
    line = trimmed(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    const size_t close = line.find(']');
    return trimmed(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a "key=value" line, and what follows the equals sign.
bool split_entry(std::string_view line, std::string_view& key, std::string_view& value) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || header_name(line)) return false;
    key = trimmed(line.substr(0, equals));
    value = trimmed(line.substr(equals + 1));
    return true;
}

}  // namespace

IniText::IniText(std::string_view text) {
    const size_t first_break = text.find('\n');
    line_end_ = first_break != std::string_view::npos && (first_break == 0 || text[first_break - 1] != '\r') ? "\n" : "\r\n";
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // In a file of LF line ends a carriage return belongs to its line.
        if (line_end_ == "\r\n" && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
}

size_t IniText::section_line(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i)
        if (const auto name = header_name(lines_[i]); name && kernel::names_equal(*name, section)) return i;
    return none;
}

size_t IniText::section_end(size_t header) const {
    size_t i = header + 1;
    while (i < lines_.size() && !header_name(lines_[i])) ++i;
    return i;
}

size_t IniText::key_line(size_t header, std::string_view key) const {
    const size_t end = section_end(header);
    std::string_view found, value;
    for (size_t i = header + 1; i < end; ++i)
        if (split_entry(lines_[i], found, value) && kernel::names_equal(found, key)) return i;
    return none;
}

std::optional<std::string> IniText::value(std::string_view section, std::string_view key) const {
    const size_t header = section_line(section);
    if (header == none) return std::nullopt;
    const size_t line = key_line(header, key);
    std::string_view found, value;
    if (line == none || !split_entry(lines_[line], found, value)) return std::nullopt;
    return std::string(value);
}

std::vector<std::string> IniText::sections() const {
    std::vector<std::string> names;
    for (const std::string& line : lines_)
        if (const auto name = header_name(line)) names.emplace_back(*name);
    return names;
}

std::vector<std::string> IniText::keys(std::string_view section) const {
    std::vector<std::string> names;
    const size_t header = section_line(section);
    if (header == none) return names;
    std::string_view key, value;
    for (size_t i = header + 1, end = section_end(header); i < end; ++i)
        if (split_entry(lines_[i], key, value)) names.emplace_back(key);
    return names;
}

void IniText::set(std::string_view section, std::string_view key, std::string_view value) {
    std::string entry(key);
    entry.append("=").append(value);
    const size_t header = section_line(section);
    if (header == none) {
        if (!lines_.empty() && !trimmed(lines_.back()).empty()) lines_.emplace_back();
        lines_.emplace_back("[").append(section).append("]");
        lines_.push_back(entry);
        return;
    }
    if (const size_t line = key_line(header, key); line != none) {
        lines_[line] = entry;
        return;
    }
    // After the section's last line that is not blank, so the blank line before the next stays.
    size_t at = section_end(header);
    while (at > header + 1 && trimmed(lines_[at - 1]).empty()) --at;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

void IniText::remove_key(std::string_view section, std::string_view key) {
    const size_t header = section_line(section);
    if (header == none) return;
    if (const size_t line = key_line(header, key); line != none)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
}

void IniText::remove_section(std::string_view section) {
    const size_t header = section_line(section);
    if (header == none) return;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(section_end(header)));
}

std::string IniText::text() const {
    std::string out;
    for (const std::string& line : lines_) out.append(line).append(line_end_);
    return out;
}

}  // namespace w32::profile

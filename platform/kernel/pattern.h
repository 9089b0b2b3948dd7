// Wildcard patterns as FindFirstFileA matches them.
#pragma once
#include <string_view>
#include <vector>

namespace w32::kernel {

// '*' matches any run of characters and '?' one character, without regard to case, with the
// MS-DOS rules Windows keeps: a '?' at a period or at the end of the name matches nothing,
// a '.' before a wildcard or at the end of the pattern also matches the end of a name, and
// a '*' before a '.' stops at the name's last period. So "*.*" matches every name, "*." the
// names without a period, and "a??.txt" also "a.txt".
//
// A pattern is read once and then matched against each name of a listing without allocating.
class FilePattern {
public:
    explicit FilePattern(std::string_view pattern);
    bool matches(std::string_view name);

private:
    enum class Kind { literal, star, star_before_dot, question, dot };
    struct Token {
        Kind kind;
        unsigned char upper;  // a literal's character, upper-cased
    };

    bool match(size_t token, size_t pos);
    bool compute(size_t token, size_t pos);
    bool any_run(size_t token, size_t pos, size_t limit);

    std::vector<Token> tokens_;
    bool matches_every_name_ = false;
    // The name being matched, and what is known of each (token, position) pair for it.
    std::string_view name_;
    size_t last_dot_ = 0;
    std::vector<signed char> memo_;
};

bool matches_pattern(std::string_view pattern, std::string_view name);

}  // namespace w32::kernel

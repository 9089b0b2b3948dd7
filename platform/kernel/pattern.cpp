#include "kernel/pattern.h"

#include "kernel/ansichar.h"

namespace w32::kernel {
namespace {

constexpr signed char unknown = -1;

// "*", "**", ... and "*.*" match every name; a listing asks no more of them.
bool matches_every_name(std::string_view pattern) {
    return pattern == "*.*" || (!pattern.empty() && pattern.find_first_not_of('*') == std::string_view::npos);
}

}  // namespace

FilePattern::FilePattern(std::string_view pattern) : matches_every_name_(matches_every_name(pattern)) {
    for (size_t i = 0; i < pattern.size(); ++i) {
        const auto c = static_cast<unsigned char>(pattern[i]);
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '*')
            tokens_.push_back({next == '.' ? Kind::star_before_dot : Kind::star, c});
        else if (c == '?')
            tokens_.push_back({Kind::question, c});
        else if (c == '.' && (next == '\0' || next == '*' || next == '?'))
            tokens_.push_back({Kind::dot, c});
        else
            tokens_.push_back({Kind::literal, upper_ansi(c)});
    }
}

bool FilePattern::matches(std::string_view name) {
    if (matches_every_name_) return true;
    name_ = name;
    last_dot_ = name.rfind('.');
    memo_.assign((tokens_.size() + 1) * (name.size() + 1), unknown);
    return match(0, 0);
}

bool FilePattern::match(size_t token, size_t pos) {
    signed char& known = memo_[token * (name_.size() + 1) + pos];
    if (known == unknown) known = compute(token, pos) ? 1 : 0;
    return known == 1;
}

bool FilePattern::compute(size_t token, size_t pos) {
    if (token == tokens_.size()) return pos == name_.size();
    const Token& t = tokens_[token];
    const bool at_end = pos == name_.size();
    switch (t.kind) {
        case Kind::star: return any_run(token, pos, name_.size());
        case Kind::star_before_dot:
            return any_run(token, pos, last_dot_ != std::string_view::npos && last_dot_ >= pos ? last_dot_ : name_.size());
        case Kind::question:
            if (at_end || name_[pos] == '.') return match(token + 1, pos);
            return match(token + 1, pos + 1);
        case Kind::dot:
            if (at_end) return match(token + 1, pos);
            return name_[pos] == '.' && match(token + 1, pos + 1);
        case Kind::literal:
            return !at_end && upper_ansi(static_cast<unsigned char>(name_[pos])) == t.upper && match(token + 1, pos + 1);
    }
    return false;
}

// The token consumes name_[pos, end) for some end up to `limit`.
bool FilePattern::any_run(size_t token, size_t pos, size_t limit) {
    for (size_t end = pos; end <= limit; ++end)
        if (match(token + 1, end)) return true;
    return false;
}

bool matches_pattern(std::string_view pattern, std::string_view name) { return FilePattern(pattern).matches(name); }

}  // namespace w32::kernel

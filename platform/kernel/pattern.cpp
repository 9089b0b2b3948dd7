#include "kernel/pattern.h"

#include "kernel/ansichar.h"

#include <vector>

namespace w32::kernel {
namespace {

enum class Kind { literal, star, star_before_dot, question, dot };

struct Token {
    Kind kind;
    char ch;
};

std::vector<Token> tokens_of(std::string_view pattern) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        if (c == '*')
            tokens.push_back({next == '.' ? Kind::star_before_dot : Kind::star, c});
        else if (c == '?')
            tokens.push_back({Kind::question, c});
        else if (c == '.' && (next == '\0' || next == '*' || next == '?'))
            tokens.push_back({Kind::dot, c});
        else
            tokens.push_back({Kind::literal, c});
    }
    return tokens;
}

class Matcher {
public:
    Matcher(std::string_view pattern, std::string_view name)
        : tokens_(tokens_of(pattern)), name_(name), last_dot_(name.rfind('.')),
          memo_((tokens_.size() + 1) * (name.size() + 1), unknown) {}

    bool match(size_t token, size_t pos) {
        signed char& known = memo_[token * (name_.size() + 1) + pos];
        if (known == unknown) known = compute(token, pos) ? 1 : 0;
        return known == 1;
    }

private:
    static constexpr signed char unknown = -1;

    bool compute(size_t token, size_t pos) {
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
                return !at_end && upper_ansi(static_cast<unsigned char>(name_[pos])) ==
                                      upper_ansi(static_cast<unsigned char>(t.ch)) &&
                       match(token + 1, pos + 1);
        }
        return false;
    }

    // The token consumes name_[pos, end) for some end up to `limit`.
    bool any_run(size_t token, size_t pos, size_t limit) {
        for (size_t end = pos; end <= limit; ++end)
            if (match(token + 1, end)) return true;
        return false;
    }

    std::vector<Token> tokens_;
    std::string_view name_;
    size_t last_dot_;
    std::vector<signed char> memo_;
};

}  // namespace

bool matches_pattern(std::string_view pattern, std::string_view name) {
    return Matcher(pattern, name).match(0, 0);
}

}  // namespace w32::kernel

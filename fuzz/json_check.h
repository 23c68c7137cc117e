/*
 * Recursive descent over the text with one shared cursor, at_, that moves forward and never back.
 * value() looks at the next character and hands over to the matching reader, and the readers for
 * objects and arrays call value() again one level deeper. A reader that returns false ends the
 * whole check, so the cursor need not be restored.
 */
#pragma once
// A strict, small JSON syntax check for the dump-image target: one value, then only blanks.
#include <cctype>
#include <string_view>

namespace fuzz {

class JsonCheck {
public:
    static bool is_json(std::string_view text)
    {
        JsonCheck check(text);
        // Blanks after the value are skipped before the end test, so "{} " passes and "{} x" does
        // not.
        return check.value(0) && (check.skip_blanks(), check.at_ == text.size());
    }

private:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    bool value(int depth)
    {
        skip_blanks();
        // Bounds the recursion: a value inside 64 containers is still read, one inside 65 is
        // refused.
        if (depth > 64 || at_ >= text_.size()) return false;
        switch (text_[at_]) {
        case '{': return members(depth);
        case '[': return elements(depth);
        case '"': return string();
        case 't': return word("true");
        case 'f': return word("false");
        case 'n': return word("null");
        default: return number();
        }
    }
    bool members(int depth)
    {
        ++at_;
        if (skip_blanks(), take('}')) return true;
        do {
            skip_blanks();
            // After a comma another key is required, so {"a":1,} fails here at the closing brace.
            if (!string() || (skip_blanks(), !take(':')) || !value(depth + 1)) return false;
            skip_blanks();
        } while (take(','));
        return take('}');
    }
    bool elements(int depth)
    {
        ++at_;
        if (skip_blanks(), take(']')) return true;
        do {
            if (!value(depth + 1)) return false;
            skip_blanks();
        } while (take(','));
        return take(']');
    }
    bool string()
    {
        if (!take('"')) return false;
        while (at_ < text_.size() && text_[at_] != '"') {
            const auto c = static_cast<unsigned char>(text_[at_++]);
            if (c < 0x20 || c >= 0x80) return false;  // the dump escapes everything but printable ASCII
            if (c != '\\') continue;
            if (at_ >= text_.size()) return false;
            const char e = text_[at_++];
            if (e == 'u') {
                for (int i = 0; i < 4; ++i)
                    if (at_ >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[at_++]))) return false;
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return false;
            }
        }
        return take('"');
    }
    bool number()
    {
        const std::size_t start = at_;
        take('-');
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) ++at_;
        // A digit must come last, which refuses both a lone "-" and a character that starts no
        // value. Only whole numbers are read: in 1.5 the cursor stops at the point and the caller
        // refuses it.
        return at_ > start && std::isdigit(static_cast<unsigned char>(text_[at_ - 1]));
    }
    bool word(std::string_view w)
    {
        if (text_.substr(at_, w.size()) != w) return false;
        at_ += w.size();
        return true;
    }
    bool take(char c)
    {
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }
    void skip_blanks()
    {
        while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) ++at_;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace fuzz

#pragma once
// Text helpers shared by every subsystem: the integer text rule and Unicode-aware character handling
// of UTF-8 strings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The integer rule used wherever a typed number is read: leading blanks, one optional sign, then "$",
// "x", "X", "0x" or "0X" with hexadecimal digits (at most eight significant, two's complement) or
// decimal digits within the signed 32-bit range, running to the end of the text.
// Returns `fallback` for any other text.
int Text_To_Int(std::string_view text, int fallback);

// The value of a hexadecimal digit (either case), or -1 for any other character.
constexpr int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

namespace text_detail {
// The magnitude of a text of 1 to `max_decimal` decimal digits, or of 0x or 0X and 1 to `max_hex`
// hexadecimal digits, and nothing else: what the editors write, and for such a text the integer rule
// gives that magnitude's bits, as long as the counts keep it within the width's range. Inline, because
// the loaders read every cell of a file through it.
inline bool plain_number(std::string_view text, std::size_t max_decimal, std::size_t max_hex,
                         std::uint64_t& magnitude)
{
    std::uint64_t value = 0;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        if (text.size() - 2 > max_hex) return false;
        for (std::size_t i = 2; i < text.size(); ++i) {
            const int digit = hex_digit(text[i]);
            if (digit < 0) return false;
            value = value * 16 + static_cast<std::uint64_t>(digit);
        }
    } else {
        if (text.empty() || text.size() > max_decimal) return false;
        for (const char c : text) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
    }
    magnitude = value;
    return true;
}
bool text_to_int_by_rule(std::string_view text, int& value);
bool text_to_int64_by_rule(std::string_view text, std::int64_t& value);
}  // namespace text_detail

// Same rule, reporting success instead of taking a fallback.
inline bool text_to_int(std::string_view text, int& value)
{
    // Nine decimal digits stay below 2^31, eight hexadecimal ones within 32 bits.
    if (std::uint64_t magnitude = 0; text_detail::plain_number(text, 9, 8, magnitude)) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
        return true;
    }
    return text_detail::text_to_int_by_rule(text, value);
}

// Strict 64-bit form of the same grammar: decimal within the signed 64-bit range, at most sixteen
// significant hexadecimal digits. Returns false for any other text.
inline bool text_to_int64(std::string_view text, std::int64_t& value)
{
    // Eighteen decimal digits stay below 2^63, sixteen hexadecimal ones within 64 bits.
    if (std::uint64_t magnitude = 0; text_detail::plain_number(text, 18, 16, magnitude)) {
        value = static_cast<std::int64_t>(magnitude);
        return true;
    }
    return text_detail::text_to_int64_by_rule(text, value);
}

// "0x" and at least `digits` upper-case hexadecimal digits of `value` (printf's "0x%0*X").
std::string hex_text(std::uint32_t value, int digits);
// Appends the digits alone, at least `digits` of them (printf's "%0*X").
void append_hex_digits(std::string& out, std::uint32_t value, int digits);
// Appends `value` in decimal, as std::to_string writes it, without a string of its own.
void append_decimal(std::string& out, long long value);

// Blanks and control characters (code below 33) removed at both ends.
std::string_view trim(std::string_view text);

// Decodes UTF-8 into code points; an invalid sequence gives U+FFFD for its first byte.
std::u32string utf8_decode(std::string_view text);
std::string utf8_encode(std::u32string_view text);
void utf8_append(std::string& out, char32_t code_point);
bool is_valid_utf8(std::string_view text);
// `text` with each byte of an invalid UTF-8 sequence replaced by U+FFFD: what outputs that declare
// UTF-8 hold, whatever the files they come from held.
std::string valid_utf8(std::string_view text);
// The same, keeping the text's own buffer when it is valid already.
std::string as_valid_utf8(std::string&& text);
// Number of Unicode characters.
std::size_t utf8_length(std::string_view text);
// The first `count` Unicode characters.
std::string utf8_left(std::string_view text, std::size_t count);
// Windows-1252 bytes to UTF-8.
std::string cp1252_to_utf8(std::string_view bytes);
// The file's bytes as UTF-8: a byte-order mark names UTF-8, UTF-16 LE or UTF-16 BE; without one, the
// bytes are UTF-8 when they are valid UTF-8 and Windows-1252 otherwise; so are the bytes after a UTF-8
// mark that are not valid UTF-8. The result is always valid UTF-8.
std::string decode_text_file(std::string_view bytes);

// `text` in double quotes for an error message that quotes a value read from a file: cut to its first
// `limit` characters, with "..." after the cut, so that a huge value gives a message of a line.
std::string quoted_excerpt(std::string_view text, std::size_t limit = 40);

// ASCII-only case folding: letters a-z and A-Z only, every other character unchanged.
std::string ascii_lower(std::string_view text);
std::string ascii_upper(std::string_view text);
bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);

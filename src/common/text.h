#pragma once
// Text helpers shared by every subsystem: the integer text rule and Unicode-aware character handling
// of UTF-8 strings.
#include <cstdint>
#include <string>
#include <string_view>

// The integer rule used wherever a typed number is read: leading blanks, one optional sign, then "$",
// "x", "X", "0x" or "0X" with hexadecimal digits (at most eight significant, two's complement) or
// decimal digits within the signed 32-bit range, running to the end of the text.
// Returns `fallback` for any other text.
int Text_To_Int(std::string_view text, int fallback);

// Same rule, reporting success instead of taking a fallback.
bool text_to_int(std::string_view text, int& value);

// Strict 64-bit form of the same grammar: decimal within the signed 64-bit range, at most sixteen
// significant hexadecimal digits. Returns false for any other text.
bool text_to_int64(std::string_view text, std::int64_t& value);

// The value of a hexadecimal digit (either case), or -1 for any other character.
int hex_digit(char c);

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

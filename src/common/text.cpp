#include "common/text.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Parses the shared grammar into a magnitude of at most `max_hex_digits` significant hex digits or a
// decimal magnitude of at most `max_decimal`; the sign is applied by the caller.
struct ParsedNumber {
    bool ok = false;
    bool negative = false;
    bool hex = false;
    std::uint64_t magnitude = 0;
};

// Sets ok only after the whole text has been consumed. When ok is false, the other fields may hold
// a partly read number and must not be used.
ParsedNumber parse_number(std::string_view text, int max_hex_digits, std::uint64_t max_decimal)
{
    ParsedNumber result;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        result.hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        result.hex = true;
        i += 2;
    }
    if (i == text.size()) return result;  // nothing, or a prefix without digits

    int significant = 0;
    for (; i < text.size(); ++i) {
        if (result.hex) {
            const int digit = hex_digit(text[i]);
            if (digit < 0) return result;
            // Leading zeros do not count towards the limit: "0x00000000FF" has two significant
            // digits.
            if (significant > 0 || digit != 0) ++significant;
            // Tested before the digit is added, so that even sixteen digits fit the 64-bit
            // magnitude.
            if (significant > max_hex_digits) return result;
            result.magnitude = result.magnitude * 16 + static_cast<std::uint64_t>(digit);
        } else {
            if (text[i] < '0' || text[i] > '9') return result;
            const auto digit = static_cast<std::uint64_t>(text[i] - '0');
            // The test magnitude * 10 + digit <= max_decimal, rearranged so that it can't
            // overflow. With a maximum of 2147483648 and 214748364 read so far, an 8 gives the
            // bound 214748364 and passes, while a 9 gives 214748363 and is refused.
            if (result.magnitude > (max_decimal - digit) / 10) return result;
            result.magnitude = result.magnitude * 10 + digit;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace

bool text_detail::text_to_int_by_rule(std::string_view text, int& value)
{
    constexpr std::uint64_t int_max = std::numeric_limits<std::int32_t>::max();
    // The decimal bound allows 2147483648 so that "-2147483648" passes; the positive case is checked
    // below.
    const ParsedNumber n = parse_number(text, 8, int_max + 1);
    if (!n.ok) return false;
    if (!n.hex && !n.negative && n.magnitude > int_max) return false;
    // Hexadecimal texts are 32-bit two's complement: 0xFFFFFFFF is -1.
    std::uint32_t bits = static_cast<std::uint32_t>(n.magnitude);
    if (n.negative) bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
}

int Text_To_Int(std::string_view text, int fallback)
{
    int value = 0;
    return text_to_int(text, value) ? value : fallback;
}

bool text_detail::text_to_int64_by_rule(std::string_view text, std::int64_t& value)
{
    constexpr std::uint64_t int64_max = std::numeric_limits<std::int64_t>::max();
    const ParsedNumber n = parse_number(text, 16, int64_max + 1);
    if (!n.ok) return false;
    if (!n.hex && !n.negative && n.magnitude > int64_max) return false;
    std::uint64_t bits = n.magnitude;
    if (n.negative) bits = 0u - bits;
    value = static_cast<std::int64_t>(bits);
    return true;
}

void append_hex_digits(std::string& out, std::uint32_t value, int digits)
{
    char reversed[8];
    int count = 0;
    do {
        reversed[count++] = "0123456789ABCDEF"[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (digits > count) out.append(static_cast<std::size_t>(digits - count), '0');
    while (count > 0) out += reversed[--count];
}

void append_decimal(std::string& out, long long value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string hex_text(std::uint32_t value, int digits)
{
    std::string text = "0x";
    append_hex_digits(text, value, digits);
    return text;
}

// The result is a view into the caller's text and must not outlive it. A text of blanks only gives
// an empty view.
std::string_view trim(std::string_view text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
    return text.substr(first, last - first);
}

namespace {

// Length of the valid UTF-8 sequence at text[i], or 0 when it is not valid.
std::size_t utf8_sequence(std::string_view text, std::size_t i, char32_t& code_point)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        code_point = lead;
        return 1;
    }
    std::size_t length = 0;
    // The smallest code point that needs this many bytes. It exposes overlong forms: C0 AF decodes
    // to 0x2F, which is below 0x80 and so refused.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) { length = 2; code_point = lead & 0x1F; minimum = 0x80; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; code_point = lead & 0x0F; minimum = 0x800; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; code_point = lead & 0x07; minimum = 0x10000; }
    else return 0;
    // A sequence cut off by the end of the text is refused before its missing bytes are read.
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code_point = (code_point << 6) | (byte(i + k) & 0x3F);
    }
    if (code_point < minimum || code_point > 0x10FFFF) return 0;
    // Surrogates are halves of UTF-16 pairs and not characters, so UTF-8 may not hold them.
    if (code_point >= 0xD800 && code_point <= 0xDFFF) return 0;
    return length;
}

}  // namespace

std::u32string utf8_decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t length = utf8_sequence(text, i, cp);
        if (length == 0) {
            out.push_back(U'\uFFFD');
            // Only one byte is skipped, so that a valid character right after a broken sequence is
            // kept: E2 82 41 gives two U+FFFD and then "A".
            ++i;
        } else {
            out.push_back(cp);
            i += length;
        }
    }
    return out;
}

// Picks the shortest form, one to four bytes, with six bits in each byte after the first: U+20AC
// becomes E2 82 AC. The caller must pass a real code point, neither a surrogate nor above
// 0x10FFFF, as this is not tested here.
void utf8_append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string utf8_encode(std::u32string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char32_t cp : text) utf8_append(out, cp);
    return out;
}

bool is_valid_utf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        // ASCII, the bulk of every file and report, sixteen bytes at a time where the processor can,
        // else eight.
#if defined(__SSE2__)
        while (i + 16 <= text.size() &&
               _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i))) == 0)
            i += 16;
#endif
        std::uint64_t word = 0;
        while (i + sizeof word <= text.size()) {
            std::memcpy(&word, text.data() + i, sizeof word);
            if (word & 0x8080808080808080ULL) break;
            i += sizeof word;
        }
        if (i == text.size()) break;
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t length = utf8_sequence(text, i, cp);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string valid_utf8(std::string_view text)
{
    if (is_valid_utf8(text)) return std::string(text);
    return utf8_encode(utf8_decode(text));
}

std::string as_valid_utf8(std::string&& text)
{
    if (is_valid_utf8(text)) return std::move(text);
    return utf8_encode(utf8_decode(text));
}

// Counts as utf8_decode does, one for each invalid byte, but without building the decoded text.
std::size_t utf8_length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t length = utf8_sequence(text, i, cp);
        i += length == 0 ? 1 : length;
        ++count;
    }
    return count;
}

std::string utf8_left(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n) {
        char32_t cp = 0;
        const std::size_t length = utf8_sequence(text, i, cp);
        i += length == 0 ? 1 : length;
    }
    // The cut falls between characters, and invalid bytes inside the excerpt are copied as they
    // are.
    return std::string(text.substr(0, i));
}

std::string quoted_excerpt(std::string_view text, std::size_t limit)
{
    std::string excerpt = utf8_left(text, limit);
    // Both sizes are in bytes, and they differ exactly when utf8_left cut something off.
    if (excerpt.size() < text.size()) excerpt += "...";
    return '"' + excerpt + '"';
}

std::string cp1252_to_utf8(std::string_view bytes)
{
    // 0x80..0x9F differ from Latin-1; the five undefined positions map to themselves.
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Outside the table's range the byte's number is already its code point; 0x80 takes entry
        // 0, U+20AC.
        utf8_append(out, b >= 0x80 && b < 0xA0 ? char32_t{high[b - 0x80]} : char32_t{b});
    }
    return out;
}

std::string ascii_lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string ascii_upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ascii_lower(a) == ascii_lower(b);
}

namespace {

std::string utf16_to_utf8(std::string_view bytes, bool little_endian)
{
    std::u32string code_points;
    code_points.reserve(bytes.size() / 2);
    // Two bytes make a unit; an odd byte at the end is dropped.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const char32_t unit = little_endian ? (b1 << 8 | b0) : (b0 << 8 | b1);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const auto c0 = static_cast<unsigned char>(bytes[i + 2]);
            const auto c1 = static_cast<unsigned char>(bytes[i + 3]);
            const char32_t low = little_endian ? (c1 << 8 | c0) : (c0 << 8 | c1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // Each half of a pair carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
                // U+1F600.
                code_points.push_back(0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                // Steps over the low half; the loop itself steps over the high one.
                i += 2;
                continue;
            }
        }
        // A surrogate that found no partner becomes U+FFFD, since UTF-8 can't hold it.
        code_points.push_back(unit >= 0xD800 && unit <= 0xDFFF ? U'\uFFFD' : unit);
    }
    return utf8_encode(code_points);
}

}  // namespace

std::string decode_text_file(std::string_view bytes)
{
    // A UTF-8 mark before bytes that are no UTF-8 (a spreadsheet's Windows text behind a mark some
    // tool added) is read like unmarked text: the mark is no reason to keep invalid bytes.
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    else if (bytes.starts_with("\xFF\xFE")) return utf16_to_utf8(bytes.substr(2), true);
    else if (bytes.starts_with("\xFE\xFF")) return utf16_to_utf8(bytes.substr(2), false);
    if (is_valid_utf8(bytes)) return std::string(bytes);
    return cp1252_to_utf8(bytes);
}

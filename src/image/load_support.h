#pragma once
// Helpers shared by the image loaders.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"
#include "common/text.h"
#include "format/loader_document.h"
#include "format/project_format.h"

namespace load_detail {

inline int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The magnitude of a text of 1 to `max_decimal` decimal digits, or of 0x or 0X and 1 to `max_hex`
// hexadecimal digits, and nothing else: for such a text the text_to_int rules give that magnitude's
// bits, as long as the counts keep it within the width's range. False for any other text.
inline bool plain_number(std::string_view text, std::size_t max_decimal, std::size_t max_hex, std::uint64_t& magnitude)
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

}  // namespace load_detail

// text_to_int and text_to_int64, taking plain decimal digits and 0x with hexadecimal digits (as the
// editors write numbers) by a short way and any other text through those functions, so that the
// result is theirs for every text. Nine decimal digits stay below 2^31 and eight hexadecimal ones
// within 32 bits; eighteen and sixteen within 64 bits.
inline bool value_to_int(std::string_view text, int& value)
{
    std::uint64_t magnitude = 0;
    if (!load_detail::plain_number(text, 9, 8, magnitude)) return text_to_int(text, value);
    value = static_cast<std::int32_t>(static_cast<std::uint32_t>(magnitude));
    return true;
}

inline bool value_to_int64(std::string_view text, std::int64_t& value)
{
    std::uint64_t magnitude = 0;
    if (!load_detail::plain_number(text, 18, 16, magnitude)) return text_to_int64(text, value);
    value = static_cast<std::int64_t>(magnitude);
    return true;
}

#include "common/ip_oid_text.h"

#include <string>

#include "common/text.h"

std::string IP_Text(std::uint32_t address)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        append_decimal(text, (address >> shift) & 0xFF);
        if (shift > 0) text += '.';
    }
    return text;
}

std::string IP_Text(const std::array<std::uint8_t, 4>& bytes)
{
    return IP_Text(std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 |
                   bytes[3]);
}

ParsedIP Parse_IP_Text(std::string_view text)
{
    ParsedIP result;
    if (text.empty()) {
        result.failed = true;
        return result;
    }
    std::string_view rest = text;
    for (int i = 0; i < 4; ++i) {
        std::string_view part;
        if (i < 3) {
            // Without a "." the part is empty and the rest stays as it is.
            const std::size_t dot = rest.find('.');
            if (dot != std::string_view::npos) {
                part = rest.substr(0, dot);
                rest = rest.substr(dot + 1);
            }
        } else {
            // The last part is all that remains, so a fifth number fails: "1.2.3.4.5" leaves "4.5"
            // here, which is no integer.
            part = rest;
        }
        const int value = Text_To_Int(part, -1);
        if (value < 0 || value > 255) {
            // The loop goes on, so "1.x.3.4" still stores 1, 0, 3 and 4.
            result.failed = true;
        } else {
            result.bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value);
        }
    }
    return result;
}

int Check_OID_Text(std::string_view text)
{
    // No more characters than bytes: a short text needs no count.
    if (text.size() > 64 && utf8_length(text) > 64) return 1;
    for (const char c : text)
        if (!(c >= '0' && c <= '9') && c != '.') return 2;
    if (!text.empty() && text.front() == '.') return 3;
    if (!text.empty() && text.back() == '.') return 4;
    if (text.find("..") != std::string_view::npos) return 5;
    if (text.empty()) return 6;
    // Every arc is now one or more digits.
    std::uint32_t arc = 0;
    for (const char c : text) {
        if (c == '.') {
            arc = 0;
            continue;
        }
        arc = arc * 10 + static_cast<std::uint32_t>(c - '0');
        if (arc > 65535) return 6;
    }
    return 0;
}

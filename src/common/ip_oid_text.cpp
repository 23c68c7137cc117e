/*
 * Reads dotted addresses and checks OID texts. Both functions cut the text at its dots and give
 * each part to Text_To_Int with a fallback outside the allowed range, so an unreadable part fails
 * in the same test as a number that is too large.
 */
#include "common/ip_oid_text.h"

#include <string>

#include "common/text.h"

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
    // The first test that fails decides the code: ".1..2" gives 3, not 5.
    if (utf8_length(text) > 64) return 1;
    for (const char c : text)
        if (!(c >= '0' && c <= '9') && c != '.') return 2;
    if (!text.empty() && text.front() == '.') return 3;
    if (!text.empty() && text.back() == '.') return 4;
    if (text.find("..") != std::string_view::npos) return 5;
    if (text.empty()) return 6;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        const int value = Text_To_Int(trim(part), 100000);
        if (value < 0 || value > 65535) return 6;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return 0;
}

#include "common/json_text.h"

#include <cstdio>

#include "common/text.h"

std::string json_quote(std::string_view text)
{
    std::string out = "\"";
    out.reserve(text.size() + 2);
    // Text read from files may be anything; the JSON stays valid UTF-8 whatever it holds.
    std::string repaired;
    if (!is_valid_utf8(text)) {
        repaired = valid_utf8(text);
        // The view now points into repaired, which therefore has to outlive the loop.
        text = repaired;
    }
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Without the cast, bytes from 0x80 up would be negative where char is signed and get
            // escaped.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

std::string json_error_object(std::string_view why) { return "{\"error\": " + json_quote(why) + "}\n"; }

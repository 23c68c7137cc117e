#include <gtest/gtest.h>

#include <string>

#include "common/ip_oid_text.h"

namespace {

struct IPCase {
    const char* text;
    bool failed;
    std::array<std::uint8_t, 4> bytes;
};

const IPCase ip_cases[] = {
    // valid forms
    {"192.168.2.205", false, {192, 168, 2, 205}},
    {"0.0.0.0", false, {0, 0, 0, 0}},
    {"$0A.x1.0x2.003", false, {10, 1, 2, 3}},
    // failures keep the good parts
    {"", true, {0, 0, 0, 0}},
    {"192.168.2.256", true, {192, 168, 2, 0}},
    {"192.168.2", true, {192, 168, 0, 2}},      // no third dot: empty third part, "2" is the fourth
    {"1.2.3.4.5", true, {1, 2, 3, 0}},
    {"1..3.4", true, {1, 0, 3, 4}},
    {"1.2.3.a", true, {1, 2, 3, 0}},
    {"1.2.3.4 ", true, {1, 2, 3, 0}},
    {" 1.2.3.4", false, {1, 2, 3, 4}},           // leading blanks are part of the number rule
    {"1.-2.3.4", true, {1, 0, 3, 4}},
};

TEST(ParseIPText, Cases)
{
    for (const IPCase& c : ip_cases) {
        SCOPED_TRACE(c.text);
        const ParsedIP parsed = Parse_IP_Text(c.text);
        EXPECT_EQ(parsed.failed, c.failed);
        EXPECT_EQ(parsed.bytes, c.bytes);
    }
}

TEST(CheckOIDText, Codes)
{
    const std::string long_oid = "1" + std::string(63, '0');  // 64 characters
    struct Case { std::string text; int code; };
    const Case cases[] = {
        {"1.3.6.1.2.1.1.3.0", 0},
        {"65535", 0},
        {long_oid, 6},                 // 64 characters pass the length test, then the part is too big
        {long_oid + "0", 1},
        {"1.3.a", 2},
        {"1 .3", 2},
        {".1.3", 3},
        {"1.3.", 4},
        {"1..3", 5},
        {"1.65536", 6},
        {"", 6},
        {"1.0000000000000000001", 0},  // leading zeros are allowed
        {"1.99999999999", 6},
        {"1.065535.00", 0},
        {"2.1.65535.65536", 6},
        {[] {  // 80 bytes, 40 characters: within the length, refused for its letters
             std::string text;
             for (int i = 0; i < 40; ++i) text += "\xC3\xA9";
             return text;
         }(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Check_OID_Text(c.text), c.code);
    }
}

}  // namespace

/*
 * Runs tables of text through two number readers: Text_To_Int, which gives back the caller's
 * fallback when it refuses a text, and text_to_int64, which returns a success flag and fills an
 * output argument. Both tables hold values at the limits of their type and just past them.
 */
#include <gtest/gtest.h>

#include "common/text.h"

namespace {

struct IntCase {
    std::string_view text;
    int expected;  // with fallback -7
};

// No accepted text here yields -7, so a refusal cannot pass for a number. "-0xFFFFFFFF" gives 1:
// the eight digits are the bit pattern of -1, and the sign negates that. The lowest int is written
// -2147483647 - 1 because the literal 2147483648 does not fit an int.
constexpr IntCase int_cases[] = {
    // decimal, signs and leading blanks
    {"0", 0}, {"42", 42}, {"  42", 42}, {"+42", 42}, {"-42", -42}, {"007", 7}, {" -0", 0},
    // the five hexadecimal prefixes
    {"0x2000", 8192}, {"0X2000", 8192}, {"$2000", 8192}, {"x2000", 8192}, {"X2000", 8192},
    {"0xff", 255}, {"$aBc", 0xABC}, {"-$10", -16}, {"+x10", 16},
    // 32-bit limits
    {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
    {"2147483648", -7}, {"-2147483649", -7}, {"99999999999", -7},
    // hexadecimal: at most eight significant digits, two's complement
    {"0xFFFFFFFF", -1}, {"$80000000", -2147483647 - 1}, {"0x000000001", 1}, {"0x00000000FF", 255},
    {"0x100000000", -7}, {"-0xFFFFFFFF", 1},
    // invalid forms
    {"", -7}, {"   ", -7}, {"42 ", -7}, {"4 2", -7}, {"- 4", -7}, {"12abc", -7}, {"0x", -7}, {"$", -7},
    {"x", -7}, {"+", -7}, {"-", -7}, {"0xG1", -7}, {"+-1", -7}, {"\t42", -7}, {"1.5", -7}, {"0x 1", -7},
    {"00x10", -7}, {"$$1", -7},
};

TEST(TextToInt, Forms)
{
    for (const IntCase& c : int_cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(Text_To_Int(c.text, -7), c.expected);
    }
}

TEST(TextToInt, SameNumberInEveryForm)
{
    for (const char* text : {"0x2000", "$2000", "x2000", "8192"}) EXPECT_EQ(Text_To_Int(text, 0), 8192) << text;
    EXPECT_EQ(Text_To_Int("2000", 0), 2000);
}

struct Int64Case {
    std::string_view text;
    bool ok;
    // Compared just when ok is true; the 0 in a refused row is a filler.
    std::int64_t expected;
};

constexpr Int64Case int64_cases[] = {
    {"4294967296", true, 4294967296LL},
    {"0x123456789ABCDEF0", true, 0x123456789ABCDEF0LL},
    {"0xFFFFFFFFFFFFFFFF", true, -1},
    {"0x10000000000000000", false, 0},
    {"9223372036854775807", true, 9223372036854775807LL},
    {"9223372036854775808", false, 0},
    {"-9223372036854775808", true, -9223372036854775807LL - 1},
    {"12 ", false, 0},
    {"", false, 0},
};

TEST(TextToInt, SixtyFourBitForm)
{
    for (const Int64Case& c : int64_cases) {
        SCOPED_TRACE(std::string(c.text));
        std::int64_t value = 0;
        EXPECT_EQ(text_to_int64(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.expected);
        }
    }
}

}  // namespace

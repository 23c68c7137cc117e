/*
 * Pins the results of small text helpers with fixed inputs: number formatting, trimming, counting
 * and repairing UTF-8, comparing without case, and the rule for folder names. The tests share no
 * state and can run in any order. Bytes above 0x7F in the strings are written as hex escapes, so
 * the expected results do not depend on the encoding of the source.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "common/json_text.h"
#include "common/names.h"
#include "common/text.h"

namespace {

TEST(Text, HexTextAsPrintfGivesIt)
{
    for (const std::uint32_t value : {0u, 1u, 0xAu, 0x185u, 0x2000u, 0x1FFFFFFFu, 0xFFFFFFFFu}) {
        for (const int digits : {0, 1, 3, 4, 8, 10}) {
            char expected[32];
            // The digit count is a minimum width, not a limit: 0x2000 with 3 digits stays 0x2000,
            // while 0xA with 4 digits becomes 0x000A.
            std::snprintf(expected, sizeof expected, "0x%0*X", digits, value);
            EXPECT_EQ(hex_text(value, digits), expected) << value << " " << digits;
        }
    }
}

TEST(Text, TrimRemovesBlanksAndControlCharacters)
{
    EXPECT_EQ(trim(" \t\x01 abc d \r\n"), "abc d");
    EXPECT_EQ(trim("   "), "");
    EXPECT_EQ(trim(""), "");
}

TEST(Text, CountsAndCutsUnicodeCharacters)
{
    // The five characters take 1, 2, 3, 4 and 1 bytes, so counting bytes would give 11 instead of
    // 5.
    const std::string text = "a\xC3\xA8\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a è € 😀 z
    EXPECT_EQ(utf8_length(text), 5u);
    EXPECT_EQ(utf8_left(text, 3), "a\xC3\xA8\xE2\x82\xAC");
    EXPECT_EQ(utf8_left(text, 99), text);
    EXPECT_EQ(utf8_encode(utf8_decode(text)), text);
}

TEST(Text, RecognisesInvalidUtf8)
{
    EXPECT_TRUE(is_valid_utf8("plain \xC3\xA8"));
    EXPECT_FALSE(is_valid_utf8("\xC3"));          // truncated sequence
    EXPECT_FALSE(is_valid_utf8("\xC0\xAF"));      // overlong
    EXPECT_FALSE(is_valid_utf8("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(is_valid_utf8("caf\xE9"));       // Latin-1 byte
}

TEST(Text, ReadsWindows1252)
{
    EXPECT_EQ(cp1252_to_utf8("caf\xE9 \x80"), "caf\xC3\xA9 \xE2\x82\xAC");
}

// Outputs that declare UTF-8 (JSON, the report) hold it whatever the files held.
TEST(Text, InvalidUtf8BecomesReplacementCharacters)
{
    EXPECT_EQ(valid_utf8("caf\xC3\xA9"), "caf\xC3\xA9");
    // The single byte 0xE9 becomes the three bytes of U+FFFD, and the exclamation mark after it
    // must survive.
    EXPECT_EQ(valid_utf8("caf\xE9!"), "caf\xEF\xBF\xBD!");
    EXPECT_EQ(valid_utf8("\xC3"), "\xEF\xBF\xBD");
    EXPECT_EQ(json_quote("Pompe \xE0 \"x\""), "\"Pompe \xEF\xBF\xBD \\\"x\\\"\"");
}

TEST(Text, AsciiCaseFoldingLeavesOtherLettersAlone)
{
    EXPECT_TRUE(equal_ignoring_ascii_case("Plant-A", "pLANT-a"));
    EXPECT_FALSE(equal_ignoring_ascii_case("\xC3\xA8", "\xC3\x88"));  // è and È differ
    EXPECT_FALSE(equal_ignoring_ascii_case("abc", "abcd"));
}

TEST(Names, OnlyOneFolderNameIsAccepted)
{
    // Dots are refused only as the exact names "." and "..", so three dots pass, and so does a
    // single blank.
    for (const char* good : {"Plant A", " ", "a.b", "...", "\xC3\xA8"}) EXPECT_TRUE(is_single_folder_name(good)) << good;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/", "../x"}) EXPECT_FALSE(is_single_folder_name(bad)) << bad;
}

}  // namespace

#include <gtest/gtest.h>

#include "common/delimited_text.h"

namespace {

struct QuoteCase {
    std::string_view cell;
    char separator;
    std::string_view expected;
};
constexpr QuoteCase quote_cases[] = {
    // plain cells stay as they are
    {"", ',', ""},
    {"abc", ',', "abc"},
    {"caf\xC3\xA9 \xE2\x82\xAC", ',', "caf\xC3\xA9 \xE2\x82\xAC"},
    {" padded ", ',', " padded "},
    // the other separators need no quotes
    {"a;b\tc", ',', "a;b\tc"},
    {"a,b", ';', "a,b"},
    {"a,b;c", '\t', "a,b;c"},
    // the cell's own separator, quotes, CR and LF do
    {"a,b", ',', "\"a,b\""},
    {"a;b", ';', "\"a;b\""},
    {"a\tb", '\t', "\"a\tb\""},
    {"say \"hi\"", ',', "\"say \"\"hi\"\"\""},
    {"\"", ',', "\"\"\"\""},
    {"line1\nline2", ',', "\"line1\nline2\""},
    {"cr\r", ';', "\"cr\r\""},
};

TEST(DelimitedText, QuotesOnlyWhatNeedsIt)
{
    for (const auto& c : quote_cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(quote_delimited_cell(c.cell, c.separator), c.expected);
    }
}

TEST(DelimitedText, WritesRowsWithTheGivenLineEnd)
{
    const std::vector<DelimitedRow> rows = {{"a", "b,c", ""}, {}, {"x\"y"}};
    EXPECT_EQ(write_delimited(rows, ','), "a,\"b,c\",\r\n\r\n\"x\"\"y\"\r\n");
    EXPECT_EQ(write_delimited(rows, '\t', "\n"), "a\tb,c\t\n\n\"x\"\"y\"\n");
    EXPECT_EQ(write_delimited({}, ','), "");
}

struct ReadCase {
    std::string_view text;
    char separator;
    std::vector<DelimitedRow> expected;
};

const ReadCase read_cases[] = {
    // nothing, and one line with or without its line end
    {"", ',', {}},
    {"\xEF\xBB\xBF", ',', {}},
    {"a,b", ',', {{"a", "b"}}},
    {"a,b\r\n", ',', {{"a", "b"}}},
    {"a,b\n", ',', {{"a", "b"}}},
    // CRLF, LF and a lone CR end rows, also mixed
    {"a\r\nb\nc\rd", ',', {{"a"}, {"b"}, {"c"}, {"d"}}},
    // the byte order mark is skipped, not read into the first cell
    {"\xEF\xBB\xBFName,Value\r\nx,1\r\n", ',', {{"Name", "Value"}, {"x", "1"}}},
    // empty cells at either end and between, an empty line in between
    {",a,,\n", ',', {{"", "a", "", ""}}},
    {"a\n\nb", ',', {{"a"}, {""}, {"b"}}},
    // only the chosen separator splits
    {"a;b,c\td", ';', {{"a", "b,c\td"}}},
    {"a;b,c\td", '\t', {{"a;b,c", "d"}}},
    // quoted cells: separators, line ends and doubled quotes inside
    {"\"a,b\",c", ',', {{"a,b", "c"}}},
    {"\"two\r\nlines\",x\r\ny", ',', {{"two\r\nlines", "x"}, {"y"}}},
    {"\"say \"\"hi\"\"\"", ',', {{"say \"hi\""}}},
    {"\"\",\"\"\"\"", ',', {{"", "\""}}},
    {"\"a\tb\"\tc", '\t', {{"a\tb", "c"}}},
    // a quote inside an unquoted cell is just a character; text after a closing quote is kept
    {"5\" disk,x", ',', {{"5\" disk", "x"}}},
    {"\"ab\"cd,e", ',', {{"abcd", "e"}}},
    // UTF-8 passes through
    {"\xC3\xA8,\xE2\x82\xAC", ',', {{"\xC3\xA8", "\xE2\x82\xAC"}}},
};

TEST(DelimitedText, ReadsRowsAndCells)
{
    for (const auto& c : read_cases) {
        SCOPED_TRACE(testing::Message() << "text: " << c.text);
        const DelimitedText read = read_delimited(c.text, c.separator);
        EXPECT_EQ(read.rows, c.expected);
        EXPECT_EQ(read.error, "");
    }
}

TEST(DelimitedText, AnUnclosedQuoteIsReportedAndKeepsTheRest)
{
    const DelimitedText read = read_delimited("a,b\r\n\"open,c\r\nd", ',');
    EXPECT_NE(read.error, "");
    const std::vector<DelimitedRow> expected = {{"a", "b"}, {"open,c\r\nd"}};
    EXPECT_EQ(read.rows, expected);
}

TEST(DelimitedText, WhatIsWrittenReadsBackTheSame)
{
    const std::vector<DelimitedRow> rows = {
        {"IP", "Mnemonic"}, {"10.0.0.1", "say \"hi\", ok; \xC3\xA8"}, {"", "two\r\nlines\ttab"}, {"\"", ""}};
    for (const char separator : {',', ';', '\t'}) {
        SCOPED_TRACE(separator);
        const DelimitedText read = read_delimited(write_delimited(rows, separator), separator);
        EXPECT_EQ(read.rows, rows);
        EXPECT_EQ(read.error, "");
    }
}

struct GuessCase {
    std::string_view text;
    char expected;
};
constexpr GuessCase guess_cases[] = {
    {"a,b,c", ','},
    {"a;b;c", ';'},
    {"\xEF\xBB\xBF" "a;b", ';'},
    // a tie, and no separator at all, fall to the comma
    {"a;b,c", ','},
    {"abc", ','},
    {"", ','},
    // separators in quotes don't count
    {"\"x,y,z\";b;c", ';'},
    {"\"a;b;c\",d", ','},
    {"\"say \"\"a;b;c\"\"\",d", ','},
    // only the first line counts
    {"a,b\r\nc;d;e;f", ','},
    {"a;b\nc,d,e,f", ';'},
};

TEST(DelimitedText, GuessesTheSeparatorFromTheHeader)
{
    for (const auto& c : guess_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(guess_separator(c.text), c.expected);
    }
}

}  // namespace

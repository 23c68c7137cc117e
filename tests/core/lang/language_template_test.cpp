/*
 * Runs the writer of language files against the reader. Single lines from language_line are
 * compared with a table of expected results, then awkward texts go through language_line and
 * apply_language_text and must come back unchanged. The whole file from language_template is read
 * into a table of placeholders, scanned line by line, and searched for slots that must be present
 * or absent. has_built_in_text decides in these checks which slots the template has to hold.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "lang/language.h"
#include "lang/language_template.h"

namespace {

// An empty optional in line means that language_line refuses the pair, either for its text or for
// its index.
struct LineCase {
    int index;
    std::string_view text;
    std::optional<std::string_view> line;
};

const LineCase line_cases[] = {
    // A plain text stands after "=" as it is, the index in four digits
    {0, "Begin", "STR0000 = Begin"},
    {1199, "x", "STR1199 = x"},
    {810, "N\xC2\xB0", "STR0810 = N\xC2\xB0"},
    // Blanks at either end get a marker, so that the reader's trimming keeps them
    {9, "None Configuration Opened ", "STR0009 = None Configuration Opened \xC2\xB6"},
    {404, " SNMP Manager ", "STR0404 = \xC2\xB6 SNMP Manager \xC2\xB6"},
    {306, " / ", "STR0306 = \xC2\xB6 / \xC2\xB6"},
    {5, "  two", "STR0005 = \xC2\xB6  two"},
    {6, "tab\t", "STR0006 = tab\t\xC2\xB6"},
    // An empty text is a lone marker
    {7, "", "STR0007 = \xC2\xB6"},
    // Texts no line can carry
    {8, "a /#/ b", std::nullopt},
    {10, "Page \xC2\xB6", std::nullopt},
    {11, "two\nlines", std::nullopt},
    {12, "cr\r", std::nullopt},
    // Indexes outside the table
    {-1, "x", std::nullopt},
    {1200, "x", std::nullopt},
};

TEST(LanguageLine, Forms)
{
    for (const LineCase& c : line_cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(language_line(c.index, c.text), c.line);
    }
}

TEST(LanguageLine, ReaderGetsTheTextBack)
{
    const std::string_view texts[] = {"Begin", " / ", "Page ", " CANopen ", "", "\xC3\xA4nderung ", "?"};
    for (const std::string_view text : texts) {
        SCOPED_TRACE(text);
        Language lang;
        Default_Language_Table(lang);
        // The dereference relies on language_line accepting each of these texts. The added "\r\n"
        // shows that a Windows line end does not become part of the text.
        apply_language_text(lang, *language_line(305, text) + "\r\n");
        EXPECT_EQ(lang.text(305), text);
    }
}

TEST(LanguageTemplate, ReadBackItIsTheBuiltInTableWithItsVersion)
{
    Language from_template;
    // The placeholder tells a slot the template sets from one it leaves out: after reading, slots
    // without a built-in text must still say "unset".
    for (std::string& text : from_template.texts) text = "unset";
    apply_language_text(from_template, language_template());
    EXPECT_EQ(from_template.version, Template_Version);
    for (int i = 0; i < Language_Size; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(from_template.text(i), has_built_in_text(i) ? built_in_text(i) : "unset");
    }
}

TEST(LanguageTemplate, OneTextLinePerShownSlotAndNothingElseButComments)
{
    std::istringstream in(language_template());
    int text_lines = 0;
    int version_lines = 0;
    // Starting at -1 lets slot 0 pass the first comparison. The strict comparison below then
    // rejects a repeated slot as well as a wrong order.
    int expected_index = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("//VERSION")) {
            ++version_lines;
        } else if (line.starts_with("STR")) {
            // The four characters after "STR" are the index, and std::stoi reads them as decimal
            // despite leading zeros: "STR0810 = ..." gives 810.
            const int index = std::stoi(line.substr(3, 4));
            EXPECT_GT(index, expected_index) << line;
            expected_index = index;
            EXPECT_TRUE(has_built_in_text(index)) << line;
            ++text_lines;
        } else {
            EXPECT_TRUE(line.starts_with("// ")) << line;
            // A comment with these words would stand in place of a text that no line can carry, so
            // finding one means a built-in text is missing from the template.
            EXPECT_EQ(line.find("cannot be written"), std::string::npos) << "a built-in text is lost: " << line;
        }
    }
    int shown = 0;
    for (int i = 0; i < Language_Size; ++i) shown += has_built_in_text(i) ? 1 : 0;
    EXPECT_EQ(version_lines, 1);
    EXPECT_EQ(text_lines, shown);
}

TEST(LanguageTemplate, SlotsWithoutTextAreLeftOut)
{
    EXPECT_TRUE(has_built_in_text(0));
    EXPECT_TRUE(has_built_in_text(318));   // "?"
    EXPECT_FALSE(has_built_in_text(37));   // between two blocks
    EXPECT_FALSE(has_built_in_text(1103)); // shown by no window
    const std::string text = language_template();
    // The line ends on both sides pin the whole line, so a longer text beginning with "?" would
    // not match.
    EXPECT_NE(text.find("\nSTR0318 = ?\n"), std::string::npos);
    EXPECT_EQ(text.find("\nSTR0037 "), std::string::npos);
}

}  // namespace

/*
 * Checks how SNMP rules written as XML become fixed-size rows of a built binary image. The tests
 * write SNMP_Manager.xml through a project fixture, run a build, and then look at the rows, the
 * row count, the raw bytes or the build report. One table-driven test covers the conversion of
 * single attributes, each case changing a few values of an otherwise valid rule. The others cover
 * which rules take a row, where the list ends, what a smaller rebuild leaves behind, more rules
 * than the table holds, and malformed XML.
 */
#include <gtest/gtest.h>

#include <functional>

#include "image_fixture.h"

namespace {

std::string text_of(std::span<const std::uint8_t> bytes)
{
    // Cuts a fixed-size field at its first NUL. A field filled to its last byte has none; find
    // then gives npos and substr keeps the whole text.
    std::string text(bytes.begin(), bytes.end());
    return text.substr(0, text.find('\0'));
}

// Starts from a complete, enabled rule and overwrites the named attributes, so a case lists just
// what it is about. The value "<missing>" removes the attribute altogether, which is a different
// input from an empty string.
Attributes rule(Attributes changes)
{
    Attributes attributes = {{"Enable", "Y"},      {"IP_Address", "192.168.1.10"}, {"Version", "1"},
                             {"Community_String", "public"}, {"OID", "1.3.6.1.2.1.1.5.0"},
                             {"Type", "String"},   {"Mode", "Get"},      {"On_Change", "N"},
                             {"On_Command", "N"},  {"On_Timer", "N"},    {"Time", "1000"},
                             {"Position", "0"},    {"Number_Bytes", "1"}, {"ConvertFrom", "None"},
                             {"Mnemonic", "m"}};
    for (const auto& [name, value] : changes) {
        // The name has to be one of the defaults above: for any other, found is end(), which may
        // be neither erased nor written through.
        const auto found = std::find_if(attributes.begin(), attributes.end(), [&name = name](auto& a) { return a.first == name; });
        if (value == "<missing>") attributes.erase(found);
        else found->second = value;
    }
    return attributes;
}

struct SnmpCase {
    const char* what;
    Attributes changes;
    // Receives row 0 of an image built from a single rule with these changes.
    std::function<void(const Image_SNMP_Row&)> check;
};

const std::vector<SnmpCase> snmp_cases = {
    {"Agent_IP holds the first octet in its most significant byte", {{"IP_Address", "10.0.0.1"}},
     [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Agent_IP, 0x0A000001u); }},
    {"a bad octet becomes 0, the others stay", {{"IP_Address", "10.300.x.4"}},
     [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Agent_IP, 0x0A000004u); }},
    {"version 2, Int, Set, on timer, Float * 10",
     {{"Version", "2"}, {"Type", "Int"}, {"Mode", "Set"}, {"On_Timer", "Y"}, {"ConvertFrom", "Float * 10"}},
     [](const Image_SNMP_Row& r) {
         // 0x2C is 0x20 for version 2, 0x08 for type Int and 0x04 for the timer trigger. The cases
         // below give the other bits: 0x10 for version 1, 0x40 for any other version, and 0x17 for
         // version 1 with all three triggers, which therefore share the low three bits.
         EXPECT_EQ(r.Flags, 0x2C);
         // Set is 1. The cases below expect 0 for Get, also in capitals, and 2 both for Trap and
         // for a missing mode.
         EXPECT_EQ(r.Mode, 1);
         // The expected codes are 0 for None, 1 for Float, 2 for Float * 10 and 3 for Float * 100,
         // compared without regard to case or outer blanks.
         EXPECT_EQ(r.Conversion, 2);
     }},
    {"version 1 and the three triggers", {{"On_Change", "y"}, {"On_Command", "Y"}, {"On_Timer", "Y"}},
     [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Flags, 0x17); }},
    {"version 3 and any other version", {{"Version", "7"}}, [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Flags, 0x40); }},
    {"no version is 1", {{"Version", "<missing>"}}, [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Flags, 0x10); }},
    {"type compared upper-cased", {{"Type", "int"}}, [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Flags, 0x18); }},
    {"a trigger with a blank is not Y", {{"On_Timer", " Y"}}, [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Flags, 0x10); }},
    {"mode Get", {{"Mode", "GET"}}, [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Mode, 0); }},
    {"mode Trap", {{"Mode", "Trap"}}, [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Mode, 2); }},
    {"no mode", {{"Mode", "<missing>"}}, [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Mode, 2); }},
    {"conversion Float", {{"ConvertFrom", "Float"}}, [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Conversion, 1); }},
    {"conversion trimmed", {{"ConvertFrom", " float * 100 "}},
     [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Conversion, 3); }},
    {"conversion None", {{"ConvertFrom", "None"}}, [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Conversion, 0); }},
    {"community of 20 characters keeps 15", {{"Community_String", "ABCDEFGHIJKLMNOPQRST"}},
     [](const Image_SNMP_Row& r) {
         EXPECT_EQ(text_of(r.Community), "ABCDEFGHIJKLMNO");
         // Byte 15 stays NUL even when the text is too long, so 15 characters is the limit. The
         // OID differs: it may fill all of its 96 bytes and then has no terminator.
         EXPECT_EQ(r.Community[15], 0);
     }},
    {"no community is public", {{"Community_String", "<missing>"}},
     [](const Image_SNMP_Row& r) { EXPECT_EQ(text_of(r.Community), "public"); }},
    {"OID as text", {{"OID", "1.3.6.1.4.1.2.3"}},
     [](const Image_SNMP_Row& r) { EXPECT_EQ(text_of(r.OID), "1.3.6.1.4.1.2.3"); }},
    {"an OID longer than 96 is cut to fit", {{"OID", std::string(100, '7')}},
     [](const Image_SNMP_Row& r) { EXPECT_EQ(std::string(r.OID.begin(), r.OID.end()), std::string(96, '7')); }},
    {"numbers", {{"Time", "250"}, {"Position", "1999"}, {"Number_Bytes", "1024"}},
     [](const Image_SNMP_Row& r) {
         EXPECT_EQ(r.Time, 250u);
         EXPECT_EQ(r.Position, 1999u);
         EXPECT_EQ(r.Byte_Count, 0);  // 1024 keeps its low byte
     }},
    {"Number_Bytes 300 keeps its low byte", {{"Number_Bytes", "300"}},
     [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Byte_Count, 44); }},
    {"Position keeps its low 16 bits", {{"Position", "70000"}},
     [](const Image_SNMP_Row& r) { EXPECT_EQ(r.Position, 70000 - 65536); }},
    {"number fallbacks",
     {{"Time", "<missing>"}, {"Position", "x"}, {"Number_Bytes", ""}},
     [](const Image_SNMP_Row& r) {
         // The fallback belongs to the field: a missing Time gives 1000, an unreadable Position 0
         // and an empty Number_Bytes 1.
         EXPECT_EQ(r.Time, 1000u);
         EXPECT_EQ(r.Position, 0u);
         EXPECT_EQ(r.Byte_Count, 1);
     }},
};

TEST(LoadSnmpImage, RuleAttributes)
{
    for (const SnmpCase& c : snmp_cases) {
        SCOPED_TRACE(c.what);
        // A new project for each case keeps files and rows of one case out of the next.
        ImageProject project;
        project.write(project.files.SNMP_Manager, snmp_xml({rule(c.changes)}));
        ASSERT_TRUE(project.build());
        // The checks below read row 0, so they mean something only if the rule took a row. A fatal
        // assertion also ends the whole test, leaving the later cases unrun.
        ASSERT_EQ(project.image->General.SNMP_Row_Count, 1u);
        EXPECT_EQ(project.image->SNMP_Rows[0].Spare, 0);
        c.check(project.image->SNMP_Rows[0]);
    }
}

TEST(LoadSnmpImage, OnlyEnabledRulesTakeRows)
{
    ImageProject project;
    // Enable is trimmed and upper-cased, so " y " counts, and a missing attribute counts as
    // enabled, while "N" and an empty value do not. That leaves positions 1, 3 and 5, packed into
    // rows 0 to 2 without gaps.
    project.write(project.files.SNMP_Manager,
                  snmp_xml({rule({{"Position", "1"}}), rule({{"Enable", "N"}, {"Position", "2"}}),
                            rule({{"Enable", " y "}, {"Position", "3"}}), rule({{"Enable", ""}, {"Position", "4"}}),
                            rule({{"Enable", "<missing>"}, {"Position", "5"}})}));
    ASSERT_TRUE(project.build());
    EXPECT_EQ(project.image->General.SNMP_Row_Count, 3u);
    EXPECT_EQ(project.image->SNMP_Rows[0].Position, 1u);
    EXPECT_EQ(project.image->SNMP_Rows[1].Position, 3u);
    EXPECT_EQ(project.image->SNMP_Rows[2].Position, 5u);
    EXPECT_EQ(project.image->SNMP_Rows[3], Image_SNMP_Row{});
}

// The rules end where the editor ends them: at the first rule with a blank or missing address.
TEST(LoadSnmpImage, RulesEndAtTheFirstBlankAddress)
{
    for (const char* end : {"", "  ", "<missing>"}) {
        SCOPED_TRACE(end);
        ImageProject project;
        project.write(project.files.SNMP_Manager,
                      snmp_xml({rule({{"Position", "1"}}), rule({{"IP_Address", end}, {"Position", "2"}}),
                                rule({{"Position", "3"}}), rule({{"Position", "4"}})}));
        const Build_Report report = project.build();
        ASSERT_TRUE(report);
        EXPECT_EQ(project.image->General.SNMP_Row_Count, 1u);
        EXPECT_EQ(project.image->SNMP_Rows[0].Position, 1u);
        ASSERT_EQ(report.past_end.size(), 1u);
        // Counted from 1, the rules after the end are the third and fourth. Both have a valid
        // address and still take no row, and the report tells of them.
        EXPECT_EQ(report.past_end[0].rows, (RowsAfterEnd{2, 3, 4}));
    }
}

TEST(LoadSnmpImage, CommentsBetweenRulesAreNotRules)
{
    ImageProject project;
    // The XML comment is a child node of the root just like the rule, so a loader that counted
    // children instead of elements would find two rules.
    project.write(project.files.SNMP_Manager,
                  "<SNMP_Agent_Access><!--note-->" + row_xml(rule({})) + "</SNMP_Agent_Access>");
    ASSERT_TRUE(project.build());
    EXPECT_EQ(project.image->General.SNMP_Row_Count, 1u);
}

TEST(LoadSnmpImage, AStoredAgentAddressShowsItsOctetsReversed)
{
    ImageProject project;
    project.write(project.files.SNMP_Manager, snmp_xml({rule({{"IP_Address", "10.0.0.1"}})}));
    ASSERT_TRUE(project.build());
    // 0x78 is the place of Agent_IP inside the first 128-byte row. The value 0x0A000001 is stored
    // with its low byte first, hence 01 00 00 0A.
    const std::size_t at = SNMP_Section_Offset + 0x78;
    EXPECT_EQ(std::vector<std::uint8_t>(project.bytes.begin() + at, project.bytes.begin() + at + 4),
              (std::vector<std::uint8_t>{0x01, 0x00, 0x00, 0x0A}));
}

TEST(LoadSnmpImage, RowsOfAnEarlierBuildAreGoneAfterASmallerOne)
{
    ImageProject project;
    // The same project is built twice, so rows 3 to 9 hold data from the first build unless the
    // second one clears them.
    project.write(project.files.SNMP_Manager, snmp_xml(std::vector<Attributes>(10, rule({{"OID", "1.2.3"}}))));
    ASSERT_TRUE(project.build());
    ASSERT_EQ(project.image->General.SNMP_Row_Count, 10u);
    project.write(project.files.SNMP_Manager, snmp_xml(std::vector<Attributes>(3, rule({}))));
    ASSERT_TRUE(project.build());
    EXPECT_EQ(project.image->General.SNMP_Row_Count, 3u);
    for (std::size_t r = 3; r < 10; ++r) EXPECT_EQ(project.image->SNMP_Rows[r], Image_SNMP_Row{}) << r;
    // Checks the raw bytes as well: rows are 128 bytes long, so rows 3 to 9 cover offsets 384 to
    // 1279 of the section.
    for (std::size_t i = SNMP_Section_Offset + 3 * 128; i < SNMP_Section_Offset + 10 * 128; ++i)
        ASSERT_EQ(project.bytes[i], 0) << i;
}

TEST(LoadSnmpImage, EnabledRulesBeyondTheTableAreLeftOutAndReported)
{
    ImageProject project;
    // With the disabled rule inserted below there are 515 rules, 514 of them enabled. The table
    // takes 512, so two are dropped, yet the build succeeds with a warning.
    std::vector<Attributes> rules(514, rule({}));
    rules.insert(rules.begin() + 100, rule({{"Enable", "N"}}));  // disabled rules take no row
    rules[512] = rule({{"Position", "512"}});  // the 512th enabled rule: the last that fits
    // The first rule that no longer fits. Were it written over the last row, row 511 would show
    // position 9 instead of 512.
    rules[513] = rule({{"Position", "9"}});
    project.write(project.files.SNMP_Manager, snmp_xml(rules));
    const Build_Report report = project.build();
    ASSERT_TRUE(report);
    EXPECT_EQ(project.image->General.SNMP_Row_Count, 512u);
    EXPECT_EQ(report.dropped_rows, 2u);
    EXPECT_NE(report.warning.find("SNMP_Manager.xml: 2 enabled rules"), std::string::npos) << report.warning;
    EXPECT_EQ(project.image->SNMP_Rows[511].Position, 512u);
    EXPECT_EQ(project.bytes.size(), Image_Size);
}

TEST(LoadSnmpImage, AFileThatIsNotWellFormedStopsTheBuild)
{
    ImageProject project;
    // The row's start tag is never closed with ">", so the parser has to refuse the file. The
    // error must name it.
    project.write(project.files.SNMP_Manager, "<SNMP_Agent_Access><row Enable=\"Y\"</SNMP_Agent_Access>");
    const Build_Report report = project.build();
    EXPECT_FALSE(report);
    EXPECT_NE(report.error.find("SNMP_Manager.xml"), std::string::npos);
}

}  // namespace

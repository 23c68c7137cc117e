/*
 * Builds a grid of SNMP rules, runs check_snmp_rules on it and pins the first failure it reports.
 * The tests start from rows that pass and then change chosen cells, so a reported failure can be
 * put down to the change. Single-row cases come from a table; the tests after it cover how far
 * down the grid the check walks, and how compose turns a failure into the text a user sees.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/editing/grid_fixtures.h"
#include "editing/checks.h"

namespace {

namespace col = snmp_col;

// 31 times "1." is 62 characters, and "12" makes 64, the longest OID that passes. A case below
// appends "3": the last part becomes 123, still in range, so only the length can be what fails.
const std::string oid_64 = [] {
    std::string text;
    for (int i = 0; i < 31; ++i) text += "1.";
    return text + "12";
}();

// The timer is off and Time is empty, which passes. A case that only sets On_Timer to "Y"
// therefore fails with 645, as "bad time and conversion" relies on.
void set_valid_rule(Grid& g, int row)
{
    set_row(g, row, {"Y", "192.168.1.1", "1", "Public", "1.3.6.1.2.1.1.5.0", "Int", "Get", "N", "N", "N", "", "0", "4",
                     "None", "m"});
}

// Only the cells named in edits differ from the valid rule, so a case states just what it is
// about.
struct Case {
    const char* what;
    std::vector<CellEdit> edits;  // on a valid rule in row 1
    int message;                  // 0: passes
};

// Limits come in pairs, one value on each side: time 100000000 passes and 100000001 gives 645.
// Blanks are not treated alike: " Y " still enables the rule, and an address may have a leading
// blank but not a trailing one.
const Case cases[] = {
    {"a valid rule", {}, 0},
    // disabled rules are not checked
    {"disabled, bad address and OID", {{col::enable, "N"}, {col::ip_address, "1.2"}, {col::oid, "x"}}, 0},
    {"empty Enable (an inserted row)", {{col::enable, ""}, {col::ip_address, "1.2"}}, 0},
    {"lower-case y is not enabled", {{col::enable, "y"}, {col::ip_address, "1.2"}}, 0},
    {"Enable with blanks around", {{col::enable, " Y "}, {col::ip_address, "1.2"}}, 638},
    // address
    {"three parts", {{col::ip_address, "192.168.1"}}, 638},
    {"five parts", {{col::ip_address, "192.168.1.1.5"}}, 638},
    {"a part of 256", {{col::ip_address, "192.168.1.256"}}, 638},
    {"a trailing blank", {{col::ip_address, "192.168.1.1 "}}, 638},
    {"a leading blank", {{col::ip_address, " 192.168.1.1"}}, 0},
    {"hexadecimal parts", {{col::ip_address, "$C0.0xA8.x1.1"}}, 0},
    // OID codes 1..6 are messages 639..644
    {"OID of 64 characters", {{col::oid, oid_64}}, 0},
    {"OID of 65 characters", {{col::oid, oid_64 + "3"}}, 639},
    {"OID with a letter", {{col::oid, "1.3.a"}}, 640},
    {"OID starting with a dot", {{col::oid, ".1.3"}}, 641},
    {"OID ending with a dot", {{col::oid, "1.3."}}, 642},
    {"OID with two dots", {{col::oid, "1..3"}}, 643},
    {"OID part 65536", {{col::oid, "1.65536"}}, 644},
    {"OID part 65535", {{col::oid, "1.65535"}}, 0},
    {"empty OID", {{col::oid, ""}}, 644},
    // time, only with On_Timer "Y"
    {"timer off, time x", {{col::time, "x"}}, 0},
    {"timer on, time 0", {{col::on_timer, "Y"}, {col::time, "0"}}, 645},
    {"timer on, time 1", {{col::on_timer, "Y"}, {col::time, "1"}}, 0},
    {"timer on, time 100000000", {{col::on_timer, "Y"}, {col::time, "100000000"}}, 0},
    {"timer on, time 100000001", {{col::on_timer, "Y"}, {col::time, "100000001"}}, 645},
    {"timer on with blanks, empty time", {{col::on_timer, " Y"}, {col::time, ""}}, 645},
    // number of bytes
    {"bytes empty", {{col::number_bytes, ""}}, 646},
    {"bytes 0", {{col::number_bytes, "0"}}, 0},
    {"bytes 1024", {{col::number_bytes, "1024"}}, 0},
    {"bytes 1025", {{col::number_bytes, "1025"}}, 646},
    {"position 1999 with 1024 bytes", {{col::position, "1999"}, {col::number_bytes, "1024"}}, 0},
    // conversion chosen
    {"conversion empty", {{col::conversion, ""}}, 656},
    {"conversion blanks", {{col::conversion, "  "}}, 656},
    {"conversion Float * 100", {{col::conversion, "Float * 100"}}, 0},
    // not checked
    {"anything in the unchecked cells",
     {{col::version, "9"}, {col::community, "x"}, {col::type, ""}, {col::mode, ""}, {col::on_change, "?"},
      {col::on_command, "?"}, {col::position, "5000"}, {col::mnemonic, "<>"}}, 0},
    // first failure wins
    {"bad address and OID", {{col::ip_address, "1"}, {col::oid, "x"}}, 638},
    {"bad OID and bytes", {{col::oid, "x"}, {col::number_bytes, ""}}, 640},
    {"bad time and conversion", {{col::on_timer, "Y"}, {col::conversion, ""}}, 645},
};

TEST(CheckSnmpRules, Cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new table for each case keeps the edits of one case out of the next.
        SnmpTable table;
        set_valid_rule(table.rules, 1);
        apply_edits(table.rules, 1, c.edits);
        const auto failure = check_snmp_rules(table);
        if (c.message == 0) {
            EXPECT_FALSE(failure) << failure->message;
            continue;
        }
        // An ASSERT ends the whole test, so the cases after it do not run; it is needed because
        // the next line dereferences failure.
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, (CheckFailure{c.message, 1, Error_Row_SNMP, ""}));
    }
}

// Row 3 is broken while rows 1 and 2 stay valid, so the reported row shows that the check goes on
// past good rules.
TEST(CheckSnmpRules, RowsUpToTheFirstBlankAddress)
{
    SnmpTable table;
    for (int r = 1; r <= 3; ++r) set_valid_rule(table.rules, r);
    EXPECT_FALSE(check_snmp_rules(table));

    table.rules.set_cell(3, col::number_bytes, "2000");
    const auto failure = check_snmp_rules(table);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->row, 3);
    EXPECT_EQ(failure->message, 646);

    // A blank address in row 2 hides row 3.
    table.rules.set_cell(2, col::ip_address, " ");
    EXPECT_FALSE(check_snmp_rules(table));
}

// With all 512 rows filled there is no blank address to end the walk, so the check must stop at
// the end of the grid and still reach the last row.
TEST(CheckSnmpRules, AllRowsFull)
{
    SnmpTable table;
    for (int r = 1; r <= 512; ++r) set_valid_rule(table.rules, r);
    EXPECT_FALSE(check_snmp_rules(table));
    table.rules.set_cell(512, col::oid, "1.3.");
    ASSERT_TRUE(check_snmp_rules(table));
    EXPECT_EQ(check_snmp_rules(table)->row, 512);
}

TEST(CheckSnmpRules, ComposedAsTheDialogShowsIt)
{
    Language lang;
    lang.texts[637] = "Error row ";
    lang.texts[646] = "!! Number bytes must be between 0 and 1024";
    SnmpTable table;
    set_valid_rule(table.rules, 1);
    set_valid_rule(table.rules, 2);
    table.rules.set_cell(2, col::number_bytes, "-1");
    // Message 637, the row number and message 646 are joined with nothing between them; any space
    // has to be in the language texts themselves.
    EXPECT_EQ(compose(*check_snmp_rules(table), lang), "Error row 2!! Number bytes must be between 0 and 1024");
}

}  // namespace

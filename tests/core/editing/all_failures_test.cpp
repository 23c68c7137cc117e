// The "all failures" form of the editors' checks: every failing value or row, where it was found, and
// the first of them is what the first-failure form (the dialog's) reports.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/editing/grid_fixtures.h"
#include "editing/checks.h"

namespace {

// A finding as a case expects it: table, column, row and the message's index.
struct Expected {
    // The views point at string literals in the case list, so they stay valid after the list is
    // copied or moved.
    std::string_view table;
    std::string_view column;
    // Grid rows count from 1; the communication parameters have no rows and are expected with 0.
    int row;
    int message;
};

// One input seen through both forms of a check. The two functions take no arguments, so cases over
// different table types fit in one list and both tests can walk it.
struct Case {
    const char* what;
    std::function<std::vector<CheckFinding>()> all;
    std::function<std::optional<CheckFailure>()> first;
    std::vector<Expected> expected;
};

// T is deduced from the values and from both check functions, so a case that pairs tables with the
// check of another type does not compile.
template <class T>
Case make_case(const char* what, T values, std::vector<CheckFinding> (*all)(const T&),
               std::optional<CheckFailure> (*first)(const T&), std::vector<Expected> expected)
{
    // Captures by value: the case owns its copy of the tables, which is still there when the test
    // calls the functions after make_case has returned. Both lambdas start from equal values, so
    // their results can be compared.
    return {what, [=] { return all(values); }, [=] { return first(values); }, std::move(expected)};
}

// Starts from the default parameters and lets the case change only what it is about. The plain
// function pointer accepts a lambda without captures.
Communication_Parameters parameters(void (*edit)(Communication_Parameters&))
{
    Communication_Parameters p;
    edit(p);
    return p;
}

// A rule that is enabled and passes every step, so that a failure in a case can come only from the
// edits applied on top of it.
void valid_rule(Grid& g, int row)
{
    set_row(g, row, {"Y", "192.168.1.1", "1", "Public", "1.3.6.1.2.1.1.5.0", "Int", "Get", "N", "N", "N", "", "0", "4",
                     "None", ""});
}

// Builds one rule per inner list, in rows 1, 2, 3 and so on. An empty inner list still takes up a
// row and leaves a valid rule there, which is how a case places a passing rule between two failing
// ones.
SnmpTable snmp(std::initializer_list<std::vector<CellEdit>> rows)
{
    SnmpTable t;
    int r = 0;
    for (const auto& edits : rows) {
        // The valid row must be written before the edits, or it would overwrite them; the
        // increment here also sets the row that the next line edits.
        valid_rule(t.rules, ++r);
        apply_edits(t.rules, r, edits);
    }
    return t;
}

void valid_object(Grid& g, int row) { set_row(g, row, {"0x2000", "0", "4", "0", "1", "2", "3", "m"}); }

// Three rows in each table of the SDO server file; `edit` breaks some of them.
SdoServerTables server(void (*edit)(SdoServerTables&))
{
    SdoServerTables t;
    for (int r = 1; r <= 3; ++r) {
        valid_object(t.read, r);
        valid_object(t.write, r);
    }
    edit(t);
    return t;
}

// The Write row has one cell more than the Read row, the blank on-change cell between the poll
// time and the first address byte. Leaving it out would shift every address by one column.
SdoClientTables client(void (*edit)(SdoClientTables&))
{
    SdoClientTables t;
    set_row(t.read, 1, {"1", "0x1000", "0", "4", "100", "0", "1", "2", "3", "m"});
    set_row(t.write, 1, {"1", "0x1000", "0", "4", "100", "", "0", "1", "2", "3", "m"});
    edit(t);
    return t;
}

// Both rows use dimension 8, so all eight address bytes are checked and a case can break the last
// one without touching the dimension.
PdoTables pdo(void (*edit)(PdoTables&))
{
    PdoTables t;
    set_row(t.receive, 1, {"0x181", "8", "0", "1", "2", "3", "4", "5", "6", "7", "0", "m"});
    set_row(t.transmit, 1, {"0x201", "8", "0", "1", "2", "3", "4", "5", "6", "7", "0", "", "m"});
    edit(t);
    return t;
}

using P = Communication_Parameters;
namespace sc = sdo_server_col;

// Builds the list anew on each call, so the two tests do not share tables.
std::vector<Case> cases()
{
    return {
        // communication parameters: every value out of its range, in the dialog's order
        make_case("the default parameters pass", parameters([](P&) {}), all_communication_parameter_failures,
                  check_communication_parameters, {}),
        make_case("three bad values, all of them",
                  parameters([](P& p) {
                      // Set in a different order from the expected findings: the time-out is
                      // changed first but reported last, which shows that the order comes from the
                      // check and not from the edits.
                      p.CAN_SDO_TIMEOUT = "0";
                      p.SNMP_Manager_IP2 = "256";
                      p.CAN_ID_DEV = "128";
                  }),
                  all_communication_parameter_failures, check_communication_parameters,
                  {{"Par_Gen", "SNMP_Manager_IP2", 0, 445},
                   {"Par_Gen", "CAN_ID_DEV", 0, 501},
                   {"Par_Gen", "CAN_SDO_TIMEOUT", 0, 503}}),
        make_case("a gateway off is not checked", parameters([](P& p) { p.SNMP_Manager_GAT1 = "x"; }),
                  all_communication_parameter_failures, check_communication_parameters, {}),

        // SNMP rules: the first failing step of each enabled rule
        make_case("rules 1 and 3 fail, rule 2 passes",
                  snmp({{{snmp_col::oid, ""}, {snmp_col::number_bytes, "2000"}}, {}, {{snmp_col::ip_address, "1.2.3"}}}),
                  all_snmp_rule_failures, check_snmp_rules,
                  {{"SNMP_Agent_Access", "OID", 1, 644}, {"SNMP_Agent_Access", "IP_Address", 3, 638}}),
        make_case("a rule that is off is skipped",
                  snmp({{{snmp_col::enable, "N"}, {snmp_col::oid, ""}}, {{snmp_col::conversion, ""}}}),
                  all_snmp_rule_failures, check_snmp_rules, {{"SNMP_Agent_Access", "ConvertFrom", 2, 656}}),

        // SDO server: Read rows in order, then Write rows
        make_case("rows of both tables",
                  server([](SdoServerTables& t) {
                      // The Write row is broken first, yet its finding is expected last. Four
                      // edits give three findings, because Read row 1 has two faults and reports
                      // only its sub-index, the one checked first.
                      t.write.set_cell(1, sc::n_byte, "3");
                      t.read.set_cell(3, sc::address_b2, "1500");
                      t.read.set_cell(1, sc::sub_index, "256");
                      t.read.set_cell(1, sc::address_b1, "-1");  // the same row: its first failure only
                  }),
                  all_sdo_server_failures, check_sdo_server_tables,
                  {{"SDO_Read", "SubIndex", 1, 751}, {"SDO_Read", "Address_B2", 3, 754},
                   {"SDO_Write", "NByte", 1, 760}}),
        make_case("rows after the first blank index are not the table's",
                  server([](SdoServerTables& t) {
                      // Row 2 loses its index, so the table ends after row 1 and the bad sub-index
                      // in row 3 is never reached: no findings at all, not even for the blank
                      // index.
                      t.read.set_cell(2, sc::index, "");
                      t.read.set_cell(3, sc::sub_index, "x");
                  }),
                  all_sdo_server_failures, check_sdo_server_tables, {}),

        // SDO client and PDO: the section names the table
        make_case("a client request of each table",
                  client([](SdoClientTables& t) {
                      t.read.set_cell(1, sdo_client_read_col::device_id, "0");
                      t.write.set_cell(1, sdo_client_write_col::poll_time, "-1");
                  }),
                  all_sdo_client_failures, check_sdo_client_tables,
                  {{"SDO_Read", "Device_ID", 1, 861}, {"SDO_Write", "Poll_Time", 1, 874}}),
        make_case("a transmit PDO alone",
                  pdo([](PdoTables& t) { t.transmit.set_cell(1, pdo_transmit_col::cob_id, "0x800"); }),
                  all_pdo_failures, check_pdo_tables, {{"Transmit_PDO", "COB-ID", 1, 980}}),
        make_case("a receive PDO byte beyond the memory",
                  pdo([](PdoTables& t) { t.receive.set_cell(1, pdo_receive_col::address_b1 + 7, "1500"); }),
                  all_pdo_failures, check_pdo_tables, {{"Receive_PDO", "Address_B8", 1, 978}}),
    };
}

TEST(CheckAllFailures, FindsEveryFailureInOrder)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<CheckFinding> found = c.all();
        // Stops the test on a wrong count, since the loop below reads both lists by the same
        // index.
        ASSERT_EQ(found.size(), c.expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(found[i].table, c.expected[i].table);
            EXPECT_EQ(found[i].column, c.expected[i].column);
            EXPECT_EQ(found[i].failure.row, c.expected[i].row);
            EXPECT_EQ(found[i].failure.message, c.expected[i].message);
        }
    }
}

TEST(CheckAllFailures, TheFirstIsWhatTheDialogReports)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        const std::vector<CheckFinding> found = c.all();
        const std::optional<CheckFailure> first = c.first();
        // Both forms must agree on whether anything failed; only then can the optional and the
        // front of the list be read.
        ASSERT_EQ(first.has_value(), !found.empty());
        if (first) {
            // Compares whole failures, while the test above looks only at the row and the message.
            EXPECT_EQ(*first, found.front().failure);
        }
    }
}

}  // namespace

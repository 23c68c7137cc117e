/*
 * Compares two configurations and checks the result as text, as JSON and as the words shown to a
 * user. Both sides start as copies of the same demo; the second is then changed through the load
 * and save functions for tables and parameters, so each expected text holds just that change. Most
 * cases run the comparison directly or through the "diff" command, whose exit code is 0 for equal,
 * 1 for different and 2 for unreadable input. The last test needs no files, as it builds the row
 * differences by hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "editing/pargen_file.h"
#include "report/config_diff.h"
#include "support/cli_run.h"
#include "support/demo_copy.h"
#include "table_csv/project_tables.h"

namespace fs = std::filesystem;

namespace {

// Two copies of the demo; the second one is changed by each case.
struct TwoDemos {
    DemoCopy old_copy, new_copy;
    // Both return references into the copies, so they are valid only as long as this object lives.
    const fs::path& a() const { return old_copy.project; }
    const fs::path& b() const { return new_copy.project; }
};

// The grid is part of the loaded file, so what edit changes is what gets saved. A failed ASSERT
// leaves only this helper: the calling test goes on, with the failure recorded.
void edit_table(const fs::path& project, ProjectTable table, const std::function<void(Grid&)>& edit)
{
    Loaded<TableFile> file = load_table_file(project_files_in(project), table);
    ASSERT_TRUE(file) << file.error;
    edit(table_grid(file.value));
    ASSERT_TRUE(save_table_file(file.value));
}

// Parameters lie in ParGen.xml as single values and not as table rows, so they have a load and
// save pair of their own.
void edit_parameters(const fs::path& project, const std::function<void(Communication_Parameters&)>& edit)
{
    Loaded<Communication_Parameters> p = Load_ParGen_File(project / "ParGen.xml");
    edit(p.value);
    ASSERT_TRUE(Save_ParGen_File(project / "ParGen.xml", p.value));
}

struct DiffCase {
    const char* what;
    std::function<void(const fs::path&)> change;
    std::string text;  // difference_text of demo -> changed demo
};

// The Json test picks cases 0 and 5 by index, so new ones belong at the end. Rows count from 1, in
// the grid calls as in the texts. An added or removed row lists only its filled cells, while a
// changed row also shows a cell that became empty, as in "Address_B4: 3 -> ;".
const DiffCase diff_cases[] = {
    {"a cell changed",
     [](const fs::path& p) {
         edit_table(p, ProjectTable::pdo_receive, [](Grid& g) { g.set_cell(1, pdo_receive_col::dimension, "1"); });
     },
     "PDO_CANopen.xml:Receive_PDO:1 changed Dimension: 2 -> 1\n"},
    {"two cells of one row",
     [](const fs::path& p) {
         // Two changed cells of one row give a single line, joined by "; ".
         edit_table(p, ProjectTable::snmp, [](Grid& g) {
             g.set_cell(2, snmp_col::enable, "N");
             g.set_cell(2, snmp_col::mnemonic, "Charge");
         });
     },
     "SNMP_Manager.xml:SNMP_Agent_Access:2 changed Enable: Y -> N; Mnemonic: Battery charge -> Charge\n"},
    {"a row added at the end",
     [](const fs::path& p) {
         edit_table(p, ProjectTable::sdo_server_write, [](Grid& g) {
             // Eight cells are set, three of them empty, so the expected line names five.
             g.set_row_cells(3, std::vector<std::string>{"0x2101", "0", "1", "103", "", "", "", "Extra"});
         });
     },
     "SDO_Server_CANopen.xml:SDO_Write:3 added Index: 0x2101; SubIndex: 0; NByte: 1; Address_B1: 103; Mnemonic: Extra\n"},
    {"the last row removed",
     [](const fs::path& p) { edit_table(p, ProjectTable::sdo_client_read, [](Grid& g) { g.clear_row(2); }); },
     "SDO_Client_CANopen.xml:SDO_Read:2 removed Device_ID: 10; Index: 0x6401; SubIndex: 1; NByte: 2; Poll_Time: 1000; "
     "Address_B1: 302; Address_B2: 303; Mnemonic: Remote analog input 1\n"},
    {"rows match by position: removing the first changes both",
     [](const fs::path& p) {
         edit_table(p, ProjectTable::pdo_transmit, [](Grid& g) {
             // Row 2 is copied up before it is cleared. As rows are matched by number, this shows
             // as row 1 changed and row 2 removed, not as one removed row.
             g.set_row_cells(1, g.row_cells(2));
             g.clear_row(2);
         });
     },
     "PDO_CANopen.xml:Transmit_PDO:1 changed COB-ID: 0x185 -> 0x285; Dimension: 4 -> 3; Address_B1: 0 -> 4; "
     "Address_B2: 1 -> 5; Address_B3: 2 -> 200; Address_B4: 3 -> ; Send_Time: 100 -> 500; On_Change: Y -> N; "
     "Mnemonic: UPS uptime -> Battery and trap\n"
     "PDO_CANopen.xml:Transmit_PDO:2 removed COB-ID: 0x285; Dimension: 3; Address_B1: 4; Address_B2: 5; "
     "Address_B3: 200; Send_Time: 500; On_Change: N; Mnemonic: Battery and trap\n"},
    {"communication parameters",
     [](const fs::path& p) {
         // The values are set in another order than they are reported: the name comes first in the
         // text and CAN_BAUD second. Switches are shown as 1 and 0.
         edit_parameters(p, [](Communication_Parameters& v) {
             v.CAN_BAUD = 6;
             v.CANopen_Enable_Sync = false;
             v.SNMP_Name_of_Station = "Pump-House";
         });
     },
     "ParGen.xml SNMP_Name_of_Station: Boiler-Room-3 -> Pump-House\n"
     "ParGen.xml CAN_BAUD: 5 -> 6\n"
     "ParGen.xml CANopen_Enable_Sync: 1 -> 0\n"},
};

TEST(ConfigDiff, Cases)
{
    for (const DiffCase& c : diff_cases) {
        SCOPED_TRACE(c.what);
        TwoDemos demos;
        // Only the second copy is changed, so it is the new side and the texts read from demo to
        // changed demo.
        c.change(demos.b());
        const Loaded<ConfigurationDifference> d = compare_configurations(demos.a(), demos.b());
        ASSERT_TRUE(d) << d.error;
        EXPECT_EQ(difference_text(d.value), c.text);
        // The command has to print exactly the text of the direct comparison; exit code 1 means
        // that differences were found and is no error.
        const CliRun r = run({"diff", demos.a().string(), demos.b().string()});
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_EQ(r.out, c.text);
    }
}

TEST(ConfigDiff, EqualConfigurations)
{
    TwoDemos demos;
    // Saving through the editors rewrites the files; the tables stay the same.
    edit_table(demos.b(), ProjectTable::snmp, [](Grid&) {});
    for (const bool json : {false, true}) {
        Args args{"diff", demos.a().string(), demos.b().string()};
        if (json) args.push_back("--json");
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        // Equal configurations print nothing as text, but with --json still a complete object with
        // two empty lists, so that a reader can parse the output in either case.
        EXPECT_EQ(r.out, json ? "{\"parameters\": [],\n \"rows\": []}\n" : "");
    }
}

TEST(ConfigDiff, Json)
{
    TwoDemos demos;
    // One table change and one of the parameters together fill both lists of the output. The row
    // number is a JSON number, while old and new values are strings, even for CAN_BAUD.
    diff_cases[0].change(demos.b());
    diff_cases[5].change(demos.b());
    const CliRun r = run({"diff", demos.a().string(), demos.b().string(), "--json"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out,
              "{\"parameters\": [\n"
              "    {\"element\": \"SNMP_Name_of_Station\", \"old\": \"Boiler-Room-3\", \"new\": \"Pump-House\"},\n"
              "    {\"element\": \"CAN_BAUD\", \"old\": \"5\", \"new\": \"6\"},\n"
              "    {\"element\": \"CANopen_Enable_Sync\", \"old\": \"1\", \"new\": \"0\"}\n"
              "  ],\n"
              " \"rows\": [\n"
              "    {\"file\": \"PDO_CANopen.xml\", \"table\": \"Receive_PDO\", \"row\": 1, \"change\": \"changed\", "
              "\"cells\": [{\"attribute\": \"Dimension\", \"old\": \"2\", \"new\": \"1\"}]}\n"
              "  ]}\n");
}

TEST(ConfigDiff, UnreadableInputExitsWithTwo)
{
    TwoDemos demos;
    const CliRun missing = run({"diff", demos.a().string(), (demos.new_copy.dir / "none").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("none is not a folder"), std::string::npos) << missing.err;
    // Overwrites one file of the second copy with XML that breaks off inside a tag.
    demos.new_copy.dir.write("demo/SNMP_Manager.xml", "<SNMP_Agent_Access><row");
    const CliRun broken = run({"diff", demos.a().string(), demos.b().string()});
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.err.find("SNMP_Manager.xml"), std::string::npos) << broken.err;
    // Nothing goes to the standard output on failure, so half a comparison cannot be taken for a
    // whole one.
    EXPECT_EQ(broken.out, "");
}

}  // namespace

// The windows' words: column captions instead of attributes, and the side that holds a one-sided row.
TEST(ConfigDiff, RowWordsNameCaptionsAndTheSide)
{
    Language english;
    Default_Language_Table(english);
    Language german;
    // The table is filled with the defaults first and the file is read over it.
    Default_Language_Table(german);
    ASSERT_TRUE(Read_Language_File(german, fs::path(VELMARION_SOURCE_DIR) / "LANGUAGE" / "Deutsch.lng"));
    const TableRow rule{ProjectTable::snmp, 4};
    // Each cell holds the column number, the attribute, the old and the new value. The number
    // picks the caption from SNMP_Columns, and the expected words are built from the same language
    // table, so a reworded caption does not break the test.
    const struct {
        RowDifference difference;
        const Language* lang;
        std::string words;
    } cases[] = {
        {{rule, RowChange::changed, {{5, "OID", "1.3.6.1.2.1.1.3.0", "1.3.6.1.2.1.1.5.0"}}},
         &english,
         "changed: " + english.text(SNMP_Columns[5].header) + ": 1.3.6.1.2.1.1.3.0 -> 1.3.6.1.2.1.1.5.0"},
        {{rule, RowChange::removed, {{2, "IP_Address", "10.0.0.5", ""}, {15, "Mnemonic", "Pump", ""}}},
         &english,
         "removed (only in Plant A): " + english.text(SNMP_Columns[2].header) + ": 10.0.0.5; " +
             english.text(SNMP_Columns[15].header) + ": Pump"},
        {{rule, RowChange::added, {{2, "IP_Address", "", "10.0.0.6"}}},
         &english,
         "added (only in Plant B): " + english.text(SNMP_Columns[2].header) + ": 10.0.0.6"},
        {{rule, RowChange::added, {{2, "IP_Address", "", "10.0.0.6"}}},
         &german,
         "hinzugefügt (nur in Plant B): " + german.text(SNMP_Columns[2].header) + ": 10.0.0.6"},
    };
    // A removed row exists only on the first side and an added one only on the second, which
    // decides whether "Plant A" or "Plant B" is named.
    for (const auto& c : cases) EXPECT_EQ(row_difference_words(c.difference, *c.lang, "Plant A", "Plant B"), c.words);
}

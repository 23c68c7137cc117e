/*
 * These tests build configurations, run the analysis over them and compare the findings, the
 * memory map, the cell marks and the printed forms with fixed results. Most of the rule tests fill
 * an image directly through a small builder and skip the project files. Others write XML into a
 * temporary folder or take a copy of the demo, so that the loading step is covered as well. The
 * last two run the command line and check its exit codes and output text. In the expected values,
 * rows are counted from 1, and row 0 stands for a whole list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "analysis/analysis.h"
#include "lang/messages.h"
#include "support/cli_run.h"
#include "support/demo_copy.h"
#include "support/temp_dir.h"

namespace {

using P = ProjectTable;

// A configuration made in the image's own terms, row by row; node 5 unless a case says otherwise.
struct Config {
    // The image and the file row numbers of the SNMP rules travel together in this one input,
    // which a test hands to analyse_configuration once its rows are added.
    AnalysisInput input;
    Config()
    {
        // The reset has to come before the node number is set and before a row is added, because
        // the helpers below count rows up from what it leaves.
        Reset_Device_Image(input.image);
        input.image.General.CAN_Node_ID = 5;
    }
    // Hands out the next unused row of a table and counts it in the same step, so a call always
    // adds a row. The first call for a table gives index 0, which the findings name as row 1.
    // There is no bounds check here: the caller must keep within the table's capacity.
    Image_CAN_Row& add_can(CanTable table)
    {
        const auto t = static_cast<std::size_t>(table);
        return can_tables(input.image)[t][input.image.General.Row_Count[t]++];
    }
    // Adds a PDO that maps one byte address per data byte, so the size follows from the list:
    // {102, 103, 104} gives Size 3. The list must fit the row's Address array. A receive PDO is
    // always Kind_Read, and on_change matters just for a transmit PDO.
    void pdo(CanTable table, std::uint32_t cob_id, std::vector<std::uint16_t> addresses, std::uint32_t time = 100,
             bool on_change = false)
    {
        Image_CAN_Row& row = add_can(table);
        row.COB_ID = cob_id;
        row.Size = static_cast<std::uint8_t>(addresses.size());
        row.Address.fill(0);
        std::ranges::copy(addresses, row.Address.begin());
        row.Time = time;
        row.Kind = table == CanTable::RX_PDO ? Kind_Read : on_change ? Kind_Write_On_Change : Kind_Write;
    }
    // Adds an SDO row for any of the four SDO tables. The size comes last, so a case that needs a
    // wider object must also pass a node, as in sdo(table, 0x2002, 0, 10, 0, 2).
    void sdo(CanTable table, std::uint16_t index, std::uint8_t sub, std::uint16_t address, std::uint8_t node = 0,
             std::uint8_t size = 1)
    {
        Image_CAN_Row& row = add_can(table);
        row.Index = index;
        row.Sub_Index = sub;
        row.Node_ID = node;
        row.Size = size;
        row.Address.fill(0);
        // An SDO row keeps its data address in element 4, whereas a PDO row fills Address from
        // element 0. The finding for a client read built with address 30 names byte 30 from here.
        row.Address[4] = address;
    }
    // An enabled rule at `file_row` of the file; mode 0 Get, 1 Set, 2 Trap.
    void snmp(int file_row, std::uint8_t mode, std::uint16_t position, std::uint8_t bytes,
              std::uint8_t flags = Flag_On_Timer)
    {
        // The rule's place in the image and its row in the file are separate numbers. Entry i of
        // snmp_file_rows belongs to SNMP_Rows[i], so both must grow together. A first rule added
        // with file_row 3 sits at index 0, yet its findings name row 3.
        Image_SNMP_Row& row = input.image.SNMP_Rows[input.image.General.SNMP_Row_Count++];
        row.Mode = mode;
        row.Position = position;
        row.Byte_Count = bytes;
        row.Flags = flags;
        input.snmp_file_rows.push_back(file_row);
    }
};

// One finding a case waits for. With empty rows it is no finding at all: it merely names a kind
// that must not turn up.
struct Expected {
    FindingKind kind;
    std::vector<TableRow> rows;
    std::vector<std::string> args;
};

// One configuration with its findings. Kinds that a case does not name are ignored, so a new rule
// in the analysis does not break the older cases.
struct Case {
    const char* name;
    std::function<void(Config&)> build;
    std::vector<Expected> expected;  // findings of these kinds, and no others of the kinds named here
};

// The table is built on the first call and kept for later ones. The builders capture nothing and
// write just to the Config they are given, so the cases do not depend on their order.
const std::vector<Case>& cases()
{
    static const std::vector<Case> table = {
        {"two PDOs on one COB-ID, one of each direction",
         [](Config& c) {
             // Direction does not matter for the collision: one receive and one transmit row share
             // the identifier, and the second argument of the finding is the number of PDOs on it.
             c.pdo(CanTable::RX_PDO, 0x205, {10});
             c.pdo(CanTable::TX_PDO, 0x205, {10});
         },
         {{FindingKind::cob_id_twice, {{P::pdo_receive, 1}, {P::pdo_transmit, 1}}, {"0x205", "2"}}}},
        {"a PDO on the NMT identifier",
         [](Config& c) { c.pdo(CanTable::RX_PDO, 0x000, {10}); },
         {{FindingKind::cob_id_predefined, {{P::pdo_receive, 1}}, {"0x000", "NMT", "5"}}}},
        {"a PDO on the node's own SDO, EMCY and heartbeat identifiers",
         [](Config& c) {
             // The identifiers are a base plus node 5: 0x580 + 5, 0x080 + 5 and 0x700 + 5. The
             // expected entries may stand in another order than the rows here, since the test
             // sorts both sides before it compares them.
             c.pdo(CanTable::TX_PDO, 0x585, {1});
             c.pdo(CanTable::TX_PDO, 0x085, {2});
             c.pdo(CanTable::RX_PDO, 0x705, {3});
         },
         {{FindingKind::cob_id_predefined, {{P::pdo_receive, 1}}, {"0x705", "Heartbeat", "5"}},
          {FindingKind::cob_id_predefined, {{P::pdo_transmit, 1}}, {"0x585", "SDO", "5"}},
          {FindingKind::cob_id_predefined, {{P::pdo_transmit, 2}}, {"0x085", "EMCY", "5"}}}},
        {"another node's SDO identifier is reserved",
         [](Config& c) { c.pdo(CanTable::RX_PDO, 0x583, {10}); },
         {{FindingKind::cob_id_restricted, {{P::pdo_receive, 1}}, {"0x583", "0x581..0x5FF"}}}},
        {"the default PDO identifiers raise nothing; an invalid PDO (bit 31) uses no identifier",
         [](Config& c) {
             // For node 5 the default identifiers are 0x180 + 5 and 0x200 + 5. The two rows with
             // bit 31 set carry 0x185 as well, so they would collide with the first PDO and with
             // each other if the bit were not looked at. The empty entries below assert that four
             // kinds stay away.
             c.pdo(CanTable::TX_PDO, 0x185, {1});
             c.pdo(CanTable::RX_PDO, 0x205, {1});
             c.pdo(CanTable::RX_PDO, 0x80000000u | 0x185, {2});
             c.pdo(CanTable::RX_PDO, 0x80000000u | 0x185, {3});
         },
         {{FindingKind::cob_id_twice, {}, {}},
          {FindingKind::cob_id_predefined, {}, {}},
          {FindingKind::cob_id_restricted, {}, {}},
          {FindingKind::cob_id_out_of_range, {}, {}}}},
        {"an 11-bit COB-ID past 0x7FF; a 29-bit one is in range and collides only with 29-bit ones",
         [](Config& c) {
             // 0x900 lacks bit 29 and lies above 0x7FF, so it is out of range. 0x20000705 has bit
             // 29 set: its low part equals node 5's heartbeat identifier 0x705, but as a 29-bit
             // identifier it is not taken for the heartbeat, and just the two extended rows
             // collide.
             c.pdo(CanTable::RX_PDO, 0x900, {10});
             c.pdo(CanTable::RX_PDO, 0x20000705, {11});
             c.pdo(CanTable::TX_PDO, 0x20000705, {12});
         },
         {{FindingKind::cob_id_out_of_range, {{P::pdo_receive, 1}}, {"0x900"}},
          {FindingKind::cob_id_twice, {{P::pdo_receive, 2}, {P::pdo_transmit, 1}}, {"0x20000705", "2"}},
          {FindingKind::cob_id_predefined, {}, {}}}},
        {"bit 30 (no remote frames) keeps the identifier: 0x40000185 and 0x185 collide, as the DBC writes them",
         [](Config& c) {
             // The finding prints the identifier without the flag, hence the argument 0x185 for
             // both rows.
             c.pdo(CanTable::TX_PDO, 0x40000185u, {1});
             c.pdo(CanTable::TX_PDO, 0x185, {2});
         },
         {{FindingKind::cob_id_twice, {{P::pdo_transmit, 1}, {P::pdo_transmit, 2}}, {"0x185", "2"}}}},
        {"two rows writing the same bytes: SNMP Get and a receive PDO",
         [](Config& c) {
             // The Get rule writes bytes 100 to 103 and the PDO writes 102 to 104, so they share
             // 102..103. The rule is the first in the image but is named by its file row, 3.
             c.snmp(3, 0, 100, 4);
             c.pdo(CanTable::RX_PDO, 0x205, {102, 103, 104});
         },
         {{FindingKind::byte_written_twice, {{P::snmp, 3}, {P::pdo_receive, 1}}, {"102..103", "2"}}}},
        {"readers and a trap never conflict",
         [](Config& c) {
             // Set rules, traps and transmit PDOs read the data area. The server write row is the
             // single writer of byte 100, and a conflict takes two.
             c.snmp(1, 1, 100, 2);
             c.snmp(2, 2, 100, 2);
             c.pdo(CanTable::TX_PDO, 0x185, {100, 101});
             c.sdo(CanTable::SDO_Server_Write, 0x2000, 1, 100);
         },
         {{FindingKind::byte_written_twice, {}, {}}}},
        {"an SNMP rule running past byte 1999",
         [](Config& c) { c.snmp(7, 0, 1998, 4); },
         {{FindingKind::snmp_past_data_area, {{P::snmp, 7}}, {"1998", "4"}}}},
        {"one SDO server object in the read and the write table",
         [](Config& c) {
             // An object is the pair of index and sub-index, looked up across the read and the
             // write table together. 0x2000 sub 1 is in both and is reported with a count of 2;
             // sub 2 is another object.
             c.sdo(CanTable::SDO_Server_Read, 0x2000, 1, 10);
             c.sdo(CanTable::SDO_Server_Write, 0x2000, 1, 11);
             c.sdo(CanTable::SDO_Server_Write, 0x2000, 2, 12);
         },
         {{FindingKind::sdo_object_twice, {{P::sdo_server_read, 1}, {P::sdo_server_write, 1}}, {"0x2000", "1", "2"}}}},
        {"sub-index 255, the profile area and a PDO variable object",
         [](Config& c) {
             // This one receive PDO takes 0x7000 for its data, which is why row 3 below is
             // reported as a PDO object and not also as a profile area object. 0x7050 would need a
             // transmit PDO to count as one.
             c.pdo(CanTable::RX_PDO, 0x205, {1});
             c.sdo(CanTable::SDO_Server_Read, 0x2100, 255, 10);
             c.sdo(CanTable::SDO_Server_Read, 0x6040, 1, 11);
             c.sdo(CanTable::SDO_Server_Read, 0x7000, 1, 12);
             c.sdo(CanTable::SDO_Server_Read, 0x7050, 1, 13);  // no transmit PDO: only the profile area
         },
         {{FindingKind::sdo_sub_index_255, {{P::sdo_server_read, 1}}, {"0x2100"}},
          {FindingKind::sdo_profile_area, {{P::sdo_server_read, 2}}, {"0x6040"}},
          {FindingKind::sdo_profile_area, {{P::sdo_server_read, 4}}, {"0x7050"}},
          {FindingKind::sdo_pdo_object, {{P::sdo_server_read, 3}}, {"0x7000", "RPDO", "1"}}}},
        {"a record with data at sub-index 0",
         [](Config& c) {
             // The two rows of 0x2200 are in different tables but form one record, and the finding
             // names the row with sub-index 0. 0x2300 has no other sub-index, so it is no record.
             c.sdo(CanTable::SDO_Server_Read, 0x2200, 1, 10);
             c.sdo(CanTable::SDO_Server_Write, 0x2200, 0, 11);
             c.sdo(CanTable::SDO_Server_Read, 0x2300, 0, 12);  // a plain variable at sub-index 0 is fine
         },
         {{FindingKind::sdo_record_sub_index_0, {{P::sdo_server_write, 1}}, {"0x2200"}}}},
        {"an object of only sub-index 0 with 2 or 4 bytes, which the EDS makes a record",
         [](Config& c) {
             // The sizes 2 and 4 are reported with their byte count, and size 1 is not. The last
             // expected entry makes sure that these lone objects are not also reported as records
             // with data at sub-index 0.
             c.sdo(CanTable::SDO_Server_Read, 0x2002, 0, 10, 0, 2);
             c.sdo(CanTable::SDO_Server_Write, 0x2003, 0, 12, 0, 4);
             c.sdo(CanTable::SDO_Server_Read, 0x2004, 0, 16, 0, 1);  // one byte is what a sub-index 0 holds
         },
         {{FindingKind::sdo_record_wide_sub_index_0, {{P::sdo_server_read, 1}}, {"0x2002", "2"}},
          {FindingKind::sdo_record_wide_sub_index_0, {{P::sdo_server_write, 1}}, {"0x2003", "4"}},
          {FindingKind::sdo_record_sub_index_0, {}, {}}}},
        {"PDOs beyond the 30 that the EDS and the DBC describe",
         [](Config& c) {
             // The low byte of the identifier is k, so the 32 identifiers differ and no collision
             // comes in. Rows 31 and 32 share one finding whose arguments are the first row, the
             // last row and the limit. The transmit table stops at exactly 30 rows and must give
             // nothing.
             for (int k = 0; k < 32; ++k) c.pdo(CanTable::RX_PDO, 0x200 + 0x100 * (k % 3) + k, {static_cast<std::uint16_t>(k)});
             for (int k = 0; k < 30; ++k) c.pdo(CanTable::TX_PDO, 0x1A0 + k, {static_cast<std::uint16_t>(k)});
         },
         {{FindingKind::pdo_not_described, {{P::pdo_receive, 31}, {P::pdo_receive, 32}}, {"31", "32", "30"}}}},
        {"an SDO client request to the converter itself",
         [](Config& c) {
             // The target node 5 equals the node number set by Config, while 6 is another device
             // and raises nothing.
             c.sdo(CanTable::SDO_Client_Read, 0x2000, 1, 10, 5);
             c.sdo(CanTable::SDO_Client_Write, 0x2000, 1, 11, 6);
         },
         {{FindingKind::sdo_client_own_node, {{P::sdo_client_read, 1}}, {"5"}}}},
        {"bytes read but never written, written but never read",
         [](Config& c) {
             // A transmit PDO reads its bytes from the data area and nothing here fills 20 and 21.
             // A client read stores what it fetched, so byte 30 is written and has no reader.
             c.pdo(CanTable::TX_PDO, 0x185, {20, 21});
             c.sdo(CanTable::SDO_Client_Read, 0x2000, 1, 30, 7);
         },
         {{FindingKind::bytes_never_written, {{P::pdo_transmit, 1}}, {"20..21"}},
          {FindingKind::bytes_never_read, {{P::sdo_client_read, 1}}, {"30"}}}},
        {"a transmit PDO never sent, a rule without a trigger",
         [](Config& c) {
             // A transmit PDO needs a send time or the on-change kind, and an SNMP rule needs a
             // timer or change flag. The first of each pair has neither; the second has the change
             // trigger alone, which is enough.
             c.pdo(CanTable::TX_PDO, 0x185, {1}, 0, false);
             c.pdo(CanTable::TX_PDO, 0x285, {2}, 0, true);
             c.snmp(4, 0, 1, 1, 0);
             c.snmp(9, 0, 2, 1, Flag_On_Change);
         },
         {{FindingKind::tpdo_never_sent, {{P::pdo_transmit, 1}}, {}},
          {FindingKind::snmp_no_trigger, {{P::snmp, 4}}, {}}}},
    };
    return table;
}

// Runs each case through the analysis, keeps the findings whose kind the case names, and compares
// whole findings: kind, rows and arguments. A surplus finding of a named kind fails the case as
// much as a missing one.
TEST(ConfigurationAnalysis, FindsEachMistakeOnItsRows)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        Config config;
        c.build(config);
        const ConfigurationAnalysis analysis = analyse_configuration(config.input);
        std::vector<FindingKind> kinds;
        // Entries with empty rows count here too. That lets an unwanted finding of their kind
        // through the filter, where it then has no partner among the expected ones.
        for (const Expected& e : c.expected) kinds.push_back(e.kind);
        std::vector<Finding> found;
        std::ranges::copy_if(analysis.findings, std::back_inserter(found),
                             [&](const Finding& f) { return std::ranges::find(kinds, f.kind) != kinds.end(); });
        std::vector<Finding> expected;
        for (const Expected& e : c.expected)
            if (!e.rows.empty()) expected.push_back({e.kind, e.rows, e.args});
        // The analysis sorts by severity while the cases are written in any handy order, so both
        // lists are sorted by first row and then by kind. The key reads rows.front(), so a kind
        // whose findings can have no rows must not be named in a case.
        auto order = [](const Finding& f) { return std::pair(f.rows.front(), static_cast<int>(f.kind)); };
        std::ranges::sort(found, {}, order);
        std::ranges::sort(expected, {}, order);
        EXPECT_EQ(found, expected);
    }
}

// An editor's marks: each warning on the cells it is about, several warnings of a cell one line each;
// findings of other tables and information leave no mark.
TEST(CellNotes, AWarningMarksTheCellsItIsAbout)
{
    Config c;
    // This receive PDO and the first transmit PDO share 0x205, one finding that must mark a cell
    // in both tables. The second transmit PDO sits on another node's SDO identifier.
    c.pdo(CanTable::RX_PDO, 0x205, {10});
    c.pdo(CanTable::TX_PDO, 0x205, {11});
    c.pdo(CanTable::TX_PDO, 0x583, {12});
    const ConfigurationAnalysis analysis = analyse_configuration(c.input);
    Language lang;
    Default_Language_Table(lang);
    const CellNotes transmit = cell_notes(analysis, ProjectTable::pdo_transmit, lang);
    // The notes are keyed by row and column. Bytes 10 to 12 also lack a reader or a writer, and
    // the size of 2 shows that such information adds no mark.
    ASSERT_EQ(transmit.size(), 2u);
    EXPECT_NE(transmit.at({1, pdo_transmit_col::cob_id}).find("0x205"), std::string::npos);
    EXPECT_NE(transmit.at({2, pdo_transmit_col::cob_id}).find("0x583"), std::string::npos);
    const CellNotes receive = cell_notes(analysis, ProjectTable::pdo_receive, lang);
    ASSERT_EQ(receive.size(), 1u);
    EXPECT_EQ(receive.begin()->first, std::make_pair(1, static_cast<int>(pdo_receive_col::cob_id)));
    EXPECT_TRUE(cell_notes(analysis, ProjectTable::snmp, lang).empty());
}

// The line above the findings says what remains: nothing, only information, or nothing to sum up.
TEST(FindingsSummary, OneRuleForTheWindowAndTheReport)
{
    // The summary depends on the severities of the findings, so rows and arguments can stay empty.
    const Finding information{FindingKind::bytes_never_written, {}, {}};
    const Finding warning{FindingKind::cob_id_twice, {}, {}};
    const Finding error{FindingKind::image_not_buildable, {}, {}};
    struct Case {
        std::vector<Finding> findings;
        int message;
    };
    // A message of 0 means there is no summary line, which holds as soon as one warning or error
    // is in the list, even beside information.
    const std::vector<Case> cases = {
        {{}, msg::no_findings},
        {{information, information}, msg::no_warnings},
        {{warning, information}, 0},
        {{error}, 0},
    };
    for (const Case& c : cases) {
        ConfigurationAnalysis analysis;
        analysis.findings = c.findings;
        EXPECT_EQ(findings_summary_message(analysis), c.message) << c.findings.size();
    }
}

TEST(ConfigurationAnalysis, ErrorsThenWarningsFirstAndTotalsLast)
{
    Config c;
    c.snmp(1, 0, 1, 1, 0);                       // information
    c.pdo(CanTable::TX_PDO, 0x000, {1});         // warning
    c.pdo(CanTable::RX_PDO, 0x205, {300, 301});  // information: never read
    const ConfigurationAnalysis analysis = analyse_configuration(c.input);
    // Guards the front() and back() calls below, which are undefined on an empty vector.
    ASSERT_GE(analysis.findings.size(), 3u);
    EXPECT_EQ(severity(analysis.findings.front().kind), Severity::warning);
    EXPECT_EQ(analysis.findings.back().kind, FindingKind::totals);
    // This works because the Severity values ascend from error through warning to information, so
    // changing their order changes the order of the findings too.
    EXPECT_TRUE(std::ranges::is_sorted(analysis.findings, {}, [](const Finding& f) { return severity(f.kind); }));
    EXPECT_EQ(analysis.warning_count(), 1);
    EXPECT_EQ(analysis.totals.pdos, 2);
    // Bytes are counted once however many rows use them: byte 1 is written by the rule and read by
    // the transmit PDO, and 300 and 301 make three.
    EXPECT_EQ(analysis.totals.bytes_used, 3);
    // Two PDO identifiers (0x000 is also NMT) and the nine of the node's predefined set.
    EXPECT_EQ(analysis.totals.identifiers, 10);
}

TEST(ConfigurationAnalysis, MemoryMapStatesPerByte)
{
    Config c;
    c.snmp(2, 0, 10, 2);                      // writes 10, 11
    c.pdo(CanTable::TX_PDO, 0x185, {11, 12});  // reads 11, 12
    c.pdo(CanTable::RX_PDO, 0x205, {13});      // writes 13
    c.sdo(CanTable::SDO_Server_Write, 0x2000, 1, 13);  // writes 13 too
    const ConfigurationAnalysis analysis = analyse_configuration(c.input);
    // Two writers make a conflict, as on byte 13, whereas one writer with one reader, as on byte
    // 11, is the normal way to pass a value on. Byte 9 lies just before the first used byte.
    const std::pair<int, ByteState> states[] = {
        {9, ByteState::free},  {10, ByteState::written}, {11, ByteState::read_and_written},
        {12, ByteState::read}, {13, ByteState::conflict},
    };
    for (const auto& [byte, state] : states) EXPECT_EQ(analysis.state_of(byte), state) << "byte " << byte;
    // The rule that writes byte 11 comes before the PDO that reads it, and the rule is named by
    // file row 2 although it is the first in the image.
    ASSERT_EQ(analysis.uses_of(11).size(), 2u);
    EXPECT_EQ(analysis.uses_of(11)[0].row, (TableRow{P::snmp, 2}));
    EXPECT_EQ(analysis.uses_of(11)[1].access, ByteAccess::read);
    EXPECT_TRUE(std::ranges::is_sorted(analysis.memory, {}, &ByteUse::byte));
}

// The demo is the configuration a new user sees first: it must be free of warnings.
TEST(ConfigurationAnalysis, DemoHasNoWarnings)
{
    DemoCopy demo;
    AnalysisInput input;
    ASSERT_TRUE(load_analysis_input(project_files_in(demo.project), input));
    const ConfigurationAnalysis analysis = analyse_configuration(input);
    EXPECT_EQ(analysis.warning_count(), 0);
    // An input with no rows would have no warnings either, so this proves that the demo was really
    // read.
    EXPECT_GT(analysis.totals.bytes_used, 0);
}

// Rows are named as the editors number them: a disabled rule still takes its row in the file.
TEST(ConfigurationAnalysis, ReadsTheFilesAsTheImageBuilderDoes)
{
    TempDir dir;
    // The second rule covers bytes 1998 to 2001 and so leaves the data area. The disabled rule
    // before it is left out of the analysis but still counts as row 1.
    dir.write("SNMP_Manager.xml",
                           "<SNMP_Agent_Access>"
                           "<row Enable=\"N\" IP_Address=\"10.0.0.1\" Mode=\"Get\" Position=\"5\" Number_Bytes=\"1\"/>"
                           "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Mode=\"Get\" Position=\"1998\" Number_Bytes=\"4\" "
                           "On_Timer=\"Y\"/>"
                           "</SNMP_Agent_Access>");
    dir.write("PDO_CANopen.xml",
                           "<DeviceNet_Master_to_PDO><Receive_PDO>"
                           "<row COB-ID=\"0x605\" Dimension=\"1\" Address_B1=\"7\" TimeOut=\"0\"/>"
                           "</Receive_PDO><Transmit_PDO/></DeviceNet_Master_to_PDO>");
    AnalysisInput input;
    // Two of the project's files exist in this folder. The others are absent, and the loading must
    // still succeed.
    ASSERT_TRUE(load_analysis_input(project_files_in(dir.path()), input));
    const ConfigurationAnalysis analysis = analyse_configuration(input);
    const auto has = [&](FindingKind kind, TableRow row) {
        return std::ranges::any_of(analysis.findings, [&](const Finding& f) {
            return f.kind == kind && std::ranges::find(f.rows, row) != f.rows.end();
        });
    };
    EXPECT_TRUE(has(FindingKind::snmp_past_data_area, {P::snmp, 2}));
    // ParGen.xml is missing: node 0, so 0x605 is another node's SDO identifier.
    EXPECT_TRUE(has(FindingKind::cob_id_restricted, {P::pdo_receive, 1}));
    // Byte 5 belongs to the disabled rule, which must not use it.
    EXPECT_EQ(analysis.state_of(5), ByteState::free);
}

// A row the image builder would stop at is an error finding of its own; the reading goes on past it,
// and the rows after it keep their numbers. Only a file that is no XML at all is an error of the reading.
TEST(ConfigurationAnalysis, RowsThatStopTheImageBuildAreErrorFindings)
{
    TempDir dir;
    // Row 1 has an unreadable number and row 2 is good. The empty COB-ID of row 3 ends the list,
    // so rows 4 and 5 are not read and their empty Dimension gives no error. The Transmit_PDO list
    // is left out on purpose.
    dir.write("PDO_CANopen.xml",
              "<DeviceNet_Master_to_PDO><Receive_PDO><row COB-ID=\"abc\" Dimension=\"1\"/>"
              "<row COB-ID=\"0x000\" Dimension=\"1\" Address_B1=\"1\" TimeOut=\"0\"/>"
              "<row COB-ID=\"\" Dimension=\"1\"/><row COB-ID=\"0x201\" Dimension=\"\"/>"
              "<row COB-ID=\"0x202\" Dimension=\"\"/>"
              "</Receive_PDO></DeviceNet_Master_to_PDO>");
    AnalysisInput input;
    ASSERT_TRUE(load_analysis_input(project_files_in(dir.path()), input));
    const ConfigurationAnalysis analysis = analyse_configuration(input);
    ASSERT_GE(analysis.findings.size(), 4u);
    EXPECT_EQ(analysis.error_count(), 2);
    EXPECT_EQ(analysis.findings[0],
              (Finding{FindingKind::image_not_buildable, {{P::pdo_receive, 1}}, {"attribute COB-ID = \"abc\" is not an integer"}}));
    EXPECT_EQ(analysis.findings[1],
              (Finding{FindingKind::image_not_buildable, {{P::pdo_transmit, 0}}, {"the list is missing"}}));
    // Warnings after the errors: the row read (on the NMT identifier) is named as file row 2.
    const auto on_row_2 = std::ranges::find_if(analysis.findings, [](const Finding& f) {
        return f.kind == FindingKind::cob_id_predefined;
    });
    ASSERT_NE(on_row_2, analysis.findings.end());
    EXPECT_EQ(on_row_2->rows, (std::vector<TableRow>{{P::pdo_receive, 2}}));
    const auto past = std::ranges::find_if(analysis.findings, [](const Finding& f) { return f.kind == FindingKind::rows_past_end; });
    ASSERT_NE(past, analysis.findings.end());
    // The arguments are the first and last row past the end, 4 and 5, and the row that ended the
    // list, 3.
    EXPECT_EQ(past->args, (std::vector<std::string>{"4", "5", "3"}));
    EXPECT_EQ(configuration_errors(project_files_in(dir.path())).size(), 2u);

    // The elements are never closed, so the parser has no document to read rows from, and the load
    // itself fails with the file's name in the error.
    dir.write("PDO_CANopen.xml", "<DeviceNet_Master_to_PDO><Receive_PDO>");
    const Status unreadable = load_analysis_input(project_files_in(dir.path()), input);
    EXPECT_FALSE(unreadable);
    EXPECT_NE(unreadable.error.find("PDO_CANopen.xml"), std::string::npos);
}

TEST(ConfigurationAnalysis, AnErrorFindingForABoxNamesItsPlace)
{
    Language english;
    Default_Language_Table(english);
    // The argument completes the sentence, and the place follows on a line of its own: file, table
    // and row. With row 0, as in the second finding, the row part is dropped.
    const Finding row{FindingKind::image_not_buildable, {{P::sdo_client_write, 3}}, {"attribute NByte is empty"}};
    EXPECT_EQ(error_finding_text(row, english),
              "The image cannot be built: attribute NByte is empty.\nSDO_Client_CANopen.xml, SDO_Write, row 3");
    const Finding list{FindingKind::image_not_buildable, {{P::pdo_receive, 0}}, {"the list is missing"}};
    EXPECT_EQ(error_finding_text(list, english), "The image cannot be built: the list is missing.\nPDO_CANopen.xml, Receive_PDO");
}

TEST(ConfigurationAnalysis, TextsInEveryShippedLanguageFillTheirParts)
{
    for (const char* name : {"English", "Deutsch", "Italiano"}) {
        SCOPED_TRACE(name);
        Language lang;
        Default_Language_Table(lang);
        // The defaults are set first and the shipped file is then read into the same table.
        ASSERT_TRUE(Read_Language_File(lang, std::filesystem::path(VELMARION_SOURCE_DIR) / "LANGUAGE" / (std::string(name) + ".lng")));
        const Finding f{FindingKind::cob_id_predefined, {{P::pdo_receive, 1}}, {"0x000", "NMT", "5"}};
        const std::string text = finding_text(f, lang);
        EXPECT_NE(text.find("0x000"), std::string::npos) << text;
        EXPECT_NE(text.find("NMT"), std::string::npos) << text;
        // A percent sign left in the text would be a placeholder that was not filled, so this
        // sentence must not contain one of its own in a shipped language.
        EXPECT_EQ(text.find('%'), std::string::npos) << text;
    }
}

// A byte written twice reads in the singular, a range or several in the plural.
TEST(ConfigurationAnalysis, BytesWrittenTwiceAgreeInNumber)
{
    Language lang;
    Default_Language_Table(lang);
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"100", "Byte 100 is written by 2 rows; which value stays depends on timing."},
        {"100..103", "Bytes 100..103 are written by 2 rows; which value stays depends on timing."},
        {"100, 104", "Bytes 100, 104 are written by 2 rows; which value stays depends on timing."},
    };
    for (const auto& c : cases) {
        // The rows and the count of 2 are the same in the three cases, so singular or plural can
        // depend on nothing but the text of the bytes argument.
        const Finding f{FindingKind::byte_written_twice, {{P::snmp, 1}, {P::pdo_receive, 1}}, {c.bytes, "2"}};
        EXPECT_EQ(finding_text(f, lang), c.text);
    }
}

// The command line: exit codes and the line and JSON forms.
TEST(LintCommand, ExitCodesAndForms)
{
    DemoCopy demo;
    const CliRun clean = run({"lint", demo.project.string()});
    EXPECT_EQ(clean.code, 0) << clean.err;
    // rfind with position 0 matches at the very start or not at all. Together with the next check
    // this says that the totals line is present but that other findings come before it.
    EXPECT_EQ(clean.out.rfind("information totals - ", 0) == std::string::npos, true);
    EXPECT_NE(clean.out.find("\ninformation totals - "), std::string::npos) << clean.out;

    // Overwrites the PDO file of the copied project. Both PDOs use 0x185, and since byte 7 is
    // written and read, the collision is the finding expected first.
    demo.dir.write("demo/PDO_CANopen.xml",
                           "<DeviceNet_Master_to_PDO><Receive_PDO>"
                           "<row COB-ID=\"0x185\" Dimension=\"1\" Address_B1=\"7\" TimeOut=\"0\"/>"
                           "</Receive_PDO><Transmit_PDO>"
                           "<row COB-ID=\"0x185\" Dimension=\"1\" Address_B1=\"7\" Send_Time=\"10\" On_Change=\"N\"/>"
                           "</Transmit_PDO></DeviceNet_Master_to_PDO>");
    const CliRun warned = run({"lint", demo.project.string()});
    EXPECT_EQ(warned.code, 1);
    EXPECT_EQ(warned.out.rfind("warning cob-id-twice PDO_CANopen.xml:Receive_PDO:1,PDO_CANopen.xml:Transmit_PDO:1 "
                               "COB-ID 0x185 is used by 2 PDOs",
                               0),
              0u)
        << warned.out;
    // The JSON form changes the output but not the exit code, which stays 1 while there are
    // warnings.
    const CliRun json = run({"lint", "--json", demo.project.string()});
    EXPECT_EQ(json.code, 1);
    EXPECT_NE(json.out.find("{\"severity\": \"warning\", \"code\": \"cob-id-twice\", \"message\": \"COB-ID 0x185 is used "
                            "by 2 PDOs; their messages collide on the bus.\", \"rows\": [{\"file\": \"PDO_CANopen.xml\", "
                            "\"table\": \"Receive_PDO\", \"row\": 1}, {\"file\": \"PDO_CANopen.xml\", \"table\": "
                            "\"Transmit_PDO\", \"row\": 1}]}"),
              std::string::npos)
        << json.out;

    demo.dir.write("demo/PDO_CANopen.xml", "<broken");
    // A project that cannot be read ends with 2 and prints to the error stream alone, so a script
    // reading the output never gets half a result.
    const CliRun broken = run({"lint", demo.project.string()});
    EXPECT_EQ(broken.code, 2);
    EXPECT_TRUE(broken.out.empty());
    EXPECT_NE(broken.err.find("PDO_CANopen.xml"), std::string::npos);

    EXPECT_EQ(run({"lint"}).code, 2);
    EXPECT_EQ(run({"lint", demo.project.string(), "--csv"}).code, 2);
    EXPECT_EQ(run({"lint", (demo.dir / "missing").string()}).code, 2);
}

TEST(MemoryMapCommand, TextJsonAndCsv)
{
    DemoCopy demo;
    // The map starts at byte 0, which the demo's first SNMP rule writes and another row reads.
    const CliRun text = run({"memory-map", demo.project.string()});
    EXPECT_EQ(text.code, 0) << text.err;
    EXPECT_EQ(text.out.rfind("0 read-and-written write=SNMP_Manager.xml:SNMP_Agent_Access:1 ", 0), 0u) << text.out;
    // The CSV form has one line per use, with the byte repeated, and ends its lines with CR LF.
    // The JSON form below groups the writers and readers under one object per byte.
    const CliRun csv = run({"memory-map", "--csv", demo.project.string()});
    EXPECT_EQ(csv.out.rfind("byte,access,file,table,row\r\n0,write,SNMP_Manager.xml,SNMP_Agent_Access,1\r\n", 0), 0u)
        << csv.out;
    const CliRun json = run({"memory-map", "--json", demo.project.string()});
    EXPECT_EQ(json.out.rfind("[\n  {\"byte\": 0, \"state\": \"read-and-written\", \"writers\": [{\"file\": "
                             "\"SNMP_Manager.xml\", \"table\": \"SNMP_Agent_Access\", \"row\": 1}], \"readers\": [",
                             0),
              0u)
        << json.out;
    // The two output forms exclude each other, and asking for both ends with 2 although the demo
    // itself is readable.
    EXPECT_EQ(run({"memory-map", "--json", "--csv", demo.project.string()}).code, 2);
}

}  // namespace

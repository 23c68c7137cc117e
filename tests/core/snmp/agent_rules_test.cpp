// An agent's objects as rules, and rules on the CAN bus: what is added, where, and that the analysis
// finds nothing to warn about afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include "analysis/analysis.h"
#include "core/editing/grid_fixtures.h"
#include "editing/checks.h"
#include "editing/pargen_file.h"
#include "snmp/agent_rules.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

// Gives the built-in language table, so the failure texts below can be compared with English
// literals without a language file on disk.
Language english()
{
    Language lang;
    Default_Language_Table(lang);
    return lang;
}

// The type mapping and the size rule are tested as a chain, since the size depends on the rule
// type and not on the SNMP type. A 60-byte OCTET STRING becomes String and is then cut to 32
// bytes; a Counter64 becomes Int and gets 4 bytes although its value has 8.
TEST(AgentRules, TypeAndBytesFromTheSyntax)
{
    struct Case {
        const char* type;
        std::size_t value_bytes;
        std::string_view rule_type;
        int bytes;
    };
    const Case cases[] = {
        // The integer types are Int, four bytes whatever the value
        {"INTEGER", 1, "Int", 4}, {"Integer32", 0, "Int", 4}, {"Counter32", 4, "Int", 4}, {"Gauge32", 2, "Int", 4},
        {"TimeTicks", 3, "Int", 4}, {"Unsigned32", 4, "Int", 4}, {"Counter64", 8, "Int", 4},
        // Strings take their value's length, at least one byte, at most the cap
        {"OCTET STRING", 5, "String", 5}, {"DisplayString", 0, "String", 1}, {"OCTET STRING", 60, "String", 32},
        // Other types are the closest: a String of their bytes or text
        {"IpAddress", 4, "String", 4}, {"OBJECT IDENTIFIER", 17, "String", 17}, {"Opaque", 3, "String", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(rule_type_for(c.type), c.rule_type);
        EXPECT_EQ(rule_bytes_for(rule_type_for(c.type), c.value_bytes), c.bytes);
    }
}

// Cells of one rule in column order, written from column 1 on. Position is "0" and Num Bytes "4",
// so a row left as it is occupies bytes 0 to 3. Tests that need more rows must overwrite the
// position, or the rows would share these bytes.
const std::vector<std::string> a_rule{"Y", "10.0.0.9", "2", "public", "1.3.6.1.2.1.1.3.0", "Int", "Get", "N", "N", "Y",
                                      "500", "0", "4", "None", "old"};

TEST(AgentRules, RulesGoInTheFirstFreeRowsAndFreeBytes)
{
    SnmpTable rules;
    rules.rules.set_row_cells(1, a_rule);
    rules.rules.set_row_cells(2, a_rule);
    rules.rules.set_cell(2, snmp_col::position, "6");
    // A cell holding just a space does not make the row filled: row 3 is still counted as free and
    // is the first one written below.
    rules.rules.set_cell(3, snmp_col::ip_address, " ");
    rules.rules.set_row_cells(5, a_rule);  // past the list's end: a new rule must not join it to the list
    DataAreaUse used;
    // The bytes of the two rules in the list, 0..3 and 6..9. The gap at 4 and 5 is too short for
    // either object added below, so the first free run that fits starts at 10.
    for (const int byte : {0, 1, 2, 3, 6, 7, 8, 9}) used.set(byte);
    const AgentSettings agent{"192.168.1.20", 1, "site", 2000};
    const std::vector<AgentObject> three{{"1.3.6.1.2.1.1.5.0", "OCTET STRING", 6, "SNMPv2-MIB::sysName.0"},
                                         {"1.3.6.1.2.1.1.3.0", "TimeTicks", 4, "SNMPv2-MIB::sysUpTime.0"},
                                         {"1.3.6.1.4.1.1.0", "INTEGER", 1, ""}};

    // Both arguments are changed in place on success, so copies are needed to show that a refusal
    // touches neither the rows nor the byte map.
    SnmpTable before = rules;
    DataAreaUse untouched = used;
    // Rows 3 and 4 are free, row 5 is filled, so three objects cannot go in. The two that would
    // fit are not added either: an addition is all or nothing.
    const AddedRows refused = add_rules_for_objects(rules, three, agent, used);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(add_failure_text(*refused.failure, english()),
              "The SNMP Manager table has room for 2 more rules, not 3; nothing was added.");
    EXPECT_EQ(rules.rules, before.rules);
    EXPECT_EQ(used, untouched);

    // The same table and byte map are used again, which gives the expected rows and positions just
    // because the refused call left them alone.
    const std::span<const AgentObject> two(three.data(), 2);
    const AddedRows added = add_rules_for_objects(rules, two, agent, used);
    ASSERT_FALSE(added.failure);
    EXPECT_EQ(added.rows, (std::vector<int>{3, 4}));
    // The agent's address, version, community and time are copied from the settings. The value
    // length 6 becomes Num Bytes, the position is 10, and the mnemonic is the object name without
    // its module, so "SNMPv2-MIB::sysName.0" gives "sysName.0".
    EXPECT_EQ(row_of(rules.rules, 3), (std::vector<std::string>{"Y", "192.168.1.20", "1", "site", "1.3.6.1.2.1.1.5.0",
                                                                 "String", "Get", "N", "N", "Y", "2000", "10", "6",
                                                                 "None", "sysName.0"}));
    // Column numbers start at 1 while the vector from row_of starts at 0, hence the - 1.
    EXPECT_EQ(row_of(rules.rules, 4)[snmp_col::type - 1], "Int");
    EXPECT_EQ(row_of(rules.rules, 4)[snmp_col::position - 1], "16");
    EXPECT_EQ(row_of(rules.rules, 4)[snmp_col::number_bytes - 1], "4");
    // The byte map must follow the additions, so that a later call with it does not reuse bytes:
    // 10..15 go to the string and 16..19 to the Int, while byte 4 in the gap stays free.
    EXPECT_TRUE(used.test(4) == false && used.test(10) && used.test(19));
    // The check returns a finding when something is wrong, so an empty result is the good case.
    EXPECT_FALSE(check_snmp_rules(rules));

    // Given Num Bytes win over the type's; a full area is said before anything is added.
    SnmpTable empty;
    DataAreaUse full;
    full.set();
    // Leaves a single free byte. The first object could take it, the second then finds nothing,
    // and the whole addition has to be refused.
    full.reset(3);
    // The last member is the given Num Bytes. Without it an Int would need 4 bytes and could not
    // use the one free byte at all.
    const std::vector<AgentObject> given{{"1.3.6.1.4.1.1.0", "Int", 0, "", 1}, {"1.3.6.1.4.1.2.0", "Int", 0, "", 1}};
    const AddedRows no_room = add_rules_for_objects(empty, given, agent, full);
    ASSERT_TRUE(no_room.failure);
    EXPECT_EQ(add_failure_text(*no_room.failure, english()),
              "No run of 1 free bytes is left in the data area up to byte 1999; nothing was added.");
    EXPECT_EQ(filled_rows(empty.rules), 0);
    // Succeeds with the map of the refused call, which shows that the first object's claim on byte
    // 3 was not kept.
    const std::span<const AgentObject> one(given.data(), 1);
    ASSERT_FALSE(add_rules_for_objects(empty, one, agent, full).failure);
    EXPECT_EQ(empty.rules.cell(1, snmp_col::position), "3");
    EXPECT_EQ(empty.rules.cell(1, snmp_col::number_bytes), "1");
}

// Rules of the given sizes at consecutive positions from 100, Get unless `set` names the row.
SnmpTable rules_of(const std::vector<int>& sizes, const std::vector<int>& set_rows = {})
{
    SnmpTable rules;
    int position = 100;
    // Positions are the running sum of the sizes: {4, 7, 1} gives rules at 100, 104 and 111,
    // without gaps. Expected addresses in the tests below are derived from this, so a changed
    // start or size shifts them.
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        rules.rules.set_row_cells(row, a_rule);
        rules.rules.set_cell(row, snmp_col::position, std::to_string(position));
        rules.rules.set_cell(row, snmp_col::number_bytes, std::to_string(sizes[i]));
        rules.rules.set_cell(row, snmp_col::mnemonic, "r" + std::to_string(row));
        // The numbers in set_rows are grid rows counted from 1, not indexes into sizes.
        if (std::ranges::find(set_rows, row) != set_rows.end()) rules.rules.set_cell(row, snmp_col::mode, "Set");
        position += sizes[i];
    }
    return rules;
}

// Works because filled rows are counted as one block from row 1; a row after a blank one would not
// be included.
std::vector<int> all_rows(const SnmpTable& rules)
{
    std::vector<int> rows;
    for (int r = 1; r <= filled_rows(rules.rules); ++r) rows.push_back(r);
    return rows;
}

// Traced by bytes: rules 1 and 2 give 100..107, rule 3 gives 108..109, rule 4 gives 110..117. Rule
// 5 takes 118, and rule 6, too long for one PDO, adds 119..125 to it and puts 126..130 in the
// next. Rule 7 is a Set rule with 131..132.
TEST(AgentRules, PdosPackRulesInOrderWithoutSplittingOneThatFits)
{
    // 4 + 4 fill one PDO; 2 starts the next; 8 does not fit beside it and starts its own; 1 then its
    // own; a 12-byte rule fills what is left of the PDO begun and goes on; a Set rule goes to a receive PDO.
    const SnmpTable rules = rules_of({4, 4, 2, 8, 1, 12, 2}, {7});
    PdoTables pdo;
    // Occupies row 1 and the second predefined transmit identifier of node 5, so new PDOs must
    // start at row 2 and skip 0x285.
    set_row(pdo.transmit, 1, {"0x285", "1", "50", "", "", "", "", "", "", "", "100", "N", "there before"});
    SdoServerTables sdo;
    const Publication p = publish_rules_on_can(rules, all_rows(rules), 5, PublishAs::pdo, pdo, sdo);
    ASSERT_FALSE(p.failure);
    struct Expected {
        ProjectTable table;
        int row;
        const char* key;
        int first, count;
    };
    // Predefined transmit identifiers are 0x180, 0x280, 0x380 and 0x480 plus the node number. With
    // node 5 and 0x285 taken, three are left for the first three PDOs, and the other two need
    // identifiers from outside this set.
    const Expected expected[] = {
        {ProjectTable::pdo_transmit, 2, "0x185", 100, 8},  // the node's first predefined TPDO
        {ProjectTable::pdo_transmit, 3, "0x385", 108, 2},  // 0x285 is taken
        {ProjectTable::pdo_transmit, 4, "0x485", 110, 8},
        {ProjectTable::pdo_transmit, 5, "0x181", 118, 8},  // then the lowest free: not 0x081..0x0FF, not 0x100..0x180
        {ProjectTable::pdo_transmit, 6, "0x182", 126, 5},
        {ProjectTable::pdo_receive, 1, "0x205", 131, 2},   // the node's first predefined RPDO
    };
    ASSERT_EQ(p.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const Expected& e = expected[i];
        EXPECT_EQ(p.rows[i].table, e.table);
        EXPECT_EQ(p.rows[i].row, e.row);
        EXPECT_EQ(p.rows[i].key, e.key);
        // Expands the first address and the count to the full list: 126 and 5 become 126, 127,
        // 128, 129, 130.
        std::vector<int> addresses(static_cast<std::size_t>(e.count));
        std::iota(addresses.begin(), addresses.end(), e.first);
        EXPECT_EQ(p.rows[i].addresses, addresses);
    }
    // The send time 500 comes from the rule's time cell. The PDO carries bytes of r1 and r2 but is
    // named after the first rule in it.
    EXPECT_EQ(row_of(pdo.transmit, 2), (std::vector<std::string>{"0x185", "8", "100", "101", "102", "103", "104", "105",
                                                                  "106", "107", "500", "N", "r1"}));
    EXPECT_EQ(row_of(pdo.receive, 1), (std::vector<std::string>{"0x205", "2", "131", "132", "", "", "", "", "", "", "0",
                                                                 "r7"}));
    EXPECT_FALSE(check_pdo_tables(pdo));
}

// An SDO entry has four address cells, so a longer rule is spread over sub-indexes of one index.
// The 7 bytes from 104 on become entries of 4, 2 and 1 bytes; the last three are not put in one
// 3-byte entry.
TEST(AgentRules, SdoObjectsInTheManufacturerArea)
{
    const SnmpTable rules = rules_of({4, 7, 1}, {3});
    PdoTables pdo;
    SdoServerTables sdo;
    // Takes index 0x2000, so the new objects start at 0x2001 and in row 2.
    set_row(sdo.read, 1, {"0x2000", "1", "1", "40", "", "", "", "there before"});
    const Publication p = publish_rules_on_can(rules, all_rows(rules), 5, PublishAs::sdo, pdo, sdo);
    ASSERT_FALSE(p.failure);
    EXPECT_EQ(row_of(sdo.read, 2), (std::vector<std::string>{"0x2001", "1", "4", "100", "101", "102", "103", "r1"}));
    EXPECT_EQ(row_of(sdo.read, 3), (std::vector<std::string>{"0x2002", "1", "4", "104", "105", "106", "107", "r2"}));
    EXPECT_EQ(row_of(sdo.read, 4), (std::vector<std::string>{"0x2002", "2", "2", "108", "109", "", "", "r2"}));
    EXPECT_EQ(row_of(sdo.read, 5), (std::vector<std::string>{"0x2002", "3", "1", "110", "", "", "", "r2"}));
    // A Set rule goes to the write list, at its first row, but the index goes on from the read
    // list: 0x2003 follows 0x2002.
    EXPECT_EQ(row_of(sdo.write, 1), (std::vector<std::string>{"0x2003", "1", "1", "111", "", "", "", "r3"}));
    EXPECT_EQ(p.rows.size(), 5u);
    // For SDO objects the key is the index and the sub-index joined by a colon.
    EXPECT_EQ(p.rows[4].key, "0x2003:1");
    EXPECT_FALSE(check_sdo_server_tables(sdo));
    EXPECT_EQ(filled_rows(pdo.transmit), 0);
}

TEST(AgentRules, AFullListChangesNothing)
{
    // Two rules of 8 bytes need a PDO each. One row is free, so the first would fit and the
    // failure comes with the second.
    const SnmpTable rules = rules_of({8, 8});
    PdoTables pdo;
    // The loop stops one short of the grid's rows to leave exactly the last one free. The
    // identifiers differ from row to row and are written in decimal, starting with 401.
    for (int r = 1; r < PDO_Transmit_Grid.rows; ++r)
        set_row(pdo.transmit, r, {std::to_string(0x190 + r), "1", "1", "", "", "", "", "", "", "", "100", "N", ""});
    const PdoTables before = pdo;
    SdoServerTables sdo;
    const Publication p = publish_rules_on_can(rules, all_rows(rules), 5, PublishAs::pdo, pdo, sdo);
    ASSERT_TRUE(p.failure);
    EXPECT_EQ(add_failure_text(*p.failure, english()),
              "The Transmit_PDO list has no free row for another PDO; nothing was added.");
    EXPECT_TRUE(p.rows.empty());
    // The PDO that still had a row must not be left behind when the next one fails.
    EXPECT_EQ(pdo.transmit, before.transmit);
}

// ---- Whole configurations: added, saved and analysed ----

struct Configuration {
    const char* name;
    // Kept as text because it is saved as a parameter; the number passed on to publishing is read
    // back from the loaded configuration.
    std::string node;
    // Fills the tables before the first save. What it sets must itself be free of warnings,
    // otherwise the test stops before anything is added.
    std::function<void(SnmpTable&, PdoTables&, SdoServerTables&)> existing;
    PublishAs as;
};

// Goes the whole way for each setup: save, load and analyse what exists, add rules on free bytes,
// publish just those rules, check, save again, load again and analyse. Going through the files
// shows that the additions also survive being written and read.
TEST(AgentRules, NoWarningAfterAnAddition)
{
    const auto nothing = [](SnmpTable&, PdoTables&, SdoServerTables&) {};
    // Takes node 5's first transmit and receive identifiers, the lowest free one 0x181 and the
    // index 0x2000, so the obvious first choices are gone. Bytes 20 and 21 lie in the way of the
    // new rules.
    const auto busy = [](SnmpTable& rules, PdoTables& pdo, SdoServerTables& sdo) {
        rules.rules.set_row_cells(1, a_rule);  // bytes 0..3, sent by the first transmit PDO
        set_row(pdo.transmit, 1, {"0x185", "4", "0", "1", "2", "3", "", "", "", "", "100", "N", ""});
        set_row(pdo.transmit, 2, {"0x181", "1", "20", "", "", "", "", "", "", "", "100", "N", ""});
        set_row(pdo.receive, 1, {"0x205", "1", "21", "", "", "", "", "", "", "", "0", ""});
        set_row(sdo.read, 1, {"0x2000", "1", "2", "20", "21", "", "", ""});
    };
    // Gives 0x1BF, 0x2BF, 0x3BF and 0x4BF, the four predefined transmit identifiers of node 63, on
    // bytes 0 to 3. Node 3's own identifiers are still free.
    const auto defaults_taken = [](SnmpTable&, PdoTables& pdo, SdoServerTables&) {
        for (int n = 0; n < 4; ++n)
            set_row(pdo.transmit, n + 1, {std::to_string(0x1A0 + 0x100 * n + 0x1F), "1", std::to_string(n), "", "", "",
                                          "", "", "", "", "100", "N", ""});
    };
    const Configuration setups[] = {
        {"an empty configuration of node 1", "1", nothing, PublishAs::pdo},
        {"node 5 with PDOs and an object on scattered bytes", "5", busy, PublishAs::pdo},
        {"the same, published as SDO objects", "5", busy, PublishAs::sdo},
        {"node 127", "127", nothing, PublishAs::pdo},
        {"node 0, whose first default TPDO identifier is reserved", "0", nothing, PublishAs::pdo},
        {"other nodes' defaults already used", "3", defaults_taken, PublishAs::pdo},
    };
    for (const Configuration& s : setups) {
        SCOPED_TRACE(s.name);
        TempDir dir;
        const ProjectFiles files = project_files_in(dir.path());
        Communication_Parameters parameters;
        parameters.CAN_ID_DEV = s.node;
        ASSERT_TRUE(Save_ParGen_File(files.ParGen, parameters));
        SnmpTable rules;
        PdoTables pdo;
        SdoServerTables sdo;
        s.existing(rules, pdo, sdo);
        ASSERT_TRUE(Save_SNMP_File(files.SNMP_Manager, rules));
        ASSERT_TRUE(Save_PDO_File(files.PDO, pdo));
        ASSERT_TRUE(Save_SDO_Server_File(files.SDO_Server, sdo));

        auto input = std::make_unique<AnalysisInput>();
        ASSERT_TRUE(load_analysis_input(files, *input));
        // The starting point must have no warning, or one found at the end could not be put down
        // to the addition.
        ASSERT_EQ(analyse_configuration(*input).warning_count(), 0);
        // Taken from the analysis of the loaded configuration and not from the rules alone, so
        // that bytes used by the CAN tables count too.
        DataAreaUse used = data_area_use(analyse_configuration(*input));
        // The Num Bytes come out as 11, 4, 4, 32 and 4, 55 bytes in all: the 40-byte string is cut
        // to the cap and an INTEGER of one byte still takes 4.
        const std::vector<AgentObject> objects{{"1.3.6.1.2.1.1.5.0", "OCTET STRING", 11, "SNMPv2-MIB::sysName.0"},
                                               {"1.3.6.1.2.1.1.3.0", "TimeTicks", 4, ""},
                                               {"1.3.6.1.2.1.1.7.0", "INTEGER", 1, ""},
                                               {"1.3.6.1.2.1.1.1.0", "OCTET STRING", 40, ""},
                                               {"1.3.6.1.2.1.2.1.0", "INTEGER", 1, ""}};
        // The last argument limits the positions to bytes the CAN tables can address. The rules
        // are published next, and one placed beyond that limit would be refused by the PDO check.
        const AddedRows added = add_rules_for_objects(rules, objects, {"10.0.0.2"}, used, Can_Reachable_Bytes);
        ASSERT_FALSE(added.failure);
        // Passes the new rows alone. In the busy setups row 1 is already sent by an existing PDO
        // and must not be published a second time.
        const Publication p =
            publish_rules_on_can(rules, added.rows, input->image.General.CAN_Node_ID, s.as, pdo, sdo);
        ASSERT_FALSE(p.failure);
        EXPECT_FALSE(check_snmp_rules(rules));
        EXPECT_FALSE(check_pdo_tables(pdo));
        EXPECT_FALSE(check_sdo_server_tables(sdo));
        ASSERT_TRUE(Save_SNMP_File(files.SNMP_Manager, rules));
        ASSERT_TRUE(Save_PDO_File(files.PDO, pdo));
        ASSERT_TRUE(Save_SDO_Server_File(files.SDO_Server, sdo));

        // A new object for the second load, so that nothing read the first time can remain in the
        // final analysis.
        input = std::make_unique<AnalysisInput>();
        ASSERT_TRUE(load_analysis_input(files, *input));
        const ConfigurationAnalysis after = analyse_configuration(*input);
        EXPECT_EQ(after.warning_count(), 0) << findings_text(after, english());
        // Every byte a new rule writes is sent on the bus.
        for (const int row : added.rows) {
            // The position was chosen by the addition, so it is read back from the table instead
            // of being assumed.
            const int position = std::stoi(rules.rules.cell(row, snmp_col::position));
            for (int b = 0; b < std::stoi(rules.rules.cell(row, snmp_col::number_bytes)); ++b)
                EXPECT_EQ(after.state_of(position + b), ByteState::read_and_written) << position + b;
        }
    }
}

TEST(AgentRules, APlanIsShownBeforeItsFileIsWritten)
{
    TempDir dir;
    const ProjectFiles files = project_files_in(dir.path());
    Communication_Parameters parameters;
    parameters.CAN_ID_DEV = "7";
    ASSERT_TRUE(Save_ParGen_File(files.ParGen, parameters));
    const SnmpTable rules = rules_of({2, 2});  // as an editor holds them, not saved
    const std::vector<int> rows{1, 2};
    struct Case {
        PublishAs as;
        const char* key;
        // A pointer to member picks the file this kind of publication writes. In files.*c.file the
        // c.file part is bound first.
        std::filesystem::path ProjectFiles::*file;
    };
    // Node 7 gives 0x180 + 7 = 0x187 for the first PDO. With no SDO objects yet, the first index
    // is 0x2000 with sub-index 1.
    const Case cases[] = {{PublishAs::pdo, "0x187", &ProjectFiles::PDO}, {PublishAs::sdo, "0x2000:1", &ProjectFiles::SDO_Server}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const CanPublicationPlan plan = plan_can_publication(files, rules, rows, c.as);
        ASSERT_TRUE(plan.ready());
        EXPECT_EQ(plan.publication.rows.front().key, c.key);
        // Planning must leave the disk alone; the file appears with the save call that follows.
        EXPECT_FALSE(std::filesystem::exists(files.*c.file));
        ASSERT_TRUE(save_can_publication(files, plan));
        EXPECT_TRUE(std::filesystem::exists(files.*c.file));
    }
    // The two 2-byte rules at 100 and 102 share one PDO, so its fourth address cell holds 103.
    EXPECT_EQ(Load_PDO_File(files.PDO).value.transmit.cell(1, pdo_transmit_col::address_b1 + 3), "103");

    // A rule past the CAN tables' addresses: the PDO check refuses the plan. An unreadable file: its error.
    SnmpTable far = rules_of({2});
    // Two bytes from 1499 on reach 1500, one past the last allowed address, so the second byte is
    // the one named. The message says row 2 because the loop above has already saved a PDO in row
    // 1.
    far.rules.set_cell(1, snmp_col::position, "1499");
    const CanPublicationPlan refused = plan_can_publication(files, far, std::vector<int>{1}, PublishAs::pdo);
    EXPECT_FALSE(refused.ready());
    ASSERT_TRUE(refused.check);
    EXPECT_EQ(compose(*refused.check, english()), "Error row 2!! [Transmit PDO] Address Byte2 must be between 0 and 1499");
    // An unclosed tag cannot be read as XML. This failure is reported through error, while the
    // refusal above is reported through check.
    dir.write("SDO_Server_CANopen.xml", "<open");
    const CanPublicationPlan unreadable = plan_can_publication(files, rules, rows, PublishAs::sdo);
    EXPECT_FALSE(unreadable.ready());
    EXPECT_FALSE(unreadable.error.empty());
}

TEST(AgentRules, CommandLineWithTypeAndBytesGiven)
{
    // No ParGen.xml: node 0, whose first default TPDO identifier 0x180 is reserved.
    TempDir dir;
    const std::string project = dir.path().string();
    // Two rules of 2 bytes land on 0..1 and 2..3 and share one PDO. The one --time value is
    // expected both in the rule and as the PDO's send time.
    const CliRun added = run({"add-rules", project, "--agent", "10.0.0.2", "--type", "Int", "--bytes", "2",
                              "--publish", "pdo", "--time", "250", "1.3.6.1.4.1.9.1.0", "1.3.6.1.4.1.9.2.0"});
    ASSERT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "snmp row 1: 1.3.6.1.4.1.9.1.0 Int 2 bytes at 0\n"
                         "snmp row 2: 1.3.6.1.4.1.9.2.0 Int 2 bytes at 2\n"
                         "pdo-transmit row 1: 0x280 bytes 0,1,2,3\n");
    const ProjectFiles files = project_files_in(dir.path());
    const Loaded<SnmpTable> rules = Load_SNMP_File(files.SNMP_Manager);
    EXPECT_EQ(rules.value.rules.cell(2, snmp_col::time), "250");
    EXPECT_EQ(Load_PDO_File(files.PDO).value.transmit.cell(1, pdo_transmit_col::send_time), "250");

    // Read after the successful run, so each refused call is compared with a file that already
    // holds two rules.
    const std::string snmp_before = read_all(files.SNMP_Manager);
    struct Refused {
        const char* name;
        Args args;
        int code;
    };
    // Code 1 is expected where the finished rule fails the table's check; the cases that fail
    // before that, on the folder, the options or the name, expect 2.
    const Refused refused[] = {
        {"no such folder", {"add-rules", project + "/none", "--agent", "10.0.0.2", "--type", "Int", "--bytes", "4",
                            "1.3.6.1.4.1.9.3.0"}, 2},
        {"--type without --bytes", {"add-rules", project, "--agent", "10.0.0.2", "--type", "Int", "1.3.6.1.4.1.9.3.0"}, 2},
        {"no OID", {"add-rules", project, "--agent", "10.0.0.2"}, 2},
        {"a name no MIB knows", {"add-rules", project, "--agent", "10.0.0.2", "--type", "Int", "--bytes", "4", "noSuchName"}, 2},
        {"an agent address the check refuses", {"add-rules", project, "--agent", "10.0.0", "--type", "Int", "--bytes",
                                                "4", "1.3.6.1.4.1.9.3.0"}, 1},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(run(r.args).code, r.code);
        EXPECT_EQ(read_all(files.SNMP_Manager), snmp_before);
    }
}

}  // namespace

/*
 * Checks the map of which rows feed which bytes of the data area and which rows take them on, both
 * as wiring rows and as PDO frames. Each planted case fills a Config, which goes through
 * analyse_configuration, then wiring_rows and, for frames, pdo_frames; the whole result is
 * compared, order included. Rows that write into the area are sources: SNMP Get, receive PDO, SDO
 * client read and SDO server write. The others are destinations. The last tests run the wiring
 * command on the demo folder and on folders that cannot be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>

#include "analysis/wiring.h"
#include "support/cli_run.h"
#include "support/demo_copy.h"

namespace {

using P = ProjectTable;

// A configuration in the image's own terms, as the analysis reads it.
struct Config {
    AnalysisInput input;
    // Keyed by table and row number in the file, the same pair that names a WiringEnd.
    RowMnemonics mnemonics;
    // The helpers below count up from the row counts in the image, so the reset has to come before
    // the first row.
    Config() { Reset_Device_Image(input.image); }

    // Appends one row to the table and counts it, so the order of calls is the order of rows.
    // Sub_Index stays as the reset left it, which the expected texts show as 0. No file row number
    // is recorded here; without one the rows are named 1, 2 and so on in that order.
    void can(CanTable table, std::vector<std::uint16_t> addresses, std::uint32_t cob_id = 0, std::uint16_t index = 0,
             std::uint8_t node = 0)
    {
        const auto t = static_cast<std::size_t>(table);
        Image_CAN_Row& row = can_tables(input.image)[t][input.image.General.Row_Count[t]++];
        const bool is_pdo = table == CanTable::RX_PDO || table == CanTable::TX_PDO;
        row.COB_ID = cob_id;
        row.Index = index;
        row.Node_ID = node;
        row.Size = static_cast<std::uint8_t>(addresses.size());
        row.Address.fill(0);
        // A PDO's addresses start at element 0, an SDO row's at element 4, where an expedited SDO
        // frame has its data bytes. Size counts the addresses alone, so {10, 11} gives 2 for
        // either kind. The copy does not check for room, so the list must fit.
        std::ranges::copy(addresses, row.Address.begin() + (is_pdo ? 0 : 4));
    }
    // An enabled rule of agent 10.0.0.<file_row>, mode 0 Get, 1 Set, 2 Trap.
    void snmp(int file_row, std::uint8_t mode, std::uint16_t position, std::uint8_t bytes, const char* oid)
    {
        Image_SNMP_Row& row = input.image.SNMP_Rows[input.image.General.SNMP_Row_Count++];
        row.Mode = mode;
        row.Position = position;
        row.Byte_Count = bytes;
        row.Agent_IP = 0x0A000000u + static_cast<std::uint32_t>(file_row);
        // Copies the characters without a terminating zero; the rest of the field stays as the
        // reset left it.
        std::memcpy(row.OID.data(), oid, std::strlen(oid));
        // One entry per rule in the image, in the same order. File rows may skip: rules 1 and 3
        // can be the first two in the image.
        input.snmp_file_rows.push_back(file_row);
    }
};

// The arguments first and last are places within the row's own bytes, counted from 1, not
// addresses in the data area: bytes 52 and 53 of a rule at 50 are its places 3 and 4. The mnemonic
// comes last here so that a case can leave it out, though WiringEnd holds it before the places.
WiringEnd end(P table, int row, std::string what, int first, int last, std::string mnemonic = "")
{
    return {{table, row}, std::move(what), std::move(mnemonic), first, last};
}

struct Case {
    const char* what;
    std::function<void(Config&)> build;
    // Each row reads first byte, last byte, sources, destinations.
    std::vector<WiringRow> expected;
};

TEST(Wiring, PlantedConfigurations)
{
    const Case cases[] = {
        {"an SDO read with no destination: its bytes marked by an empty destination list",
         [](Config& c) { c.can(CanTable::SDO_Client_Read, {10, 11}, 0, 0x6000, 9); },
         {{10, 11, {end(P::sdo_client_read, 1, "SDO read node 9 0x6000:0", 1, 2)}, {}}}},
        {"a transmit PDO byte fed by two SNMP rules: one row, both sources",
         [](Config& c) {
             c.snmp(1, 0, 20, 1, "1.3.6.1.2.1.1.3.0");
             c.snmp(3, 0, 20, 1, "1.3.6.1.2.1.1.7.0");
             c.can(CanTable::TX_PDO, {20}, 0x181);
             // Rule 3 is the second one in the image, yet its mnemonic is filed under file row 3.
             c.mnemonics[{P::snmp, 3}] = "Services";
         },
         {{20, 20,
           {end(P::snmp, 1, "SNMP Get 10.0.0.1 1.3.6.1.2.1.1.3.0", 1, 1),
            end(P::snmp, 3, "SNMP Get 10.0.0.3 1.3.6.1.2.1.1.7.0", 1, 1, "Services")},
           {end(P::pdo_transmit, 1, "TPDO COB-ID 0x181", 1, 1)}}}},
        {"a destination with no source",
         [](Config& c) { c.can(CanTable::TX_PDO, {30, 31}, 0x1FF); },
         {{30, 31, {}, {end(P::pdo_transmit, 1, "TPDO COB-ID 0x1FF", 1, 2)}}}},
        {"bytes in a PDO's frame in another order than in memory: one row per byte",
         [](Config& c) {
             // Address 40 is the receive PDO's first byte and the transmit PDO's second, 41 the
             // reverse. A joined row 40 to 41 would need places running from 2 down to 1, so each
             // byte gets its own row.
             c.can(CanTable::RX_PDO, {40, 41}, 0x201);
             c.can(CanTable::TX_PDO, {41, 40}, 0x181);
         },
         {{40, 40, {end(P::pdo_receive, 1, "RPDO COB-ID 0x201", 1, 1)}, {end(P::pdo_transmit, 1, "TPDO COB-ID 0x181", 2, 2)}},
          {41, 41, {end(P::pdo_receive, 1, "RPDO COB-ID 0x201", 2, 2)}, {end(P::pdo_transmit, 1, "TPDO COB-ID 0x181", 1, 1)}}}},
        {"a rule's range split where a PDO takes its last two bytes on",
         [](Config& c) {
             // The rule covers 50 to 53 and the rows below take only 52 and 53, so its places 1
             // and 2 end up with no destination and 3 and 4 with two.
             c.snmp(2, 0, 50, 4, "1.3.6.1.2.1.2.2.1.10.1");
             c.can(CanTable::TX_PDO, {52, 53}, 0x185);
             // Added after the PDO but expected before it: the order of the ends does not follow
             // the order of the calls.
             c.can(CanTable::SDO_Server_Read, {52, 53}, 0, 0x2000);
         },
         {{50, 51, {end(P::snmp, 2, "SNMP Get 10.0.0.2 1.3.6.1.2.1.2.2.1.10.1", 1, 2)}, {}},
          {52, 53, {end(P::snmp, 2, "SNMP Get 10.0.0.2 1.3.6.1.2.1.2.2.1.10.1", 3, 4)},
           {end(P::sdo_server_read, 1, "SDO server read 0x2000:0", 1, 2),
            end(P::pdo_transmit, 1, "TPDO COB-ID 0x185", 1, 2)}}}},
        {"a master writes an object that the converter sets by SNMP and writes to another node",
         [](Config& c) {
             c.can(CanTable::SDO_Server_Write, {60}, 0, 0x2100);
             // Mode 1 is a Set, so this rule reads byte 60 and is a destination; a Get here would
             // be a second source.
             c.snmp(1, 1, 60, 1, "1.3.6.1.4.1.1.0");
             c.can(CanTable::SDO_Client_Write, {60}, 0, 0x6200, 12);
         },
         {{60, 60, {end(P::sdo_server_write, 1, "SDO server write 0x2100:0", 1, 1)},
           {end(P::snmp, 1, "SNMP Set 10.0.0.1 1.3.6.1.4.1.1.0", 1, 1),
            end(P::sdo_client_write, 1, "SDO write node 12 0x6200:0", 1, 1)}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new Config for each case keeps the rows of one out of the next.
        Config config;
        c.build(config);
        const ConfigurationAnalysis analysis = analyse_configuration(config.input);
        EXPECT_EQ(wiring_rows(config.input, analysis, config.mnemonics), c.expected);
    }
}

// A frame byte carrying `address`, with the rows at its other end.
FrameByte carries(int address, std::vector<WiringEnd> others = {}) { return {address, std::move(others)}; }

// A PDO's frame: `bytes` from byte 0 on, the others past its Dimension.
PdoFrame frame(WiringEnd pdo, std::vector<FrameByte> bytes)
{
    // Places that the list does not reach keep the default FrameByte, which is what a place past
    // the Dimension has to equal. The list is taken by value, so moving from it leaves the
    // caller's own alone.
    PdoFrame out{std::move(pdo), {}};
    std::ranges::move(bytes, out.bytes.begin());
    return out;
}

struct FrameCase {
    const char* what;
    std::function<void(Config&)> build;
    std::vector<PdoFrame> expected;
};

TEST(PdoFrames, EachByteWithTheRowsAtItsOtherEnd)
{
    const FrameCase cases[] = {
        {"no PDOs: no frames", [](Config& c) { c.snmp(1, 0, 0, 4, "1.3.6.1.2.1.1.3.0"); }, {}},
        {"a transmit PDO of Dimension 3 fed by two rules: bytes 0-1 by one, byte 2 by the other at its own place",
         [](Config& c) {
             c.snmp(1, 0, 10, 2, "1.3.6.1.2.1.1.3.0");
             // Rule 2 covers 19 to 22, so address 21 is its third byte and appears as place 3.
             c.snmp(2, 0, 19, 4, "1.3.6.1.2.1.1.7.0");
             c.can(CanTable::TX_PDO, {10, 11, 21}, 0x181);
             c.mnemonics[{P::snmp, 1}] = "Uptime";
             c.mnemonics[{P::pdo_transmit, 1}] = "Status";
         },
         {frame(end(P::pdo_transmit, 1, "TPDO COB-ID 0x181", 1, 3, "Status"),
                {carries(10, {end(P::snmp, 1, "SNMP Get 10.0.0.1 1.3.6.1.2.1.1.3.0", 1, 1, "Uptime")}),
                 carries(11, {end(P::snmp, 1, "SNMP Get 10.0.0.1 1.3.6.1.2.1.1.3.0", 2, 2, "Uptime")}),
                 carries(21, {end(P::snmp, 2, "SNMP Get 10.0.0.2 1.3.6.1.2.1.1.7.0", 3, 3)})})}},
        {"a receive PDO that nobody reads: its bytes have no other end, the rows writing beside it do not count",
         [](Config& c) {
             c.can(CanTable::RX_PDO, {40, 41}, 0x201);
             // A Get also writes byte 40, which makes it a source beside the PDO and not a reader
             // of it, so the frame leaves it out.
             c.snmp(1, 0, 40, 1, "1.3.6.1.2.1.1.3.0");
         },
         {frame(end(P::pdo_receive, 1, "RPDO COB-ID 0x201", 1, 2), {carries(40), carries(41)})}},
        {"a receive PDO read by an SNMP Set rule and sent on by a transmit PDO in another order",
         [](Config& c) {
             // Added first, yet its frame is expected after the receive PDO's. Address 60 is its
             // second byte, hence place 2 opposite the receive PDO's first byte.
             c.can(CanTable::TX_PDO, {61, 60}, 0x182);
             c.can(CanTable::RX_PDO, {60, 61}, 0x202);
             c.snmp(3, 1, 60, 2, "1.3.6.1.4.1.1.0");
         },
         {frame(end(P::pdo_receive, 1, "RPDO COB-ID 0x202", 1, 2),
                {carries(60, {end(P::snmp, 3, "SNMP Set 10.0.0.3 1.3.6.1.4.1.1.0", 1, 1),
                              end(P::pdo_transmit, 1, "TPDO COB-ID 0x182", 2, 2)}),
                 carries(61, {end(P::snmp, 3, "SNMP Set 10.0.0.3 1.3.6.1.4.1.1.0", 2, 2),
                              end(P::pdo_transmit, 1, "TPDO COB-ID 0x182", 1, 1)})}),
          frame(end(P::pdo_transmit, 1, "TPDO COB-ID 0x182", 1, 2),
                {carries(61, {end(P::pdo_receive, 1, "RPDO COB-ID 0x202", 2, 2)}),
                 carries(60, {end(P::pdo_receive, 1, "RPDO COB-ID 0x202", 1, 1)})})}},
        {"a Dimension past 8 carries eight bytes, one of 0 carries byte 0, as the analysis counts them",
         [](Config& c) {
             c.can(CanTable::TX_PDO, {0, 1, 2, 3, 4, 5, 6, 7}, 0x183);
             c.can(CanTable::TX_PDO, {9}, 0x184);
             // Size is overwritten after can() has set it from the list. The 12 is cut to the
             // eight bytes of a classic CAN frame and the 0 counts as 1, which gives the last
             // places 8 and 1.
             can_tables(c.input.image)[static_cast<std::size_t>(CanTable::TX_PDO)][0].Size = 12;
             can_tables(c.input.image)[static_cast<std::size_t>(CanTable::TX_PDO)][1].Size = 0;
         },
         {frame(end(P::pdo_transmit, 1, "TPDO COB-ID 0x183", 1, 8),
                {carries(0), carries(1), carries(2), carries(3), carries(4), carries(5), carries(6), carries(7)}),
          frame(end(P::pdo_transmit, 2, "TPDO COB-ID 0x184", 1, 1), {carries(9)})}},
        {"a PDO that names one byte twice, and a byte outside the data area",
         [](Config& c) {
             c.snmp(1, 0, 30, 1, "1.3.6.1.2.1.1.3.0");
             // Both frame bytes at address 30 name the rule at its place 1. Address 2500 lies past
             // the last byte, 1499: it keeps its place in the frame, so the PDO still spans 1 to
             // 3, but it has no other end.
             c.can(CanTable::TX_PDO, {30, 30, 2500}, 0x185);
         },
         {frame(end(P::pdo_transmit, 1, "TPDO COB-ID 0x185", 1, 3),
                {carries(30, {end(P::snmp, 1, "SNMP Get 10.0.0.1 1.3.6.1.2.1.1.3.0", 1, 1)}),
                 carries(30, {end(P::snmp, 1, "SNMP Get 10.0.0.1 1.3.6.1.2.1.1.3.0", 1, 1)}), carries(2500)})}},
        {"the PDOs named by their rows in the file, past a row that could not be read",
         [](Config& c) {
             c.can(CanTable::RX_PDO, {70}, 0x203);
             c.can(CanTable::RX_PDO, {71}, 0x204);
             // The second PDO in the image stands in file row 3. Its row number and its mnemonic
             // both go by that number, not by its position in the image.
             c.input.can_file_rows[static_cast<std::size_t>(CanTable::RX_PDO)] = {1, 3};
             c.mnemonics[{P::pdo_receive, 3}] = "Third";
         },
         {frame(end(P::pdo_receive, 1, "RPDO COB-ID 0x203", 1, 1), {carries(70)}),
          frame(end(P::pdo_receive, 3, "RPDO COB-ID 0x204", 1, 1, "Third"), {carries(71)})}},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.what);
        Config config;
        c.build(config);
        const ConfigurationAnalysis analysis = analyse_configuration(config.input);
        // The frames take their other ends from the wiring rows, so these have to be made first,
        // from the same input and mnemonics.
        const std::vector<WiringRow> wiring = wiring_rows(config.input, analysis, config.mnemonics);
        EXPECT_EQ(pdo_frames(config.input, wiring, config.mnemonics), c.expected);
    }
}

struct LabelCase {
    const char* what;
    FrameByte byte;
    const char* label;
};

TEST(PdoFrames, ABytesLabelNamesTheRowsAtItsOtherEnd)
{
    // A label takes the mnemonic of each end, or its description where the mnemonic is empty, and
    // joins several with a plus sign. With no ends the label is empty, so the text alone does not
    // tell a place past the Dimension from an unconnected byte.
    const LabelCase cases[] = {
        {"past the Dimension", FrameByte{}, ""},
        {"no other end", carries(5), ""},
        {"one row, by its mnemonic",
         carries(5, {end(P::snmp, 1, "SNMP Get 10.0.0.1 1.3.6.1.2.1.1.3.0", 1, 1, "Uptime")}), "Uptime"},
        {"two rows, one without a mnemonic named by what it is",
         carries(5, {end(P::snmp, 1, "SNMP Set 10.0.0.1 1.3.6.1.4.1.1.0", 1, 1, "Setpoint"),
                     end(P::pdo_transmit, 2, "TPDO COB-ID 0x182", 1, 1)}),
         "Setpoint + TPDO COB-ID 0x182"},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(frame_byte_label(c.byte), c.label);
    }
}

TEST(Wiring, TheDemoFromEverySourceToEveryDestination)
{
    const CliRun r = run({"wiring", VELMARION_SOURCE_DIR "/examples/demo"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The Trap rule covers 200 to 215, but the SDO read and transmit PDO 2 take only byte 200, so
    // 201 to 215 form a row of their own with the rule's places 2 to 16. Byte 200 is place 3 of
    // that PDO because its first two places carry bytes 4 and 5.
    const char* expected[] = {
        "bytes 0-3: SNMP_Manager.xml:SNMP_Agent_Access:1 SNMP Get 192.168.10.50 1.3.6.1.2.1.1.3.0 (bytes 1-4) "
        "\"UPS uptime\" -> SDO_Server_CANopen.xml:SDO_Read:1 SDO server read 0x2000:1 (bytes 1-4) \"UPS uptime\" + "
        "PDO_CANopen.xml:Transmit_PDO:1 TPDO COB-ID 0x185 (bytes 1-4) \"UPS uptime\"",
        "bytes 4-5: SNMP_Manager.xml:SNMP_Agent_Access:2 SNMP Get 192.168.10.50 1.3.6.1.2.1.33.1.2.4.0 (bytes 1-2) "
        "\"Battery charge\" -> SDO_Server_CANopen.xml:SDO_Read:2 SDO server read 0x2000:2 (bytes 1-2) \"Battery "
        "charge\" + PDO_CANopen.xml:Transmit_PDO:2 TPDO COB-ID 0x285 (bytes 1-2) \"Battery and trap\"",
        "bytes 100-101: SDO_Server_CANopen.xml:SDO_Write:1 SDO server write 0x2100:1 (bytes 1-2) \"Output voltage "
        "setpoint\" -> SNMP_Manager.xml:SNMP_Agent_Access:4 SNMP Set 192.168.10.60 1.3.6.1.2.1.33.1.9.3.0 (bytes 1-2) "
        "\"Output voltage setpoint\"",
        "byte 102: SDO_Server_CANopen.xml:SDO_Write:2 SDO server write 0x2100:2 (byte 1) \"Command byte\" -> "
        "(no destination)",
        "byte 200: (no source) -> SNMP_Manager.xml:SNMP_Agent_Access:5 SNMP Trap 10.0.0.1 1.3.6.1.2.1.1.5.0 (byte 1) "
        "\"Station name trap\" + SDO_Server_CANopen.xml:SDO_Read:3 SDO server read 0x2001:0 (byte 1) \"Trap status\" + "
        "PDO_CANopen.xml:Transmit_PDO:2 TPDO COB-ID 0x285 (byte 3) \"Battery and trap\"",
        "bytes 201-215: (no source) -> SNMP_Manager.xml:SNMP_Agent_Access:5 SNMP Trap 10.0.0.1 1.3.6.1.2.1.1.5.0 "
        "(bytes 2-16) \"Station name trap\"",
        "byte 300: SDO_Client_CANopen.xml:SDO_Read:1 SDO read node 10 0x6000:1 (byte 1) \"Remote digital inputs\" -> "
        "(no destination)",
        "bytes 302-303: SDO_Client_CANopen.xml:SDO_Read:2 SDO read node 10 0x6401:1 (bytes 1-2) \"Remote analog input "
        "1\" -> (no destination)",
        "byte 400: (no source) -> SDO_Client_CANopen.xml:SDO_Write:1 SDO write node 11 0x6200:1 (byte 1) \"Remote "
        "digital outputs\"",
        "bytes 402-403: (no source) -> SDO_Client_CANopen.xml:SDO_Write:2 SDO write node 11 0x6411:1 (bytes 1-2) "
        "\"Remote analog output 1\"",
        "bytes 500-501: PDO_CANopen.xml:Receive_PDO:1 RPDO COB-ID 0x205 (bytes 1-2) \"Commands\" -> (no destination)",
        "bytes 510-517: PDO_CANopen.xml:Receive_PDO:2 RPDO COB-ID 0x305 (bytes 1-8) \"Setpoints\" -> (no destination)",
    };
    std::string text;
    for (const char* line : expected) text += std::string(line) + "\n";
    // The whole output is compared, so a change to the demo's addresses, objects or mnemonics has
    // to be carried over to the lines above.
    EXPECT_EQ(r.out, text);
}

struct FormatCase {
    std::vector<std::string> options;
    const char* starts_with;
};

TEST(Wiring, JsonAndCsvOfTheDemo)
{
    // JSON nests the ends in one object per wiring row, while CSV writes one line per end, repeats
    // the byte range on it and ends it with CRLF.
    const FormatCase cases[] = {
        {{"--json"},
         "[\n  {\"first_byte\": 0, \"last_byte\": 3, \"sources\": [{\"file\": \"SNMP_Manager.xml\", \"table\": "
         "\"SNMP_Agent_Access\", \"row\": 1, \"what\": \"SNMP Get 192.168.10.50 1.3.6.1.2.1.1.3.0\", \"mnemonic\": "
         "\"UPS uptime\", \"first_place\": 1, \"last_place\": 4}], \"destinations\": [{"},
        {{"--csv"},
         "first_byte,last_byte,side,file,table,row,what,mnemonic,first_place,last_place\r\n"
         "0,3,source,SNMP_Manager.xml,SNMP_Agent_Access,1,SNMP Get 192.168.10.50 1.3.6.1.2.1.1.3.0,UPS uptime,1,4\r\n"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.options[0]);
        Args args{"wiring", VELMARION_SOURCE_DIR "/examples/demo"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test that leaves the rest of the output open.
        EXPECT_EQ(r.out.rfind(c.starts_with, 0), 0u) << r.out.substr(0, 600);
    }
    const CliRun csv = run({"wiring", VELMARION_SOURCE_DIR "/examples/demo", "--csv"});
    // Byte 200 has no source. The CSV still gives that side a line, with the seven fields after
    // the side left empty.
    EXPECT_NE(csv.out.find("\r\n200,200,source,,,,,,,\r\n"), std::string::npos) << csv.out;
}

TEST(Wiring, AFolderThatCannotBeReadStaysJson)
{
    DemoCopy demo;
    // Cuts the XML off inside a tag. The stream is a temporary that closes at the end of this
    // statement, so the text is written out before the command reads the file.
    std::ofstream(demo.project / "PDO_CANopen.xml") << "<DeviceNet_Master_to_PDO><Receive_PDO";
    const CliRun r = run({"wiring", demo.project.string(), "--json"});
    EXPECT_EQ(r.code, 2);
    // With --json the failure is reported twice: as a JSON object on standard output, for a
    // program that parses it, and as plain text on standard error.
    EXPECT_EQ(r.out.rfind("{\"error\": \"", 0), 0u) << r.out;
    EXPECT_EQ(r.err.rfind("velmarion-cli wiring: ", 0), 0u) << r.err;
    // Without --json a failure leaves standard output empty; the exit code is 2 in both forms.
    const CliRun missing = run({"wiring", (demo.dir / "none").string()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.out, "");
}

}  // namespace

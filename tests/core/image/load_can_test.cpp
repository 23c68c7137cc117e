/*
 * Checks how the lists in the SDO_Server, SDO_Client and PDO files become table rows of the device
 * image. The helpers build a row as ordered name and value pairs; a test alters or drops single
 * attributes, has the fixture write them as XML, builds, and compares the image, its serialized
 * bytes or the report. Files must be written before the build, and one that is not written is no
 * error. Loops over cases make a new ImageProject each time, so nothing carries over. Bad input
 * either stops the build or, with collect set, is noted while loading goes on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "image_fixture.h"

namespace {

using Slots = std::array<std::uint16_t, 8>;

// The defaults leave Address_B2 to Address_B4 present but empty, not missing; a test that needs
// them missing passes the row through without(). The numbers are strings so that a test can hand
// in hexadecimal, empty or bad text.
Attributes sdo_server_row(const std::string& index, const std::string& sub, const std::string& size,
                          const std::string& b1, const std::string& b2 = "", const std::string& b3 = "",
                          const std::string& b4 = "")
{
    return {{"Index", index}, {"SubIndex", sub},  {"NByte", size},  {"Address_B1", b1},
            {"Address_B2", b2}, {"Address_B3", b3}, {"Address_B4", b4}, {"Mnemonic", "m"}};
}

// Device_ID comes first, so a test can blank the row's key through index 0. On_Change is present
// even when its text is empty. The addresses 40 to 43 all differ, so a swapped slot would show.
Attributes client_row(const std::string& size, const std::string& on_change, const std::string& poll = "100")
{
    return {{"Device_ID", "11"},  {"Index", "0x6200"}, {"SubIndex", "3"},   {"NByte", size},
            {"Poll_Time", poll},  {"On_Change", on_change}, {"Address_B1", "40"}, {"Address_B2", "41"},
            {"Address_B3", "42"}, {"Address_B4", "43"}, {"Mnemonic", ""}};
}

// The order matters to tests that index the row: COB-ID and Dimension take places 0 and 1, so
// Address_B1 is at 2 and Address_B3 at 4. The name of the time attribute is a parameter because
// receive rows carry TimeOut and transmit rows Send_Time.
Attributes pdo_row(const std::string& cob_id, const std::string& size, const char* time_name,
                   const std::string& time, const std::string& on_change = "")
{
    Attributes row = {{"COB-ID", cob_id}, {"Dimension", size}};
    // The values run from 101 to 108, so an expected slot array shows which attribute filled which
    // slot, and a 0 stands for a slot left unfilled.
    for (int k = 1; k <= 8; ++k) row.emplace_back("Address_B" + std::to_string(k), std::to_string(100 + k));
    row.emplace_back(time_name, time);
    // Unlike in client_row, an empty text leaves the attribute out altogether.
    if (!on_change.empty()) row.emplace_back("On_Change", on_change);
    return row;
}

// The row is taken by value, so the caller's row stays as it was and calls can be nested to drop
// several names.
Attributes without(Attributes row, const std::string& name)
{
    std::erase_if(row, [&](const auto& a) { return a.first == name; });
    return row;
}

// The addresses of an SDO row start at slot 5, which is index 4, and the first four slots are
// zero. Fields for which an SDO server row has no attribute, such as COB_ID, Node_ID and Time,
// must read 0.
TEST(LoadCanImage, SdoServerReadRowTakesSlotsFiveAndSix)
{
    ImageProject project;
    project.write(project.files.SDO_Server, sdo_server_xml({sdo_server_row("0x2000", "1", "2", "10", "11")}));
    ASSERT_TRUE(project.build());
    const Image_CAN_Row& row = project.image->SDO_Server_Read_Rows[0];
    EXPECT_EQ(row.COB_ID, 0u);
    EXPECT_EQ(row.Index, 0x2000);
    EXPECT_EQ(row.Sub_Index, 1);
    EXPECT_EQ(row.Node_ID, 0);
    EXPECT_EQ(row.Time, 0u);
    EXPECT_EQ(row.Size, 2);
    EXPECT_EQ(row.Address, (Slots{0, 0, 0, 0, 10, 11, 0, 0}));
    EXPECT_EQ(row.Kind, 0);
    // Count 0 belongs to the SDO server read table. Later tests use 2 for SDO client read, 4 for
    // receive PDOs and 5 for transmit PDOs.
    EXPECT_EQ(project.image->General.Row_Count[0], 1u);
    // bytes 0x0C to 0x1B of the row: slots 1 to 4 zero, then 10 and 11
    EXPECT_EQ(u16_at(project.bytes, 0x0C + 8), 10u);
    // A slot is two bytes wide, so the one at index 5 lies at 0x0C + 5 * 2.
    EXPECT_EQ(u16_at(project.bytes, 0x0C + 10), 11u);
}

// The size is the text put into NByte or Dimension, and expected holds all eight slots, so wrongly
// filled ones are caught too.
struct SlotCase {
    const char* size;
    Slots expected;
};

// All four addresses are given in each case, so the size alone decides how many slots are filled.
// The rows go into the write list, where a row without On_Change gets Kind 1. The index is written
// with a $ prefix, which must be accepted as a number or the build would stop.
TEST(LoadCanImage, SdoSlotsFollowTheSize)
{
    const SlotCase cases[] = {
        {"1", {0, 0, 0, 0, 1, 0, 0, 0}},
        {"2", {0, 0, 0, 0, 1, 2, 0, 0}},
        {"3", {0, 0, 0, 0, 1, 2, 0, 0}},  // three bytes take only the first two
        {"4", {0, 0, 0, 0, 1, 2, 3, 4}},
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.size);
        ImageProject project;
        project.write(project.files.SDO_Server,
                      sdo_server_xml({}, {sdo_server_row("$2100", "0", c.size, "1", "2", "3", "4")}));
        ASSERT_TRUE(project.build());
        EXPECT_EQ(project.image->SDO_Server_Write_Rows[0].Address, c.expected);
        EXPECT_EQ(project.image->SDO_Server_Write_Rows[0].Kind, 1);
    }
}

// PDO addresses fill from slot 1, one for each byte of the Dimension, while SDO addresses start at
// slot 5. A Dimension of 3 therefore gives three addresses, where an SDO size of 3 gives two.
TEST(LoadCanImage, PdoSlotsFollowTheDimension)
{
    const SlotCase cases[] = {
        {"1", {101, 0, 0, 0, 0, 0, 0, 0}},
        {"3", {101, 102, 103, 0, 0, 0, 0, 0}},
        {"5", {101, 102, 103, 104, 105, 0, 0, 0}},
        {"8", {101, 102, 103, 104, 105, 106, 107, 108}},
        {"0", {101, 0, 0, 0, 0, 0, 0, 0}},  // the first address is always read
    };
    for (const SlotCase& c : cases) {
        SCOPED_TRACE(c.size);
        ImageProject project;
        project.write(project.files.PDO, pdo_xml({pdo_row("0x181", c.size, "TimeOut", "0")}));
        ASSERT_TRUE(project.build());
        EXPECT_EQ(project.image->RX_PDO_Rows[0].Address, c.expected);
    }
}

// An address is converted only if the size calls for it. With NByte 1 the row loads although
// Address_B2 is empty and the next two are gone; a PDO with Dimension 2 loads with its third
// address empty and its eighth missing.
TEST(LoadCanImage, AddressesBeyondTheSizeMayBeMissingOrEmpty)
{
    ImageProject project;
    project.write(project.files.SDO_Server,
                  sdo_server_xml({without(without(sdo_server_row("0x2000", "1", "1", "7"), "Address_B3"), "Address_B4")}));
    // Address_B8 stands behind Address_B3, so dropping it does not shift the index used on the
    // next line.
    Attributes pdo = without(pdo_row("0x181", "2", "TimeOut", "0"), "Address_B8");
    pdo[4].second = "";  // Address_B3
    project.write(project.files.PDO, pdo_xml({pdo}));
    ASSERT_TRUE(project.build());
    EXPECT_EQ(project.image->SDO_Server_Read_Rows[0].Address[4], 7);
    EXPECT_EQ(project.image->RX_PDO_Rows[0].Address, (Slots{101, 102, 0, 0, 0, 0, 0, 0}));
}

// The two PDO lists take Time from different attributes: 500 comes from TimeOut of the receive row
// and 100 from Send_Time of the transmit row. Each list has its own table and count.
TEST(LoadCanImage, TransmitPdoWithDimensionThreeOnChange)
{
    ImageProject project;
    project.write(project.files.PDO, pdo_xml({pdo_row("0x205", "2", "TimeOut", "500")},
                                             {pdo_row("0x185", "3", "Send_Time", "100", "Y")}));
    ASSERT_TRUE(project.build());
    const Image_CAN_Row& tx = project.image->TX_PDO_Rows[0];
    EXPECT_EQ(tx.COB_ID, 0x185u);
    // One sum covers the three fields for which a PDO row has no attribute.
    EXPECT_EQ(tx.Index + tx.Sub_Index + tx.Node_ID, 0);
    EXPECT_EQ(tx.Time, 100u);
    EXPECT_EQ(tx.Size, 3);
    EXPECT_EQ(tx.Address, (Slots{101, 102, 103, 0, 0, 0, 0, 0}));
    // Kind 3 marks a write row with On_Change Y. A write row without it is 1, and a read or
    // receive row is 0.
    EXPECT_EQ(tx.Kind, 3);
    const Image_CAN_Row& rx = project.image->RX_PDO_Rows[0];
    EXPECT_EQ(rx.Time, 500u);
    EXPECT_EQ(rx.Kind, 0);
    EXPECT_EQ(project.image->General.Row_Count[4], 1u);
    EXPECT_EQ(project.image->General.Row_Count[5], 1u);
}

// The text goes into On_Change as it stands, except that <missing> tells the test to remove the
// attribute.
struct KindCase {
    const char* on_change;
    std::uint8_t kind;
};

// The comparison is case-sensitive, and the other texts give kind 1 without an error. The triggers
// of the SNMP rules differ: there a lower-case y counts as well.
TEST(LoadCanImage, WriteKindIsThreeOnlyForExactlyY)
{
    const KindCase cases[] = {{"Y", 3}, {"y", 1}, {"N", 1}, {"", 1}, {"<missing>", 1}};
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.on_change);
        ImageProject project;
        Attributes client = client_row("1", c.on_change);
        // For the empty text the two rows differ: the client row keeps an empty On_Change, while
        // this one has none. Both must give kind 1.
        Attributes tx = pdo_row("0x185", "1", "Send_Time", "0", c.on_change);
        if (std::string(c.on_change) == "<missing>") {
            client = without(client, "On_Change");
            tx = without(tx, "On_Change");
        }
        project.write(project.files.SDO_Client, sdo_client_xml({}, {client}));
        project.write(project.files.PDO, pdo_xml({}, {tx}));
        ASSERT_TRUE(project.build());
        EXPECT_EQ(project.image->SDO_Client_Write_Rows[0].Kind, c.kind);
        EXPECT_EQ(project.image->TX_PDO_Rows[0].Kind, c.kind);
    }
}

// Node_ID comes from Device_ID and Time from Poll_Time. The row has no On_Change at all, which a
// read row must accept, and its Kind stays 0.
TEST(LoadCanImage, SdoClientRowsCarryNodeAndPollTime)
{
    ImageProject project;
    Attributes read = without(client_row("4", ""), "On_Change");
    project.write(project.files.SDO_Client, sdo_client_xml({read}));
    ASSERT_TRUE(project.build());
    const Image_CAN_Row& row = project.image->SDO_Client_Read_Rows[0];
    EXPECT_EQ(row.Node_ID, 11);
    EXPECT_EQ(row.Index, 0x6200);
    EXPECT_EQ(row.Sub_Index, 3);
    EXPECT_EQ(row.Time, 100u);
    EXPECT_EQ(row.Address, (Slots{0, 0, 0, 0, 40, 41, 42, 43}));
    EXPECT_EQ(row.Kind, 0);
    EXPECT_EQ(project.image->General.Row_Count[2], 1u);
}

// The three texts become COB-ID, TimeOut and Dimension. The expected values are what is left after
// cutting to 32, 32 and 8 bits.
struct NumberCase {
    const char* what;
    const char* cob_id;
    const char* time;
    const char* size;
    std::uint32_t cob_expected;
    std::uint32_t time_expected;
    std::uint8_t size_expected;
};

// A value too wide for its field is cut, not refused. For example 4294967297 is 2^32 + 1 and
// leaves 1, -2 becomes 0xFFFFFFFE, and the size 264 is 256 + 8 and leaves 8.
TEST(LoadCanImage, NumbersKeepTheirLowBits)
{
    const NumberCase cases[] = {
        {"plain", "385", "1000", "8", 385, 1000, 8},
        {"64-bit values keep the low 32 bits", "0x1FFFFFFFF", "4294967297", "8", 0xFFFFFFFF, 1, 8},
        {"negative values as two's complement", "-1", "-2", "8", 0xFFFFFFFF, 0xFFFFFFFE, 8},
        {"a size keeps its low byte", "1", "1", "264", 1, 1, 8},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        ImageProject project;
        project.write(project.files.PDO, pdo_xml({pdo_row(c.cob_id, c.size, "TimeOut", c.time)}));
        ASSERT_TRUE(project.build());
        EXPECT_EQ(project.image->RX_PDO_Rows[0].COB_ID, c.cob_expected);
        EXPECT_EQ(project.image->RX_PDO_Rows[0].Time, c.time_expected);
        EXPECT_EQ(project.image->RX_PDO_Rows[0].Size, c.size_expected);
    }
    ImageProject project;
    // The narrower SDO fields are cut the same way: 0x12345 loses its top digit, 300 - 256 leaves
    // 44, and the address 70000 leaves 4464 in its 16-bit slot.
    project.write(project.files.SDO_Server, sdo_server_xml({sdo_server_row("0x12345", "300", "1", "70000")}));
    ASSERT_TRUE(project.build());
    EXPECT_EQ(project.image->SDO_Server_Read_Rows[0].Index, 0x2345);
    EXPECT_EQ(project.image->SDO_Server_Read_Rows[0].Sub_Index, 44);
    EXPECT_EQ(project.image->SDO_Server_Read_Rows[0].Address[4], 70000 - 65536);
}

// The function puts the bad file in place. The message is compared as a part because the full
// error also holds the path of the file.
struct FailureCase {
    const char* what;
    std::function<void(ImageProject&)> write;
    const char* message;  // part of the error
};

// Rows are counted from 1 within their own list. Cutting has a limit: 99999999999 is refused as an
// Index, although COB-ID and TimeOut accept values above 32 bits. A missing list is an error even
// if the other list of the file is there. A comment ahead of the root element is itself taken as
// the root, so no list is found under it.
const std::vector<FailureCase> failure_cases = {
    {"missing SubIndex",
     [](ImageProject& p) {
         p.write(p.files.SDO_Server, sdo_server_xml({without(sdo_server_row("0x2000", "1", "1", "0"), "SubIndex")}));
     },
     "SDO_Server_CANopen.xml: SDO_Read row 1: attribute SubIndex is missing"},
    {"empty NByte in the second write row",
     [](ImageProject& p) {
         // The first row is good, so the error must name row 2 and the list SDO_Write.
         p.write(p.files.SDO_Server, sdo_server_xml({}, {sdo_server_row("0x2000", "1", "1", "0"),
                                                         sdo_server_row("0x2000", "2", "", "0")}));
     },
     "SDO_Server_CANopen.xml: SDO_Write row 2: attribute NByte is empty"},
    {"address that is not an integer",
     [](ImageProject& p) { p.write(p.files.SDO_Server, sdo_server_xml({sdo_server_row("0x2000", "1", "2", "0", "1a")})); },
     "SDO_Read row 1: attribute Address_B2 = \"1a\" is not an integer"},
    {"a 32-bit value out of range",
     [](ImageProject& p) { p.write(p.files.SDO_Server, sdo_server_xml({sdo_server_row("99999999999", "1", "1", "0")})); },
     "attribute Index = \"99999999999\" is not an integer"},
    {"a trailing blank",
     [](ImageProject& p) { p.write(p.files.SDO_Client, sdo_client_xml({without(client_row("1 ", ""), "On_Change")})); },
     "SDO_Client_CANopen.xml: SDO_Read row 1: attribute NByte = \"1 \" is not an integer"},
    {"missing poll time",
     [](ImageProject& p) { p.write(p.files.SDO_Client, sdo_client_xml({}, {without(client_row("1", "Y"), "Poll_Time")})); },
     "SDO_Write row 1: attribute Poll_Time is missing"},
    {"missing list",
     [](ImageProject& p) { p.write(p.files.PDO, "<DeviceNet_Master_to_PDO><Receive_PDO/></DeviceNet_Master_to_PDO>"); },
     "PDO_CANopen.xml: the list Transmit_PDO is missing"},
    {"a root that is not an element has no lists",
     [](ImageProject& p) { p.write(p.files.PDO, "<!--c-->" + pdo_xml({})); }, "the list Receive_PDO is missing"},
    {"not well-formed",
     [](ImageProject& p) { p.write(p.files.SDO_Client, "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>"); },
     "SDO_Client_CANopen.xml"},
    {"transmit PDO without Send_Time",
     [](ImageProject& p) { p.write(p.files.PDO, pdo_xml({}, {pdo_row("0x185", "1", "TimeOut", "0")})); },
     "Transmit_PDO row 1: attribute Send_Time is missing"},
};

// Without collect, one bad value makes the report false, and the error must lead to the file,
// list, row or attribute at fault.
TEST(LoadCanImage, AValueThatCannotBeConvertedStopsTheBuild)
{
    for (const FailureCase& c : failure_cases) {
        SCOPED_TRACE(c.what);
        ImageProject project;
        c.write(project);
        // Filled beforehand, so that a failed build which cleared or rewrote the bytes would show.
        project.bytes = {1, 2, 3};
        const Build_Report report = project.build();
        EXPECT_FALSE(report);
        EXPECT_NE(report.error.find(c.message), std::string::npos) << report.error;
        EXPECT_EQ(project.bytes, (ImageBytes{1, 2, 3}));  // nothing serialized
    }
}

// A list ends at its first row with a blank key, as the editors end it; what follows is never read.
TEST(LoadCanImage, AListEndsAtItsFirstBlankKey)
{
    // The second and third receive rows have sizes that would stop the build if they were
    // converted, so its success shows that loading ended before them. A key made of a blank ends
    // the list just as an empty one does.
    ImageProject project;
    project.write(project.files.PDO, pdo_xml({pdo_row("0x201", "1", "TimeOut", "0"), pdo_row(" ", "x", "TimeOut", "0"),
                                              pdo_row("0x202", "bad", "TimeOut", "0")},
                                             {pdo_row("0x181", "1", "Send_Time", "0"), pdo_row("", "1", "Send_Time", "0")}));
    project.write(project.files.SDO_Client,
                  sdo_client_xml({client_row("1", ""), [] {
                                      Attributes row = client_row("", "");
                                      // This row also has an empty NByte, which would be an error
                                      // in a row that is loaded.
                                      row[0].second = "";  // Device_ID
                                      return row;
                                  }()}));
    const Build_Report report = project.build();
    ASSERT_TRUE(report) << report.error;
    EXPECT_EQ(project.image->General.Row_Count[static_cast<std::size_t>(CanTable::RX_PDO)], 1u);
    EXPECT_EQ(project.image->General.Row_Count[static_cast<std::size_t>(CanTable::TX_PDO)], 1u);
    EXPECT_EQ(project.image->General.Row_Count[static_cast<std::size_t>(CanTable::SDO_Client_Read)], 1u);
    ASSERT_EQ(report.past_end.size(), 1u);  // only the receive list has a keyed row after its end
    EXPECT_EQ(report.past_end[0].list, "Receive_PDO");
    // The list ends at row 2, and row 3 is both the first row after the end and the last row of
    // the list.
    EXPECT_EQ(report.past_end[0].rows, (RowsAfterEnd{2, 3, 3}));
    // Rows after the end are told through past_end and add no warning.
    EXPECT_TRUE(report.warning.empty());
}

// Collecting: every bad row and missing list is noted with its place, the row is left out and the
// loading goes on; the file rows of the rows loaded say where each came from.
TEST(LoadCanImage, CollectingNotesEveryProblemAndGoesOn)
{
    ImageProject project;
    project.write(project.files.SDO_Server,
                  sdo_server_xml({sdo_server_row("0x2000", "1", "1", "5"), sdo_server_row("0x2000", "x", "1", "5"),
                                  sdo_server_row("0x2001", "1", "1", "6")}));
    // Transmit_PDO is present but empty, which is no problem; the absent Receive_PDO is one. The
    // SDO_Client file is not written and must add nothing to the problems.
    project.write(project.files.PDO, "<DeviceNet_Master_to_PDO><Transmit_PDO/></DeviceNet_Master_to_PDO>");
    Build_Report report;
    report.collect = true;
    CanFileRows file_rows;
    // The loader is called directly here, without build(), so the test puts the image into its
    // reset state first.
    Reset_Device_Image(*project.image);
    Load_CAN_Image(*project.image, project.files, report, nullptr, &file_rows);
    // Collected problems do not turn the report into a failure, so a caller has to look at
    // problems as well.
    EXPECT_TRUE(report);
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_EQ(report.problems[0].row, 2u);
    EXPECT_EQ(report.problems[0].what, "attribute SubIndex = \"x\" is not an integer");
    EXPECT_EQ(report.problems[0].text(), project.files.SDO_Server.string() +
                                             ": SDO_Read row 2: attribute SubIndex = \"x\" is not an integer");
    EXPECT_EQ(report.problems[1].text(), project.files.PDO.string() + ": the list Receive_PDO is missing");
    EXPECT_EQ(project.image->General.Row_Count[0], 2u);
    // Loaded rows close up over the one left out: file row 3 becomes image row 1.
    EXPECT_EQ(project.image->SDO_Server_Read_Rows[1].Index, 0x2001);
    // File rows count from 1 and the positions in this list from 0, so the entry at index 1 is 3.
    EXPECT_EQ(file_rows[0], (std::vector<int>{1, 3}));
}

// Loading stops at row 2 with row 1 already in the image. The failing row must leave no
// half-filled entry behind, even though its Index could be converted.
TEST(LoadCanImage, RowsBeforeAFailingOneAreLoaded)
{
    ImageProject project;
    project.write(project.files.SDO_Server,
                  sdo_server_xml({sdo_server_row("0x2000", "1", "1", "5"), sdo_server_row("0x2000", "x", "1", "5")}));
    EXPECT_FALSE(project.build());
    EXPECT_EQ(project.image->SDO_Server_Read_Rows[0].Address[4], 5);
    EXPECT_EQ(project.image->SDO_Server_Read_Rows[1], Image_CAN_Row{});
}

// A loaded row differs from a reset one even in slots it does not use: they become 0, while a
// reset row holds 0xFFFF there. This tells rows in use from rows beyond the count.
TEST(LoadCanImage, RowsAfterTheCountStayReset)
{
    ImageProject project;
    std::vector<Attributes> rows;
    for (int r = 0; r < 5; ++r) rows.push_back(sdo_server_row("0x2000", std::to_string(r), "1", "9"));
    project.write(project.files.SDO_Server, sdo_server_xml(rows));
    ASSERT_TRUE(project.build());
    EXPECT_EQ(project.image->General.Row_Count[0], 5u);
    for (std::size_t r = 0; r < 5; ++r) EXPECT_EQ(project.image->SDO_Server_Read_Rows[r].Address[0], 0) << r;
    // ASSERT ends the test at the first wrong row, where EXPECT could report 507 of them.
    for (std::size_t r = 5; r < 512; ++r) ASSERT_EQ(project.image->SDO_Server_Read_Rows[r], Image_CAN_Row{}) << r;
    // A row takes 32 bytes, so row 5 starts at byte 160 and its first slot lies at 172.
    EXPECT_EQ(u16_at(project.bytes, 5 * 32 + 0x0C), 0xFFFF);
    EXPECT_EQ(u16_at(project.bytes, 4 * 32 + 0x0C), 0);
}

// The table takes 128 of the 130 rows. The build still succeeds, and the two others are counted
// and named in the warning.
TEST(LoadCanImage, RowsBeyondTheTableAreLeftOutAndReported)
{
    ImageProject project;
    std::vector<Attributes> rows(130, pdo_row("0x181", "1", "TimeOut", "0"));
    rows.back() = {{"COB-ID", "bad"}};  // never read: it does not fit
    project.write(project.files.PDO, pdo_xml(rows));
    const Build_Report report = project.build();
    ASSERT_TRUE(report) << report.error;
    EXPECT_EQ(project.image->General.Row_Count[4], 128u);
    EXPECT_EQ(report.dropped_rows, 2u);
    EXPECT_NE(report.warning.find("2 rows of Receive_PDO beyond the 128"), std::string::npos) << report.warning;
    EXPECT_EQ(project.bytes.size(), Image_Size);
    // The receive table starts at 0x0C000, so a 129th row of 32 bytes would be written at 0x0C000
    // + 128 * 32 = 0x0D000.
    EXPECT_EQ(u32_at(project.bytes, 0x0D000), 0u);  // the transmit table right after is untouched
}

}  // namespace

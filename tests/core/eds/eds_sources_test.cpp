/*
 * Checks the step that turns the PDO and SDO project tables into the data an EDS file is built
 * from, and the functions that print its time and date. The file-based tests build rows with pdo
 * and sdo, write them as XML into a temporary directory or leave the file out, then look at the
 * filled list or at the returned Status. Reading an absent file succeeds with an empty result,
 * while a malformed one fails with a message naming the list and row where that applies.
 * Find_SDO_Index and Sort_Sub_Indexs work on collected objects and are tested on vectors made by
 * hand.
 */
#include <gtest/gtest.h>

#include "core/image/image_fixture.h"
#include "eds/eds.h"

namespace {

// Both values are raw text, so a test can pass blanks, signs, prefixes or words that are not
// numbers.
Attributes pdo(const std::string& cob_id, const std::string& dimension)
{
    return {{"COB-ID", cob_id}, {"Dimension", dimension}, {"Address_B1", "0"}, {"TimeOut", "0"}};
}

// The row does not say whether it is a read or a write; that follows from the list it is put in,
// SDO_Read being the first argument of sdo_server_xml and SDO_Write the second.
Attributes sdo(const std::string& index, const std::string& sub, const std::string& size)
{
    return {{"Index", index}, {"SubIndex", sub}, {"NByte", size}, {"Address_B1", "0"}};
}

TEST(ReadPdoLists, EntriesInFileOrderWithFallbacks)
{
    TempDir dir;
    // Both 0x and $ mark hexadecimal, and a blank before a number is accepted. Text that is not a
    // number does not fail the read: COB-ID falls back to 0 and Dimension to 8.
    const auto file = dir.write("PDO_CANopen.xml", pdo_xml({pdo("0x201", "2"), pdo("x", "x"), pdo("-1", "0")},
                                                           {pdo("$181", " 8")}));
    PdoLists lists;
    ASSERT_TRUE(Read_PDO_Lists(file, lists));
    ASSERT_EQ(lists.RX_PDO_List.size(), 3u);
    EXPECT_EQ(lists.RX_PDO_List[0].COB_ID, 0x201);
    EXPECT_EQ(lists.RX_PDO_List[0].Dimension, 2);
    EXPECT_EQ(lists.RX_PDO_List[1].COB_ID, 0);     // not a number
    EXPECT_EQ(lists.RX_PDO_List[1].Dimension, 8);  // not a number
    EXPECT_EQ(lists.RX_PDO_List[2].COB_ID, -1);
    EXPECT_EQ(lists.RX_PDO_List[2].Dimension, 0);
    ASSERT_EQ(lists.TX_PDO_List.size(), 1u);
    EXPECT_EQ(lists.TX_PDO_List[0].COB_ID, 0x181);
    EXPECT_EQ(lists.TX_PDO_List[0].Dimension, 8);
}

TEST(ReadPdoLists, NoFileGivesEmptyLists)
{
    TempDir dir;
    PdoLists lists;
    // Old entries are put in first, so the test also proves that a read of an absent file empties
    // the lists instead of leaving them as they were.
    lists.RX_PDO_List.resize(3);
    ASSERT_TRUE(Read_PDO_Lists(dir / "PDO_CANopen.xml", lists));
    EXPECT_TRUE(lists.RX_PDO_List.empty());
    EXPECT_TRUE(lists.TX_PDO_List.empty());
}

TEST(ReadPdoLists, AtMostThirtyEntriesPerList)
{
    TempDir dir;
    // left_out adds up both lists: 32 - 30 = 2 receive rows and 31 - 30 = 1 transmit row give 3.
    const auto file = dir.write("PDO_CANopen.xml", pdo_xml(std::vector<Attributes>(32, pdo("1", "1")),
                                                           std::vector<Attributes>(31, pdo("2", "1"))));
    PdoLists lists;
    ASSERT_TRUE(Read_PDO_Lists(file, lists));
    EXPECT_EQ(lists.RX_PDO_List.size(), 30u);
    EXPECT_EQ(lists.TX_PDO_List.size(), 30u);
    EXPECT_EQ(lists.left_out, 3u);
}

// A list ends at its first row with a blank key, as in the editors: what follows is not described.
TEST(ReadPdoLists, AListEndsAtItsFirstBlankCobId)
{
    TempDir dir;
    // A key made of blanks ends a list just as an empty one does. The rows behind it do not count
    // as left_out, which is kept for rows beyond the limit of 30.
    const auto file = dir.write("PDO_CANopen.xml", pdo_xml({pdo("0x201", "1"), pdo(" ", "1"), pdo("0x202", "9")},
                                                           {pdo("0x181", "1"), pdo("0x182", "2"), pdo("", "1"),
                                                            pdo("0x183", "1")}));
    PdoLists lists;
    ASSERT_TRUE(Read_PDO_Lists(file, lists));  // the Dimension 9 after the end is never read
    EXPECT_EQ(lists.RX_PDO_List.size(), 1u);
    ASSERT_EQ(lists.TX_PDO_List.size(), 2u);
    EXPECT_EQ(lists.TX_PDO_List[1].COB_ID, 0x182);
    EXPECT_EQ(lists.left_out, 0u);
}

TEST(CollectSdoObjects, AListEndsAtItsFirstBlankIndex)
{
    TempDir dir;
    // The blank row also has the SubIndex "x", which would be an error if it were read, so success
    // shows that the Index is tested first. SDO_Write ends at its first row and adds nothing.
    const auto file = dir.write("SDO_Server_CANopen.xml",
                                sdo_server_xml({sdo("0x2000", "1", "1"), sdo("   ", "x", "1"), sdo("0x2001", "1", "1")},
                                               {sdo("", "1", "1")}));
    std::vector<SDO_Index> objects;
    ASSERT_TRUE(Collect_SDO_Objects(file, objects));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].Index, 0x2000);
}

// One malformed input and a part of the error text it has to produce; what names the case in the
// test output.
struct ErrorCase {
    const char* what;
    std::string file_text;
    const char* message;
};

TEST(ReadPdoLists, Errors)
{
    // Row numbers in messages count from 1 within their own list. For XML that is not well-formed
    // only the file name is expected, so the test does not depend on the parser's wording.
    const ErrorCase cases[] = {
        {"missing list", "<DeviceNet_Master_to_PDO><Receive_PDO/></DeviceNet_Master_to_PDO>",
         "the list Transmit_PDO is missing"},
        {"row without COB-ID", pdo_xml({}, {{{"Dimension", "1"}}}), "Transmit_PDO row 1: attribute COB-ID is missing"},
        {"row without Dimension", pdo_xml({pdo("1", "1"), {{"COB-ID", "1"}}}),
         "Receive_PDO row 2: attribute Dimension is missing"},
        {"a dimension a PDO cannot carry", pdo_xml({pdo("1", "9")}), "Receive_PDO row 1: Dimension 9 is outside 0..8"},
        {"a huge dimension", pdo_xml({pdo("1", "2147483647")}), "Dimension 2147483647 is outside 0..8"},
        {"a negative dimension", pdo_xml({pdo("1", "-1")}), "Dimension -1 is outside 0..8"},
        {"not well-formed", "<DeviceNet_Master_to_PDO>", "PDO_CANopen.xml"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        PdoLists lists;
        // The status is kept in a variable because both its truth value and its error text are
        // checked below.
        const Status read = Read_PDO_Lists(dir.write("PDO_CANopen.xml", c.file_text), lists);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    }
}

TEST(CollectSdoObjects, GroupsRowsByIndexInOrderOfFirstAppearance)
{
    TempDir dir;
    // Rows are taken from SDO_Read first, then from SDO_Write. Decimal 8192 equals 0x2000, so the
    // first write row joins the object opened by the first read row, whatever notation was used.
    const auto file = dir.write("SDO_Server_CANopen.xml",
                                sdo_server_xml({sdo("0x2000", "2", "1"), sdo("0x2100", "0", "2")},
                                               {sdo("8192", "1", "4"), sdo("0x2000", "2", "2")}));
    std::vector<SDO_Index> objects{SDO_Index{0x3000, {}}};  // emptied first
    ASSERT_TRUE(Collect_SDO_Objects(file, objects));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].Index, 0x2000);
    // rows with the same Index and SubIndex are not merged; each keeps its row number in its list
    EXPECT_EQ(objects[0].Sub_Indexs,
              (std::vector<SDO_Sub_Type>{{2, 1, true, "", 1}, {1, 4, false, "", 1}, {2, 2, false, "", 2}}));
    EXPECT_EQ(objects[1].Index, 0x2100);
    EXPECT_EQ(objects[1].Sub_Indexs, (std::vector<SDO_Sub_Type>{{0, 2, true, "", 2}}));
}

TEST(CollectSdoObjects, NumbersKeepTheirLowBits)
{
    TempDir dir;
    // The Index keeps 16 bits, SubIndex and NByte 8 bits each: 0x12000 becomes 0x2000, 257 = 0x101
    // becomes 1, and 258 = 0x102 becomes 2. No error is raised for the lost high bits.
    const auto file = dir.write("SDO_Server_CANopen.xml", sdo_server_xml({sdo("0x12000", "257", "258")}));
    std::vector<SDO_Index> objects;
    ASSERT_TRUE(Collect_SDO_Objects(file, objects));
    EXPECT_EQ(objects[0].Index, 0x2000);
    EXPECT_EQ(objects[0].Sub_Indexs[0].Sub, 1);
    EXPECT_EQ(objects[0].Sub_Indexs[0].Quantity, 2);
}

TEST(CollectSdoObjects, NoFileGivesNoObjects)
{
    TempDir dir;
    // The object placed here must be gone afterwards, since an absent file counts as an empty
    // table and not as "no change".
    std::vector<SDO_Index> objects{SDO_Index{0x3000, {}}};
    ASSERT_TRUE(Collect_SDO_Objects(dir / "SDO_Server_CANopen.xml", objects));
    EXPECT_TRUE(objects.empty());
}

TEST(CollectSdoObjects, Errors)
{
    // An absent attribute and an empty one give different messages. Unlike a blank Index, an empty
    // SubIndex does not end the list but fails the read.
    const ErrorCase cases[] = {
        {"missing SubIndex", sdo_server_xml({{{"Index", "0x2000"}, {"NByte", "1"}}}),
         "SDO_Read row 1: attribute SubIndex is missing"},
        {"empty SubIndex", sdo_server_xml({}, {sdo("0x2000", "1", "1"), sdo("0x2000", "", "1")}),
         "SDO_Write row 2: attribute SubIndex is empty"},
        {"NByte not an integer", sdo_server_xml({sdo("0x2000", "1", "four")}),
         "attribute NByte = \"four\" is not an integer"},
        {"missing list", "<DeviceNet_Master_to_SDO_CANopen><SDO_Read/></DeviceNet_Master_to_SDO_CANopen>",
         "the list SDO_Write is missing"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<SDO_Index> objects;
        const Status read = Collect_SDO_Objects(dir.write("SDO_Server_CANopen.xml", c.file_text), objects);
        EXPECT_FALSE(read);
        EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
    }
}

TEST(FindSdoIndex, PositionOrMinusOne)
{
    // 0x2000 stands at positions 0 and 2, so the result 0 shows that the first match wins.
    const std::vector<SDO_Index> objects{{0x2000, {}}, {0x2100, {}}, {0x2000, {}}};
    EXPECT_EQ(Find_SDO_Index(objects, 0x2000), 0);
    EXPECT_EQ(Find_SDO_Index(objects, 0x2100), 1);
    EXPECT_EQ(Find_SDO_Index(objects, 0x2200), -1);
    EXPECT_EQ(Find_SDO_Index({}, 0x2000), -1);
}

TEST(SortSubIndexs, AscendingAndStable)
{
    // Entries with the same sub-index differ in size and direction, which makes their order
    // visible: {1, 2} stays ahead of {1, 4}, and {5, 1} ahead of {5, 4}.
    std::vector<SDO_Index> objects{
        {0x2100, {{5, 1, true, ""}, {1, 2, true, ""}, {5, 4, false, ""}, {0, 1, false, ""}, {1, 4, false, ""}}},
        {0x2000, {{10, 1, true, ""}, {2, 1, true, ""}}},
    };
    Sort_Sub_Indexs(objects);
    EXPECT_EQ(objects[0].Index, 0x2100);  // the objects keep their order
    EXPECT_EQ(objects[0].Sub_Indexs, (std::vector<SDO_Sub_Type>{{0, 1, false, ""}, {1, 2, true, ""}, {1, 4, false, ""},
                                                                {5, 1, true, ""}, {5, 4, false, ""}}));
    // Sub-indexes compare as numbers; as text, 10 would come before 2.
    EXPECT_EQ(objects[1].Sub_Indexs.front().Sub, 2);
}

struct TimeCase {
    int hour;
    int minute;
    const char* expected;
};

TEST(EdsTime, TwelveHourClock)
{
    // Hours 0 and 12 are the edge cases, as both print as 12, with AM and PM telling them apart.
    // From 13 on, 12 is subtracted, so 13 prints as 01.
    const TimeCase cases[] = {
        {9, 5, "09:05AM"},  {15, 30, "03:30PM"}, {12, 0, "12:00PM"}, {12, 30, "12:30PM"},
        {0, 10, "12:10AM"}, {0, 5, "12:05AM"},   {23, 59, "11:59PM"}, {11, 59, "11:59AM"}, {13, 0, "01:00PM"},
    };
    for (const TimeCase& c : cases) {
        LocalDateTime when;
        when.hour = c.hour;
        when.minute = c.minute;
        EXPECT_EQ(EDS_Time(when), c.expected) << c.hour << ":" << c.minute;
    }
}

TEST(EdsDate, MonthDayYear)
{
    // The fields are given as year, month, day, hour, minute, while the text puts the month first
    // and pads month and day to two digits.
    EXPECT_EQ(EDS_Date({2016, 3, 7, 0, 0}), "03-07-2016");
    EXPECT_EQ(EDS_Date({2024, 12, 31, 23, 59}), "12-31-2024");
}

}  // namespace

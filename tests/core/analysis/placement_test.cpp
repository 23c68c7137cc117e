// Where new rows go in the data area: the lowest free run, past every byte a row of any table uses.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/placement.h"
#include "core/editing/grid_fixtures.h"
#include "editing/snmp_file.h"
#include "editing/table_files.h"
#include "lang/messages.h"
#include "support/temp_dir.h"

namespace {

// Bytes already taken, scattered: an SNMP Get rule at 0..3, an SDO server Read object of 2 bytes at 6
// and 7, a transmit PDO reading 9, 10 and 12, and a Trap rule using 20..21.
AnalysisInput scattered()
{
    AnalysisInput input;
    Reset_Device_Image(input.image);
    input.image.General.CAN_Node_ID = 5;
    const auto snmp = [&](std::uint8_t mode, std::uint16_t position, std::uint8_t bytes) {
        Image_SNMP_Row& row = input.image.SNMP_Rows[input.image.General.SNMP_Row_Count++];
        row.Mode = mode;
        row.Position = position;
        row.Byte_Count = bytes;
        input.snmp_file_rows.push_back(static_cast<int>(input.snmp_file_rows.size()) + 1);
    };
    snmp(0, 0, 4);
    snmp(2, 20, 2);
    const auto can_row = [&](CanTable table) -> Image_CAN_Row& {
        const auto t = static_cast<std::size_t>(table);
        Image_CAN_Row& row = can_tables(input.image)[t][input.image.General.Row_Count[t]++];
        row.Address.fill(0);
        return row;
    };
    Image_CAN_Row& object = can_row(CanTable::SDO_Server_Read);
    object.Index = 0x2000;
    object.Sub_Index = 1;
    object.Size = 2;
    object.Address[4] = 6;
    object.Address[5] = 7;
    Image_CAN_Row& pdo = can_row(CanTable::TX_PDO);
    pdo.COB_ID = 0x185;
    pdo.Size = 3;
    pdo.Address[0] = 9;
    pdo.Address[1] = 10;
    pdo.Address[2] = 12;
    return input;
}

struct RunCase {
    const char* name;
    std::vector<int> sizes;
    std::vector<int> expected;  // empty: the area is full for one of them
    int area_end = Data_Area_Bytes;
};

TEST(Placement, LowestFreeRunsOneAfterAnother)
{
    const DataAreaUse used = data_area_use(analyse_configuration(scattered()));
    ASSERT_EQ(used.count(), 4u + 2u + 3u + 2u);
    const RunCase cases[] = {
        // The gaps between the rows are taken when they are wide enough
        {"two bytes fit the gap at 4..5", {2}, {4}},
        {"one byte takes the first free one", {1}, {4}},
        {"three bytes pass the gaps of two and one and start after the PDO", {3}, {13}},
        {"eight bytes start after the Trap rule, the gap 13..19 being too short", {8}, {22}},
        // Several requests: each sees the bytes the ones before it took
        {"four single bytes fill 4, 5, 8 and 11", {1, 1, 1, 1}, {4, 5, 8, 11}},
        {"a long one first does not keep a short one out of a gap before it", {10, 2}, {22, 4}},
        {"a request of no bytes still takes one", {0}, {4}},
        // A full area: nothing is placed
        {"the last free byte below the end", {1}, {4}, 5},
        {"no run of three below byte 13", {3}, {}, 13},
        {"one that fits and one that does not: neither is placed", {2, 5}, {}, 13},
        {"the whole area", {Data_Area_Bytes}, {}},
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Placement placement = place_runs(used, c.sizes, c.area_end);
        EXPECT_EQ(placement.positions, c.expected);
        EXPECT_EQ(placement.placed(), !c.expected.empty());
    }
}

TEST(Placement, AFullAreaIsSaidBeforeAnythingIsAdded)
{
    DataAreaUse used;
    used.set();
    used.reset(1400);
    used.reset(1401);
    const std::vector<int> sizes{2, 1};
    const Placement placement = place_runs(used, sizes, Can_Reachable_Bytes);
    EXPECT_FALSE(placement.placed());
    EXPECT_EQ(placement.unplaced, 1);
    EXPECT_TRUE(placement.positions.empty());
    Language lang;
    Default_Language_Table(lang);
    EXPECT_EQ(placement_failure_text(placement, lang),
              "No run of 1 free bytes is left in the data area up to byte 1499; nothing was added.");
    const std::vector<int> fits{2};
    const Placement ok = place_runs(used, fits, Can_Reachable_Bytes);
    ASSERT_TRUE(ok.placed());
    EXPECT_EQ(ok.positions, std::vector<int>{1400});
    EXPECT_EQ(placement_failure_text(ok, lang), "");
    mark_placed(used, ok, fits);
    EXPECT_TRUE(used.all());
}

TEST(Placement, RowsAnEditorHoldsCountInPlaceOfTheSavedOnes)
{
    TempDir dir;
    const ProjectFiles files = project_files_in(dir.path());
    SnmpTable saved;
    set_row(saved.rules, 1, {"Y", "10.0.0.1", "2", "public", "1.3.6.1.2.1.1.3.0", "Int", "Get", "N", "N", "Y",
                             "1000", "0", "4", "None", ""});
    ASSERT_TRUE(Save_SNMP_File(files.SNMP_Manager, saved));
    PdoTables pdo;
    set_row(pdo.transmit, 1, {"0x185", "2", "4", "5", "", "", "", "", "", "", "100", "N", ""});
    ASSERT_TRUE(Save_PDO_File(files.PDO, pdo));

    DataAreaUse from_files;
    ASSERT_TRUE(data_area_use(files, {}, from_files));
    EXPECT_EQ(lowest_free_run(from_files, 1), 6);

    // The editor moved the rule to 10..13 and has not saved yet; its old bytes 0..3 are free again.
    SnmpTable edited = saved;
    edited.rules.set_cell(1, snmp_col::position, "10");
    PdoTables more = pdo;
    set_row(more.receive, 1, {"0x205", "1", "0", "", "", "", "", "", "", "", "0", ""});
    const std::vector<UnsavedFile> unsaved{{files.SNMP_Manager, snmp_file_text(edited)}, {files.PDO, pdo_file_text(more)}};
    DataAreaUse in_memory;
    ASSERT_TRUE(data_area_use(files, unsaved, in_memory));
    EXPECT_FALSE(in_memory.test(1) || in_memory.test(2) || in_memory.test(3));
    EXPECT_TRUE(in_memory.test(10) && in_memory.test(13) && in_memory.test(4) && in_memory.test(5));
    EXPECT_EQ(lowest_free_run(in_memory, 1), 1);   // byte 0 is the receive PDO's
    EXPECT_EQ(lowest_free_run(in_memory, 3), 1);
    EXPECT_EQ(lowest_free_run(in_memory, 4), 6);

    dir.write("PDO_CANopen.xml", "<not closed");
    DataAreaUse unchanged;
    unchanged.set(7);
    EXPECT_FALSE(data_area_use(files, {}, unchanged));
    EXPECT_EQ(unchanged.count(), 1u);
}

}  // namespace

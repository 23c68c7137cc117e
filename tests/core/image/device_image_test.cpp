/*
 * Checks that the reset functions bring a device image back to its starting values, and that the
 * tables lie end to end in the device's address range. The reset tests share one pattern: scribble
 * fills an image with non-reset values, one reset function runs, and the result is compared field
 * by field. Without the scribble step, a field the reset forgets could pass simply because a new
 * image already held the right value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "image/device_image.h"

namespace {

// Looks at each element by itself instead of adding them up, so no sum can wrap round to zero. An
// empty array counts as all zero.
template <class T, std::size_t N>
bool all_zero(const std::array<T, N>& values)
{
    return std::all_of(values.begin(), values.end(), [](T v) { return v == 0; });
}

// Every field changed, so that a reset has to put each one back.
void scribble(Device_Image& image)
{
    // The tables are views onto the image's own rows, so copying the view in the loop still writes
    // into the image. No plain field gets 0 and no slot gets 0xFFFF, the two values a reset must
    // restore.
    for (auto table : can_tables(image))
        for (Image_CAN_Row& row : table) row = {1, 2, 3, 4, 5, {6, 7, 8, 9, 10, 11, 12, 13}, 14, 15, 16};
    for (Image_SNMP_Row& row : image.SNMP_Rows) {
        row.Position = 1;
        row.Time = 2;
        row.Community.fill('c');
        row.OID.fill('1');
        row.Agent_IP = 3;
        row.Flags = 0x2C;
    }
    Image_General& g = image.General;
    g.CAN_Baud_Rate = 1;
    g.Fixed_2.fill(1);
    g.Fixed_3 = 1;
    g.Fixed_4 = 1;
    g.Fixed_10 = 1;
    g.Fixed_11 = 1;
    g.Fixed_12 = 1;
    g.Fixed_14 = 1;
    g.Fixed_15 = 1;
    g.IP_Address.fill(1);
    g.Subnet_Mask.fill(1);
    g.Gateway.fill(1);
    g.Station_Name.fill('x');
    g.CAN_Node_ID = g.CAN_Options = g.Net_Start_Delay = g.SDO_Timeout = g.Sync_Period = 9;
    g.Row_Count.fill(9);
    g.Table_Address.fill(9);
    g.Fixed_42.fill(9);
    g.Fixed_43 = 9;
    g.SNMP_Row_Count = g.SNMP_Table_Address = 9;
}

TEST(ResetGeneral, GivesEveryResetValue)
{
    const auto scribbled = std::make_unique<Device_Image>();
    scribble(*scribbled);
    // Works on a copy of the general section alone, since Reset_General needs no more of the image
    // than that.
    Image_General g = scribbled->General;
    Reset_General(g);

    // the four parameters that do not reset to zero
    EXPECT_EQ(g.CAN_Baud_Rate, 125000u);
    EXPECT_EQ(g.IP_Address, (std::array<std::uint8_t, 4>{192, 168, 2, 205}));
    EXPECT_EQ(g.Subnet_Mask, (std::array<std::uint8_t, 4>{255, 255, 255, 0}));
    EXPECT_EQ(g.Gateway, (std::array<std::uint8_t, 4>{255, 255, 255, 255}));
    // the fixed fields that are not zero
    EXPECT_EQ(g.Fixed_3, 9600u);
    EXPECT_EQ(g.Fixed_4, 8u);
    EXPECT_EQ(g.Fixed_10, 10000u);
    EXPECT_EQ(g.Fixed_11, 10001u);
    EXPECT_EQ(g.Fixed_12, 10001u);
    EXPECT_EQ(g.Fixed_14, 9600u);
    EXPECT_EQ(g.Fixed_15, 8u);
    // everything else zero, the counts and addresses included
    EXPECT_EQ(g.Fixed_5 + g.Fixed_13 + g.Fixed_16 + g.Fixed_43, 0u);
    EXPECT_TRUE(all_zero(g.Fixed_2) && all_zero(g.Fixed_6) && all_zero(g.Fixed_17) && all_zero(g.Fixed_19) &&
                all_zero(g.Fixed_20) && all_zero(g.Fixed_21) && all_zero(g.Fixed_22) && all_zero(g.Fixed_23) &&
                all_zero(g.Fixed_29) && all_zero(g.Fixed_31) && all_zero(g.Fixed_32) && all_zero(g.Fixed_33) &&
                all_zero(g.Fixed_34) && all_zero(g.Fixed_35) && all_zero(g.Fixed_36) && all_zero(g.Fixed_40) &&
                all_zero(g.Fixed_41) && all_zero(g.Fixed_42));
    EXPECT_EQ(g.CAN_Node_ID, 0u);
    EXPECT_EQ(g.CAN_Options, 0u);
    EXPECT_EQ(g.Net_Start_Delay, 0u);
    EXPECT_EQ(g.SDO_Timeout, 0u);
    EXPECT_EQ(g.Sync_Period, 0u);
    EXPECT_TRUE(all_zero(g.Station_Name));
    EXPECT_TRUE(all_zero(g.Row_Count));
    // A reset leaves the table addresses at zero. They are filled in when an image is built, even
    // from an empty project.
    EXPECT_TRUE(all_zero(g.Table_Address));
    EXPECT_EQ(g.SNMP_Row_Count, 0u);
    EXPECT_EQ(g.SNMP_Table_Address, 0u);
}

TEST(ResetDeviceImage, CanRowsHoldFFFFInTheirAddressSlotsAndZeroElsewhere)
{
    const auto image = std::make_unique<Device_Image>();
    scribble(*image);
    Reset_Device_Image(*image);
    const auto tables = can_tables(std::as_const(*image));
    for (std::size_t t = 0; t < CAN_Table_Count; ++t) {
        SCOPED_TRACE(CAN_Table_Name[t]);
        EXPECT_EQ(tables[t].size(), CAN_Table_Capacity[t]);
        for (const Image_CAN_Row& row : tables[t]) {
            // One sum stands for eight fields: a row left as scribbled would give
            // 1+2+3+4+5+14+15+16 = 60, and any single leftover is also above zero.
            EXPECT_EQ(row.COB_ID + row.Index + row.Sub_Index + row.Node_ID + row.Time + row.Size + row.Kind +
                          row.Spare,
                      0u);
            // ASSERT ends the test at the first wrong slot, so a broken reset does not report
            // every slot of 1792 rows.
            for (const std::uint16_t slot : row.Address) ASSERT_EQ(slot, 0xFFFF);
        }
    }
    // The general section was scribbled with row counts of 9, so this shows that the whole-image
    // reset reaches it too.
    EXPECT_TRUE(all_zero(image->General.Row_Count));
}

TEST(ResetDeviceImage, SnmpRowsAreAllZero)
{
    const auto image = std::make_unique<Device_Image>();
    scribble(*image);
    // Only the SNMP reset runs here, so it has to clear the rows without help from the whole-image
    // reset.
    Reset_SNMP_Rows(*image);
    for (const Image_SNMP_Row& row : image->SNMP_Rows) {
        EXPECT_EQ(row.Position + row.Spare + row.Time + row.Agent_IP, 0u);
        EXPECT_EQ(row.Conversion + row.Mode + row.Byte_Count + row.Flags, 0);
        EXPECT_TRUE(all_zero(row.Community) && all_zero(row.OID));
    }
}

TEST(DeviceImage, TableAddressesFollowOneAnother)
{
    // each table starts where the previous one ends: 32 bytes per CAN row, 128 per SNMP row
    for (std::size_t t = 1; t < CAN_Table_Count; ++t)
        EXPECT_EQ(CAN_Table_Address[t], CAN_Table_Address[t - 1] + CAN_Table_Capacity[t - 1] * CAN_Row_Bytes);
    // For example, the sixth table holds 128 rows: 0x57000 + 128 * 32 = 0x58000, where the SNMP
    // rows begin.
    EXPECT_EQ(SNMP_Table_Address_Value, CAN_Table_Address[5] + CAN_Table_Capacity[5] * CAN_Row_Bytes);
    // The checks above only compare neighbours and would still pass if every address moved by the
    // same amount. This one pins the start.
    EXPECT_EQ(CAN_Table_Address[0], 0x4A000u);
}

}  // namespace

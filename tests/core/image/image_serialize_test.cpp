/*
 * Pins the byte layout of the image and checks that reading reverses writing. Most tests start
 * from a reset image, set a few fields to telling values, serialize the whole image and look at
 * fixed offsets. The expected offsets are written out as numbers, so a shifted field cannot move
 * the expectation along with it. The last tests cover the checksum arithmetic and the decoding,
 * including a buffer of the wrong size.
 */
#include <gtest/gtest.h>

#include <memory>
#include <numeric>

#include "image/image_serialize.h"
#include "image_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies count bytes from offset. Nothing checks the range, so offset + count must stay within the
// buffer.
Bytes slice(const ImageBytes& bytes, std::size_t offset, std::size_t count)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
}

std::unique_ptr<Device_Image> reset_image()
{
    auto image = std::make_unique<Device_Image>();
    Reset_Device_Image(*image);
    return image;
}

TEST(PutSections, EachReturnsThePositionAfterItsSection)
{
    const auto image = reset_image();
    ImageBytes buffer;
    // The six CAN tables hold 1792 rows of 32 bytes, which makes 57344. The 512 SNMP rows of 128
    // bytes add 65536, and the general section adds 2048, for 124928 in all.
    EXPECT_EQ(Put_CAN_Tables(*image, buffer, 0), 57344u);
    EXPECT_EQ(Put_SNMP_Rows(*image, buffer, 57344), 57344u + 65536u);
    // An odd start such as 123 shows that the result is the given position plus the section's
    // length, not a fixed file offset.
    EXPECT_EQ(Put_General(image->General, buffer, 123), 123u + 2048u);
    EXPECT_EQ(serialize_image(*image).size(), 124928u);
}

TEST(PutCanTables, RowFieldsSitAtTheirOffsetsLittleEndian)
{
    const auto image = reset_image();
    // The wide fields have a different value in every byte, so a swapped byte order or two
    // exchanged fields would show. The last slot, 0x0102, has to appear as 2, 1.
    image->TX_PDO_Rows[1] = {0x11223344, 0x5566, 0x77, 0x88, 0x99AABBCC, {1, 2, 3, 4, 5, 6, 7, 0x0102}, 8, 3, 0};
    const ImageBytes bytes = serialize_image(*image);
    const std::size_t row = 0x0D000 + 32;  // second row of the transmit PDO table
    const Bytes expected{0x44, 0x33, 0x22, 0x11, 0x66, 0x55, 0x77, 0x88, 0xCC, 0xBB, 0xAA,
                         0x99, 1,    0,    2,    0,    3,    0,    4,    0,    5,    0,
                         6,    0,    7,    0,    2,    1,    8,    3,    0,    0};
    EXPECT_EQ(slice(bytes, row, 32), expected);
}

TEST(PutCanTables, TablesSitAtTheirFileOffsets)
{
    const auto image = reset_image();
    const auto tables = can_tables(*image);
    // Marks the first row of each table with its own Index, 0x100 to 0x105, so that two tables in
    // exchanged places are noticed. Writing through the views changes the image itself.
    for (std::size_t t = 0; t < CAN_Table_Count; ++t) tables[t][0].Index = static_cast<std::uint16_t>(0x100 + t);
    const ImageBytes bytes = serialize_image(*image);
    const std::size_t offsets[] = {0x00000, 0x04000, 0x08000, 0x0A000, 0x0C000, 0x0D000};
    for (std::size_t t = 0; t < CAN_Table_Count; ++t) {
        // Index follows the four bytes of COB_ID, hence the + 4.
        EXPECT_EQ(u16_at(bytes, offsets[t] + 4), 0x100 + t) << CAN_Table_Name[t];
        // the file offset equals the converter address minus 0x4A000
        EXPECT_EQ(offsets[t], CAN_Table_Address[t] - 0x4A000);
    }
}

TEST(PutSnmpRows, RowFieldsSitAtTheirOffsets)
{
    const auto image = reset_image();
    Image_SNMP_Row& row = image->SNMP_Rows[2];
    row.Position = 0x0102;
    row.Time = 0x03040506;
    row.Community[0] = 'p';
    row.Community[14] = 'z';
    row.OID[0] = '1';
    row.OID[95] = '9';
    row.Agent_IP = 0x0A000001;  // 10.0.0.1
    row.Conversion = 2;
    row.Mode = 1;
    row.Byte_Count = 44;
    row.Flags = 0x2C;
    const ImageBytes bytes = serialize_image(*image);
    // The third row starts at 0x0E000 + 256 = 0x0E100. A row other than the first also tests the
    // row length of 128.
    const std::size_t at = 0x0E000 + 2 * 128;
    // Position takes two bytes and is followed by two zero bytes, so that Time starts at offset 4.
    EXPECT_EQ(slice(bytes, at, 8), (Bytes{0x02, 0x01, 0, 0, 0x06, 0x05, 0x04, 0x03}));
    EXPECT_EQ(bytes[at + 0x08], 'p');
    EXPECT_EQ(bytes[at + 0x08 + 14], 'z');
    // The community field has 16 bytes, 0x08 to 0x17. With 15 characters in use, the last byte is
    // still the zero from the reset.
    EXPECT_EQ(bytes[at + 0x08 + 15], 0);
    EXPECT_EQ(bytes[at + 0x18], '1');
    // The OID fills all 96 bytes up to 0x77, directly before the agent address at 0x78.
    EXPECT_EQ(bytes[at + 0x18 + 95], '9');
    // the fourth octet first
    EXPECT_EQ(slice(bytes, at + 0x78, 8), (Bytes{0x01, 0x00, 0x00, 0x0A, 2, 1, 44, 0x2C}));
}

TEST(PutGeneral, VariableFieldsSitAtTheirOffsets)
{
    const auto image = reset_image();
    Image_General& g = image->General;
    g.CAN_Baud_Rate = 0x000F4240;
    g.IP_Address = {10, 1, 2, 3};
    g.Subnet_Mask = {255, 255, 0, 0};
    g.Gateway = {10, 1, 2, 254};
    g.Station_Name[0] = 'S';
    // First and last character of the 16-byte name, to pin both ends of the field at 0x050 and
    // 0x05F.
    g.Station_Name[15] = 'E';
    g.CAN_Node_ID = 0x7F;
    g.CAN_Options = 5;
    g.Net_Start_Delay = 7000;
    g.SDO_Timeout = 10000;
    g.Row_Count = {1, 2, 3, 4, 5, 6};
    g.Table_Address = {0x4A000, 0x4E000, 0x52000, 0x54000, 0x56000, 0x57000};
    g.Sync_Period = 250000;
    g.SNMP_Row_Count = 512;
    g.SNMP_Table_Address = 0x58000;
    const ImageBytes bytes = serialize_image(*image);
    const std::size_t s = 0x1E000;
    EXPECT_EQ(u32_at(bytes, s + 0x000), 1000000u);
    // This and the 16-bit and 32-bit fixed values checked further down were not set by the test;
    // they come from the reset and must survive serializing.
    EXPECT_EQ(u32_at(bytes, s + 0x00C), 9600u);
    EXPECT_EQ(u16_at(bytes, s + 0x010), 8u);
    // The three addresses lie side by side, four bytes each, and keep their octet order, unlike
    // the SNMP agent address, which is stored as a number.
    EXPECT_EQ(slice(bytes, s + 0x028, 12), (Bytes{10, 1, 2, 3, 255, 255, 0, 0, 10, 1, 2, 254}));
    EXPECT_EQ(u16_at(bytes, s + 0x034), 10000u);
    EXPECT_EQ(u16_at(bytes, s + 0x036), 10001u);
    EXPECT_EQ(u16_at(bytes, s + 0x038), 10001u);
    EXPECT_EQ(u32_at(bytes, s + 0x03C), 9600u);
    EXPECT_EQ(u16_at(bytes, s + 0x040), 8u);
    EXPECT_EQ(bytes[s + 0x050], 'S');
    EXPECT_EQ(bytes[s + 0x05F], 'E');
    EXPECT_EQ(u32_at(bytes, s + 0x09C), 0x7Fu);
    EXPECT_EQ(u32_at(bytes, s + 0x0A0), 5u);
    EXPECT_EQ(u32_at(bytes, s + 0x0A4), 7000u);
    EXPECT_EQ(u32_at(bytes, s + 0x0A8), 10000u);
    for (std::size_t t = 0; t < 6; ++t) {
        // The counts 1 to 6 are all different, so an exchanged pair would fail.
        EXPECT_EQ(u32_at(bytes, s + 0x0AC + 4 * t), t + 1);
        EXPECT_EQ(u32_at(bytes, s + 0x0E0 + 4 * t), CAN_Table_Address[t]);
    }
    EXPECT_EQ(u32_at(bytes, s + 0x168), 250000u);
    EXPECT_EQ(u32_at(bytes, s + 0x16C), 512u);
    EXPECT_EQ(u32_at(bytes, s + 0x170), 0x58000u);
}

TEST(PutGeneral, PaddingAndTailFieldsAreZeroAndTheChecksumCoversTheSection)
{
    const auto image = reset_image();
    // Sixteen bytes of 0xFF add 4080 to the sum, and they would lower it if bytes were taken as
    // signed.
    image->General.Station_Name.fill(0xFF);
    const ImageBytes bytes = serialize_image(*image);
    const std::size_t s = 0x1E000;
    for (std::size_t i = 0x1B4; i < 0x7FC; ++i) ASSERT_EQ(bytes[s + i], 0) << "section offset " << i;
    // Sums the 2044 bytes before the checksum, leaving out the checksum itself. The start value 0u
    // keeps the sum unsigned.
    const std::uint32_t sum = std::accumulate(bytes.begin() + s, bytes.begin() + s + 0x7FC, 0u);
    EXPECT_EQ(u32_at(bytes, s + 0x7FC), sum);
}

TEST(GeneralChecksum, SumsBytesAsUnsignedValues)
{
    EXPECT_EQ(General_Checksum(Bytes{}), 0u);
    // 255 + 1 + 128 = 384 = 0x180. Signed bytes would give -1 + 1 - 128 instead.
    EXPECT_EQ(General_Checksum(Bytes{0xFF, 0x01, 0x80}), 0x180u);
    // The largest sum a section can reach, 2044 * 255 = 521220, needs more than 16 bits but is far
    // from overflowing 32.
    EXPECT_EQ(General_Checksum(Bytes(2044, 0xFF)), 521220u);
}

TEST(ReadImageBytes, GivesBackWhatWasSerialized)
{
    const auto image = reset_image();
    // Row 255 is the last of its table and SNMP row 511 the last of all, so a loop that stops one
    // row early would lose them.
    image->SDO_Client_Write_Rows[255] = {0, 0x6200, 1, 11, 250, {0, 0, 0, 0, 400, 0, 0, 0}, 1, 3, 0};
    image->SNMP_Rows[511].Agent_IP = 0xC0A80101;
    // 256 does not fit in one byte, so a count cut to its low byte would read back as 0.
    image->General.Row_Count[3] = 256;
    image->General.Fixed_42[7] = 1;
    const ImageBytes bytes = serialize_image(*image);
    const auto read = std::make_unique<Device_Image>();
    ImageChecksums checksums;
    ASSERT_TRUE(read_image_bytes(bytes, *read, checksums));
    EXPECT_TRUE(*read == *image);
    EXPECT_EQ(checksums.stored, checksums.computed);
}

TEST(ReadImageBytes, WrongSizeFailsAndLeavesTheImage)
{
    const auto image = reset_image();
    // A full copy taken before the call, to show that a failed read changes nothing in the image.
    const auto before = std::make_unique<Device_Image>(*image);
    ImageChecksums checksums;
    // One byte short of the 124928 an image needs. The message has to state the size that was
    // found.
    const Status read = read_image_bytes(Bytes(124927), *image, checksums);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("124927"), std::string::npos);
    EXPECT_TRUE(*image == *before);
}

}  // namespace

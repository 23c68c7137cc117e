// The image of examples/demo compared byte for byte with an image laid out here by hand from the
// values in the five files, without the serializers.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "image_fixture.h"

namespace fs = std::filesystem;

namespace {

class Hand_Image {
public:
    Hand_Image() : bytes(124928, 0)
    {
        // every CAN row of the six tables starts with 0xFF in its eight address slots
        for (std::size_t row = 0; row < 57344; row += 32)
            for (std::size_t i = 0x0C; i < 0x1C; ++i) bytes[row + i] = 0xFF;
    }
    void u8(std::size_t at, std::uint32_t value) { bytes[at] = static_cast<std::uint8_t>(value); }
    void u16(std::size_t at, std::uint32_t value)
    {
        u8(at, value);
        u8(at + 1, value >> 8);
    }
    void u32(std::size_t at, std::uint32_t value)
    {
        u16(at, value);
        u16(at + 2, value >> 16);
    }
    void text(std::size_t at, std::string_view value)
    {
        for (std::size_t i = 0; i < value.size(); ++i) u8(at + i, static_cast<unsigned char>(value[i]));
    }
    void can_row(std::size_t at, std::uint32_t cob_id, std::uint32_t index, std::uint32_t sub, std::uint32_t node,
                 std::uint32_t time, std::array<std::uint16_t, 8> slots, std::uint32_t size, std::uint32_t kind)
    {
        u32(at + 0x00, cob_id);
        u16(at + 0x04, index);
        u8(at + 0x06, sub);
        u8(at + 0x07, node);
        u32(at + 0x08, time);
        for (std::size_t k = 0; k < 8; ++k) u16(at + 0x0C + 2 * k, slots[k]);
        u8(at + 0x1C, size);
        u8(at + 0x1D, kind);
        u16(at + 0x1E, 0);
    }
    void snmp_row(std::size_t at, std::uint32_t position, std::uint32_t time, std::string_view community,
                  std::string_view oid, std::array<std::uint8_t, 4> agent, std::uint32_t conversion,
                  std::uint32_t mode, std::uint32_t byte_count, std::uint32_t flags)
    {
        u16(at + 0x00, position);
        u32(at + 0x04, time);
        text(at + 0x08, community);
        text(at + 0x18, oid);
        // the agent's address as a number with the first octet most significant: fourth octet first
        for (std::size_t k = 0; k < 4; ++k) u8(at + 0x78 + k, agent[3 - k]);
        u8(at + 0x7C, conversion);
        u8(at + 0x7D, mode);
        u8(at + 0x7E, byte_count);
        u8(at + 0x7F, flags);
    }

    ImageBytes bytes;
};

Hand_Image demo_image()
{
    Hand_Image h;
    // SDO_Server_CANopen.xml: three Read rows at 0x00000, two Write rows at 0x04000
    h.can_row(0x00000 + 0 * 32, 0, 0x2000, 1, 0, 0, {0, 0, 0, 0, 0, 1, 2, 3}, 4, 0);
    h.can_row(0x00000 + 1 * 32, 0, 0x2000, 2, 0, 0, {0, 0, 0, 0, 4, 5, 0, 0}, 2, 0);
    h.can_row(0x00000 + 2 * 32, 0, 0x2001, 0, 0, 0, {0, 0, 0, 0, 200, 0, 0, 0}, 1, 0);
    h.can_row(0x04000 + 0 * 32, 0, 0x2100, 1, 0, 0, {0, 0, 0, 0, 100, 101, 0, 0}, 2, 1);
    h.can_row(0x04000 + 1 * 32, 0, 0x2100, 2, 0, 0, {0, 0, 0, 0, 102, 0, 0, 0}, 1, 1);
    // SDO_Client_CANopen.xml: Read rows at 0x08000, Write rows at 0x0A000 (On_Change Y gives kind 3)
    h.can_row(0x08000 + 0 * 32, 0, 0x6000, 1, 10, 500, {0, 0, 0, 0, 300, 0, 0, 0}, 1, 0);
    h.can_row(0x08000 + 1 * 32, 0, 0x6401, 1, 10, 1000, {0, 0, 0, 0, 302, 303, 0, 0}, 2, 0);
    h.can_row(0x0A000 + 0 * 32, 0, 0x6200, 1, 11, 0, {0, 0, 0, 0, 400, 0, 0, 0}, 1, 3);
    h.can_row(0x0A000 + 1 * 32, 0, 0x6411, 1, 11, 250, {0, 0, 0, 0, 402, 403, 0, 0}, 2, 1);
    // PDO_CANopen.xml: receive PDOs at 0x0C000, transmit PDOs at 0x0D000
    h.can_row(0x0C000 + 0 * 32, 0x205, 0, 0, 0, 0, {500, 501, 0, 0, 0, 0, 0, 0}, 2, 0);
    h.can_row(0x0C000 + 1 * 32, 0x305, 0, 0, 0, 1000, {510, 511, 512, 513, 514, 515, 516, 517}, 8, 0);
    h.can_row(0x0D000 + 0 * 32, 0x185, 0, 0, 0, 100, {0, 1, 2, 3, 0, 0, 0, 0}, 4, 3);
    h.can_row(0x0D000 + 1 * 32, 0x285, 0, 0, 0, 500, {4, 5, 200, 0, 0, 0, 0, 0}, 3, 1);

    // SNMP_Manager.xml: rules 1, 2, 4 and 5 (rule 3 is disabled) at 0x0E000
    // rule 1: version 2 (0x20), Int (0x08), on timer (0x04)
    h.snmp_row(0x0E000 + 0 * 128, 0, 1000, "public", "1.3.6.1.2.1.1.3.0", {192, 168, 10, 50}, 0, 0, 4, 0x2C);
    // rule 2: version 1 (0x10), Int, on timer
    h.snmp_row(0x0E000 + 1 * 128, 4, 5000, "public", "1.3.6.1.2.1.33.1.2.4.0", {192, 168, 10, 50}, 0, 0, 2, 0x1C);
    // rule 4: version 3 (0x40), Int, on change (0x01) and on command (0x02); Set; Float * 10
    h.snmp_row(0x0E000 + 2 * 128, 100, 1000, "Private", "1.3.6.1.2.1.33.1.9.3.0", {192, 168, 10, 60}, 2, 1, 2, 0x4B);
    // rule 5: version 2, String, no trigger; Trap
    h.snmp_row(0x0E000 + 3 * 128, 200, 1000, "monitor", "1.3.6.1.2.1.1.5.0", {10, 0, 0, 1}, 0, 2, 16, 0x20);

    // ParGen.xml and the directory, in the general section at 0x1E000
    const std::size_t g = 0x1E000;
    h.u32(g + 0x000, 250000);  // CAN_BAUD 5
    h.u32(g + 0x00C, 9600);
    h.u16(g + 0x010, 8);
    h.text(g + 0x028, "\xC0\xA8\x0A\x14");  // 192.168.10.20
    h.text(g + 0x02C, "\xFF\xFF\xFF");      // 255.255.255.0
    h.text(g + 0x030, "\xC0\xA8\x0A\x01");  // gateway on: 192.168.10.1
    h.u16(g + 0x034, 10000);
    h.u16(g + 0x036, 10001);
    h.u16(g + 0x038, 10001);
    h.u32(g + 0x03C, 9600);
    h.u16(g + 0x040, 8);
    h.text(g + 0x050, "Boiler-Room-3");
    h.u32(g + 0x09C, 5);     // node ID
    h.u32(g + 0x0A0, 7);     // operational, network start, SYNC producer
    h.u32(g + 0x0A4, 3000);  // 3 s
    h.u32(g + 0x0A8, 5000);
    const std::uint32_t counts[] = {3, 2, 2, 2, 2, 2};
    const std::uint32_t addresses[] = {0x4A000, 0x4E000, 0x52000, 0x54000, 0x56000, 0x57000};
    for (std::size_t t = 0; t < 6; ++t) {
        h.u32(g + 0x0AC + 4 * t, counts[t]);
        h.u32(g + 0x0E0 + 4 * t, addresses[t]);
    }
    h.u32(g + 0x168, 100000);  // 100 ms
    h.u32(g + 0x16C, 4);
    h.u32(g + 0x170, 0x58000);
    // 4019 for the reset section, then what the demo changes:
    //   bit rate 250000 (90 D0 03)             +355 - 305 =   +50
    //   IP 192.168.10.20                        390 - 567 =  -177
    //   gateway 192.168.10.1                    371 - 1020 = -649
    //   "Boiler-Room-3"                                      +1159
    //   node 5, options 7                                     +12
    //   delay 3000 (B8 0B), time-out 5000 (88 13)       195 + 155
    //   row counts 3+2+2+2+2+2                                +13
    //   SYNC 100000 (A0 86 01)                               +295
    //   SNMP rows 4                                            +4
    h.u32(g + 0x7FC, 5076);
    return h;
}

TEST(DemoImage, MatchesTheImageLaidOutByHand)
{
    ImageProject project;
    project.files = project_files_in(fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo");
    const Build_Report report = project.build();
    ASSERT_TRUE(report) << report.error;
    EXPECT_TRUE(report.warning.empty());
    const ImageBytes expected = demo_image().bytes;
    ASSERT_EQ(project.bytes.size(), expected.size());
    int shown = 0;
    for (std::size_t i = 0; i < expected.size() && shown < 10; ++i) {
        if (project.bytes[i] == expected[i]) continue;
        ++shown;
        ADD_FAILURE() << "offset 0x" << std::hex << i << ": built " << int{project.bytes[i]} << ", expected "
                      << int{expected[i]};
    }
    EXPECT_EQ(General_Checksum(std::span(expected).subspan(0x1E000, 2044)), 5076u);
}

}  // namespace

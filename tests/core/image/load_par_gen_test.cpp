/*
 * Checks how the elements of ParGen.xml fill the general section of the image. A table of cases
 * pairs a few elements with a check; the test writes them, builds and hands the section to the
 * check. Three sources of a value are kept apart: the text of an element, the fallback for a
 * missing or unusable element, and the reset value that stays if there is no file. Unlike the CAN
 * lists, a bad number here does not stop the build, but a file that is not well-formed does.
 */
#include <gtest/gtest.h>

#include <functional>

#include "image_fixture.h"

namespace {

using IP = std::array<std::uint8_t, 4>;

// Takes all 16 bytes, zeros included, so a comparison also covers the padding behind the name.
std::string station(const Image_General& g)
{
    return std::string(g.Station_Name.begin(), g.Station_Name.end());
}

// The elements are name and text pairs for the file; those left out take their fallbacks, so a
// case names just what it is about.
struct ParGenCase {
    const char* what;
    Attributes elements;
    std::function<void(const Image_General&)> check;
};

// For the bit rate, bad text and a bad index differ: text that is no number takes index 8, which
// is 1000000, while the numbers 9 and -1 lie outside the table and give 250000. Octets fall back
// one by one, and the typed gateway counts only with EN_GAT 1, else it is 255.255.255.255. Scaled
// times are cut to 32 bits: 4294968 * 1000 is 4294968000, which leaves 704.
const std::vector<ParGenCase> par_gen_cases = {
    // bit rate by item index
    {"CAN_BAUD 5 is 250K", {{"CAN_BAUD", "5"}}, [](const Image_General& g) { EXPECT_EQ(g.CAN_Baud_Rate, 250000u); }},
    {"CAN_BAUD 0 is 10K", {{"CAN_BAUD", "0"}}, [](const Image_General& g) { EXPECT_EQ(g.CAN_Baud_Rate, 10000u); }},
    {"CAN_BAUD 3 is 100K", {{"CAN_BAUD", "3"}}, [](const Image_General& g) { EXPECT_EQ(g.CAN_Baud_Rate, 100000u); }},
    {"CAN_BAUD 9 is out of the table", {{"CAN_BAUD", "9"}},
     [](const Image_General& g) { EXPECT_EQ(g.CAN_Baud_Rate, 250000u); }},
    {"CAN_BAUD -1 is out of the table", {{"CAN_BAUD", "-1"}},
     [](const Image_General& g) { EXPECT_EQ(g.CAN_Baud_Rate, 250000u); }},
    {"no CAN_BAUD takes index 8", {}, [](const Image_General& g) { EXPECT_EQ(g.CAN_Baud_Rate, 1000000u); }},
    {"CAN_BAUD not a number takes index 8", {{"CAN_BAUD", "1000K"}},
     [](const Image_General& g) { EXPECT_EQ(g.CAN_Baud_Rate, 1000000u); }},
    // addresses: lenient numbers, low byte, per-octet fallbacks
    {"addresses as typed, hexadecimal too",
     {{"SNMP_Manager_IP1", "$0A"}, {"SNMP_Manager_IP2", " 1"}, {"SNMP_Manager_IP3", "2"}, {"SNMP_Manager_IP4", "3"},
      {"SNMP_Manager_SM3", "0"}},
     [](const Image_General& g) {
         // Here $0A is read as 10 and the leading blank before 1 is accepted.
         EXPECT_EQ(g.IP_Address, (IP{10, 1, 2, 3}));
         // Just the third octet is typed; the other three are the fallbacks of the mask.
         EXPECT_EQ(g.Subnet_Mask, (IP{255, 255, 0, 0}));
     }},
    {"missing or bad octets take their fallbacks",
     {{"SNMP_Manager_IP1", "abc"}, {"SNMP_Manager_IP4", ""}},
     [](const Image_General& g) { EXPECT_EQ(g.IP_Address, (IP{192, 168, 0, 10})); }},
    {"an octet keeps its low byte", {{"SNMP_Manager_IP1", "300"}, {"SNMP_Manager_IP2", "-1"}},
     [](const Image_General& g) { EXPECT_EQ(g.IP_Address, (IP{44, 255, 0, 10})); }},
    // the gateway switch
    {"EN_GAT 1 keeps the typed gateway",
     {{"SNMP_Manager_GAT1", "10"}, {"SNMP_Manager_GAT4", "254"}, {"SNMP_Manager_EN_GAT", "1"}},
     [](const Image_General& g) { EXPECT_EQ(g.Gateway, (IP{10, 168, 0, 254})); }},
    {"EN_GAT 0 means no gateway", {{"SNMP_Manager_GAT1", "10"}, {"SNMP_Manager_EN_GAT", "0"}},
     [](const Image_General& g) { EXPECT_EQ(g.Gateway, (IP{255, 255, 255, 255})); }},
    {"no EN_GAT means no gateway", {{"SNMP_Manager_GAT1", "10"}},
     [](const Image_General& g) { EXPECT_EQ(g.Gateway, (IP{255, 255, 255, 255})); }},
    {"EN_GAT with the gateway's fallbacks", {{"SNMP_Manager_EN_GAT", "1"}},
     [](const Image_General& g) { EXPECT_EQ(g.Gateway, (IP{192, 168, 0, 1})); }},
    // the station name
    {"station abc", {{"SNMP_Name_of_Station", "abc"}},
     [](const Image_General& g) { EXPECT_EQ(station(g), std::string("abc") + std::string(13, '\0')); }},
    {"empty station gives zeros", {{"SNMP_Name_of_Station", ""}},
     [](const Image_General& g) { EXPECT_EQ(station(g), std::string(16, '\0')); }},
    {"no station element gives devicename1", {},
     [](const Image_General& g) { EXPECT_EQ(station(g), std::string("devicename1") + std::string(5, '\0')); }},
    {"a long station name is cut to 16 bytes", {{"SNMP_Name_of_Station", "ABCDEFGHIJKLMNOPQRST"}},
     [](const Image_General& g) { EXPECT_EQ(station(g), "ABCDEFGHIJKLMNOP"); }},
    {"each character gives the low byte of its code", {{"SNMP_Name_of_Station", "\xC3\xA9\xC4\x80z"}},
     [](const Image_General& g) {
         // The name is decoded from UTF-8 first, so five bytes of text give three bytes here. The
         // zero from U+0100 does not end the name, as the z behind it shows.
         EXPECT_EQ(g.Station_Name[0], 0xE9);  // U+00E9
         EXPECT_EQ(g.Station_Name[1], 0x00);  // U+0100
         EXPECT_EQ(g.Station_Name[2], 'z');
     }},
    // CANopen values
    {"node ID", {{"CAN_ID_DEV", "0x7F"}}, [](const Image_General& g) { EXPECT_EQ(g.CAN_Node_ID, 127u); }},
    {"no node ID is 1", {}, [](const Image_General& g) { EXPECT_EQ(g.CAN_Node_ID, 1u); }},
    {"delay in seconds to milliseconds", {{"CAN_DELAY", "7"}},
     [](const Image_General& g) { EXPECT_EQ(g.Net_Start_Delay, 7000u); }},
    {"SYNC time in milliseconds to microseconds", {{"CANopen_Sync_Time", "250"}},
     [](const Image_General& g) { EXPECT_EQ(g.Sync_Period, 250000u); }},
    {"SDO time-out unchanged", {{"CAN_SDO_TIMEOUT", "10000"}},
     [](const Image_General& g) { EXPECT_EQ(g.SDO_Timeout, 10000u); }},
    {"fallbacks of delay, time-out and SYNC time", {{"CAN_DELAY", "x"}, {"CAN_SDO_TIMEOUT", ""}},
     [](const Image_General& g) {
         // The fallback is scaled like a typed value: 10 seconds give 10000 milliseconds. The
         // time-out below has the same number but is not scaled, and the SYNC fallback of 1000
         // milliseconds becomes 1000000 microseconds.
         EXPECT_EQ(g.Net_Start_Delay, 10000u);
         EXPECT_EQ(g.SDO_Timeout, 10000u);
         EXPECT_EQ(g.Sync_Period, 1000000u);
     }},
    {"a product too large keeps its low 32 bits", {{"CANopen_Sync_Time", "4294968"}},
     [](const Image_General& g) { EXPECT_EQ(g.Sync_Period, static_cast<std::uint32_t>(4294968ull * 1000)); }},
    {"option bits", {{"CAN_SET_OPE", "1"}, {"CAN_NET_OPE", "0"}, {"CANopen_Enable_Sync", "1"}},
     [](const Image_General& g) { EXPECT_EQ(g.CAN_Options, 0x5u); }},
    {"an option is set only by exactly 1", {{"CAN_SET_OPE", " 1"}, {"CAN_NET_OPE", "true"}, {"CANopen_Enable_Sync", "Y"}},
     [](const Image_General& g) { EXPECT_EQ(g.CAN_Options, 0u); }},
    {"fixed fields keep their values", {{"CAN_BAUD", "2"}},
     [](const Image_General& g) {
         // Loading a file, with whatever elements, must leave these two fields as they are.
         EXPECT_EQ(g.Fixed_3, 9600u);
         EXPECT_EQ(g.Fixed_11, 10001u);
     }},
};

TEST(LoadParGenImage, ElementsAndFallbacks)
{
    for (const ParGenCase& c : par_gen_cases) {
        SCOPED_TRACE(c.what);
        ImageProject project;
        project.write(project.files.ParGen, par_gen_xml(c.elements));
        ASSERT_TRUE(project.build());
        c.check(project.image->General);
        // Checked in each case, because the table addresses do not come from the file and must be
        // set whatever it holds.
        EXPECT_EQ(project.image->General.Table_Address[0], 0x4A000u);
    }
}

// The reset values are not the fallbacks: the bit rate is 125000 and not 1000000, the address ends
// in 2.205 and not 0.10, the node ID is 0 and not 1, and the station name is empty.
TEST(LoadParGenImage, WithoutTheFileTheResetValuesStayAndTheAddressesAreSet)
{
    ImageProject project;
    ASSERT_TRUE(project.build());
    const Image_General& g = project.image->General;
    EXPECT_EQ(g.CAN_Baud_Rate, 125000u);
    EXPECT_EQ(g.IP_Address, (IP{192, 168, 2, 205}));
    EXPECT_EQ(g.Gateway, (IP{255, 255, 255, 255}));
    EXPECT_EQ(g.CAN_Node_ID, 0u);
    EXPECT_EQ(g.Net_Start_Delay, 0u);
    EXPECT_EQ(station(g), std::string(16, '\0'));
    // The steps between the addresses match rows of 32 bytes: 0x4000 has room for 512 rows, 0x2000
    // for 256 and 0x1000 for 128.
    EXPECT_EQ(g.Table_Address, (std::array<std::uint32_t, 6>{0x4A000, 0x4E000, 0x52000, 0x54000, 0x56000, 0x57000}));
    EXPECT_EQ(g.SNMP_Table_Address, 0x58000u);
}

// The leading comment is taken as the root, so the elements behind it are not found. The typed 2
// and 9 must not appear, and the file counts as present: the fallbacks apply, not the reset
// values.
TEST(LoadParGenImage, ARootThatIsNotAnElementGivesEveryFallback)
{
    ImageProject project;
    project.write(project.files.ParGen, "<!--x--><Par_Gen><CAN_BAUD>2</CAN_BAUD><CAN_ID_DEV>9</CAN_ID_DEV></Par_Gen>");
    ASSERT_TRUE(project.build());
    const Image_General& g = project.image->General;
    EXPECT_EQ(g.CAN_Baud_Rate, 1000000u);
    EXPECT_EQ(g.CAN_Node_ID, 1u);
    EXPECT_EQ(g.IP_Address, (IP{192, 168, 0, 10}));
    EXPECT_EQ(station(g), std::string("devicename1") + std::string(5, '\0'));
}

// The bit rate element itself is complete, yet the unclosed root must fail the build and not lead
// to fallbacks.
TEST(LoadParGenImage, AFileThatIsNotWellFormedStopsTheBuild)
{
    ImageProject project;
    project.write(project.files.ParGen, "<Par_Gen><CAN_BAUD>2</CAN_BAUD>");
    const Build_Report report = project.build();
    EXPECT_FALSE(report);
    EXPECT_NE(report.error.find("ParGen.xml"), std::string::npos);
}

}  // namespace

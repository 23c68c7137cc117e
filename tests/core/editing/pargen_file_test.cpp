#include <gtest/gtest.h>

#include <string>

#include "editing/pargen_file.h"
#include "support/temp_dir.h"

namespace {

const std::filesystem::path data_dir = std::filesystem::path(VELMARION_TEST_DATA) / "editors";

// Wraps elements into a ParGen document as another tool might write it (indented, with a declaration
// elsewhere tested separately).
std::string par_gen(const std::string& elements) { return "<Par_Gen>\n  " + elements + "\n</Par_Gen>\n"; }

Communication_Parameters load_text(const std::string& xml)
{
    TempDir dir;
    const Loaded<Communication_Parameters> loaded = Load_ParGen_File(dir.write("ParGen.xml", xml));
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded.value;
}

Communication_Parameters known_values()
{
    Communication_Parameters p;
    p.SNMP_Manager_IP1 = "$C0";
    p.SNMP_Manager_IP3 = "2";
    p.SNMP_Manager_IP4 = "205";
    p.SNMP_Manager_GAT3 = "2";
    p.SNMP_Manager_GAT4 = "";
    p.SNMP_Name_of_Station = "Sala \xC3\xA9 A&B <1>";
    p.CAN_ID_DEV = "0x7F";
    p.CAN_BAUD = 5;
    p.CAN_SET_OPE = true;
    p.CAN_DELAY = "ten";
    p.CANopen_Enable_Sync = true;
    p.CANopen_Sync_Time = " 1000";
    return p;
}

TEST(ParGenFile, MissingFileGivesTheDefaults)
{
    TempDir dir;
    const Loaded<Communication_Parameters> loaded = Load_ParGen_File(dir / "ParGen.xml");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loaded.value, Communication_Parameters{});
    EXPECT_EQ(loaded.value.SNMP_Manager_IP1, "192");
    EXPECT_EQ(loaded.value.SNMP_Name_of_Station, "devicename1");
    EXPECT_EQ(loaded.value.CAN_SDO_TIMEOUT, "10000");
    EXPECT_EQ(loaded.value.CAN_BAUD, 8);
}

TEST(ParGenFile, SavesByteForByte)
{
    TempDir dir;
    const auto file = dir / "ParGen.xml";
    ASSERT_TRUE(Save_ParGen_File(file, known_values()));
    EXPECT_EQ(read_all(file), read_all(data_dir / "ParGen.xml"));
}

TEST(ParGenFile, ReadsBackWhatItSaved)
{
    const Loaded<Communication_Parameters> loaded = Load_ParGen_File(data_dir / "ParGen.xml");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value, known_values());
}

TEST(ParGenFile, MissingElementsTakeTheirDefaultsOneByOne)
{
    const Communication_Parameters p =
        load_text(par_gen("<SNMP_Manager_IP1>10</SNMP_Manager_IP1><CAN_ID_DEV>5</CAN_ID_DEV>"));
    EXPECT_EQ(p.SNMP_Manager_IP1, "10");
    EXPECT_EQ(p.SNMP_Manager_IP4, "10");  // missing: default
    EXPECT_EQ(p.CAN_ID_DEV, "5");
    EXPECT_EQ(p.CAN_DELAY, "10");
}

TEST(ParGenFile, TextsAreTakenAsTheyStand)
{
    const Communication_Parameters p = load_text(par_gen(
        "<SNMP_Manager_IP1></SNMP_Manager_IP1><SNMP_Manager_IP2> 007</SNMP_Manager_IP2>"
        "<SNMP_Name_of_Station>a name longer than fifteen characters</SNMP_Name_of_Station>"
        "<SNMP_Manager_GAT2>   </SNMP_Manager_GAT2>"));
    EXPECT_EQ(p.SNMP_Manager_IP1, "");
    EXPECT_EQ(p.SNMP_Manager_IP2, " 007");
    EXPECT_EQ(p.SNMP_Name_of_Station, "a name longer than fifteen characters");
    EXPECT_EQ(p.SNMP_Manager_GAT2, "   ");
}

TEST(ParGenFile, CheckBoxesAreOnOnlyForExactlyOne)
{
    struct Case { const char* text; bool on; };
    const Case cases[] = {{"1", true}, {"0", false}, {"true", false}, {"Y", false}, {" 1", false}, {"01", false},
                          {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Communication_Parameters p = load_text(par_gen(std::string("<SNMP_Manager_EN_GAT>") + c.text +
                                                             "</SNMP_Manager_EN_GAT><CAN_NET_OPE>" + c.text +
                                                             "</CAN_NET_OPE>"));
        EXPECT_EQ(p.SNMP_Manager_EN_GAT, c.on);
        EXPECT_EQ(p.CAN_NET_OPE, c.on);
    }
}

TEST(ParGenFile, BaudRateIndexReadByTheIntegerRule)
{
    struct Case { const char* text; int index; };
    const Case cases[] = {
        {"0", 0}, {"5", 5}, {"8", 8}, {"$3", 3}, {" 4", 4},
        // not an integer: 1000K
        {"1000K", 8}, {"", 8}, {"4 ", 8},
        // an integer that names no item: 1000K as well
        {"9", 8}, {"-1", 8}, {"0xFFFFFFFF", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(load_text(par_gen(std::string("<CAN_BAUD>") + c.text + "</CAN_BAUD>")).CAN_BAUD, c.index);
    }
}

TEST(ParGenFile, BaudRateOutsideTheListIsWrittenAsEight)
{
    Communication_Parameters p;
    p.CAN_BAUD = 12;
    EXPECT_NE(pargen_file_text(p).find("<CAN_BAUD>8</CAN_BAUD>"), std::string::npos);
    p.CAN_BAUD = 0;
    EXPECT_NE(pargen_file_text(p).find("<CAN_BAUD>0</CAN_BAUD>"), std::string::npos);
}

TEST(ParGenFile, TheFirstNodeIsTheRootWhateverItIs)
{
    // A comment before the root: the comment is the root, so nothing is found.
    const Communication_Parameters commented = load_text("<!-- x --><Par_Gen><CAN_ID_DEV>9</CAN_ID_DEV></Par_Gen>");
    EXPECT_EQ(commented, Communication_Parameters{});
    // Any element name serves as the root.
    EXPECT_EQ(load_text("<Other><CAN_ID_DEV>9</CAN_ID_DEV></Other>").CAN_ID_DEV, "9");
}

TEST(ParGenFile, NotWellFormedGivesTheParserTextAndTheDefaults)
{
    TempDir dir;
    const auto file = dir.write("ParGen.xml", "<Par_Gen><CAN_ID_DEV>9</CAN_ID_DEV>");
    const Loaded<Communication_Parameters> loaded = Load_ParGen_File(file);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("ParGen.xml"), std::string::npos);
    EXPECT_EQ(loaded.value, Communication_Parameters{});
}

TEST(ParGenFile, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    TempDir dir;
    const auto file = dir.write("ParGen.xml", "old");
    std::filesystem::create_directory(dir / "taken");
    const Status into_directory = Save_ParGen_File(dir / "taken", Communication_Parameters{});
    EXPECT_FALSE(into_directory);
    EXPECT_NE(into_directory.error.find("taken"), std::string::npos);
    EXPECT_FALSE(Save_ParGen_File(dir / "missing" / "ParGen.xml", Communication_Parameters{}));
    EXPECT_EQ(read_all(file), "old");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2);  // ParGen.xml and taken/
}

}  // namespace

/*
 * Covers the two image commands: build-image turns a project folder into a binary image, and
 * dump-image prints such an image as text. The tests work on a copy of the demo or on a temporary
 * folder, since a build writes into the project unless --output says otherwise. The dump tests
 * build their image first and then read it back, so they depend on both commands. Failures are
 * told apart by exit code, 1 for a build that fails and 2 for unusable arguments or input.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_run.h"
#include "support/demo_copy.h"
#include "core/image/image_fixture.h"

namespace fs = std::filesystem;

namespace {

TEST(CliBuildImage, WritesTheImageIntoBinOfTheProject)
{
    DemoCopy demo;
    const CliRun r = run({"build-image", demo.project.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const fs::path image = demo.project / "bin" / "bank.bin";
    EXPECT_EQ(fs::file_size(image), 124928u);
    EXPECT_EQ(r.out, "");  // the line that names the file is a message
    EXPECT_EQ(r.err, "wrote " + image.string() + " (124928 bytes)\n");
    // the general checksum of the demo
    const std::string bytes = read_all(image);
    // The last four bytes hold the checksum with the low byte first: D4 13 00 00 is 0x13D4, or
    // 5076, the number the dump test below expects. The length 4 is passed because the string
    // would otherwise end at the first zero byte.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\xD4\x13\x00\x00", 4));
}

TEST(CliBuildImage, OutputGoesWhereAsked)
{
    DemoCopy demo;
    const fs::path output = demo.dir / "elsewhere.bin";
    const CliRun r = run({"build-image", demo.project.string(), "--output", output.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(fs::file_size(output), 124928u);
    // --output replaces the default place and does not add a second copy, so not even the bin
    // folder may appear.
    EXPECT_FALSE(fs::exists(demo.project / "bin"));
}

TEST(CliBuildImage, AnEmptyFolderGivesTheResetImage)
{
    TempDir dir;
    const CliRun r = run({"build-image", dir.path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string bytes = read_all(dir / "bin" / "bank.bin");
    // Here the checksum is 0x0FB3, or 4019. It differs from the demo's, which shows that the image
    // was built from the empty folder's default values.
    EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\xB3\x0F\x00\x00", 4));
}

TEST(CliBuildImage, ABadSdoFileWritesNothingAndKeepsTheOldImage)
{
    DemoCopy demo;
    // Stands in for the result of an earlier build. A failed build must leave its content as it
    // was, which a command that opened the output before checking the input would not do.
    const fs::path image = demo.dir.write("demo/bin/bank.bin", "previous image");
    demo.dir.write("demo/SDO_Server_CANopen.xml",
                   sdo_server_xml({{{"Index", "0x2000"}, {"NByte", "1"}, {"Address_B1", "0"}}}));
    const CliRun r = run({"build-image", demo.project.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("SDO_Read row 1: attribute SubIndex is missing"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read_all(image), "previous image");
    EXPECT_FALSE(fs::exists(demo.dir / "out.bin"));
    // The same failure with --output: the file did not exist before, so it must not exist
    // afterwards, not even empty.
    EXPECT_EQ(run({"build-image", demo.project.string(), "--output", (demo.dir / "out.bin").string()}).code, 1);
    EXPECT_FALSE(fs::exists(demo.dir / "out.bin"));
}

TEST(CliBuildImage, DroppedRowsAreAWarning)
{
    TempDir dir;
    dir.write("PDO_CANopen.xml",
              pdo_xml(std::vector<Attributes>(129, {{"COB-ID", "1"}, {"Dimension", "1"}, {"Address_B1", "0"}, {"TimeOut", "0"}})));
    const CliRun r = run({"build-image", dir.path().string()});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("warning: "), std::string::npos);
    EXPECT_NE(r.err.find("1 rows of Receive_PDO beyond the 128"), std::string::npos) << r.err;
}

TEST(CliBuildImage, AWriteFailureIsExitOne)
{
    TempDir dir;
    // A plain file named bin makes it impossible to create the folder, which provokes a write
    // error without touching permissions.
    dir.write("bin", "a file where the folder should be");
    const CliRun r = run({"build-image", dir.path().string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("bin"), std::string::npos);
}

TEST(CliBuildImage, UsageErrors)
{
    TempDir dir;
    EXPECT_EQ(run({"build-image"}).code, 2);
    EXPECT_EQ(run({"build-image", (dir / "none").string()}).code, 2);
    EXPECT_EQ(run({"build-image", dir.path().string(), "--output"}).code, 2);
    EXPECT_EQ(run({"build-image", dir.path().string(), dir.path().string()}).code, 2);
    EXPECT_EQ(run({"build-image", dir.path().string(), "--frobnicate"}).code, 2);
    // Checked after all the refused calls, so none of them may have built an image before
    // rejecting its arguments.
    EXPECT_FALSE(fs::exists(dir / "bin"));
    EXPECT_EQ(run({"build-image", "--help"}).code, 0);
}

TEST(CliDumpImage, ShowsTheGeneralRecordCountsAndRowsInUse)
{
    DemoCopy demo;
    ASSERT_EQ(run({"build-image", demo.project.string()}).code, 0);
    const CliRun r = run({"dump-image", (demo.project / "bin" / "bank.bin").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* expected : {
             "\"General_Checksum\": {\"stored\": 5076, \"computed\": 5076}",
             "\"CAN_Baud_Rate\": 250000",
             "\"IP_Address\": \"192.168.10.20\"",
             "\"Gateway\": \"192.168.10.1\"",
             "\"Station_Name\": \"Boiler-Room-3\"",
             "\"Fixed_3\": 9600",
             "\"Table_Address\": [303104, 319488, 335872, 344064, 352256, 356352]",
             "\"Row_Counts\": {\"SDO_Server_Read_Rows\": 3, \"SDO_Server_Write_Rows\": 2, \"SDO_Client_Read_Rows\": 2, "
             "\"SDO_Client_Write_Rows\": 2, \"RX_PDO_Rows\": 2, \"TX_PDO_Rows\": 2, \"SNMP_Rows\": 4}",
             "{\"COB_ID\": 389, \"Index\": 0, \"Sub_Index\": 0, \"Node_ID\": 0, \"Time\": 100, \"Address\": [0, 1, 2, 3, "
             "0, 0, 0, 0], \"Size\": 4, \"Kind\": 3, \"Spare\": 0}",
             "\"Community\": \"Private\", \"OID\": \"1.3.6.1.2.1.33.1.9.3.0\", \"Agent_IP\": \"192.168.10.60\"",
         })
        EXPECT_NE(r.out.find(expected), std::string::npos) << expected;
    // rows in use only: three SDO server read rows, so no fourth object in that list
    const std::size_t list = r.out.find("\"SDO_Server_Read_Rows\": [");
    // Each row has an Address array with a ] of its own, so the first ] after the heading would
    // end the search inside row one. The search therefore looks for the end of the last row
    // together with the list's closing bracket.
    const std::size_t end = r.out.find(']', r.out.find("\"Kind\": 0, \"Spare\": 0}\n  ]", list));
    // Each row is one object, so the number of { between the two positions is the number of rows
    // shown.
    EXPECT_EQ(std::count(r.out.begin() + static_cast<long>(list), r.out.begin() + static_cast<long>(end), '{'), 3);
}

TEST(CliDumpImage, EscapesTextBytes)
{
    TempDir dir;
    dir.write("ParGen.xml", par_gen_xml({{"SNMP_Name_of_Station", "a\"b\\c\xC3\xA9"}}));
    ASSERT_EQ(run({"build-image", dir.path().string()}).code, 0);
    const CliRun r = run({"dump-image", (dir / "bin" / "bank.bin").string()});
    EXPECT_NE(r.out.find("\"Station_Name\": \"a\\\"b\\\\c\\u00E9\""), std::string::npos) << r.out.substr(0, 900);
}

TEST(CliDumpImage, UnreadableInputIsExitTwo)
{
    TempDir dir;
    EXPECT_EQ(run({"dump-image"}).code, 2);
    EXPECT_EQ(run({"dump-image", (dir / "none.bin").string()}).code, 2);
    // Three bytes are too few for an image. The file exists and opens, but it counts as unreadable
    // input, so the result is exit 2 with nothing on stdout.
    const CliRun r = run({"dump-image", dir.write("short.bin", "abc").string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("short.bin"), std::string::npos);
    EXPECT_EQ(r.out, "");
}

}  // namespace

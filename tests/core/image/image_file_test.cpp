/*
 * Follows an image from project files to disk and back. Each build test writes XML into a
 * temporary project, builds, and looks at the bytes. The write tests then store those bytes as
 * bin/bank.bin and check what is left in the folder on success and on failure. The read tests
 * decode such a file and compare it with the image the build left in memory.
 */
#include <gtest/gtest.h>

#include "image_fixture.h"

namespace fs = std::filesystem;

namespace {

// None of the five files is written, so this also shows that missing files build as an empty
// configuration and are not an error.
TEST(BuildImage, AnEmptyConfigurationGivesTheResetImage)
{
    ImageProject project;
    ASSERT_TRUE(project.build());
    const ImageBytes& bytes = project.bytes;
    // The loops below index up to the general section, so a wrong size has to end the test here.
    ASSERT_EQ(bytes.size(), 124928u);
    // every CAN row: FF in its address slots (bytes 0x0C to 0x1B), 0 elsewhere
    for (std::size_t i = 0; i < CAN_Tables_Bytes; ++i) {
        // The six tables are whole 32-byte rows laid end to end from offset 0, so the remainder
        // gives the position in the row across table borders too.
        const std::size_t in_row = i % 32;
        ASSERT_EQ(bytes[i], in_row >= 0x0C && in_row <= 0x1B ? 0xFF : 0x00) << "offset " << i;
    }
    for (std::size_t i = SNMP_Section_Offset; i < General_Section_Offset; ++i) ASSERT_EQ(bytes[i], 0) << i;
    // the general section sums to 4019
    EXPECT_EQ(General_Checksum(std::span(bytes).subspan(General_Section_Offset, 2044)), 4019u);
    // 4019 is 0x0FB3, stored low byte first. The seven table addresses add 849 of it, and the
    // non-zero reset values add the other 3170.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<std::uint8_t>{0xB3, 0x0F, 0x00, 0x00}));
}

TEST(BuildImage, TheChecksumFollowsTheGeneralSectionOnly)
{
    ImageProject a, b;
    a.write(a.files.ParGen, par_gen_xml({{"SNMP_Name_of_Station", "station-a"}}));
    b.write(b.files.ParGen, par_gen_xml({{"SNMP_Name_of_Station", "station-b"}}));
    const std::string sdo = sdo_server_xml({{{"Index", "0x2000"}, {"SubIndex", "1"}, {"NByte", "1"}, {"Address_B1", "1"}}});
    a.write(a.files.SDO_Server, sdo);
    b.write(b.files.SDO_Server, sdo);
    ASSERT_TRUE(a.build());
    ASSERT_TRUE(b.build());
    // The two names differ only in the last letter, and 'b' is one more than 'a', so the byte sum
    // grows by exactly 1.
    EXPECT_EQ(u32_at(b.bytes, Image_Size - 4), u32_at(a.bytes, Image_Size - 4) + 1);

    // another address slot changes the table, not the checksum
    b.write(b.files.ParGen, par_gen_xml({{"SNMP_Name_of_Station", "station-a"}}));
    // Project b now has the same general section as a, and only a slot in the SDO server table
    // differs (2 instead of 1).
    b.write(b.files.SDO_Server,
            sdo_server_xml({{{"Index", "0x2000"}, {"SubIndex", "1"}, {"NByte", "1"}, {"Address_B1", "2"}}}));
    ASSERT_TRUE(b.build());
    EXPECT_NE(a.bytes, b.bytes);
    EXPECT_EQ(u32_at(b.bytes, Image_Size - 4), u32_at(a.bytes, Image_Size - 4));
}

TEST(BuildImage, TwoBuildsOfTheSameFilesAreIdentical)
{
    ImageProject project;
    project.write(project.files.ParGen, par_gen_xml({{"CAN_BAUD", "4"}}));
    project.write(project.files.PDO, pdo_xml({{{"COB-ID", "0x181"}, {"Dimension", "1"}, {"Address_B1", "3"}, {"TimeOut", "0"}}}));
    ASSERT_TRUE(project.build());
    const ImageBytes first = project.bytes;
    // The second build reuses the same image and buffer, so rows or bytes left over from the first
    // would show up as a difference.
    ASSERT_TRUE(project.build());
    EXPECT_EQ(project.bytes, first);
}

TEST(WriteImageFile, CreatesBinAndWritesTheImage)
{
    ImageProject project;
    ASSERT_TRUE(project.build());
    ASSERT_TRUE(Write_Image_File(project.dir.path(), project.bytes));
    const fs::path file = project.dir / "bin" / "bank.bin";
    EXPECT_EQ(image_file_path(project.dir.path()), file);
    const std::string written = read_all(file);
    EXPECT_EQ(written, std::string(project.bytes.begin(), project.bytes.end()));
    // A single entry means that no temporary file is left beside bank.bin.
    EXPECT_EQ(entries_in(project.dir / "bin"), 1u);
}

TEST(WriteImageFile, ReplacesAnOlderImage)
{
    ImageProject project;
    project.dir.write("bin/bank.bin", "older");
    ASSERT_TRUE(project.build());
    ASSERT_TRUE(Write_Image_File(project.dir.path(), project.bytes));
    // Appending to the old file would make it 5 bytes too long.
    EXPECT_EQ(fs::file_size(project.dir / "bin" / "bank.bin"), Image_Size);
}

TEST(WriteImageFile, FailuresAreReportedAndLeaveTheOldImage)
{
    ImageProject project;
    ASSERT_TRUE(project.build());

    // bank.bin is a folder: the rename fails, no temporary file stays behind
    fs::create_directories(project.dir / "bin" / "bank.bin" / "inside");
    Status written = Write_Image_File(project.dir.path(), project.bytes);
    EXPECT_FALSE(written);
    EXPECT_NE(written.error.find("bank.bin"), std::string::npos);
    // The one entry is the bank.bin folder itself.
    EXPECT_EQ(entries_in(project.dir / "bin"), 1u);

    // bin is a file
    TempDir other;
    other.write("bin", "not a folder");
    written = Write_Image_File(other.path(), project.bytes);
    EXPECT_FALSE(written);
    EXPECT_EQ(read_all(other / "bin"), "not a folder");

    // the project folder itself is missing
    written = Write_Image_File(other / "missing", project.bytes);
    EXPECT_FALSE(written);
    EXPECT_FALSE(fs::exists(other / "missing"));
}

TEST(ReadImageFile, DecodesAWrittenImage)
{
    ImageProject project;
    project.write(project.files.ParGen, par_gen_xml({{"CAN_ID_DEV", "42"}}));
    ASSERT_TRUE(project.build());
    ASSERT_TRUE(Write_Image_File(project.dir.path(), project.bytes));
    const auto content = std::make_unique<ImageFileContent>();
    ASSERT_TRUE(read_image_file(image_file_path(project.dir.path()), *content));
    // The build leaves the decoded form in project.image, so reading the file must give back the
    // same structure. Node ID 42 makes it differ from a plain reset image.
    EXPECT_TRUE(content->image == *project.image);
    EXPECT_EQ(content->checksums.stored, content->checksums.computed);
}

TEST(ReadImageFile, MissingOrWrongSizeIsAnError)
{
    TempDir dir;
    const auto content = std::make_unique<ImageFileContent>();
    EXPECT_FALSE(read_image_file(dir / "none.bin", *content));
    // The file exists but holds 3 bytes, so it is the size check that fails, and the message has
    // to name the file.
    const Status read = read_image_file(dir.write("short.bin", "abc"), *content);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("short.bin"), std::string::npos);
}

}  // namespace

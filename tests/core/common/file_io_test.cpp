/*
 * Checks that write_file_atomically replaces a file whole or leaves things as they were, and that
 * read_file returns every byte or an error. Each test works in its own TempDir, so counting the
 * folder's entries shows whether a temporary file stayed behind. Failures must come back as a
 * status whose text names the path, not as an exception.
 */
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNoTemporary)
{
    TempDir dir;
    const fs::path file = dir.write("a.xml", "old");
    ASSERT_TRUE(write_file_atomically(file, "new content"));
    EXPECT_EQ(read_all(file), "new content");
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(WriteFileAtomically, FailureLeavesTheTargetAndNoTemporary)
{
    TempDir dir;
    fs::create_directories(dir / "target.xml" / "inside");  // a directory where the file should be
    const Status status = write_file_atomically(dir / "target.xml", "data");
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("target.xml"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "target.xml"));
    // The one entry is the folder target.xml itself.
    EXPECT_EQ(entries_in(dir.path()), 1u);
}

TEST(WriteFileAtomically, MissingFolderIsReported)
{
    TempDir dir;
    const Status status = write_file_atomically(dir / "missing" / "a.xml", "data");
    EXPECT_FALSE(status);
    EXPECT_NE(status.error.find("missing"), std::string::npos);
}

TEST(ReadFile, MissingFileGivesAnError)
{
    TempDir dir;
    const auto result = read_file(dir / "none");
    EXPECT_FALSE(result);
    EXPECT_TRUE(result.value.empty());
}

}  // namespace

namespace {

TEST(ReadFile, DirectoryGivesAnErrorNotAnException)
{
    TempDir dir;
    std::filesystem::create_directories(dir / "ParGen.xml");
    const auto result = read_file(dir / "ParGen.xml");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("ParGen.xml"), std::string::npos);
}

TEST(ReadFile, ReadsEveryByte)
{
    TempDir dir;
    std::string bytes(200000, '\0');
    // 31 is odd, so the low byte runs through all 256 values before it repeats; zero bytes and
    // line ends are among them, and a read in text mode or up to a zero would show.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
    const auto result = read_file(dir.write("bank.bin", bytes));
    EXPECT_TRUE(result);
    EXPECT_EQ(result.value, bytes);
}

}  // namespace

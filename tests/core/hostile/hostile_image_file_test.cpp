// Hostile bank.bin files for dump-image: anything but an image of the right size is refused with a
// message naming the file; an image of the right size is shown whatever its bytes say.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "image/image_serialize.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct DumpRun {
    int code;
    std::string out;
    std::string err;
};

// Calls the command inside this process with string streams as its output, so a single run yields
// the exit code and both texts for checking.
DumpRun dump(const fs::path& file)
{
    std::ostringstream out, err;
    const int code = run_cli({"dump-image", file.string()}, out, err);
    return {code, out.str(), err.str()};
}

struct SizeCase {
    const char* what;
    std::size_t size;
};

// One byte either side of Image_Size shows that the size must match exactly, not merely reach a
// minimum. The last entry, 50u << 20, is 52428800 bytes.
constexpr SizeCase wrong_sizes[] = {
    {"empty", 0},
    {"one byte", 1},
    {"the general section alone", 2048},
    {"one byte short", Image_Size - 1},
    {"one byte long", Image_Size + 1},
    {"twice the size", 2 * Image_Size},
    {"fifty megabytes", 50u << 20},
};

TEST(HostileImageFile, WrongSizesAreRefusedWithTheFileNamed)
{
    TempDir dir;
    for (const SizeCase& c : wrong_sizes) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir.write("bank.bin", std::string(c.size, '\xA5'));
        const DumpRun run = dump(file);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
        // The message must also give the size that was found, in decimal: 52428800 for the last
        // case.
        EXPECT_NE(run.err.find(std::to_string(c.size)), std::string::npos) << run.err;
    }
}

TEST(HostileImageFile, WhatIsNoFileIsRefusedWithTheSystemsReason)
{
    TempDir dir;
    fs::create_directory(dir / "folder.bin");
    const struct {
        fs::path file;
        const char* reason;
    } cases[] = {{dir / "missing.bin", "No such file or directory"},
                 {dir / "folder.bin", "Is a directory"},
                 {dir / "missing" / "bank.bin", "No such file or directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const DumpRun run = dump(c.file);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.file.string()), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
    }
}

// Every byte 0xFF: every row count far beyond its table, texts without an end, a wrong checksum.
TEST(HostileImageFile, AnImageOfAllOnesShowsEachTableUpToItsCapacity)
{
    TempDir dir;
    const DumpRun run = dump(dir.write("bank.bin", std::string(Image_Size, '\xFF')));
    // ASSERT ends the test here on failure, since row counts taken from a refused image would mean
    // nothing.
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Counts hits by restarting the search one past the last. The quotes are part of the field, so
    // a longer key that merely ends in the same letters is not counted.
    const auto count = [&](std::string_view field) {
        std::size_t n = 0;
        for (std::size_t at = run.out.find(field); at != std::string::npos; at = run.out.find(field, at + 1)) ++n;
        return n;
    };
    // The sum is 1792, so a table that shows one row too many or too few changes the total.
    EXPECT_EQ(count("\"COB_ID\""), 512u + 512 + 256 + 256 + 128 + 128);
    EXPECT_EQ(count("\"Agent_IP\""), 512u);
    // Four 0xFF bytes make this number when read as unsigned; capping the rows must not alter the
    // count that is printed.
    EXPECT_NE(run.out.find("4294967295"), std::string::npos);  // the stored counts as they are
    EXPECT_LT(run.out.size(), 4u << 20);
}

TEST(HostileImageFile, ZeroImageShowsNoRows)
{
    TempDir dir;
    // The constructor from a count and a character keeps the zero bytes, where a literal would end
    // at the first.
    const DumpRun run = dump(dir.write("bank.bin", std::string(Image_Size, '\0')));
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.out.find("\"COB_ID\""), std::string::npos);
}

}  // namespace

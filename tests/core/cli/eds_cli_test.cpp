/*
 * Runs the eds command against the demo project or small temporary ones and checks the exit code,
 * the messages and the file written. Exit 2 stands for arguments that cannot be used, exit 1 for a
 * project whose contents cannot be turned into a file, and in both cases the tests also look that
 * no file is left behind. Almost all runs pass --time, which fixes the creation and modification
 * entries so that results can be compared with reference text.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_run.h"
#include "core/image/image_fixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path demo = fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo";

TEST(CliEds, WritesTheDemoFileWithTheGivenTime)
{
    TempDir dir;
    const fs::path file = dir / "demo.eds";
    // The reference file carries this very time, so the comparison below, byte for byte, holds
    // only with the same --time value.
    const CliRun r = run({"eds", demo.string(), file.string(), "--time", "2016-03-07 15:30"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // The "wrote" line goes to stderr and stdout stays empty, which keeps messages apart from
    // data.
    EXPECT_EQ(r.err, "wrote " + file.string() + "\n");
    EXPECT_EQ(read_all(file), read_all(fs::path(VELMARION_TEST_DATA) / "eds" / "demo.eds"));
}

// One --time argument and the text that must appear in the file because of it; line may span
// several lines of the file.
struct TimeCase {
    const char* time;
    const char* line;
};

TEST(CliEds, TimeOfDayOnTheTwelveHourClock)
{
    // Noon is 12 PM, and the hour after midnight is 12 AM: 00:05 becomes 12:05AM and 23:59 becomes
    // 11:59PM. The first case also fixes the date order as month-day-year, so 2 January 2024 reads
    // 01-02-2024.
    const TimeCase cases[] = {{"2024-01-02 12:00", "CreationTime=12:00PM\r\nCreationDate=01-02-2024\r\n"},
                              {"2024-01-02 00:05", "CreationTime=12:05AM\r\n"},
                              {"2024-01-02 23:59", "ModificationTime=11:59PM\r\n"}};
    for (const TimeCase& c : cases) {
        TempDir dir;
        // The project folder is empty here, which the command accepts: files missing from a
        // project do not stop the EDS from being written.
        ASSERT_EQ(run({"eds", dir.path().string(), (dir / "a.eds").string(), "--time", c.time}).code, 0);
        EXPECT_NE(read_all(dir / "a.eds").find(c.line), std::string::npos) << c.time;
    }
}

TEST(CliEds, WithoutTimeTheFileIsStillWritten)
{
    TempDir dir;
    ASSERT_EQ(run({"eds", dir.path().string(), (dir / "a.eds").string()}).code, 0);
    // Without --time the value cannot be known in advance, so only the presence of the key is
    // checked.
    EXPECT_NE(read_all(dir / "a.eds").find("CreationTime="), std::string::npos);
}

TEST(CliEds, ABadFileIsExitOneAndNoFile)
{
    TempDir dir;
    // The row has all the keys it is given elsewhere, but NByte is no number. The arguments
    // themselves are fine, hence exit 1 and not 2, and the message has to name the attribute.
    dir.write("SDO_Server_CANopen.xml", sdo_server_xml({{{"Index", "0x2000"}, {"SubIndex", "1"}, {"NByte", "x"}}}));
    const CliRun r = run({"eds", dir.path().string(), (dir / "a.eds").string(), "--time", "2024-01-02 12:00"});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("NByte"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "a.eds"));
}

TEST(CliEds, UsageErrors)
{
    TempDir dir;
    const std::string project = dir.path().string();
    const std::string file = (dir / "a.eds").string();
    // The list covers a day the month lacks, a month, hour and minute just past their ranges,
    // missing leading zeros, a T in place of the space, a plain word and an empty text. None of
    // them may fall back to another time.
    for (const char* time : {"2024-02-30 10:00", "2024-13-01 10:00", "2024-01-01 24:00", "2024-01-01 10:60",
                             "2024-1-1 10:00", "2024-01-01T10:00", "yesterday", ""})
        EXPECT_EQ(run({"eds", project, file, "--time", time}).code, 2) << time;
    // 2024 is a leap year, so 29 February passes where 30 February above does not.
    EXPECT_EQ(run({"eds", project, file, "--time", "2024-02-29 10:00"}).code, 0);
    // The accepted call has just written a.eds. It must go, or the last check of this test would
    // find that file instead of proving that the refused calls wrote none.
    fs::remove(dir / "a.eds");
    EXPECT_EQ(run({"eds", project}).code, 2);
    EXPECT_EQ(run({"eds", project, file, "--time"}).code, 2);
    EXPECT_EQ(run({"eds", (dir / "none").string(), file}).code, 2);
    EXPECT_EQ(run({"eds", project, file, "extra"}).code, 2);
    EXPECT_FALSE(fs::exists(dir / "a.eds"));
}

// One set of number options with its outcome; code decides whether expected is looked for in the
// file or in stderr. options needs at least one entry, because the loop reads options.front().
struct NumberCase {
    Args options;
    int code;
    const char* expected;  // exit 0: a line of the file; otherwise: what stderr says
};

TEST(CliEds, IdentityNumbers)
{
    // The expected file lines begin and end with \r\n so that the whole line has to match: 0x2AB
    // followed by another digit would fail. The first three cases spell one value, since 2*256 +
    // 10*16 + 11 = 683.
    const NumberCase cases[] = {
        // the integer text rule's forms, written as 0x and upper-case hexadecimal
        {{"--vendor-number", "0x2ab"}, 0, "\r\nVendorNumber=0x2AB\r\n"},
        {{"--vendor-number", "683"}, 0, "\r\nVendorNumber=0x2AB\r\n"},
        {{"--vendor-number", "$2AB"}, 0, "\r\nVendorNumber=0x2AB\r\n"},
        {{"--revision-number", "x10"}, 0, "\r\nRevisionNumber=0x10\r\n"},
        {{"--revision-number", " 0X0001"}, 0, "\r\nRevisionNumber=0x1\r\n"},
        {{"--product-number", "0"}, 0, "\r\nProductNumber=0x0\r\n"},
        // the whole UNSIGNED32 range, in hexadecimal and decimal
        {{"--product-number", "0xFFFFFFFF"}, 0, "\r\nProductNumber=0xFFFFFFFF\r\n"},
        {{"--product-number", "4294967295"}, 0, "\r\nProductNumber=0xFFFFFFFF\r\n"},
        // the file's version and revision in decimal
        {{"--file-version", "0x0A"}, 0, "\r\nFileVersion=10\r\n"},
        {{"--file-revision", "255"}, 0, "\r\nFileRevision=255\r\n"},
        {{"--file-version", "2", "--file-revision", "$1"}, 0, "\r\nFileVersion=2\r\nFileRevision=1\r\n"},
        // texts that don't follow the rule
        {{"--vendor-number", "12abc"}, 2, "--vendor-number wants a number"},
        {{"--product-number", "0x"}, 2, "--product-number wants a number"},
        {{"--revision-number", "1 "}, 2, "--revision-number wants a number"},
        {{"--file-version", ""}, 2, "--file-version wants a number"},
        {{"--file-revision", "one"}, 2, "--file-revision wants a number"},
        // outside the key's range
        {{"--vendor-number", "-1"}, 2, "--vendor-number -1 is outside 0..0xFFFFFFFF"},
        {{"--product-number", "0x100000000"}, 2, "--product-number 0x100000000 is outside 0..0xFFFFFFFF"},
        {{"--revision-number", "4294967296"}, 2, "--revision-number 4294967296 is outside 0..0xFFFFFFFF"},
        {{"--file-version", "256"}, 2, "--file-version 256 is outside 0..255"},
        {{"--file-revision", "-1"}, 2, "--file-revision -1 is outside 0..255"},
        // an option twice or without its value
        {{"--file-version", "1", "--file-version", "2"}, 2, "unexpected argument '--file-version'"},
        {{"--vendor-number"}, 2, "unexpected argument '--vendor-number'"},
    };
    for (const NumberCase& c : cases) {
        // Names the option and its value in a failure message. The size is tested first because
        // the last case gives an option without a value.
        SCOPED_TRACE(c.options.front() + " " + (c.options.size() > 1 ? c.options[1] : ""));
        // A new folder for each case, so that a file written by an earlier one cannot upset the
        // check that a refused call leaves none.
        TempDir dir;
        Args args{"eds", demo.string(), (dir / "a.eds").string(), "--time", "2016-03-07 15:30"};
        // The options go after the positional arguments and --time, so a case with a lone option
        // ends the command line and really has no value after it.
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, c.code) << r.err;
        if (c.code == 0) {
            EXPECT_EQ(r.err, "wrote " + (dir / "a.eds").string() + "\n");
            EXPECT_NE(read_all(dir / "a.eds").find(c.expected), std::string::npos);
        } else {
            EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
            EXPECT_FALSE(fs::exists(dir / "a.eds"));
        }
    }
}

// Only the lines of the given numbers change.
TEST(CliEds, IdentityNumbersChangeOnlyTheirLines)
{
    TempDir dir;
    const CliRun r = run({"eds", demo.string(), (dir / "a.eds").string(), "--time", "2016-03-07 15:30",
                          "--product-number", "0x84013", "--file-revision", "4"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The expected text is the reference file with two values replaced; comparing whole files then
    // shows that nothing else moved.
    std::string expected = read_all(fs::path(VELMARION_TEST_DATA) / "eds" / "demo.eds");
    // The leading \n and the trailing \r tie each search to a complete line, so a key that merely
    // ends in the same letters, or a longer value, is not hit.
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"\nProductNumber=0x0\r", "\nProductNumber=0x84013\r"},
                                   {"\nFileRevision=0\r", "\nFileRevision=4\r"}}) {
        // replace throws when given npos as its position, so a reference file without the line has
        // to stop the test here.
        ASSERT_NE(expected.find(from), std::string::npos) << from;
        expected.replace(expected.find(from), from.size(), to);
    }
    EXPECT_EQ(read_all(dir / "a.eds"), expected);
}

TEST(CliEds, ASectionWrittenTwiceIsExitOneAndNoFile)
{
    TempDir dir;
    // The second list supplies SDO_Write. Its row for 0x1018 would produce a section [1018], which
    // the file already has as a fixed communication object; the 0x2000 row in the first list
    // causes no clash.
    dir.write("SDO_Server_CANopen.xml", sdo_server_xml({{{"Index", "0x2000"}, {"SubIndex", "1"}, {"NByte", "1"}}},
                                                       {{{"Index", "0x1018"}, {"SubIndex", "1"}, {"NByte", "4"}}}));
    const CliRun r = run({"eds", dir.path().string(), (dir / "a.eds").string(), "--time", "2024-01-02 12:00"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    // The message gives the section and both of its sources, so the user can find the row to
    // change. The newlines around it require a line of its own.
    EXPECT_NE(r.err.find("\n[1018]: a fixed communication object, SDO_Write row 1\n"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "a.eds"));
}

TEST(CliEds, UsageNamesTheNumberOptions)
{
    const CliRun r = run({"eds", "--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* option : {"--vendor-number N", "--product-number N", "--revision-number N", "--file-version N",
                               "--file-revision N"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace

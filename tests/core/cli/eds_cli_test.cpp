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
    const CliRun r = run({"eds", demo.string(), file.string(), "--time", "2016-03-07 15:30"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read_all(file), read_all(fs::path(VELMARION_TEST_DATA) / "eds" / "demo.eds"));
}

struct TimeCase {
    const char* time;
    const char* line;
};

TEST(CliEds, TimeOfDayOnTheTwelveHourClock)
{
    const TimeCase cases[] = {{"2024-01-02 12:00", "CreationTime=12:00PM\r\nCreationDate=01-02-2024\r\n"},
                              {"2024-01-02 00:05", "CreationTime=12:05AM\r\n"},
                              {"2024-01-02 23:59", "ModificationTime=11:59PM\r\n"}};
    for (const TimeCase& c : cases) {
        TempDir dir;
        ASSERT_EQ(run({"eds", dir.path().string(), (dir / "a.eds").string(), "--time", c.time}).code, 0);
        EXPECT_NE(read_all(dir / "a.eds").find(c.line), std::string::npos) << c.time;
    }
}

TEST(CliEds, WithoutTimeTheFileIsStillWritten)
{
    TempDir dir;
    ASSERT_EQ(run({"eds", dir.path().string(), (dir / "a.eds").string()}).code, 0);
    EXPECT_NE(read_all(dir / "a.eds").find("CreationTime="), std::string::npos);
}

TEST(CliEds, ABadFileIsExitOneAndNoFile)
{
    TempDir dir;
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
    for (const char* time : {"2024-02-30 10:00", "2024-13-01 10:00", "2024-01-01 24:00", "2024-01-01 10:60",
                             "2024-1-1 10:00", "2024-01-01T10:00", "yesterday", ""})
        EXPECT_EQ(run({"eds", project, file, "--time", time}).code, 2) << time;
    EXPECT_EQ(run({"eds", project, file, "--time", "2024-02-29 10:00"}).code, 0);
    fs::remove(dir / "a.eds");
    EXPECT_EQ(run({"eds", project}).code, 2);
    EXPECT_EQ(run({"eds", project, file, "--time"}).code, 2);
    EXPECT_EQ(run({"eds", (dir / "none").string(), file}).code, 2);
    EXPECT_EQ(run({"eds", project, file, "extra"}).code, 2);
    EXPECT_FALSE(fs::exists(dir / "a.eds"));
}

}  // namespace

/*
 * Checks what the language command prints and which calls end with exit code 2. Each test hands an
 * argument list to run and inspects the code, out and err that come back; the table tests first
 * cut out into rows with lines_of.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace {

// getline drops each newline, so a final newline adds no empty last element and size() equals the
// number of printed rows.
std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CliLanguage, PrintsTheBuiltInTable)
{
    const CliRun r = run({"language"});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = lines_of(r.out);
    // One VERSION row plus the texts 0 to 1199 make 1201, so text n stands at lines[n + 1].
    ASSERT_EQ(lines.size(), 1201u);
    EXPECT_EQ(lines[0], "VERSION\tNO VER.");
    EXPECT_EQ(lines[1], "0\tBegin");
    EXPECT_EQ(lines[10], "9\tNone Configuration Opened ");
    EXPECT_EQ(lines[1200], "1199\t%1 was not completed: %2");
}

TEST(CliLanguage, AppliesAFileAndEscapes)
{
    TempDir dir;
    const auto file = dir.write("It.lng", "//VERSION 3\nSTR 0 = Inizio\nSTR 1 = a\\b\tc\n");
    const CliRun r = run({"language", "--file", file.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto lines = lines_of(r.out);
    EXPECT_EQ(lines[0], "VERSION\t3");
    EXPECT_EQ(lines[1], "0\tInizio");
    EXPECT_EQ(lines[2], "1\ta\\\\b\\tc");
}

TEST(Cli, UsageErrors)
{
    EXPECT_EQ(run({}).code, 2);
    EXPECT_EQ(run({"frobnicate"}).code, 2);
    EXPECT_EQ(run({"language", "--file"}).code, 2);
    EXPECT_EQ(run({"language", "--file", "/nonexistent/x.lng"}).code, 2);
    const CliRun help = run({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("build-image"), std::string::npos);
    const CliRun command_help = run({"language", "--help"});
    EXPECT_EQ(command_help.code, 0);
    EXPECT_NE(command_help.out.find("language [--file FILE]"), std::string::npos);
}

}  // namespace

// How velmarion-cli reads its command line: the forms of an option, `--`, help and version, and what a
// usage error prints.
#include <gtest/gtest.h>

#include "cli/commands.h"
#include "state/product.h"
#include "support/cli_run.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(CliParse, VersionPrintsTheProgramsVersion)
{
    const CliRun r = run({"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "velmarion-cli " + std::string(Software_Version) + "\n");
    EXPECT_EQ(r.err, "");
}

TEST(CliParse, HelpListsEveryCommand)
{
    // The three spellings must behave alike, and help that was asked for leaves the error stream
    // empty.
    for (const Args& args : {Args{"--help"}, Args{"-h"}, Args{"help"}}) {
        SCOPED_TRACE(args.front());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(r.out.starts_with("Usage: velmarion-cli COMMAND [ARGS]\n")) << r.out;
        // The line break and two blanks tie the match to the start of a list entry, so a command
        // name that merely occurs in a description does not count.
        for (const Command& c : commands()) EXPECT_NE(r.out.find("\n  " + std::string(c.name)), std::string::npos) << c.name;
    }
}

TEST(CliParse, HelpCommandIsCommandHelp)
{
    // Looping over the command table covers a newly added command without a change here.
    for (const Command& c : commands()) {
        SCOPED_TRACE(c.name);
        const CliRun asked = run({"help", c.name});
        const CliRun option = run({c.name, "--help"});
        EXPECT_EQ(asked.code, 0);
        EXPECT_EQ(asked.out, option.out);
        EXPECT_TRUE(asked.out.starts_with("Usage: velmarion-cli " + std::string(c.name))) << asked.out;
        EXPECT_EQ(run({c.name, "-h"}).out, option.out);
    }
    // Asking for help on an unknown command is a usage error, not a reason to print the general
    // help.
    EXPECT_EQ(run({"help", "frobnicate"}).code, 2);
}

// The same command line written with --opt=value and with --opt value gives the same result.
TEST(CliParse, OptionValueWithEqualsOrApart)
{
    TempDir dir;
    const std::string project = dir.path().string();
    const auto language = dir.write("It.lng", "STR 0 = Inizio\n");
    struct Case {
        Args apart;
        Args joined;
    };
    // The eds case sets a fixed time; with the current time its two runs could differ for a reason
    // that has nothing to do with parsing.
    const Case cases[] = {
        {{"language", "--file", language.string()}, {"language", "--file=" + language.string()}},
        {{"check", project, "--language", language.string()}, {"check", project, "--language=" + language.string()}},
        {{"eds", project, "-", "--time", "2024-01-02 03:04", "--vendor-number", "0x2AB"},
         {"eds", project, "-", "--time=2024-01-02 03:04", "--vendor-number=0x2AB"}},
        {{"build-image", project, "--output", "-"}, {"build-image", project, "--output=-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined.back());
        const CliRun apart = run(c.apart);
        const CliRun joined = run(c.joined);
        EXPECT_EQ(apart.code, 0) << apart.err;
        EXPECT_EQ(joined.code, 0) << joined.err;
        // Guards the comparison that follows, since two empty outputs would be equal as well.
        EXPECT_FALSE(joined.out.empty());
        // A plain comparison, because the build-image case prints a binary image that a failed
        // EXPECT_EQ would write to the log.
        EXPECT_TRUE(joined.out == apart.out);
    }
}

// After `--` everything is an argument, even what looks like an option or a command.
TEST(CliParse, DoubleDashEndsTheOptions)
{
    // Behind the separator --json becomes PROJECT_DIR, and the complaint is that no such folder
    // exists, not that an option is wrong.
    const CliRun r = run({"check", "--", "--json"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "velmarion-cli check: --json is not a folder\n");
    // A command name is special only as the first argument; in second place it is taken as the
    // project folder.
    const CliRun command_name = run({"check", "build-image"});
    EXPECT_EQ(command_name.err, "velmarion-cli check: build-image is not a folder\n");
    TempDir dir;
    // Options before the separator keep their effect, and the "-" behind it still means standard
    // output: it is the command that gives this name its meaning, not the option parser.
    const CliRun before = run({"eds", dir.path().string(), "--time", "2024-01-02 03:04", "--", "-"});
    EXPECT_EQ(before.code, 0) << before.err;
    EXPECT_TRUE(before.out.starts_with("[FileInfo]\r\n"));
}

// The message must match its line exactly, while the usage is compared only as a prefix. An entry
// can therefore shorten it, and an empty usage makes no demand on what follows the message.
struct UsageCase {
    Args args;
    const char* message;  // the first line on stderr
    const char* usage;    // the line after it
};

TEST(CliParse, UsageErrorsPrintAMessageAndTheUsage)
{
    TempDir dir;
    const std::string d = dir.path().string();
    // In the repeated --language case one value is joined with = and the other stands apart, which
    // shows that both forms count as the same option. The complaint is about the repetition and
    // not about the files a and b, so the parser's error comes before any attempt to read them.
    const UsageCase cases[] = {
        // a missing argument
        {{"check"}, "velmarion-cli check: PROJECT_DIR is missing",
         "Usage: velmarion-cli check PROJECT_DIR [--all] [--json] [--language FILE]"},
        {{"eds", d}, "velmarion-cli eds: FILE is missing", "Usage: velmarion-cli eds PROJECT_DIR FILE [--time"},
        {{"dump-image"}, "velmarion-cli dump-image: FILE is missing", "Usage: velmarion-cli dump-image FILE"},
        // an option without its value, or twice
        {{"build-image", d, "--output"}, "velmarion-cli build-image: unexpected argument '--output' (its value is missing)",
         "Usage: velmarion-cli build-image PROJECT_DIR [--output FILE]"},
        {{"language", "--template", "--template"},
         "velmarion-cli language: unexpected argument '--template' (given more than once)",
         "Usage: velmarion-cli language [--file FILE] [--template]"},
        {{"check", d, "--language=a", "--language", "b"},
         "velmarion-cli check: unexpected argument '--language' (given more than once)", "Usage: velmarion-cli check"},
        // an unknown option or one argument too many
        {{"check", d, "--frobnicate"}, "velmarion-cli check: unexpected argument '--frobnicate'",
         "Usage: velmarion-cli check"},
        {{"dump-image", "a.bin", "b.bin"}, "velmarion-cli dump-image: unexpected argument 'b.bin'",
         "Usage: velmarion-cli dump-image FILE"},
        {{"build-image", d, "-x"}, "velmarion-cli build-image: unexpected argument '-x'", "Usage: velmarion-cli build-image"},
        // options that exclude each other
        {{"language", "--file", "x.lng", "--template"}, "velmarion-cli language: --file excludes --template",
         "Usage: velmarion-cli language"},
        // a value the option does not take, found after parsing
        {{"build-image", d, "--output", ""}, "velmarion-cli build-image: --output wants a file name", ""},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.message);
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        // Splits the error text at its first line break. When the message is the only line, the
        // rest is an empty string, which satisfies an empty usage.
        const std::size_t end = r.err.find('\n');
        ASSERT_NE(end, std::string::npos) << r.err;
        EXPECT_EQ(r.err.substr(0, end), c.message);
        EXPECT_TRUE(r.err.substr(end + 1).starts_with(c.usage)) << r.err;
    }
    // Several cases call build-image with a real folder, and a rejected command line must not have
    // created its output folder there.
    EXPECT_FALSE(fs::exists(dir / "bin"));
}

TEST(CliParse, AnUnknownCommandOrNoneIsAUsageError)
{
    const CliRun unknown = run({"frobnicate", "x"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_TRUE(unknown.err.starts_with("velmarion-cli: unknown command 'frobnicate'\nUsage: velmarion-cli COMMAND"))
        << unknown.err;
    // The first argument is always read as the command, so even something that looks like an
    // option is reported as an unknown command.
    const CliRun option = run({"--frobnicate"});
    EXPECT_EQ(option.code, 2);
    EXPECT_TRUE(option.err.starts_with("velmarion-cli: unknown command '--frobnicate'\n")) << option.err;
    const CliRun none = run({});
    EXPECT_EQ(none.code, 2);
    EXPECT_EQ(none.out, "");
    // A bare call prints the same text as --help, but on the error stream and with code 2, so a
    // script does not mistake it for a result.
    EXPECT_EQ(none.err, run({"--help"}).out);
}

}  // namespace

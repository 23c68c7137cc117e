/*
 * Checks what the program answers on the terminal before it starts. If --version or --help is
 * among the arguments, answer_on_terminal writes the text to the stream and returns 0; otherwise
 * it writes nothing and returns nullopt.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "state/product.h"
#include "state/terminal_answer.h"

namespace {

struct Case {
    std::vector<std::string> args;
    // An empty value means the program should start, while 0 is an exit code.
    std::optional<int> code;
    std::string out;
};

TEST(TerminalAnswer, VersionAndHelpOnlyTheOthersAreIgnored)
{
    const std::string version = "velmarion " + std::string(Software_Version) + "\n";
    const Case cases[] = {
        // the two options, wherever they stand; the first of them wins
        {{"--version"}, 0, version},
        {{"--help"}, 0, program_help_text()},
        {{"-style", "fusion", "--version"}, 0, version},
        {{"--help", "--version"}, 0, program_help_text()},
        // anything else starts the program
        {{}, std::nullopt, ""},
        {{"--frobnicate", "project"}, std::nullopt, ""},
        {{"-h", "-v", "--versions", "help"}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // The first case has no arguments, and front() on an empty vector is undefined.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        std::ostringstream out;
        EXPECT_EQ(answer_on_terminal(c.args, out), c.code);
        EXPECT_EQ(out.str(), c.out);
    }
}

TEST(TerminalAnswer, HelpHasTheUsageLineAndBothOptions)
{
    const std::string help = program_help_text();
    EXPECT_TRUE(help.starts_with("Usage: velmarion ")) << help;
    // The line break and blanks around the name keep the usage line from matching.
    EXPECT_NE(help.find("\n  --help "), std::string::npos);
    EXPECT_NE(help.find("\n  --version "), std::string::npos);
}

}  // namespace

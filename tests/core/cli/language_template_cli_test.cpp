/*
 * Checks that language --template prints exactly what language_template() returns and that the
 * option stands alone. The local run calls run_cli with two string streams, so output and messages
 * can be checked separately.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "lang/language_template.h"

namespace {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

CliRun run(const Args& args)
{
    std::ostringstream out, err;
    const int code = run_cli(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(CliLanguageTemplate, PrintsTheTemplate)
{
    const CliRun r = run({"language", "--template"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, language_template());
    EXPECT_NE(r.out.find("\nSTR0000 = Begin\n"), std::string::npos);
    // \xC2\xB6 is the UTF-8 form of the sign ¶; the bytes must come through unchanged.
    EXPECT_NE(r.out.find("\nSTR0306 = \xC2\xB6 / \xC2\xB6\n"), std::string::npos);
    EXPECT_TRUE(r.err.empty());
}

TEST(CliLanguageTemplate, CannotBeCombinedOrRepeated)
{
    // --file is tried on both sides of --template, because a parser that reads from left to right
    // could catch the conflict in one order only.
    const Args usage_errors[] = {
        {"language", "--template", "--file", "x.lng"},
        {"language", "--file", "x.lng", "--template"},
        {"language", "--template", "--template"},
        {"language", "--template", "extra"},
    };
    for (const Args& args : usage_errors) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
}

TEST(CliLanguageTemplate, UsageNamesIt)
{
    const CliRun help = run({"language", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--template"), std::string::npos);
}

}  // namespace

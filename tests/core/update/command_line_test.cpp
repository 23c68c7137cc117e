/*
 * Pins the quoting rules of split_command_line with one table of texts and expected argument
 * lists. Blanks and tabs separate arguments outside quotes, quotes group, and a backslash is
 * special only in a run that ends at a quote.
 */
#include <gtest/gtest.h>

#include "update/command_line.h"

namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, WindowsRules)
{
    struct Case { const char* text; Args arguments; };
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  a   b  ", {"a", "b"}},
        {"\"a b\" c", {"a b", "c"}},
        {"x\"a b\"y", {"xa by"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"a \"\"quoted\"\" b\"", {"a \"quoted\" b"}},
        {"\\\"a", {"\"a"}},                       // \"   -> literal quote
        {"\\\\\"a b\"", {"\\a b"}},              // \\"  -> one backslash, the quote groups
        {"\\\\\\\"a", {"\\\"a"}},                 // \\\" -> backslash and literal quote
        {"C:\\dir\\file.txt", {"C:\\dir\\file.txt"}},  // backslashes before other characters stay
        {"\"C:\\dir\\\\\" next", {"C:\\dir\\", "next"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"a;b $(c) `d` |e", {"a;b", "$(c)", "`d`", "|e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(split_command_line(c.text), c.arguments);
    }
}

}  // namespace

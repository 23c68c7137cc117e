/*
 * Checks the reading of a version answer, the decision whether it is newer, and the addresses
 * built from the maker's base address. No network is used: Check_Version takes a function that
 * fetches the text, and the test passes one that returns a fixed answer.
 */
#include <gtest/gtest.h>

#include "options/version_check.h"

namespace {

TEST(ConvVersion, Forms)
{
    struct Case { const char* text; int expected; };
    // The digit before the point and the three after it form one number, so 1.002 gives 1002 and
    // 0.999 gives 999. Text after the version is ignored; other forms give -1.
    const Case cases[] = {
        {"VER. 1.001", 1001}, {"1.001", 1001}, {"VER. 1.002", 1002}, {"VER.  0.999 ", 999},
        {"VER. 1.2", -1}, {"VER.1.002", -1}, {"VER. 12.345", -1}, {"VER. 1.003 beta", 1003}, {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Conv_Version(c.text), c.expected);
    }
}

TEST(CheckVersion, AnnouncesOnlyANewerVersion)
{
    struct Case { const char* answer; bool newer; };
    const Case cases[] = {
        {"VER. 1.002", true}, {"VER. 1.001", false}, {"VER. 0.999", false}, {"ver. 0.000", false},
        {" \r\n VER. 0.000 \r\n", false}, {"VER. 1.2", false}, {"VER.1.002", false}, {"VER. 12.345", false},
        {"VER. 1.003 beta", true}, {"", false}, {"<html>404</html>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::string asked;
        // The lambda keeps the address it was asked for, so one call checks both the verdict and
        // the request.
        EXPECT_EQ(Check_Version("http://maker.test", [&](const std::string& url) { asked = url; return std::string(c.answer); }),
                  c.newer);
        EXPECT_EQ(asked, "http://maker.test/home/download/GetversionSW.asp?nomesw=KS84Q13");
    }
}

TEST(CheckVersion, DownloadLink)
{
    EXPECT_EQ(download_link("Click", "http://maker.test"),
              "<a href=\"http://maker.test/Home/download/download.asp#KD84Q13\">Click</a>");
    EXPECT_EQ(home_page_url("http://maker.test"), "http://maker.test/HOME/default.asp?frompg=KS84Q13");
}

}  // namespace

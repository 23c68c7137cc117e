/*
 * Runs the version request over a real socket against a LoopbackHttpServer, from the request line
 * the client sends to the verdict drawn from the answer. A test hands the server its canned
 * replies, calls Check_Version or http_get_text with base_url(), then checks the result and, in
 * some tests, the recorded request heads. A server must be given as many replies as the test makes
 * requests, because it answers one connection per reply. The last test needs no server, since its
 * addresses must be turned down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text.h"
#include "loopback_http_server.h"
#include "options/http_get.h"
#include "options/version_check.h"

namespace {

using Server = LoopbackHttpServer;

// Splits at each CRLF and stops at the empty line, so a last piece with no CRLF behind it is
// dropped.
std::vector<std::string> head_lines(const std::string& head)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = head.find("\r\n", start)) != std::string::npos; start = end + 2) {
        if (end == start) break;  // the blank line that ends the head
        lines.push_back(head.substr(start, end - start));
    }
    return lines;
}

// Values of the header `name` (case-insensitive) in a request head.
std::vector<std::string> header_values(const std::string& head, std::string_view name)
{
    std::vector<std::string> values;
    for (const std::string& line : head_lines(head)) {
        const std::size_t colon = line.find(':');
        // A line without a colon, such as the request line here, is no header and is skipped.
        // trim() takes off the blank that follows the colon.
        if (colon != std::string::npos && equal_ignoring_ascii_case(line.substr(0, colon), name))
            values.emplace_back(trim(std::string_view(line).substr(colon + 1)));
    }
    return values;
}

TEST(HttpVersionRequest, SendsTheExactRequestAndNoCookies)
{
    // The first answer tries to set a cookie; the second request must not send it back.
    Server server({Server::ok("VER. 1.002", "Set-Cookie: session=abc123; Path=/\r\n"), Server::ok("VER. 1.002")});
    // Port 0 means the server could not be set up; without this stop the checks below would fail
    // for a misleading reason.
    ASSERT_NE(server.port(), 0);
    EXPECT_TRUE(Check_Version(server.base_url()));
    EXPECT_TRUE(Check_Version(server.base_url()));

    const std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& head : requests) {
        SCOPED_TRACE(head);
        const std::vector<std::string> lines = head_lines(head);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "GET /home/download/GetversionSW.asp?nomesw=KS84Q13 HTTP/1.0");
        EXPECT_EQ(header_values(head, "Accept"),
                  std::vector<std::string>{"text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"});
        EXPECT_TRUE(header_values(head, "Cookie").empty());
        // The client has to name the port too, because it is not the default one of HTTP.
        EXPECT_EQ(header_values(head, "Host"), std::vector<std::string>{"127.0.0.1:" + std::to_string(server.port())});
    }
}

TEST(HttpVersionRequest, AnswersOfTheServer)
{
    struct Case { const char* name; Server::Reply reply; bool newer; };
    // The border is 1.001: 1.002 is announced, 1.001 is not. An answer with another form or an
    // error status counts as no newer version.
    const Case cases[] = {
        {"newer", Server::ok("VER. 1.002"), true},
        {"same", Server::ok("VER. 1.001"), false},
        {"older", Server::ok("VER. 0.999"), false},
        {"no version, lower case, blanks and line breaks", Server::ok(" \r\n ver. 0.000 \r\n"), false},
        {"three characters", Server::ok("VER. 1.2"), false},
        {"no blank after VER.", Server::ok("VER.1.002"), false},
        {"two-digit major", Server::ok("VER. 12.345"), false},
        {"further word", Server::ok("VER. 1.003 beta"), true},
        {"error status with a version in its body", Server::status(404, "Not Found", "VER. 1.002"), false},
        {"server error", Server::status(500, "Internal Server Error", "VER. 1.002"), false},
        {"connection closed without an answer", {Server::Action::close_at_once, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Server server({c.reply});
        ASSERT_NE(server.port(), 0);
        EXPECT_EQ(Check_Version(server.base_url()), c.newer);
        // One request also after an error or a dropped connection: the client does not try again.
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

TEST(HttpVersionRequest, KeepsOnlyTheFirstBytesOfALongAnswer)
{
    // The body is 11 + 20000 = 20011 bytes, of which 4096 are kept; the version stands at the
    // start and so survives the cut.
    Server server({Server::ok("VER. 1.002 " + std::string(20000, 'x'))});
    const std::string body = http_get_text(version_request_url(server.base_url()));
    ASSERT_EQ(body.size(), 4096u);
    EXPECT_EQ(body.substr(0, 11), "VER. 1.002 ");
    EXPECT_TRUE(is_newer_version(body));
}

TEST(HttpVersionRequest, ASilentServerGivesAnEmptyAnswer)
{
    // This server holds the connection open until it is destroyed, so only the client's own limit
    // of 300 ms can end the wait.
    Server server({{Server::Action::stay_silent, {}}});
    HttpLimits limits;
    limits.total_timeout_ms = 300;
    EXPECT_EQ(http_get_text(version_request_url(server.base_url()), limits), "");
}

TEST(HttpVersionRequest, OnlyWebAddressesAreFetched)
{
    EXPECT_EQ(http_get_text("file:///etc/hostname"), "");
    EXPECT_EQ(http_get_text("not a url"), "");
}

}  // namespace

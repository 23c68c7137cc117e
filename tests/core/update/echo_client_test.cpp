#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <ostream>
#include <vector>

#include "update/echo_client.h"
#include "update/send_ping.h"

// Names the parameter in test listings.
void PrintTo(Icmp_Socket_Kind kind, std::ostream* out)
{
    *out << (kind == Icmp_Socket_Kind::datagram ? "datagram" : kind == Icmp_Socket_Kind::raw ? "raw" : "none");
}

namespace {

std::string dotted(const in_addr& address)
{
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof text);
    return text;
}

TEST(ResolveIPv4, Texts)
{
    struct Case { const char* host; const char* address; };  // nullptr: refused
    const Case cases[] = {
        {"192.168.2.205", "192.168.2.205"},
        {"192.168.002.010", "192.168.2.10"},  // leading zeros are decimal
        {"127.0.0.1", "127.0.0.1"},
        {"localhost", "127.0.0.1"},
        {"192.168.2", nullptr},
        {"1.2.3.4.5", nullptr},
        {"192.168.2.256", nullptr},
        {"1..2.3", nullptr},
        {"1.2.3.4.", nullptr},
        {"1234.1.1.1", nullptr},
        {"", nullptr},
        {"10.0.0.5;reboot", nullptr},
        {"$(reboot)", nullptr},
        {"10.0.0.5 2007 FW", nullptr},
        {"no-such-host.invalid", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        in_addr address{};
        const Status status = resolve_ipv4(c.host, address);
        EXPECT_EQ(bool(status), c.address != nullptr) << status.error;
        if (c.address && status) {
            EXPECT_EQ(dotted(address), c.address);
        }
    }
}

// An echo reply as a raw socket sees it: IP header, then the ICMP message.
std::vector<unsigned char> raw_reply(unsigned char type, std::uint16_t identifier, std::uint16_t sequence)
{
    std::vector<unsigned char> packet(20 + 8 + 16, 0);
    packet[0] = 0x45;
    packet[20] = type;
    packet[24] = static_cast<unsigned char>(identifier >> 8);
    packet[25] = static_cast<unsigned char>(identifier);
    packet[26] = static_cast<unsigned char>(sequence >> 8);
    packet[27] = static_cast<unsigned char>(sequence);
    return packet;
}

TEST(EchoReplyMatch, OnlyOurReplyFromTheAskedHostCounts)
{
    in_addr host{};
    in_addr other{};
    inet_pton(AF_INET, "10.0.0.5", &host);
    inet_pton(AF_INET, "10.0.0.6", &other);
    const Echo_Match expected{host, 0x1234, 7, true};
    const std::vector<unsigned char> ours = raw_reply(0, 0x1234, 7);

    EXPECT_TRUE(is_matching_echo_reply(ours, host, expected));
    EXPECT_FALSE(is_matching_echo_reply(ours, other, expected));                      // another host
    EXPECT_FALSE(is_matching_echo_reply(raw_reply(8, 0x1234, 7), host, expected));    // our own request
    EXPECT_FALSE(is_matching_echo_reply(raw_reply(3, 0x1234, 7), host, expected));    // unreachable
    EXPECT_FALSE(is_matching_echo_reply(raw_reply(0, 0x1235, 7), host, expected));    // another client
    EXPECT_FALSE(is_matching_echo_reply(raw_reply(0, 0x1234, 6), host, expected));    // an earlier request
    EXPECT_FALSE(is_matching_echo_reply(std::span(ours).first(27), host, expected));  // cut short
    EXPECT_FALSE(is_matching_echo_reply({}, host, expected));

    // A datagram socket gets the ICMP message alone.
    const Echo_Match without_header{host, 0x1234, 7, false};
    EXPECT_TRUE(is_matching_echo_reply(std::span(ours).subspan(20), host, without_header));
    EXPECT_FALSE(is_matching_echo_reply(ours, host, without_header));
}

const char* kind_name(Icmp_Socket_Kind kind)
{
    return kind == Icmp_Socket_Kind::datagram ? "datagram" : kind == Icmp_Socket_Kind::raw ? "raw" : "none";
}

class RealEcho : public testing::TestWithParam<Icmp_Socket_Kind> {};

TEST_P(RealEcho, LoopbackAnswers)
{
    Icmp_Options options;
    options.only = GetParam();
    Icmp_Echo_Client client(options);
    const Status host = client.set_host("127.0.0.1");
    if (!host && host.error.starts_with("ICMP echo is not permitted here"))
        GTEST_SKIP() << "this machine does not permit " << kind_name(GetParam()) << " ICMP sockets: " << host.error;
    ASSERT_TRUE(host) << host.error;
    EXPECT_EQ(client.socket_kind(), GetParam());

    const Echo_Reply reply = client.echo("127.0.0.1");
    ASSERT_TRUE(reply.status) << reply.status.error;
    // The whole 1024-byte message comes back (after a 20-byte IP header on a raw socket).
    EXPECT_EQ(reply.bytes_received, GetParam() == Icmp_Socket_Kind::raw ? 1044u : 1024u);

    const Ping_Result ping = Send_Ping(client, {"127", "0", "0", "1"});
    EXPECT_TRUE(ping.answered) << ping.error;
    EXPECT_EQ(ping.ping_res, 1);
    EXPECT_EQ(ping.attempts, 2);
}

INSTANTIATE_TEST_SUITE_P(SocketKinds, RealEcho, testing::Values(Icmp_Socket_Kind::datagram, Icmp_Socket_Kind::raw),
                         [](const testing::TestParamInfo<Icmp_Socket_Kind>& info) { return kind_name(info.param); });

TEST(RealEchoAnyKind, LoopbackAnswersSendPing)
{
    if (available_icmp_socket_kind() == Icmp_Socket_Kind::none)
        GTEST_SKIP() << "this machine permits neither ICMP datagram nor raw sockets";
    Icmp_Echo_Client client;
    const Ping_Result ping = Send_Ping(client, {"127", "0", "0", "1"});
    EXPECT_TRUE(ping.answered) << ping.error;
}

TEST(RealEchoAnyKind, UnresolvableHostIsAnError)
{
    Icmp_Echo_Client client;
    const Ping_Result ping = Send_Ping(client, {"10", "0", "0", "5;reboot"});
    EXPECT_FALSE(ping.answered);
    EXPECT_EQ(ping.ping_res, 0);
    EXPECT_FALSE(ping.error.empty());
}

}  // namespace

/*
 * Checks the echo client from the inside out: which host texts resolve, which received packets
 * count as the reply to a request, and whether real sockets get answers from the loopback address.
 * The matching tests need no network, because raw_reply builds the packets in memory and the tests
 * then alter or shorten them. The tests on real sockets skip themselves where the system does not
 * permit the socket kind they need.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <ostream>
#include <vector>

#include "update/echo_client.h"
#include "update/send_ping.h"

// Names the parameter in test listings.
void PrintTo(IcmpSocketKind kind, std::ostream* out)
{
    *out << (kind == IcmpSocketKind::datagram ? "datagram" : kind == IcmpSocketKind::raw ? "raw" : "none");
}

namespace {

// INET_ADDRSTRLEN leaves room for the longest dotted address and its terminator, so inet_ntop
// cannot run out of space here.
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
        // Option-like texts are refused before any resolver sees them.
        {"-10.0.0.5", nullptr},
        {"--help", nullptr},
        {"converter.-x", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        in_addr address{};
        const Localized_Status status = resolve_ipv4(c.host, address);
        EXPECT_EQ(bool(status), c.address != nullptr) << in_english(status);
        // The address is compared only when one is expected and one was found. A refused case
        // holds a null pointer, which must not reach the string comparison.
        if (c.address && status) {
            EXPECT_EQ(dotted(address), c.address);
        }
    }
}

// An echo reply as a raw socket sees it: IP header, then the ICMP message with its checksum.
std::vector<unsigned char> raw_reply(unsigned char type, std::uint16_t identifier, std::uint16_t sequence)
{
    // A 20-byte IP header, the 8-byte ICMP header and 16 data bytes make 44 bytes, so the ICMP
    // message occupies offsets 20 to 43. The offsets in the tests below rely on this layout.
    std::vector<unsigned char> packet(20 + 8 + 16, 0);
    // Version 4 with a header length of five 32-bit words, which is 20 bytes.
    packet[0] = 0x45;
    packet[20] = type;
    // Identifier and sequence go in high byte first, in network order: 0x1234 becomes 0x12 at 24
    // and 0x34 at 25.
    packet[24] = static_cast<unsigned char>(identifier >> 8);
    packet[25] = static_cast<unsigned char>(identifier);
    packet[26] = static_cast<unsigned char>(sequence >> 8);
    packet[27] = static_cast<unsigned char>(sequence);
    for (std::size_t i = 28; i < packet.size(); ++i) packet[i] = static_cast<unsigned char>('a' + i % 26);
    // The checksum is the complement of the one's complement sum of the 16-bit words. It has to be
    // computed last, over the finished message, while its own bytes 22 and 23 are still zero. The
    // message has an even length, so no odd byte is left over.
    std::uint32_t sum = 0;
    for (std::size_t i = 20; i + 1 < packet.size(); i += 2) sum += (packet[i] << 8) | packet[i + 1];
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    // After folding, the sum fits in 16 bits; the casts drop the upper bits that the complement
    // sets.
    packet[22] = static_cast<unsigned char>(~sum >> 8);
    packet[23] = static_cast<unsigned char>(~sum);
    return packet;
}

TEST(EchoReplyMatch, ARawReplyWithAWrongChecksumIsNoReply)
{
    in_addr host{};
    inet_pton(AF_INET, "10.0.0.5", &host);
    const EchoMatch expected{host, 0x1234, 7, true};
    // The intact packet must match first, otherwise the refusals below could have another cause
    // than the damage.
    ASSERT_TRUE(is_matching_echo_reply(raw_reply(0, 0x1234, 7), host, expected));

    // A flip of 0 is a marker: it zeroes both checksum bytes, and the offset is then not used.
    struct Case { const char* what; std::size_t at; unsigned char flip; };
    const Case cases[] = {
        {"a data byte changed", 30, 0x01},
        {"the last data byte changed", 43, 0x80},
        {"the checksum changed", 22, 0x10},
        {"the checksum zeroed", 23, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> corrupted = raw_reply(0, 0x1234, 7);
        if (c.flip) corrupted[c.at] ^= c.flip;
        else corrupted[22] = corrupted[23] = 0;
        // The checksum covers the ICMP message alone, so the 20-byte IP header is skipped. The
        // matcher gets the whole packet because expected says that a header is present.
        EXPECT_FALSE(has_valid_icmp_checksum(std::span(corrupted).subspan(20)));
        EXPECT_FALSE(is_matching_echo_reply(corrupted, host, expected));
    }
    // A cut-off message cannot be checked and does not count either.
    const std::vector<unsigned char> whole = raw_reply(0, 0x1234, 7);
    // Six bytes are fewer than the 8-byte ICMP header.
    EXPECT_FALSE(has_valid_icmp_checksum(std::span(whole).subspan(20, 6)));
}

TEST(EchoReplyMatch, OnlyOurReplyFromTheAskedHostCounts)
{
    in_addr host{};
    in_addr other{};
    inet_pton(AF_INET, "10.0.0.5", &host);
    inet_pton(AF_INET, "10.0.0.6", &other);
    // The last field says whether received packets start with an IP header. Each refusal below
    // departs from this expectation in one respect.
    const EchoMatch expected{host, 0x1234, 7, true};
    const std::vector<unsigned char> ours = raw_reply(0, 0x1234, 7);

    EXPECT_TRUE(is_matching_echo_reply(ours, host, expected));
    EXPECT_FALSE(is_matching_echo_reply(ours, other, expected));                      // another host
    EXPECT_FALSE(is_matching_echo_reply(raw_reply(8, 0x1234, 7), host, expected));    // our own request
    EXPECT_FALSE(is_matching_echo_reply(raw_reply(3, 0x1234, 7), host, expected));    // unreachable
    EXPECT_FALSE(is_matching_echo_reply(raw_reply(0, 0x1235, 7), host, expected));    // another client
    EXPECT_FALSE(is_matching_echo_reply(raw_reply(0, 0x1234, 6), host, expected));    // an earlier request
    // The ICMP header ends at offset 27, so 27 bytes lack just the low byte of the sequence
    // number.
    EXPECT_FALSE(is_matching_echo_reply(std::span(ours).first(27), host, expected));  // cut short
    EXPECT_FALSE(is_matching_echo_reply({}, host, expected));

    // A datagram socket gets the ICMP message alone.
    const EchoMatch without_header{host, 0x1234, 7, false};
    EXPECT_TRUE(is_matching_echo_reply(std::span(ours).subspan(20), host, without_header));
    // With no header expected, the packet starts with 0x45 where the reply type 0 should be.
    EXPECT_FALSE(is_matching_echo_reply(ours, host, without_header));
}

// The result also becomes the suffix of the parameterised test names, where GoogleTest accepts
// only letters, digits and underscores, and no duplicates.
const char* kind_name(IcmpSocketKind kind)
{
    return kind == IcmpSocketKind::datagram ? "datagram" : kind == IcmpSocketKind::raw ? "raw" : "none";
}

// The parameter is the one socket kind the client may use, so a working datagram socket cannot
// hide a broken raw one.
class RealEcho : public testing::TestWithParam<IcmpSocketKind> {};

TEST_P(RealEcho, LoopbackAnswers)
{
    IcmpOptions options;
    options.only = GetParam();
    IcmpEchoClient client(options);
    const Localized_Status host = client.set_host("127.0.0.1");
    // Only a missing permission skips the test; any other failure to set the host fails at the
    // assertion below.
    if (host.message == Msg_Echo_Not_Permitted)
        GTEST_SKIP() << "this machine does not permit " << kind_name(GetParam()) << " ICMP sockets: " << host.reason;
    ASSERT_TRUE(host) << in_english(host);
    EXPECT_EQ(client.socket_kind(), GetParam());

    const EchoReply reply = client.echo("127.0.0.1");
    ASSERT_TRUE(reply.status) << in_english(reply.status);
    // The whole 1024-byte message comes back (after a 20-byte IP header on a raw socket).
    EXPECT_EQ(reply.bytes_received, GetParam() == IcmpSocketKind::raw ? 1044u : 1024u);

    const PingResult ping = Send_Ping(client, {"127", "0", "0", "1"});
    EXPECT_TRUE(ping.answered) << in_english(ping.error);
    EXPECT_EQ(ping.address, "127.0.0.1");
    EXPECT_EQ(ping.ping_res, 1);
    // Send_Ping stops at the second reply, so an answering host takes two attempts.
    EXPECT_EQ(ping.attempts, 2);
}

INSTANTIATE_TEST_SUITE_P(SocketKinds, RealEcho, testing::Values(IcmpSocketKind::datagram, IcmpSocketKind::raw),
                         [](const testing::TestParamInfo<IcmpSocketKind>& info) { return kind_name(info.param); });

TEST(RealEchoAnyKind, LoopbackAnswersSendPing)
{
    if (available_icmp_socket_kind() == IcmpSocketKind::none)
        GTEST_SKIP() << "this machine permits neither ICMP datagram nor raw sockets";
    // Default options leave the choice of the socket kind to the client.
    IcmpEchoClient client;
    const PingResult ping = Send_Ping(client, {"127", "0", "0", "1"});
    EXPECT_TRUE(ping.answered) << in_english(ping.error);
}

TEST(RealEchoAnyKind, UnresolvableHostIsAnError)
{
    IcmpEchoClient client;
    // The fields are joined with dots, so the stray text ends up in the host. The test has no
    // skip: the address error is expected even where ICMP sockets are not permitted.
    const PingResult ping = Send_Ping(client, {"10", "0", "0", "5;reboot"});
    EXPECT_FALSE(ping.answered);
    EXPECT_EQ(ping.ping_res, 0);
    EXPECT_EQ(ping.error, Localized_Status::failure(Msg_Not_An_Address, "10.0.0.5;reboot"));
}

}  // namespace

// One request against a stand-in agent on 127.0.0.1 that answers with bytes that are no SNMP message.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "snmp/rule_test.h"
#include "snmp/snmp_request.h"

namespace {

// A UDP socket on a free port of 127.0.0.1 that answers the first datagram with `reply`, from its own
// port or (`elsewhere`) from another socket's.
class GarbageAgent {
public:
    explicit GarbageAgent(std::string reply, bool elsewhere = false) : reply_(std::move(reply))
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, elsewhere] {
            pollfd wait{fd_, POLLIN, 0};
            if (::poll(&wait, 1, 5000) != 1) return;
            char buffer[2048];
            sockaddr_in from{};
            socklen_t from_length = sizeof from;
            if (::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_length) < 0) return;
            const int other = elsewhere ? ::socket(AF_INET, SOCK_DGRAM, 0) : -1;
            ::sendto(elsewhere ? other : fd_, reply_.data(), reply_.size(), 0, reinterpret_cast<sockaddr*>(&from),
                     from_length);
            if (other >= 0) ::close(other);
        });
    }
    ~GarbageAgent()
    {
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

TEST(SnmpRequest, AnAnswerThatIsNoSnmpMessageIsNotATimeout)
{
    using namespace std::string_literals;
    const std::string replies[] = {
        "\x30\x7F\x02\x01\x05"s,                                  // a length past the end
        "\x30\x03\x02\x01\x09"s,                                  // a version that does not exist
        "\x30\x0E\x02\x01\x01\x04\x06public\x30\x01\x00"s,          // a PDU of no PDU type
        "\x30\x0E\x02\x01\x01\x04\x06public\xA2\x81\xFF"s,          // a PDU cut short
        "\x30\x84\xFF\xFF\xFF\xFF\x02\x01\x01"s,                      // a length of 4 GiB
    };
    for (const std::string& reply : replies) {
        GarbageAgent agent(reply);
        SnmpTarget target;
        target.address = "127.0.0.1";
        target.port = agent.port();
        target.community = "public";
        target.timeout_ms = 300;
        target.retries = 0;
        const SnmpAnswer answer = snmp_request(target, "1.3.6.1.2.1.1.3.0", false);
        EXPECT_EQ(answer.kind, SnmpAnswerKind::undecodable);
    }
    // The same bytes from another port are no answer of the agent asked: not even an undecodable one.
    GarbageAgent impostor(replies[0], true);
    SnmpTarget target;
    target.address = "127.0.0.1";
    target.port = impostor.port();
    target.timeout_ms = 300;
    target.retries = 0;
    EXPECT_EQ(snmp_request(target, "1.3.6.1.2.1.1.3.0", false).kind, SnmpAnswerKind::timeout);

    Language lang;
    Default_Language_Table(lang);
    RuleTestResult result;
    result.outcome = RuleTestOutcome::undecodable;
    EXPECT_EQ(rule_test_reason(result, lang, {}), "The agent's answer could not be decoded");
}

TEST(SnmpRequest, ARequestTheSystemRefusesCarriesItsReason)
{
    // Linux refuses a datagram to the broadcast address on a socket that did not ask for broadcasts,
    // the same path a network without a route takes.
    SnmpTarget target;
    target.address = "255.255.255.255";
    target.community = "public";
    target.timeout_ms = 300;
    target.retries = 0;
    const SnmpAnswer answer = snmp_request(target, "1.3.6.1.2.1.1.3.0", false);
    EXPECT_EQ(answer.kind, SnmpAnswerKind::failed);
    EXPECT_EQ(answer.system_error, EACCES) << answer.error;

    SnmpRuleRow rule;
    rule.ip_address = target.address;
    Language lang;
    Default_Language_Table(lang);
    EXPECT_EQ(rule_test_reason(judge_answer(rule, answer), lang, {}),
              std::string("This computer cannot send to 255.255.255.255: ") + std::strerror(EACCES));
}

TEST(SnmpRequest, AnAgentThatNeverAnswersTimesOutAfterEveryRetry)
{
    // A socket that takes the requests and never answers.
    const int silent = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    for (const int retries : {0, 1, 2}) {
        SCOPED_TRACE(retries);
        SnmpTarget target;
        target.address = "127.0.0.1";
        target.port = ntohs(address.sin_port);
        target.community = "public";
        target.timeout_ms = 100;
        target.retries = retries;
        EXPECT_EQ(snmp_request(target, "1.3.6.1.2.1.1.3.0", false).kind, SnmpAnswerKind::timeout);
        const std::vector<SnmpAnswer> bulk = snmp_bulk_request(target, "1.3.6.1.2.1.1", 10);
        ASSERT_EQ(bulk.size(), 1u);
        EXPECT_EQ(bulk[0].kind, SnmpAnswerKind::timeout);
    }
    ::close(silent);
}

}  // namespace

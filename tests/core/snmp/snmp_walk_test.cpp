// Walking an agent: a real snmpd on 127.0.0.1 for SNMPv1 and SNMPv2c, and a stand-in that answers
// every request with the same object.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "editing/snmp_file.h"
#include "snmp/snmp_walk.h"
#include "support/cli_run.h"
#include "support/snmp_agent.h"

namespace {

// Checks a walk by the result of walk_agent, by the text walk_end_text makes of it and by the
// command line's output and exit code. The fixture's tests share one running agent, are skipped
// where it is not installed, and adjust their own options before walking; add-rules is tried
// against the same agent. For an agent that never moves on, a thread behind a UDP socket wraps one
// fixed object in the version, community and request id of whatever request comes in.
Language english()
{
    Language lang;
    Default_Language_Table(lang);
    return lang;
}

// Two names of the system group, as the built-in MIB data holds them.
MibDatabase system_names()
{
    MibDatabase names;
    merge_mib_objects(names, {{"SNMPv2-MIB", "sysLocation", {1, 3, 6, 1, 2, 1, 1, 6}, "DisplayString", "OCTET STRING",
                               "read-write", MibKind::scalar, ""},
                              {"SNMPv2-MIB", "sysUpTime", {1, 3, 6, 1, 2, 1, 1, 3}, "TimeTicks", "TimeTicks",
                               "read-only", MibKind::scalar, ""}});
    return names;
}

// The agent is static and lives for the whole suite, while GoogleTest makes a new fixture object
// for each test. A test may therefore change options_ freely without touching the next one.
class WalkAgent : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (SnmpAgent::available()) agent_ = std::make_unique<SnmpAgent>();
    }
    static void TearDownTestSuite() { agent_.reset(); }
    void SetUp() override
    {
        // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies use
        // agent_ without a null check.
        if (!agent_) GTEST_SKIP() << SnmpAgent::Program << " is not installed";
        ASSERT_TRUE(agent_->ready()) << agent_->log();
        options_.target = agent_->target();
        // A short wait without retries keeps the cases that expect silence quick. The text "within
        // 300 ms" in the cap test depends on this number.
        options_.target.timeout_ms = 300;
        options_.target.retries = 0;
        options_.root = "1.3.6.1.2.1.1";
    }
    static std::unique_ptr<SnmpAgent> agent_;
    WalkOptions options_;
};
std::unique_ptr<SnmpAgent> WalkAgent::agent_;

// Compares the whole OID as text, instance included. The pointer leads into result.objects, so the
// result has to outlive it; null means the object was not read.
const WalkObject* find_object(const WalkResult& result, std::string_view oid)
{
    for (const WalkObject& object : result.objects)
        if (object.answer.oid == oid) return &object;
    return nullptr;
}

TEST_F(WalkAgent, BothVersionsReadTheSystemGroupInOrder)
{
    const MibDatabase names = system_names();
    struct Case {
        const char* name;
        int version;
        int repetitions;
    };
    // SNMPv1 has no GETBULK, so that walk goes on with GETNEXT. A single repetition is the
    // smallest useful bulk, and all three cases have to read the same OIDs.
    const Case cases[] = {{"SNMPv1, GETNEXT", 1, 0}, {"SNMPv2c, GETBULK", 2, 25}, {"SNMPv2c, one at a time", 2, 1}};
    std::vector<std::string> first_oids;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options_.target.version = c.version;
        options_.bulk_repetitions = c.repetitions;
        std::vector<std::size_t> progress;
        const WalkResult result = walk_agent(options_, &names, [&](std::size_t n) { progress.push_back(n); });
        EXPECT_EQ(result.end, WalkEnd::done) << result.detail;
        // The loops below would pass on an empty result, so a minimum comes first.
        ASSERT_GE(result.objects.size(), 5u);
        // The order is that of the arcs as numbers: as text, 1.3.6.1.2.1.1.10 would come before
        // 1.3.6.1.2.1.1.9. Strictly less also rules out an object read twice.
        for (std::size_t i = 1; i < result.objects.size(); ++i)
            EXPECT_LT(*parse_numeric_oid(result.objects[i - 1].answer.oid), *parse_numeric_oid(result.objects[i].answer.oid));
        // The final dot matters: 1.3.6.1.2.1.10.7 begins with the same characters as the root but
        // lies outside it.
        for (const WalkObject& object : result.objects) EXPECT_TRUE(object.answer.oid.starts_with("1.3.6.1.2.1.1."));
        const WalkObject* location = find_object(result, SnmpAgent::Location_OID);
        ASSERT_NE(location, nullptr);
        EXPECT_EQ(location->answer.type_name, "OCTET STRING");
        EXPECT_EQ(location->answer.value, "\"Lab 3\"");
        EXPECT_EQ(location->name, "SNMPv2-MIB::sysLocation.0");
        const WalkObject* uptime = find_object(result, SnmpAgent::Uptime_OID);
        ASSERT_NE(uptime, nullptr);
        EXPECT_EQ(uptime->answer.type_name, "TimeTicks");
        EXPECT_EQ(uptime->name, "SNMPv2-MIB::sysUpTime.0");
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back(), result.objects.size());
        EXPECT_TRUE(std::ranges::is_sorted(progress));
        EXPECT_EQ(walk_end_text(result, options_, english()), std::to_string(result.objects.size()) + " objects read.");
        std::string oids;
        // Only the OIDs are compared between the cases, since a value such as the uptime changes
        // from one walk to the next.
        for (const WalkObject& object : result.objects) oids += object.answer.oid + " ";
        first_oids.push_back(oids);
    }
    // Same objects whatever the request.
    EXPECT_EQ(first_oids[0], first_oids[1]);
    EXPECT_EQ(first_oids[1], first_oids[2]);
}

TEST_F(WalkAgent, StopsAtTheCapATimeOutAndACancel)
{
    struct Case {
        const char* name;
        int version;
        std::string community;
        std::size_t max;
        bool cancel;
        WalkEnd end;
        std::size_t objects;
        const char* text;
    };
    const Case cases[] = {
        {"v2c capped at three, though a bulk asks for more", 2, SnmpAgent::Community, 3, false, WalkEnd::limit, 3,
         "The walk stopped at its limit of 3 objects."},
        {"v1 capped at two", 1, SnmpAgent::Community, 2, false, WalkEnd::limit, 2,
         "The walk stopped at its limit of 2 objects."},
        {"a wrong community gets no answer: v1", 1, "wrong", 100, false, WalkEnd::timeout, 0,
         "The agent did not answer within 300 ms."},
        {"a wrong community gets no answer: v2c", 2, "wrong", 100, false, WalkEnd::timeout, 0,
         "The agent did not answer within 300 ms."},
        {"cancelled before the first request", 2, SnmpAgent::Community, 100, true, WalkEnd::cancelled, 0,
         "The walk was cancelled after 0 objects."},
    };
    // options_ carries over from one round to the next, so the fields in which the cases differ
    // are set again each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options_.target.version = c.version;
        options_.target.community = c.community;
        options_.max_objects = c.max;
        // The flag is fixed before the walk starts, so this covers a cancel found at the outset,
        // not one that arrives midway.
        const std::atomic<bool> cancel{c.cancel};
        const WalkResult result = walk_agent(options_, nullptr, {}, &cancel);
        EXPECT_EQ(result.end, c.end);
        EXPECT_EQ(result.objects.size(), c.objects);
        EXPECT_EQ(walk_end_text(result, options_, english()), c.text);
    }
}

TEST_F(WalkAgent, CommandLine)
{
    const std::string port = std::to_string(agent_->port());
    const auto walk = [&](std::vector<std::string> more) {
        Args args{"snmp-walk", "127.0.0.1", "--port", port, "--community", SnmpAgent::Community, "--timeout", "300"};
        args.insert(args.end(), more.begin(), more.end());
        return run(args);
    };
    const CliRun v1 = walk({"--version", "1", "1.3.6.1.2.1.1"});
    EXPECT_EQ(v1.code, 0) << v1.err;
    EXPECT_NE(v1.out.find(std::string(SnmpAgent::Location_OID) + "\t"), std::string::npos) << v1.out;
    EXPECT_NE(v1.out.find("\tOCTET STRING\t\"Lab 3\"\n"), std::string::npos) << v1.out;
    EXPECT_NE(v1.err.find("objects read."), std::string::npos);
    const CliRun v2 = walk({"1.3.6.1.2.1.1"});
    EXPECT_EQ(v2.code, 0);
    EXPECT_NE(v2.out.find("\tOCTET STRING\t\"Lab 3\"\n"), std::string::npos) << v2.out;

    // Reaching --max is an ordinary end with exit code 0. The note on the limit goes to stderr, so
    // stdout holds nothing but the JSON.
    const CliRun json = walk({"--json", "--max", "2", "1.3.6.1.2.1.1"});
    EXPECT_EQ(json.code, 0);
    EXPECT_TRUE(json.out.starts_with("[\n {\"oid\": \"1.3.6.1.2.1.1.1.0\", ")) << json.out;
    EXPECT_NE(json.out.find("\"type\": \"OBJECT IDENTIFIER\""), std::string::npos) << json.out;
    EXPECT_NE(json.err.find("limit of 2 objects"), std::string::npos);

    EXPECT_EQ(walk({"--community", "wrong"}).code, 2);  // given twice
    // Calls run directly because the lambda would add its own community. The 200 shows that the
    // sentence quotes --timeout, and with --json the error appears on both streams.
    const CliRun wrong = run({"snmp-walk", "127.0.0.1", "--port", port, "--community", "wrong", "--timeout", "200", "--json"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_EQ(wrong.out, "{\"error\": \"The agent did not answer within 200 ms.\"}\n");
    EXPECT_EQ(wrong.err, "velmarion-cli snmp-walk: The agent did not answer within 200 ms.\n");

    const Args usage[] = {
        {"snmp-walk"},
        {"snmp-walk", "127.0.0.1", "--version", "3"},
        {"snmp-walk", "127.0.0.1", "1.3.x"},
        {"snmp-walk", "127.0.0.1", "--max", "0"},
        {"snmp-walk", "127.0.0.1", "--port", "70000"},
    };
    for (const Args& args : usage) {
        SCOPED_TRACE(args.back());
        EXPECT_EQ(run(args).code, 2);
    }
}

TEST_F(WalkAgent, AddRulesLearnsTypeAndLengthFromTheAgent)
{
    TempDir dir;
    const std::string project = dir.path().string();
    const std::string port = std::to_string(agent_->port());
    // Rows follow the order of the OIDs, each starting where the one before ends: 5 bytes at 0, 4
    // at 5, 4 at 9. A PDO holds 8 bytes, so 5 + 4 is too much while 4 + 4 fits.
    const CliRun added = run({"add-rules", project, "--agent", "127.0.0.1", "--port", port, "--community",
                              SnmpAgent::Community, "--publish", "pdo", SnmpAgent::Location_OID, SnmpAgent::Uptime_OID,
                              SnmpAgent::Integer_OID});
    ASSERT_EQ(added.code, 0) << added.err;
    // "Lab 3" takes 5 bytes; the uptime does not fit beside it in the first PDO and starts the second,
    // which the integer fills. No ParGen.xml: node 0, whose 0x180 is reserved.
    EXPECT_EQ(added.out, std::string("snmp row 1: ") + SnmpAgent::Location_OID + " String 5 bytes at 0\n" +
                             "snmp row 2: " + SnmpAgent::Uptime_OID + " Int 4 bytes at 5\n" +
                             "snmp row 3: " + SnmpAgent::Integer_OID + " Int 4 bytes at 9\n" +
                             "pdo-transmit row 1: 0x280 bytes 0,1,2,3,4\n"
                             "pdo-transmit row 2: 0x380 bytes 5,6,7,8,9,10,11,12\n");
    const Loaded<SnmpTable> rules = Load_SNMP_File(project_files_in(dir.path()).SNMP_Manager);
    EXPECT_EQ(rules.value.rules.cell(1, snmp_col::community), SnmpAgent::Community);
    EXPECT_EQ(rules.value.rules.cell(1, snmp_col::version), "2");

    // Nothing is written when an object cannot be learnt.
    const std::string before = read_all(project_files_in(dir.path()).SNMP_Manager);
    struct Case {
        const char* name;
        std::string community;
        const char* oid;
        std::string message;
    };
    const Case cases[] = {
        {"wrong community", "wrong", SnmpAgent::Integer_OID, "The agent did not answer within 1000 ms."},
        {"no such object", SnmpAgent::Community, SnmpAgent::Missing_OID, "The agent refused the request: noSuchObject."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun refused =
            run({"add-rules", project, "--agent", "127.0.0.1", "--port", port, "--community", c.community, c.oid});
        EXPECT_EQ(refused.code, 1);
        EXPECT_EQ(refused.err, std::string("velmarion-cli add-rules: ") + c.oid + ": " + c.message + "\n");
        EXPECT_EQ(read_all(project_files_in(dir.path()).SNMP_Manager), before);
    }
}

// ---- A stand-in agent ----

// BER: a length, and a type-length-value.
std::string ber_length(std::size_t n)
{
    // Below 128 the length is a single byte. From 128 on, the first byte is 0x80 plus the number
    // of length bytes: 300 is 0x012C and becomes 82 01 2C.
    if (n < 0x80) return std::string(1, static_cast<char>(n));
    std::string bytes;
    for (; n; n >>= 8) bytes.insert(bytes.begin(), static_cast<char>(n & 0xFF));
    return std::string(1, static_cast<char>(0x80 | bytes.size())) + bytes;
}
std::string tlv(unsigned char type, const std::string& value)
{
    return std::string(1, static_cast<char>(type)) + ber_length(value.size()) + value;
}

// Reads the value of the type-length-value at `at` and moves past it; empty past the end.
std::string read_tlv(const std::string& message, std::size_t& at, bool enter = false)
{
    if (at + 2 > message.size()) return {};
    std::size_t length = static_cast<unsigned char>(message[at + 1]);
    std::size_t header = 2;
    // With the top bit set, the low seven bits count the length bytes that follow: 82 01 2C gives
    // a length of 300 and a header of 4.
    if (length & 0x80) {
        const std::size_t bytes = length & 0x7F;
        length = 0;
        for (std::size_t i = 0; i < bytes && at + 2 + i < message.size(); ++i)
            length = (length << 8) | static_cast<unsigned char>(message[at + 2 + i]);
        header += bytes;
    }
    // substr throws when its start lies past the end, hence the min; a length that is too long is
    // cut at the message's end.
    const std::string value = message.substr(std::min(at + header, message.size()), length);
    // With enter only the header is passed, so the next call reads the first part inside;
    // otherwise the next call reads the neighbour.
    at += enter ? header : header + length;
    return value;
}

// Answers every request on a free port of 127.0.0.1 with sysDescr.0 = "x", whatever was asked for: a
// walk's second request then gets the object it asked after.
class SameObjectAgent {
public:
    SameObjectAgent()
    {
        fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        // The bind asked for port 0, which lets the system choose, and getsockname told which it
        // took. It is stored before the thread starts.
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~SameObjectAgent()
    {
        // The order matters: the thread polls fd_ until it sees the flag, so the socket may be
        // closed only after the join.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    void serve()
    {
        while (!stop_) {
            pollfd wait{fd_, POLLIN, 0};
            // The 50 ms limit makes the loop look at stop_ again even when no request comes;
            // without it the destructor could wait forever.
            if (::poll(&wait, 1, 50) != 1) continue;
            char buffer[2048];
            sockaddr_in from{};
            socklen_t from_length = sizeof from;
            const ssize_t n = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &from_length);
            if (n <= 0) continue;
            const std::string request(buffer, static_cast<std::size_t>(n));
            std::size_t at = 0;
            // Each call moves at, so these reads have to keep the order of the message: version,
            // community, then the request id as the PDU's first part.
            read_tlv(request, at, true);                   // the message
            const std::string version = read_tlv(request, at);
            const std::string community = read_tlv(request, at);
            read_tlv(request, at, true);                   // the PDU
            const std::string request_id = read_tlv(request, at);
            using namespace std::string_literals;
            // The s suffix keeps the final zero byte, which a plain C string would lose. The first
            // byte holds two arcs: 0x2B is 43 = 40 * 1 + 3, so 1.3.
            const std::string sys_descr = "\x2B\x06\x01\x02\x01\x01\x01\x00"s;  // 1.3.6.1.2.1.1.1.0
            const std::string binding = tlv(0x30, tlv(0x06, sys_descr) + tlv(0x04, "x"));
            // The request id goes back unchanged because a manager matches an answer to its
            // request by it. The two zeros are error status and error index: no error.
            const std::string pdu = tlv(0x02, request_id) + tlv(0x02, std::string(1, '\0')) +
                                    tlv(0x02, std::string(1, '\0')) + tlv(0x30, binding);
            // 0xA2 is the response PDU in both versions, and the echoed version lets one agent
            // serve SNMPv1 and SNMPv2c.
            const std::string reply = tlv(0x30, tlv(0x02, version) + tlv(0x04, community) + tlv(0xA2, pdu));
            ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), from_length);
        }
    }

    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(Walk, AnAnswerThatDoesNotComeLaterStopsTheWalk)
{
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        SameObjectAgent agent;
        WalkOptions options;
        options.target.address = "127.0.0.1";
        options.target.port = agent.port();
        options.target.community = "public";
        options.target.version = version;
        options.target.timeout_ms = 500;
        options.target.retries = 0;
        // The first answer is kept, as nothing came before it. The second brings the same OID, so
        // it ends the walk and is not stored; without that check the walk would go on asking after
        // the same object.
        const WalkResult result = walk_agent(options, nullptr);
        EXPECT_EQ(result.end, WalkEnd::not_increasing);
        ASSERT_EQ(result.objects.size(), 1u);
        EXPECT_EQ(result.objects[0].answer.oid, "1.3.6.1.2.1.1.1.0");
        EXPECT_EQ(walk_end_text(result, options, english()),
                  "The agent answered 1.3.6.1.2.1.1.1.0 after 1.3.6.1.2.1.1.1.0, which does not come later; the walk "
                  "stops here.");
        // The object read before the failure is still printed, though the exit code is 1.
        const CliRun cli = run({"snmp-walk", "127.0.0.1", "--port", std::to_string(agent.port()), "--version",
                                version == 1 ? "1" : "2c"});
        EXPECT_EQ(cli.code, 1);
        EXPECT_TRUE(cli.out.starts_with("1.3.6.1.2.1.1.1.0\t")) << cli.out;
        EXPECT_TRUE(cli.out.ends_with("\tOCTET STRING\t\"x\"\n")) << cli.out;
        EXPECT_EQ(std::ranges::count(cli.out, '\n'), 1);
        EXPECT_NE(cli.err.find("does not come later"), std::string::npos);
    }
}

TEST(Walk, ARootThatIsNoNumericOidSendsNothing)
{
    WalkOptions options;
    options.root = "sysUpTime";
    const WalkResult result = walk_agent(options, nullptr);
    EXPECT_EQ(result.end, WalkEnd::failed);
    EXPECT_TRUE(result.objects.empty());
    EXPECT_EQ(walk_end_text(result, options, english()), "No request could be sent: not a numeric OID: sysUpTime");
}

}  // namespace

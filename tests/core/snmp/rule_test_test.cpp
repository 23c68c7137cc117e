// Trying SNMP rules against a real agent on 127.0.0.1, and the judgement of answers without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stop_token>

#include "editing/snmp_file.h"
#include "lang/messages.h"
#include "snmp/rule_test.h"
#include "support/snmp_agent.h"

namespace {

// A Get rule for the local test agent that passes as it stands; the tests change one or two cells
// to reach the outcome they want. The row is 7 and not 1, so a result that carries 7 must have
// taken it from the rule.
SnmpRuleRow rule(std::string oid, std::string type = "Int", std::string number_bytes = "4")
{
    SnmpRuleRow r;
    r.row = 7;
    r.enabled = true;
    r.ip_address = "127.0.0.1";
    r.version = "2";
    r.community = SnmpAgent::Community;
    r.oid = std::move(oid);
    r.type = std::move(type);
    r.mode = "Get";
    r.number_bytes = std::move(number_bytes);
    return r;
}

// Returned by value, so a test may read another language over its copy without affecting the
// others.
Language english()
{
    Language lang;
    Default_Language_Table(lang);
    return lang;
}

// Shares one agent process among the tests of the suite, because starting it for each test would
// be slow, and gives each test its own options. The tests are skipped where the agent program is
// not installed.
class RuleTestAgent : public testing::Test {
protected:
    // Leaves the pointer null when the program is not available; SetUp takes that as the sign to
    // skip.
    static void SetUpTestSuite()
    {
        if (SnmpAgent::available()) agent_ = std::make_unique<SnmpAgent>();
    }
    // Ends the agent with the suite instead of leaving it to the destruction of static objects at
    // program exit.
    static void TearDownTestSuite() { agent_.reset(); }
    void SetUp() override
    {
        if (!agent_) GTEST_SKIP() << SnmpAgent::Program << " is not installed";
        // The log is printed on failure because the reason for an agent that did not start is
        // found there.
        ASSERT_TRUE(agent_->ready()) << agent_->log();
        options_.port = agent_->port();
        // A short wait without retries keeps the tests that expect silence quick. The time also
        // appears in the time-out text, so changing it changes an expected line below.
        options_.timeout_ms = 300;
        options_.retries = 0;
    }
    static std::unique_ptr<SnmpAgent> agent_;
    // A new fixture object is made for each test, so a port or in_flight value changed in one test
    // does not reach the next.
    RuleTestOptions options_;
};
std::unique_ptr<SnmpAgent> RuleTestAgent::agent_;

struct AgentCase {
    const char* name;
    SnmpRuleRow rule;
    RuleTestOutcome outcome;
    const char* value;      // the value text, "" when not checked
    const char* type_name;  // "" when not checked
    const char* line;       // the start of rule_test_line, as the command line prints it
};

// Covers the order of judgement as well. "Lab 3" has 5 bytes and would fit the 8 of the Int rule,
// so the type alone makes it fail. 70000 is above 32767, the largest signed value in 2 bytes, and
// therefore counts as 3 bytes.
TEST_F(RuleTestAgent, AnswersAreJudgedAgainstTypeAndNumBytes)
{
    // String values are shown in quotes, so the expected text needs them too. The cases keep a
    // pointer into this string, which must therefore live as long as they do.
    const std::string contact = "\"" + SnmpAgent::contact_text() + "\"";
    auto v1 = rule(SnmpAgent::Integer_OID);
    v1.version = "1";
    // SNMPv1 reports a missing object as an error status, version 2 as a special value in the
    // answer. Both must end as no_such, with different wording.
    auto v1_missing = rule(SnmpAgent::Missing_OID);
    v1_missing.version = "1";
    // Testing a Set rule must read the object and not write it, so the same value is expected as
    // for the Get rule.
    auto set_rule = rule(SnmpAgent::Location_OID, "String", "8");
    set_rule.mode = "Set";
    const AgentCase cases[] = {
        {"integer", rule(SnmpAgent::Integer_OID), RuleTestOutcome::ok, "42", "INTEGER", "OK 42 INTEGER"},
        {"integer over SNMPv1", v1, RuleTestOutcome::ok, "42", "INTEGER", "OK 42 INTEGER"},
        {"string", rule(SnmpAgent::Location_OID, "String", "8"), RuleTestOutcome::ok, "\"Lab 3\"", "OCTET STRING",
         "OK \"Lab 3\" OCTET STRING"},
        {"a Set rule is read", set_rule, RuleTestOutcome::ok, "\"Lab 3\"", "OCTET STRING", "OK"},
        {"time ticks fit Int", rule(SnmpAgent::Uptime_OID, "Int", "4"), RuleTestOutcome::ok, "", "TimeTicks", "OK"},
        {"no Num Bytes, no limit", rule(SnmpAgent::Contact_OID, "String", ""), RuleTestOutcome::ok, contact.c_str(),
         "OCTET STRING", "OK"},
        {"missing object", rule(SnmpAgent::Missing_OID), RuleTestOutcome::no_such, "", "",
         "FAIL No such object or instance: noSuch"},
        {"missing object over SNMPv1", v1_missing, RuleTestOutcome::no_such, "", "",
         "FAIL No such object or instance: noSuchName"},
        {"string for an Int rule", rule(SnmpAgent::Location_OID, "Int", "8"), RuleTestOutcome::type_mismatch,
         "\"Lab 3\"", "OCTET STRING", "FAIL The answer's type OCTET STRING does not fit the Type Int"},
        {"integer for a String rule", rule(SnmpAgent::Integer_OID, "String", "8"), RuleTestOutcome::type_mismatch,
         "42", "INTEGER", "FAIL The answer's type INTEGER does not fit the Type String"},
        {"string too long", rule(SnmpAgent::Contact_OID, "String", "20"), RuleTestOutcome::too_long, contact.c_str(),
         "OCTET STRING", "FAIL The value has 60 bytes, more than Num Bytes 20"},
        {"integer too long", rule(SnmpAgent::Big_Integer_OID, "Int", "2"), RuleTestOutcome::too_long, "70000",
         "INTEGER", "FAIL The value has 3 bytes, more than Num Bytes 2"},
        {"scalar without .0", rule("1.3.6.1.2.1.1.6", "String", "8"), RuleTestOutcome::first_instance, "", "",
         "FAIL No instance given; the first instance is 1.3.6.1.2.1.1.6.0"},
    };
    const Language lang = english();
    for (const AgentCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RuleTestResult result = test_snmp_rule(c.rule, options_);
        EXPECT_EQ(result.row, 7);
        EXPECT_EQ(result.outcome, c.outcome) << rule_test_line(result, lang, options_);
        // An empty expected text means that the value is not compared, as for the uptime, which
        // differs from run to run.
        if (*c.value) {
            EXPECT_EQ(result.value, c.value);
        }
        if (*c.type_name) {
            EXPECT_EQ(result.type_name, c.type_name);
        }
        // Compares just the start of the line, since the rest can vary; the full line is printed
        // when it does not match.
        EXPECT_TRUE(rule_test_line(result, lang, options_).starts_with(c.line)) << rule_test_line(result, lang, options_);
    }
}

TEST_F(RuleTestAgent, WrongCommunityIsATimeout)
{
    auto r = rule(SnmpAgent::Integer_OID);
    r.community = "Private";
    const RuleTestResult result = test_snmp_rule(r, options_);
    EXPECT_EQ(result.outcome, RuleTestOutcome::timeout);
    // Silence is all a wrong community gets, as from a host that is down: the text names both.
    EXPECT_EQ(rule_test_line(result, english(), options_),
              "FAIL No answer within 300 ms: the agent cannot be reached, or it does not accept the community");
}

// Uses the port after the agent's; 65535 goes to 1, as 65536 is not a port number. These faults
// are found in the rule itself, and the lines are compared in full.
TEST_F(RuleTestAgent, RulesThatNeedNoRequestAreAnsweredWithoutOne)
{
    // Pointed at a port where nothing listens: an answer other than a time-out shows nothing was sent.
    options_.port = agent_->port() + 1 == 65536 ? 1 : agent_->port() + 1;
    auto trap = rule(SnmpAgent::Integer_OID);
    trap.mode = "Trap";
    auto v3 = rule(SnmpAgent::Integer_OID);
    v3.version = "3";
    auto bad_address = rule(SnmpAgent::Integer_OID);
    bad_address.ip_address = "127.0.0";
    // Two dots in a row leave an empty number in the OID. The expected text is found by its offset
    // from the first OID message, so reordering those messages would change what this case
    // compares.
    auto bad_oid = rule("1.3..6");
    const struct {
        SnmpRuleRow rule;
        RuleTestOutcome outcome;
        std::string line;
    } cases[] = {
        {trap, RuleTestOutcome::trap_rule, "FAIL Trap rule: nothing to read"},
        {v3, RuleTestOutcome::version3,
         "FAIL SNMPv3: the test needs the user name, security level and keys; not sent"},
        {bad_address, RuleTestOutcome::bad_address, "FAIL " + english().text(msg::snmp_bad_address)},
        {bad_oid, RuleTestOutcome::bad_oid, "FAIL " + english().text(msg::snmp_bad_oid_first + 4)},
    };
    for (const auto& c : cases) {
        const RuleTestResult result = test_snmp_rule(c.rule, options_);
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(rule_test_line(result, english(), options_), c.line);
    }
}

// Nine rules, odd rows with an existing object and even rows with a missing one, so a result given
// to the wrong row shows up as a wrong outcome.
TEST_F(RuleTestAgent, EveryRuleIsReportedOnceWithItsRow)
{
    std::vector<SnmpRuleRow> rules;
    for (int i = 1; i <= 9; ++i) {
        rules.push_back(rule(i % 2 ? SnmpAgent::Integer_OID : SnmpAgent::Missing_OID));
        rules.back().row = i;
    }
    std::vector<RuleTestResult> results;
    // The empty stop token can never ask for a stop. The callback appends without a lock, so it
    // relies on being called by one thread at a time.
    test_snmp_rules(rules, options_, {}, [&](const RuleTestResult& r) { results.push_back(r); });
    ASSERT_EQ(results.size(), rules.size());
    // Rules can be in flight together and their answers may come in another order than the list,
    // so the results are sorted before they are compared by index.
    std::ranges::sort(results, {}, &RuleTestResult::row);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(results[i - 1].row, i);
        EXPECT_EQ(results[i - 1].outcome, i % 2 ? RuleTestOutcome::ok : RuleTestOutcome::no_such);
    }
}

TEST_F(RuleTestAgent, CancelStartsNoFurtherRule)
{
    // Rules that all time out; the stop comes with the first answer, so only those in flight follow it.
    std::vector<SnmpRuleRow> rules(20, rule(SnmpAgent::Integer_OID));
    for (auto& r : rules) r.community = "wrong";
    // Sets the upper bound checked below: when the first answer asks for the stop, at most one
    // other rule is still under way, so one or two of the 20 are reported.
    options_.in_flight = 2;
    std::stop_source stop;
    std::vector<RuleTestResult> results;
    test_snmp_rules(rules, options_, stop.get_token(), [&](const RuleTestResult& r) {
        results.push_back(r);
        // Runs again if a second result arrives; asking for a stop twice has no further effect.
        stop.request_stop();
    });
    EXPECT_GE(results.size(), 1u);
    EXPECT_LE(results.size(), 2u);
}

// Row numbers start at 1 and are kept in the result, so a message can point to the row the user
// sees.
TEST(RuleTestRows, RowsComeFromTheGridAsTheEditorNumbersThem)
{
    Grid rules = empty_snmp_rules();
    const std::vector<std::string> first{"Y", "127.0.0.1", "2", "Public", "1.3.6.1.2.1.1.3.0", "Int", "Get"};
    const std::vector<std::string> second{"N", "127.0.0.1", "1", "Private", "1.3.6.1.2.1.1.5.0", "String", "Set"};
    // "yes" must count as enabled just like "Y", which is why row 3 is in the expected list and
    // row 2 with "N" is not.
    const std::vector<std::string> third{"yes", "127.0.0.2", "1", "Private", "1.3.6.1.2.1.1.5.0", "String", "Trap"};
    rules.set_row_cells(1, first);
    rules.set_row_cells(2, second);
    rules.set_row_cells(3, third);
    // The spaces around the number must be gone when the row is read; the last check expects "4".
    rules.set_cell(1, snmp_col::number_bytes, " 4 ");
    rules.set_row_cells(5, first);  // after the blank row 4: not a filled row
    EXPECT_EQ(enabled_rule_rows(rules), (std::vector<int>{1, 3}));
    const SnmpRuleRow row = snmp_rule_row(rules, 2);
    EXPECT_EQ(row.row, 2);
    EXPECT_FALSE(row.enabled);
    EXPECT_EQ(row.community, "Private");
    EXPECT_EQ(row.oid, "1.3.6.1.2.1.1.5.0");
    EXPECT_EQ(row.type, "String");
    EXPECT_EQ(row.mode, "Set");
    EXPECT_EQ(snmp_rule_row(rules, 1).number_bytes, "4");
}

// Builds the answers by hand, so no agent is needed. IpAddress and OBJECT IDENTIFIER are neither
// number nor string here and fit neither type, while a rule with an empty type accepts each of the
// answers.
TEST(RuleTestJudge, IntegerTypesFitIntAndOctetStringsFitString)
{
    const struct {
        const char* type_name;
        bool is_number, is_string;
        bool fits_int, fits_string;
    } cases[] = {
        {"INTEGER", true, false, true, false},      {"Counter32", true, false, true, false},
        {"Gauge32", true, false, true, false},      {"TimeTicks", true, false, true, false},
        {"OCTET STRING", false, true, false, true}, {"IpAddress", false, false, false, false},
        {"OBJECT IDENTIFIER", false, false, false, false},
    };
    for (const auto& c : cases) {
        SnmpAnswer answer;
        answer.kind = SnmpAnswerKind::value;
        answer.type_name = c.type_name;
        answer.is_number = c.is_number;
        answer.is_string = c.is_string;
        EXPECT_EQ(answer_fits_type(answer, "Int"), c.fits_int) << c.type_name;
        EXPECT_EQ(answer_fits_type(answer, "String"), c.fits_string) << c.type_name;
        EXPECT_TRUE(answer_fits_type(answer, "")) << c.type_name;
    }
}

// An error status from the agent is an answer, so it must be told apart from a time-out and from a
// request that was not sent. The agent's own error name is kept in the line.
TEST(RuleTestJudge, ErrorStatusIsRefusal)
{
    SnmpAnswer answer;
    answer.kind = SnmpAnswerKind::error_status;
    answer.error = "authorizationError";
    const RuleTestResult result = judge_answer(rule("1.3.6.1.2.1.1.3.0"), answer);
    EXPECT_EQ(result.outcome, RuleTestOutcome::refused);
    EXPECT_EQ(rule_test_line(result, english(), {}), "FAIL Refused by the agent: authorizationError");
    // The window's line is all in its language, the word before the result included.
    Language german = english();
    // Read over a copy of the English table. The file is taken from the source tree, so the test
    // needs that folder when it runs. The error name stays untranslated.
    ASSERT_TRUE(Read_Language_File(german, std::filesystem::path(VELMARION_SOURCE_DIR) / "LANGUAGE" / "Deutsch.lng"));
    EXPECT_EQ(rule_test_line(result, german, {}), "FEHLER Vom Agenten abgelehnt: authorizationError");
}

// With a system error number the line is built from the rule's address and the system's text, and
// the library's text is dropped. With 0 there is no system error, and the library's text is used
// alone.
TEST(RuleTestJudge, ARequestNotSentIsToldInOurWords)
{
    struct Case {
        const char* name;
        int system_error;
        const char* library_text;
        std::string line;
    };
    const Case cases[] = {
        {"no route", ENETUNREACH, "sendto: Network is unreachable",
         std::string("FAIL This computer cannot send to 10.9.8.7: ") + std::strerror(ENETUNREACH)},
        {"no host", EHOSTUNREACH, "sendto: No route to host",
         std::string("FAIL This computer cannot send to 10.9.8.7: ") + std::strerror(EHOSTUNREACH)},
        {"refused by a firewall", EPERM, "sendto: Operation not permitted",
         std::string("FAIL This computer cannot send to 10.9.8.7: ") + std::strerror(EPERM)},
        // the library's own reason, without the system's, is all there is to say
        {"the library refused", 0, "Unknown host", "FAIL Unknown host"},
    };
    auto r = rule("1.3.6.1.2.1.1.3.0");
    // The address in the expected lines comes from the rule; the answer does not carry one.
    r.ip_address = "10.9.8.7";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SnmpAnswer answer;
        answer.kind = SnmpAnswerKind::failed;
        answer.error = c.library_text;
        answer.system_error = c.system_error;
        const RuleTestResult result = judge_answer(r, answer);
        EXPECT_EQ(result.outcome, RuleTestOutcome::failed);
        EXPECT_EQ(rule_test_line(result, english(), {}), c.line);
    }
}

// Counts the fewest bytes that hold a value, with the sign bit for signed ones: 127 fits in 1, 128
// needs 2, -128 fits in 1 again and 2147483648 needs 5. Zero still takes one byte.
TEST(RuleTestJudge, IntegerBytes)
{
    const struct { long long value; std::size_t signed_bytes; } cases[] = {
        {0, 1}, {127, 1}, {128, 2}, {-128, 1}, {-129, 2}, {32767, 2}, {32768, 3}, {70000, 3}, {2147483648LL, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(signed_bytes(c.value), c.signed_bytes) << c.value;
    // Without a sign bit the limits are higher: 255 fits in 1 byte where the signed count would be
    // 2, and 4294967295 fits in 4.
    EXPECT_EQ(unsigned_bytes(0), 1u);
    EXPECT_EQ(unsigned_bytes(255), 1u);
    EXPECT_EQ(unsigned_bytes(256), 2u);
    EXPECT_EQ(unsigned_bytes(4294967295ull), 4u);
}

}  // namespace

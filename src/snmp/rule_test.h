#pragma once
// Trying SNMP Manager rules from this computer: a rule's object is read from its agent (GET, and
// GETNEXT to suggest the first instance when the OID names none), and the answer is judged against the
// rule's Type and Num Bytes. Nothing is ever written to an agent: a Set rule is tested by reading.
#include <cstddef>
#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "format/grid.h"
#include "lang/language.h"
#include "snmp/snmp_request.h"

// What a test needs from one row of the SNMP Manager grid, as the grid holds it.
struct SnmpRuleRow {
    int row = 0;  // 1-based, as the editor numbers the rows
    bool enabled = false;
    std::string ip_address, version, community, oid, type, mode, number_bytes;
};

SnmpRuleRow snmp_rule_row(const Grid& rules, int row);
// The filled rows whose Enable box is ticked, in order.
std::vector<int> enabled_rule_rows(const Grid& rules);

enum class RuleTestOutcome {
    ok,              // answered with a value that fits Type and Num Bytes
    timeout,
    no_such,         // noSuchObject, noSuchInstance, endOfMibView, noSuchName
    first_instance,  // no such instance, but GETNEXT found one below the OID: `detail` is its OID
    refused,         // an error status: `detail` names it
    type_mismatch,
    too_long,
    trap_rule,       // nothing to read: not sent
    version3,        // needs security settings the rule does not hold: not sent
    bad_address,
    bad_oid,         // `message` is the SNMP check's text for the fault
    failed,          // the request could not be sent: `detail` is the library's reason, `system_error`
                     // the system's errno when the system refused to send it
    undecodable,     // the agent answered with something that is no SNMP message
};

struct RuleTestResult {
    int row = 0;
    RuleTestOutcome outcome = RuleTestOutcome::failed;
    std::string value;      // the answer's value text (also for type_mismatch and too_long)
    std::string type_name;  // the answer's SNMP type
    std::string detail;
    int message = 0;
    std::size_t bytes = 0;  // too_long: the value's bytes
    int limit = 0;          // too_long: Num Bytes
    int system_error = 0;   // failed: errno, or 0
    std::string address;    // failed: the rule's agent
    bool passed() const { return outcome == RuleTestOutcome::ok; }
};

struct RuleTestOptions {
    int timeout_ms = 1000;
    int retries = 1;
    int port = 161;
    int in_flight = 4;  // requests sent at the same time at most
};

// The rule's type class: whether an answer of `type_name` fits the rule's Type ("Int" or "String");
// an empty or unknown Type accepts every answer.
bool answer_fits_type(const SnmpAnswer& answer, std::string_view rule_type);

// Judges the GET answer for `rule` (without the GETNEXT follow-up).
RuleTestResult judge_answer(const SnmpRuleRow& rule, const SnmpAnswer& answer);

// Tests one rule: what needs no request is answered at once, otherwise one GET, and one GETNEXT when
// the GET finds no such object or instance.
RuleTestResult test_snmp_rule(const SnmpRuleRow& rule, const RuleTestOptions& options);

// Tests `rules` with at most options.in_flight requests at a time, on the calling thread and helper
// threads, and calls `on_result` (one call at a time, from any of them) as each answer comes. After
// `stop` is requested no further rule is started; the ones in flight finish within their time-out and
// are still reported. Returns when all workers have ended.
void test_snmp_rules(std::span<const SnmpRuleRow> rules, const RuleTestOptions& options, std::stop_token stop,
                     const std::function<void(const RuleTestResult&)>& on_result);

// "OK value type" or "FAIL reason", the reason from the language table.
std::string rule_test_line(const RuleTestResult& result, const Language& lang, const RuleTestOptions& options);
// The reason alone ("" for a passed test).
std::string rule_test_reason(const RuleTestResult& result, const Language& lang, const RuleTestOptions& options);

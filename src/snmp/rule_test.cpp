/*
 * Turns rows of the SNMP Manager grid into test results and the results into text. A row is read
 * into an SnmpRuleRow; test_snmp_rule first rejects what cannot be asked, then sends a GET, has
 * judge_answer compare the answer with the rule, and follows a missing object with a GETNEXT.
 * test_snmp_rules spreads this over several threads that share one counter and report under one
 * mutex. rule_test_line and rule_test_reason word a finished result and send nothing.
 */
#include "snmp/rule_test.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <mutex>
#include <thread>

#include "common/ip_oid_text.h"
#include "common/text.h"
#include "format/grid_columns.h"
#include "lang/messages.h"

namespace {

std::string cell(const Grid& rules, int row, int column) { return std::string(trim(rules.cell(row, column))); }

// Num Bytes as a limit; nothing when the cell holds no positive number.
int number_bytes_limit(std::string_view text)
{
    text = trim(text);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "4" gives 4, while "4x", "0", "-3", an empty cell and a
    // number too large for int all give 0, which judge_answer takes as no limit.
    if (ec != std::errc{} || end != text.data() + text.size() || value <= 0) return 0;
    return value;
}

// Writes the parsed address out again, so the request gets the parser's reading and not the cell's
// own spelling. The failure flag is not looked at here; test_snmp_rule checks it beforehand.
std::string numeric_address(std::string_view text)
{
    return IP_Text(Parse_IP_Text(text).bytes);
}

// True when `child` continues `parent` by at least one more part. Below 1.3.6.1.2.1.1.1, the OID
// 1.3.6.1.2.1.1.1.0 counts, but 1.3.6.1.2.1.1.10.0 does not: it starts with the same text, yet the
// character after it is "0" and not a dot. Only the parent may carry a leading dot.
bool is_below(std::string_view child, std::string_view parent)
{
    if (!parent.empty() && parent.front() == '.') parent.remove_prefix(1);
    return child.size() > parent.size() + 1 && child.starts_with(parent) && child[parent.size()] == '.';
}

std::string filled(const Language& lang, int index, std::initializer_list<std::string> parts)
{
    const std::vector<std::string> list(parts);
    return fill_placeholders(lang.text(index), list);
}

}  // namespace

SnmpRuleRow snmp_rule_row(const Grid& rules, int row)
{
    SnmpRuleRow rule;
    rule.row = row;
    // A cell that check_box_value makes nothing of counts as not ticked.
    rule.enabled = check_box_value(rules.cell(row, snmp_col::enable)).value_or("N") == "Y";
    rule.ip_address = cell(rules, row, snmp_col::ip_address);
    rule.version = cell(rules, row, snmp_col::version);
    rule.community = rules.cell(row, snmp_col::community);  // blanks in a community are the agent's business
    rule.oid = cell(rules, row, snmp_col::oid);
    rule.type = cell(rules, row, snmp_col::type);
    rule.mode = cell(rules, row, snmp_col::mode);
    rule.number_bytes = cell(rules, row, snmp_col::number_bytes);
    return rule;
}

std::vector<int> enabled_rule_rows(const Grid& rules)
{
    std::vector<int> rows;
    const int count = filled_rows(rules);
    for (int row = 1; row <= count; ++row)
        if (snmp_rule_row(rules, row).enabled) rows.push_back(row);
    return rows;
}

bool answer_fits_type(const SnmpAnswer& answer, std::string_view rule_type)
{
    // The comparison is exact, so any other spelling of a Type falls through and accepts the
    // answer.
    if (rule_type == "Int") return answer.is_number;
    if (rule_type == "String") return answer.is_string;
    return true;
}

RuleTestResult judge_answer(const SnmpRuleRow& rule, const SnmpAnswer& answer)
{
    RuleTestResult result;
    result.row = rule.row;
    // Filled in before any verdict, so that a mismatch or an overlong value can still show what
    // the agent sent.
    result.value = answer.value;
    result.type_name = answer.type_name;
    switch (answer.kind) {
    case SnmpAnswerKind::timeout: result.outcome = RuleTestOutcome::timeout; return result;
    case SnmpAnswerKind::undecodable: result.outcome = RuleTestOutcome::undecodable; return result;
    case SnmpAnswerKind::no_such_object:
    case SnmpAnswerKind::no_such_instance:
    case SnmpAnswerKind::end_of_mib_view:
        result.outcome = RuleTestOutcome::no_such;
        result.detail = answer.error;
        return result;
    case SnmpAnswerKind::error_status:
        result.outcome = RuleTestOutcome::refused;
        result.detail = answer.error;
        return result;
    case SnmpAnswerKind::failed:
        result.outcome = RuleTestOutcome::failed;
        result.detail = answer.error;
        result.system_error = answer.system_error;
        result.address = rule.ip_address;
        return result;
    // The one kind that goes on to the checks below; each of the others has returned with its own
    // outcome.
    case SnmpAnswerKind::value: break;
    }
    // The type is judged before the length, so an answer that fails both is reported as a type
    // mismatch.
    if (!answer_fits_type(answer, rule.type)) {
        result.outcome = RuleTestOutcome::type_mismatch;
        result.detail = rule.type;
        return result;
    }
    const int limit = number_bytes_limit(rule.number_bytes);
    // With Num Bytes 4, a value of 4 bytes passes and one of 5 is too long, reported with 5 and 4.
    // A limit of 0 skips the check.
    if (limit > 0 && answer.value_bytes > static_cast<std::size_t>(limit)) {
        result.outcome = RuleTestOutcome::too_long;
        result.bytes = answer.value_bytes;
        result.limit = limit;
        return result;
    }
    result.outcome = RuleTestOutcome::ok;
    return result;
}

RuleTestResult test_snmp_rule(const SnmpRuleRow& rule, const RuleTestOptions& options)
{
    RuleTestResult result;
    result.row = rule.row;
    // The checks that need no request run first, and their order decides which reason is shown: a
    // Trap rule is reported as such even when its address or OID is bad.
    if (rule.mode == "Trap") {
        result.outcome = RuleTestOutcome::trap_rule;
        return result;
    }
    if (rule.version == "3") {
        result.outcome = RuleTestOutcome::version3;
        return result;
    }
    if (Parse_IP_Text(rule.ip_address).failed) {
        result.outcome = RuleTestOutcome::bad_address;
        result.detail = rule.ip_address;
        return result;
    }
    if (const int code = Check_OID_Text(rule.oid); code != 0) {
        result.outcome = RuleTestOutcome::bad_oid;
        // The codes count from 1 and the messages lie in the same order, so code 1 gives the first
        // message and code 3 the one two after it. Both lists must keep that order.
        result.message = msg::snmp_bad_oid_first + code - 1;
        return result;
    }
    SnmpTarget target;
    target.address = numeric_address(rule.ip_address);
    target.port = options.port;
    // "3" has returned above, so whatever is not "1", an empty cell included, is asked as version
    // 2.
    target.version = rule.version == "1" ? 1 : 2;
    target.community = rule.community;
    target.timeout_ms = options.timeout_ms;
    target.retries = options.retries;

    const SnmpAnswer answer = snmp_request(target, rule.oid, false);
    result = judge_answer(rule, answer);
    if (result.outcome != RuleTestOutcome::no_such) return result;
    // The OID may name an object without its instance (".0" left off, a column without its index):
    // the next object below it is what the rule most likely means.
    const SnmpAnswer next = snmp_request(target, rule.oid, true);
    // GETNEXT gives whatever object comes next, which may lie outside the rule's OID; such an
    // answer leaves the result at no_such with the GET's detail.
    if (next.kind == SnmpAnswerKind::value && is_below(next.oid, rule.oid)) {
        result.outcome = RuleTestOutcome::first_instance;
        result.detail = next.oid;
    }
    return result;
}

void test_snmp_rules(std::span<const SnmpRuleRow> rules, const RuleTestOptions& options, std::stop_token stop,
                     const std::function<void(const RuleTestResult&)>& on_result)
{
    // Done on the calling thread before any helper starts.
    init_net_snmp_once();
    std::atomic<std::size_t> next{0};
    std::mutex report;
    const auto work = [&] {
        for (;;) {
            // Asked before an index is taken, so a rule once taken is still tested and reported
            // after a stop.
            if (stop.stop_requested()) return;
            // Each worker takes the next unclaimed index, so no rule is tested twice. The counter
            // may pass the end: 3 rules and 2 workers leave it at 5.
            const std::size_t index = next.fetch_add(1);
            if (index >= rules.size()) return;
            const RuleTestResult result = test_snmp_rule(rules[index], options);
            // Locked only after the request is answered, so requests overlap while reports come
            // one at a time. A slow on_result holds the other workers up.
            std::lock_guard lock(report);
            if (on_result) on_result(result);
        }
    };
    // Never more workers than rules and, if there are rules, at least one: 10 rules with in_flight
    // 4 give 4, 2 rules give 2, an in_flight of 0 gives 1, and no rules give none.
    const std::size_t workers =
        std::min<std::size_t>(rules.size(), static_cast<std::size_t>(std::max(1, options.in_flight)));
    // Declared after the counter, the mutex and the lambda, so its destructor joins the threads
    // before what they refer to goes away. That join is also what makes the function wait for
    // them.
    std::vector<std::jthread> threads;
    // Counts from 1 because the calling thread is the remaining worker.
    for (std::size_t i = 1; i < workers; ++i) threads.emplace_back(work);
    if (workers > 0) work();
}

// `options` must be the ones the test ran with, as the time-out in the text is read from them and
// not from the result.
std::string rule_test_reason(const RuleTestResult& result, const Language& lang, const RuleTestOptions& options)
{
    // There is no default case, so a compiler can warn when a new outcome has no text here.
    switch (result.outcome) {
    case RuleTestOutcome::ok: return {};
    // An agent drops a request with a community it does not know without a word, so silence cannot
    // tell a wrong community from a host that is down.
    case RuleTestOutcome::timeout:
        return filled(lang, msg::snmp_test_silent, {std::to_string(options.timeout_ms)});
    case RuleTestOutcome::no_such: return filled(lang, msg::snmp_test_no_such, {result.detail});
    case RuleTestOutcome::first_instance: return filled(lang, msg::snmp_test_first_instance, {result.detail});
    case RuleTestOutcome::refused: return filled(lang, msg::snmp_test_refused, {result.detail});
    case RuleTestOutcome::type_mismatch:
        return filled(lang, msg::snmp_test_type_mismatch, {result.type_name, result.detail});
    case RuleTestOutcome::too_long:
        return filled(lang, msg::snmp_test_too_long, {std::to_string(result.bytes), std::to_string(result.limit)});
    case RuleTestOutcome::trap_rule: return lang.text(msg::snmp_test_trap_rule);
    case RuleTestOutcome::version3: return lang.text(msg::snmp_test_version3);
    case RuleTestOutcome::bad_address: return lang.text(msg::snmp_bad_address);
    case RuleTestOutcome::bad_oid: return lang.text(result.message);
    case RuleTestOutcome::failed:
        // Without an errno the library's own reason is shown as it is, untranslated.
        if (result.system_error == 0) return result.detail;
        return filled(lang, msg::snmp_test_cannot_send, {result.address, std::strerror(result.system_error)});
    case RuleTestOutcome::undecodable: return lang.text(msg::snmp_test_undecodable);
    }
    return {};
}

std::string rule_test_line(const RuleTestResult& result, const Language& lang, const RuleTestOptions& options)
{
    if (result.passed()) return lang.text(msg::snmp_test_passed) + " " + result.value + " " + result.type_name;
    return lang.text(msg::snmp_test_failed) + " " + rule_test_reason(result, lang, options);
}

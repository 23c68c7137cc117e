// snmp-test: the SNMP Manager rules of a configuration tried against their agents from this computer.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "editing/snmp_file.h"
#include "format/project_format.h"
#include "snmp/rule_test.h"

namespace fs = std::filesystem;

namespace {

// An empty `rules` means every enabled rule. The timeout and the port take their defaults from
// RuleTestOptions, so both places agree.
struct SnmpTestArgs {
    std::string project_dir;
    std::vector<int> rules;
    int timeout_ms = RuleTestOptions{}.timeout_ms;
    int port = RuleTestOptions{}.port;
};

// Status 2 is kept for input that cannot be read, and 1 covers a missing module as well as failed
// rules.
int run_snmp_test(const SnmpTestArgs& args, std::ostream& out, std::ostream& err)
{
    std::error_code ec;
    if (!fs::is_directory(args.project_dir, ec)) {
        err << "velmarion-cli snmp-test: " << args.project_dir << " is not a folder\n";
        return 2;
    }
    const fs::path file = project_files_in(args.project_dir).SNMP_Manager;
    const Loaded<SnmpTable> loaded = Load_SNMP_File(file);
    if (!loaded) {
        err << "velmarion-cli snmp-test: " << file.string() << ": " << loaded.error << "\n";
        return 2;
    }
    const Grid& grid = loaded.value.rules;
    // Rows named with --rule are taken as they are, without asking whether they are enabled, so a
    // disabled rule can be tried too. A row named twice is tested twice.
    const std::vector<int> rows = args.rules.empty() ? enabled_rule_rows(grid) : args.rules;
    std::vector<SnmpRuleRow> rules;
    for (const int row : rows) rules.push_back(snmp_rule_row(grid, row));

    // Without the module no rule could be tried: one message, not one failure per rule.
    if (const Status module = snmp_module_status(); !module) {
        err << "velmarion-cli snmp-test: " << module.error << "\n";
        return 1;
    }
    RuleTestOptions options;
    options.timeout_ms = args.timeout_ms;
    options.port = args.port;
    std::vector<RuleTestResult> results;
    // The results arrive through the callback and are only collected here. Printing waits until
    // the call has returned.
    test_snmp_rules(rules, options, {}, [&](const RuleTestResult& result) { results.push_back(result); });
    // Puts the results in row order whatever order they arrived in: "--rule 5 2" prints row 2
    // first. Being stable, the sort keeps results for the same row in order of arrival.
    std::ranges::stable_sort(results, {}, &RuleTestResult::row);

    Language english;
    Default_Language_Table(english);
    // Starts true, so a configuration without enabled rules prints nothing and ends with 0.
    bool all_passed = true;
    for (const RuleTestResult& result : results) {
        out << result.row << ' ' << rule_test_line(result, english, options) << '\n';
        // One failure settles the status, but the loop goes on so that every result gets its line.
        all_passed = all_passed && result.passed();
    }
    return all_passed ? 0 : 1;
}

}  // namespace

CommandRun declare_snmp_test(CLI::App& command)
{
    auto args = std::make_shared<SnmpTestArgs>();
    command.description(
        "Try the SNMP Manager rules against their agents from this computer: read each rule's object (GET;\n"
        "a Set rule is read, never written) and judge the answer against the rule's Type and Num Bytes.\n"
        "One line per enabled rule (or per rule named with --rule), in row order: \"row OK value type\" or\n"
        "\"row FAIL reason\". Trap rules and SNMPv3 rules are not sent and fail.\n"
        "Exit status: 0 every tested rule answered as its Type and Num Bytes expect, 1 otherwise, 2 the\n"
        "SNMP Manager file cannot be read.");
    command.add_option("PROJECT_DIR", args->project_dir, "The configuration folder")->required();
    // The option is bound to a vector, so several rows may follow one --rule. The range check
    // guarantees that only rows of the grid reach snmp_rule_row. Its empty description keeps the
    // range out of the help text.
    command.add_option("--rule", args->rules, "Test only these rows, numbered as the editor numbers them")
        ->check(CLI::Range(1, SNMP_Grid.rows).description(""))
        ->type_name("N ...");
    // The upper limit, 600000 ms, is ten minutes for each answer.
    command.add_option("--timeout", args->timeout_ms, "Wait this long for each answer (ms; default 1000)")
        ->check(CLI::Range(1, 600000).description(""))
        ->type_name("MS");
    command.add_option("--port", args->port, "The agents' UDP port (default 161)")
        ->check(CLI::Range(1, 65535).description(""))
        ->type_name("N");
    return [args](std::ostream& out, std::ostream& err) { return run_snmp_test(*args, out, err); };
}

// snmp-walk: every object of an agent under one OID, read from this computer.
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "common/json_text.h"
#include "mib/user_mibs.h"
#include "snmp/snmp_walk.h"

namespace {

constexpr const char* Prefix = "velmarion-cli snmp-walk: ";

// CLI11 writes the parsed values straight into these fields, so the initial values are what
// run_snmp_walk sees when an option or ROOT_OID is not given.
struct SnmpWalkArgs {
    std::string agent;
    std::string root{Walk_Default_Root};
    AgentOptions reach;
    int timeout_ms = 1000;
    std::size_t max_objects = Walk_Default_Max_Objects;
    bool json = false;
};

// The walk reached the agent and ended as walks end: the whole subtree, or the cap.
bool finished(WalkEnd end) { return end == WalkEnd::done || end == WalkEnd::limit; }

int run_snmp_walk(const SnmpWalkArgs& args, std::ostream& out, std::ostream& err)
{
    // With --json a failure also puts an error object on `out`, so that a program reading it still
    // gets JSON.
    const auto fail = [&](const std::string& text) {
        err << Prefix << text << "\n";
        if (args.json) out << json_error_object(text);
        return 1;
    };
    // Asked before the MIBs are loaded and the agent is contacted, so a failing module ends the
    // run with its own reason.
    if (const Status module = snmp_module_status(); !module) return fail(module.error);
    WalkOptions options;
    options.target.address = args.agent;
    options.target.port = args.reach.port;
    options.target.version = args.reach.version_number();
    options.target.community = args.reach.community;
    options.target.timeout_ms = args.timeout_ms;
    options.target.retries = 0;  // --timeout is the wait for each request, as the help says
    options.root = args.root;
    options.max_objects = args.max_objects;
    // walk_agent gets a pointer into this set, so the set has to outlive that call.
    const MibSet names = load_mib_set(builtin_mib_data_file(), default_mib_folder());
    const WalkResult result = walk_agent(options, &names.database);

    Language english;
    Default_Language_Table(english);
    const std::string end = walk_end_text(result, options, english);
    // What was read before a break is kept: 12 objects and then a time-out are printed and give 1,
    // a time-out with no object goes through fail, and an empty subtree read to its end is printed
    // as an empty result and gives 0.
    if (result.objects.empty() && !finished(result.end)) return fail(end);
    out << (args.json ? walk_objects_json(result) : walk_objects_text(result));
    err << Prefix << end << "\n";
    return finished(result.end) ? 0 : 1;
}

}  // namespace

CommandRun declare_snmp_walk(CLI::App& command)
{
    // The options refer to the fields of this record and the returned function shares its
    // ownership, so it stays alive after this function returns, through the parse and the run.
    auto args = std::make_shared<SnmpWalkArgs>();
    command.description(
        "Read every object of an SNMP agent under ROOT_OID (default 1.3.6.1.2.1), from this computer: GETNEXT\n"
        "for SNMPv1, GETBULK for SNMPv2c. One line per object, \"OID<TAB>name<TAB>type<TAB>value\" (name \"-\"\n"
        "when no MIB knows it), or with --json an array of {oid, name, type, value}; how the walk ended goes\n"
        "to standard error. The walk stops at the end of the subtree, after --max objects, at a time-out, at\n"
        "an error status, and where the agent answers an OID that does not come after the one asked for.\n"
        "Exit status: 0 the walk ended at the subtree's end or at --max, 1 the agent did not answer (or\n"
        "refused, or answered out of order; what was read before is printed), 2 a usage error.");
    command.add_option("AGENT", args->agent, "The agent's IPv4 address or host name")->required();
    command.add_option("ROOT_OID", args->root, "The numeric OID to walk under (default 1.3.6.1.2.1)")
        ->check([](const std::string& text) {
            // An empty string tells CLI11 that the value is accepted; any other text is the error.
            // A single arc is refused, so 1.3 passes and 1 does not.
            const std::optional<OidArcs> arcs = parse_numeric_oid(text);
            return arcs && arcs->size() >= 2 ? std::string() : "not a numeric OID: " + text;
        });
    add_agent_options(command, args->reach);
    // The emptied description keeps CLI11 from adding the limits to the value's name, so the usage
    // shows MS alone.
    command.add_option("--timeout", args->timeout_ms, "Wait this long for each answer (ms; default 1000)")
        ->check(CLI::Range(1, 600000).description(""))
        ->type_name("MS");
    // Both limits are std::size_t because CLI::Range takes two values of one type, here that of
    // max_objects.
    command.add_option("--max", args->max_objects, "Stop after this many objects (default 20000)")
        ->check(CLI::Range(std::size_t{1}, std::size_t{10000000}).description(""))
        ->type_name("N");
    command.add_flag("--json", args->json, "Print the objects as a JSON array");
    return [args](std::ostream& out, std::ostream& err) { return run_snmp_walk(*args, out, err); };
}

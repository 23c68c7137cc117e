#pragma once
// The commands of velmarion-cli. Each command declares itself on its own CLI11 subcommand: its
// description, arguments and options, bound to a record of its own. It returns what runs it once the
// command line is parsed, which writes results to `out` and messages to `err` and returns the exit
// code: 0 success, 1 a check failed or a build/write error, 2 a usage error or an unreadable input.
#include <filesystem>
#include <functional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace CLI {
class App;
}

using Args = std::vector<std::string>;

using CommandRun = std::function<int(std::ostream& out, std::ostream& err)>;

// How a command reaches an SNMP agent besides its address (snmp-walk, add-rules).
struct AgentOptions {
    int port = 161;
    std::string version = "2c";  // "1" or "2c"
    std::string community = "public";
    int version_number() const { return version == "1" ? 1 : 2; }
};
// Declares --port, --version and --community on `command`, bound to `options`.
void add_agent_options(CLI::App& command, AgentOptions& options);

struct Command {
    const char* name;
    CommandRun (*declare)(CLI::App& command);
};

// The MIBS folder of the data folder the windows use, found without creating anything.
std::filesystem::path default_mib_folder();

// Whether an output FILE means this process's standard output: "-", or a path that leads to the very
// file standard output is (/dev/stdout, /dev/fd/1, the file a shell redirected it to). Such output goes
// to standard output in place: the file behind it is never replaced, and a message about the written
// file would only mix with the data.
bool is_standard_output(const std::string& file);

CommandRun declare_build_image(CLI::App& command);
CommandRun declare_eds(CLI::App& command);
CommandRun declare_check(CLI::App& command);
CommandRun declare_language(CLI::App& command);
CommandRun declare_dump_image(CLI::App& command);
CommandRun declare_lint(CLI::App& command);
CommandRun declare_memory_map(CLI::App& command);
CommandRun declare_table(CLI::App& command);
CommandRun declare_project(CLI::App& command);
CommandRun declare_snmp_test(CLI::App& command);
CommandRun declare_snmp_walk(CLI::App& command);
CommandRun declare_add_rules(CLI::App& command);
CommandRun declare_oid(CLI::App& command);
CommandRun declare_report(CLI::App& command);
CommandRun declare_diff(CLI::App& command);
CommandRun declare_dbc(CLI::App& command);
CommandRun declare_eds_objects(CLI::App& command);
CommandRun declare_add_sdo_requests(CLI::App& command);
CommandRun declare_wiring(CLI::App& command);

// The table of commands, in the order --help lists them.
std::span<const Command> commands();

// Runs the whole command line (without the program name).
int run_cli(const Args& args, std::ostream& out, std::ostream& err);


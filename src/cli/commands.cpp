/*
 * Turns a command line into one call of one command. run_cli rewrites a leading "help", looks the
 * first argument up in the command table and builds a CommandLine with that command alone, or with
 * all of them when the name is not in the table. The parse fills the record the command's declare
 * function bound to its options; the CommandRun that function returned then runs, and its result
 * is the exit code. Requested help and version texts go to `out` with 0, usage errors to `err`
 * with 2. Helpers the commands share stand at the end.
 */
#include "cli/commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

#include <CLI/CLI.hpp>

#include "cli/usage_format.h"
#include "state/product.h"

namespace {

// Each command is one line here and one declare_ function in its cmd_*.cpp.
constexpr Command command_table[] = {
    {"build-image", declare_build_image},
    {"eds", declare_eds},
    {"check", declare_check},
    {"language", declare_language},
    {"dump-image", declare_dump_image},
    {"lint", declare_lint},
    {"memory-map", declare_memory_map},
    {"table", declare_table},
    {"project", declare_project},
    {"snmp-test", declare_snmp_test},
    {"snmp-walk", declare_snmp_walk},
    {"add-rules", declare_add_rules},
    {"oid", declare_oid},
    {"report", declare_report},
    {"diff", declare_diff},
    {"dbc", declare_dbc},
    {"eds-objects", declare_eds_objects},
    {"add-sdo-requests", declare_add_sdo_requests},
    {"wiring", declare_wiring},
};

constexpr const char* Program = "velmarion-cli";

// The whole command line: the program with one subcommand per command, each with what runs it.
struct CommandLine {
    // Owns the subcommands that `runs` points to, so those pointers are good only as long as this
    // object lives.
    CLI::App app{"Builds, checks and writes what the configurator does, from the command line.", Program};
    std::vector<std::pair<const CLI::App*, CommandRun>> runs;

    // With `only` naming a command, only that one is declared: what its parse and its usage need, at a
    // fraction of the cost of declaring all of them for every run.
    explicit CommandLine(std::string_view only = {})
    {
        // CLI11 copies the parent's formatter into a subcommand when it is added, so this has to
        // come before the loop.
        app.formatter(std::make_shared<UsageFormatter>());
        app.set_version_flag("--version", std::string(Program) + " " + std::string(Software_Version));
        app.footer(std::string(Program) + " COMMAND --help (or " + Program +
                   " help COMMAND) prints the usage of one command.");
        app.require_subcommand(0, 1);
        for (const Command& command : command_table) {
            if (!only.empty() && command.name != only) continue;
            CLI::App* sub = app.add_subcommand(command.name);
            // Has to come before the policy loop below, which reaches only options that are
            // already declared.
            runs.emplace_back(sub, command.declare(*sub));
            // An option given twice is a usage error, flags included, as it always was.
            for (CLI::Option* option : sub->get_options())
                if (option != sub->get_help_ptr()) option->multi_option_policy(CLI::MultiOptionPolicy::Throw);
        }
    }

    // Null means the name was not declared, which is also the answer for a top option such as
    // --help.
    const CLI::App* find(std::string_view name) const
    {
        for (const auto& [command, run] : runs)
            if (command->get_name() == name) return command;
        return nullptr;
    }
};

std::string usage_line(const CLI::App& command)
{
    return command.get_parent() == nullptr ? "Usage: " + std::string(Program) + " COMMAND [ARGS]\n"
                                           : "Usage: " + std::string(Program) + " " + synopsis(command) + "\n";
}

// What went wrong, in the words the commands have always used for the common cases.
std::string parse_problem(const CLI::App& command, const CLI::ParseError& error)
{
    const std::string_view what = error.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const std::vector<std::string> extras = command.remaining(true);
        if (!extras.empty()) return "unexpected argument '" + extras.front() + "'";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        // The option is found by the start of the error's text. The colon keeps an option from
        // matching a longer name that begins the same way. With "--max 5 --max 6" the count is 2,
        // so the message says it was given more than once.
        for (const CLI::Option* option : command.get_options()) {
            const std::string name = option->get_name();
            if (!what.starts_with(name + ":")) continue;
            return "unexpected argument '" + name + "' " +
                   (option->count() > 1 ? "(given more than once)" : "(its value is missing)");
        }
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        // A command of actions (table export|import) given no word, or one that names none of them.
        std::string actions;
        // The filter that accepts everything makes CLI11 list the declared actions; without a
        // filter it returns only the parsed ones.
        for (const CLI::App* action : command.get_subcommands([](const CLI::App*) { return true; }))
            actions += (actions.empty() ? "" : " or ") + action->get_name();
        const std::vector<std::string> extras = command.remaining(true);
        if (!actions.empty())
            return extras.empty() ? "the action is missing: " + actions
                                  : "unknown action '" + extras.front() + "', not " + actions;
        // Without actions, the first required option that got no value is named.
        for (const CLI::Option* option : command.get_options())
            if (option->get_required() && option->count() == 0) return option->get_name() + " is missing";
    }
    // Other errors, such as a value out of range or two options that exclude each other, keep
    // CLI11's own words.
    return std::string(what);
}

int usage_error(const CLI::App& command, const std::string& problem, std::ostream& err)
{
    err << Program;
    if (command.get_parent() != nullptr) err << " " << command_path(command);
    err << ": " << problem << "\n" << usage_line(command);
    return 2;
}

// "help" and "help COMMAND" are --help and COMMAND --help.
Args without_help_command(const Args& args)
{
    if (args.empty() || args[0] != "help") return args;
    // Past this line there is at least one word after "help", so the insertion below has a valid
    // place: "help check" becomes "check --help".
    if (args.size() == 1) return {"--help"};
    Args rest(args.begin() + 1, args.end());
    rest.insert(rest.begin() + 1, "--help");
    return rest;
}

// The innermost command the parser reached: a command's action (table export) once it was named.
const CLI::App& innermost(const CLI::App& command)
{
    for (const CLI::App* action : command.get_subcommands([](const CLI::App*) { return true; }))
        if (action->parsed()) return innermost(*action);
    return command;
}

bool is_top_option(std::string_view arg) { return arg == "--help" || arg == "-h" || arg == "--version"; }

}  // namespace

std::span<const Command> commands() { return command_table; }

int run_cli(const Args& given, std::ostream& out, std::ostream& err)
{
    const Args args = without_help_command(given);
    const auto named = std::ranges::find_if(command_table, [&](const Command& command) {
        return !args.empty() && command.name == args[0];
    });
    // An unknown name declares every command, because the help printed for it lists them all.
    CommandLine line(named != std::end(command_table) ? named->name : std::string_view());
    if (args.empty()) {
        // A missing command is an error, so the help goes to `err` with 2, while --help sends the
        // same text to `out` with 0.
        err << line.app.help();
        return 2;
    }
    const CLI::App* command = line.find(args[0]);
    if (command == nullptr && !is_top_option(args[0])) {
        err << Program << ": unknown command '" << args[0] << "'\n" << line.app.help();
        return 2;
    }
    // CLI11's help and version exceptions derive from ParseError, so they have to be caught before
    // it.
    try {
        // CLI11 takes the arguments last first.
        line.app.parse(Args(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        // CLI11 passes the request on to the parsed subcommand, so "check --help" prints the usage
        // of check, not of the program.
        out << line.app.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& error) {
        // The error is told for the action when one was reached, so its usage line shows the
        // action's own arguments.
        const CLI::App& failed = command != nullptr ? innermost(*command) : line.app;
        return usage_error(failed, parse_problem(failed, error), err);
    }
    // Runs outside the try block, so an exception thrown by the command reaches the caller and is
    // not taken for a parse error.
    for (const auto& [parsed, run] : line.runs)
        if (parsed == command) return run(out, err);
    return 2;
}

bool is_standard_output(const std::string& file)
{
    if (file == "-") return true;
    struct stat named {};
    struct stat output {};
    // stat follows symlinks, which is how a path like /dev/stdout is matched to the file behind
    // it. A file that does not exist yet gives false.
    if (::stat(file.c_str(), &named) != 0 || ::fstat(STDOUT_FILENO, &output) != 0) return false;
    // Inode numbers are unique only within one device, so both have to agree.
    return named.st_dev == output.st_dev && named.st_ino == output.st_ino;
}

// The options keep references to the fields of `options`, so the caller's record has to live until
// the command line is parsed.
void add_agent_options(CLI::App& command, AgentOptions& options)
{
    command.add_option("--port", options.port, "The agent's UDP port (default 161)")
        ->check(CLI::Range(1, 65535).description(""))
        ->type_name("N");
    // version_number turns everything but "1" into 2, so this check is what keeps a text such as
    // "3" from being taken as 2c.
    command.add_option("--version", options.version, "The SNMP version: 1 or 2c (default 2c)")
        ->check(CLI::IsMember({"1", "2c"}).description(""))
        ->type_name("1|2c");
    command.add_option("--community", options.community, "The community name (default public)")->type_name("C");
}

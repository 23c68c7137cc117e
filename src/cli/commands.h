#pragma once
// The commands of velmarion-cli. Each takes its arguments (after the command name) and two streams,
// and returns the exit code: 0 success, 1 a check failed or a build/write error, 2 a usage error or an
// unreadable input.
#include <ostream>
#include <string>
#include <vector>

using Args = std::vector<std::string>;

int cmd_build_image(const Args& args, std::ostream& out, std::ostream& err);
int cmd_eds(const Args& args, std::ostream& out, std::ostream& err);
int cmd_check(const Args& args, std::ostream& out, std::ostream& err);
int cmd_language(const Args& args, std::ostream& out, std::ostream& err);
int cmd_dump_image(const Args& args, std::ostream& out, std::ostream& err);
int cmd_lint(const Args& args, std::ostream& out, std::ostream& err);
int cmd_memory_map(const Args& args, std::ostream& out, std::ostream& err);

struct Command {
    const char* name;
    int (*run)(const Args&, std::ostream&, std::ostream&);
    const char* usage;
};

// The table of commands, in the order --help lists them.
const std::vector<Command>& commands();

// Runs the whole command line (without the program name).
int run_cli(const Args& args, std::ostream& out, std::ostream& err);

// True when `args` holds "--help" or "-h".
bool wants_help(const Args& args);

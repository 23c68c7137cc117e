#pragma once
// Runs velmarion-cli's command line in the test process, with string streams for its output.
#include <sstream>
#include <string>

#include "cli/commands.h"

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun run(const Args& args)
{
    std::ostringstream out, err;
    const int code = run_cli(args, out, err);
    return {code, out.str(), err.str()};
}

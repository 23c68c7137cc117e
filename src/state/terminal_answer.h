#pragma once
// What the configurator answers on the terminal, before it opens a window or needs a display:
// --version and --help. Every other argument is ignored, as it always was.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// "velmarion VERSION".
std::string program_version_text();

// The usage: what the program is, its two options, and where the command-line tool is.
std::string program_help_text();

// For the first --version or --help among `args` (the arguments after the program name), its text
// on `out` and the exit code 0; nothing when there is neither, and the program starts as usual.
std::optional<int> answer_on_terminal(const std::vector<std::string>& args, std::ostream& out);

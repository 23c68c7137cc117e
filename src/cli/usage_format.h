#pragma once
// How velmarion-cli prints its usage: CLI11's help generated from each command's declaration, laid
// out the way help2man reads it (a "Usage:" line, the description, then the argument and option
// lists), so the manual page is made from the same text.
#include <string>

#include <CLI/CLI.hpp>

// The names of the command and of the commands it belongs to, without the program's: "check",
// "table export".
std::string command_path(const CLI::App& command);

// The command's name (its command_path), then its actions ("table export|import ...") or its arguments
// (an optional one in brackets) and its options in the order declared, each option in brackets with its
// value's name: "check PROJECT_DIR [--all] [--json] [--language FILE]".
std::string synopsis(const CLI::App& command);

class UsageFormatter final : public CLI::Formatter {
public:
    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override;
    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_description(const CLI::App* app) const override;
    std::string make_subcommands(const CLI::App* app, CLI::AppFormatMode mode) const override;
    std::string make_option_opts(const CLI::Option* option) const override;
};

#include "cli/usage_format.h"

#include <sstream>

namespace {

// The options every command or the program has, which the synopses leave out.
bool is_help(const CLI::App& app, const CLI::Option* option)
{
    return option == app.get_help_ptr() || option == app.get_help_all_ptr() || option->get_name() == "--version";
}

// The name of the whole program: the top of the chain of commands.
std::string program_name(const CLI::App& app)
{
    const CLI::App* top = &app;
    while (top->get_parent() != nullptr) top = top->get_parent();
    return top->get_name();
}

// Each line of `text` indented by `indent` spaces.
std::string indented(const std::string& text, int indent)
{
    std::istringstream lines(text);
    std::string out;
    for (std::string line; std::getline(lines, line);) out += std::string(static_cast<std::size_t>(indent), ' ') + line + "\n";
    return out;
}

// The synopsis in lines of at most `width` columns, broken before an option; the lines after the first
// start at the same column, so that a reader of the help (and help2man) sees one paragraph.
std::string wrapped(const std::string& text, std::size_t width)
{
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t next = text.find(" [", start + 1);
        if (next == std::string::npos) next = text.size();
        const std::string piece = text.substr(start, next - start);
        if (!line.empty() && line.size() + piece.size() > width) {
            out += line + "\n";
            line = piece.substr(1);
        } else {
            line += piece;
        }
        start = next;
    }
    return out + line;
}

}  // namespace

std::string command_path(const CLI::App& command)
{
    std::string path = command.get_name();
    for (const CLI::App* up = command.get_parent(); up != nullptr && up->get_parent() != nullptr; up = up->get_parent())
        path = up->get_name() + " " + path;
    return path;
}

std::string synopsis(const CLI::App& command)
{
    std::string text = command_path(command);
    if (command.get_parent() != nullptr) {
        std::string actions;
        for (const CLI::App* action : command.get_subcommands([](const CLI::App*) { return true; }))
            actions += (actions.empty() ? " " : "|") + action->get_name();
        if (!actions.empty()) text += actions + " ...";
    }
    const auto options = command.get_options();
    for (const CLI::Option* option : options)
        if (option->get_positional())
            text += option->get_required() ? " " + option->get_name() : " [" + option->get_name() + "]";
    for (const CLI::Option* option : options) {
        if (option->get_positional() || is_help(command, option)) continue;
        text += " [" + option->get_name();
        if (option->get_expected_max() > 0) text += " " + option->get_type_name();
        text += "]";
    }
    return text;
}

std::string UsageFormatter::make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const
{
    std::ostringstream out;
    out << make_usage(app, name) << make_description(app) << make_subcommands(app, mode) << make_positionals(app)
        << make_groups(app, mode);
    if (!app->get_footer().empty()) out << "\n" << make_footer(app);
    return out.str();
}

std::string UsageFormatter::make_usage(const CLI::App* app, std::string) const
{
    const std::string program = program_name(*app);
    if (app->get_parent() != nullptr) return "Usage: " + program + " " + synopsis(*app) + "\n";
    return "Usage: " + program + " COMMAND [ARGS]\n" +
           "  or:  " + program + " help COMMAND\n" +
           "  or:  " + program + " --help | --version\n";
}

std::string UsageFormatter::make_description(const CLI::App* app) const
{
    return app->get_description().empty() ? "" : "\n" + app->get_description() + "\n";
}

// The commands with their synopses, each followed by its description.
std::string UsageFormatter::make_subcommands(const CLI::App* app, CLI::AppFormatMode) const
{
    const auto commands = app->get_subcommands([](const CLI::App*) { return true; });
    if (commands.empty()) return "";
    std::string out = "\nCommands:\n";
    for (const CLI::App* command : commands)
        out += indented(wrapped(synopsis(*command), 96), 2) + indented(command->get_description(), 6);
    return out;
}

// The value's name alone: whether an argument is required shows in the synopsis.
std::string UsageFormatter::make_option_opts(const CLI::Option* option) const
{
    if (option->get_positional() || option->get_expected_max() == 0) return "";
    return " " + option->get_type_name();
}

// diff: what differs between two configurations.
#include <memory>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "common/json_text.h"
#include "report/config_diff.h"

namespace {

// The values parsed from the command line. The options bind to these fields by reference, so the
// object must stay alive from declaration until the command runs.
struct DiffArgs {
    std::string old_dir;
    std::string new_dir;
    bool json = false;
};

// Returns the exit status. A failed comparison ends with 2 before either output form is made, so 0
// and 1 speak only of configurations that were really compared.
int run_diff(const DiffArgs& args, std::ostream& out, std::ostream& err)
{
    const Loaded<ConfigurationDifference> difference = compare_configurations(args.old_dir, args.new_dir);
    if (!difference) {
        err << "velmarion-cli diff: " << difference.error << "\n";
        // The message has already gone to `err`; the JSON error object is added so that a program
        // reading `out` as JSON gets an object rather than nothing.
        if (args.json) out << json_error_object(difference.error);
        return 2;
    }
    out << (args.json ? difference_json(difference.value) : difference_text(difference.value));
    return difference.value.empty() ? 0 : 1;
}

}  // namespace

CommandRun declare_diff(CLI::App& command)
{
    // Parsing writes into the object after this function has returned. The shared pointer copied
    // into the returned function keeps it alive until then.
    auto args = std::make_shared<DiffArgs>();
    command.description(
        "Compare two configurations, each file read as its editor reads it: every communication parameter\n"
        "that differs (\"ParGen.xml ELEMENT: old -> new\"), then per table the rows added, removed and changed,\n"
        "cell by cell with the old and new text (\"file:table:row changed Attribute: old -> new; ...\"). Rows\n"
        "are matched by position, as the converter reads them. --json prints {parameters: [{element, old,\n"
        "new}], rows: [{file, table, row, change, cells: [{attribute, old, new}]}]}.\n"
        "Exit status: 0 equal, 1 different, 2 a folder or file cannot be read.");
    command.add_option("A", args->old_dir, "The configuration folder to compare from")->required();
    command.add_option("B", args->new_dir, "The configuration folder to compare with")->required();
    command.add_flag("--json", args->json, "Print the differences as JSON");
    return [args](std::ostream& out, std::ostream& err) { return run_diff(*args, out, err); };
}

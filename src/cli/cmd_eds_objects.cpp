// eds-objects: the objects of another node's EDS or DCF file, as the SDO client table names them.
#include <memory>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "common/json_text.h"
#include "eds/eds_objects.h"

namespace {

// Filled by the parser through references to its fields, then read once when the command runs.
struct EdsObjectsArgs {
    std::string file;
    bool json = false;
};

// The file is read completely before anything is printed, so a failure never leaves a partial list
// on `out`. An object list that is merely empty is still a success with status 0.
int run_eds_objects(const EdsObjectsArgs& args, std::ostream& out, std::ostream& err)
{
    const Loaded<EdsDictionary> read = read_eds_objects(args.file);
    if (!read) {
        err << "velmarion-cli eds-objects: " << read.error << "\n";
        // Under --json a failure also puts an error object on `out`, where success would put an
        // array; a reader can tell the two apart by that.
        if (args.json) out << json_error_object(read.error);
        return 2;
    }
    out << (args.json ? eds_objects_json(read.value) : eds_objects_text(read.value));
    return 0;
}

}  // namespace

CommandRun declare_eds_objects(CLI::App& command)
{
    // Shared with the returned function, since both the parsing and the run happen after this
    // function's local variables are gone.
    auto args = std::make_shared<EdsObjectsArgs>();
    command.description(
        "List the objects of another node's EDS or DCF file: those of [MandatoryObjects], [OptionalObjects]\n"
        "and [ManufacturerObjects], every sub-object of an array or a record on a line of its own. One line\n"
        "each, tab-separated: index, sub-index, name, data type, access, value (a DCF's ParameterValue where\n"
        "it gives one, else the DefaultValue; $NODEID replaced when the DCF names its NodeID). --json prints an\n"
        "array of {index, subindex, name, data_type, access, default}, index and subindex as numbers.\n"
        "Exit status: 0 done, 2 the file cannot be read (its line and the reason on stderr).");
    command.add_option("FILE", args->file, "The EDS or DCF file")->required();
    command.add_flag("--json", args->json, "Print the objects as a JSON array");
    return [args](std::ostream& out, std::ostream& err) { return run_eds_objects(*args, out, err); };
}

// add-sdo-requests: SDO client rows for objects of another node's EDS, with free bytes of the data area.
#include <filesystem>
#include <memory>
#include <optional>

#include <CLI/CLI.hpp>

#include "analysis/sdo_requests.h"
#include "cli/commands.h"
#include "common/file_io.h"
#include "table_csv/project_tables.h"

namespace fs = std::filesystem;

namespace {

// The options of one run. At most one of `read` and `write` is set, because the two flags exclude
// each other; that one of them is set is tested in the run itself.
struct AddSdoRequestsArgs {
    std::string project_dir;
    std::string eds_file;
    int node = 0;
    bool read = false;
    bool write = false;
    int poll_time = 1000;
    std::vector<std::string> objects;
};

// Plans the new rows against a table in memory, checks it and saves it last, so each return before
// the save leaves the file unchanged.
int run_add_sdo_requests(const AddSdoRequestsArgs& args, std::ostream& out, std::ostream& err)
{
    const char* me = "velmarion-cli add-sdo-requests: ";
    // The parser refuses both flags together but lets neither pass, so that case is caught here.
    if (!args.read && !args.write) {
        err << me << "--read or --write is required\n";
        return 2;
    }
    std::vector<SdoRequestChoice> chosen;
    // All objects are parsed before a file is opened, so one mistyped object ends the command with
    // nothing added, unlike an object the plan refuses, which is only left out.
    for (const std::string& text : args.objects) {
        const std::optional<SdoRequestChoice> choice = sdo_request_choice(text);
        if (!choice) {
            err << me << "'" << text << "' is no INDEX or INDEX:SUB such as 0x6000 or 0x6000:1\n";
            return 2;
        }
        chosen.push_back(*choice);
    }
    std::error_code ec;
    if (!fs::is_directory(args.project_dir, ec)) {
        err << me << args.project_dir << " is not a folder\n";
        return 2;
    }
    const Loaded<EdsDictionary> objects = read_eds_objects(args.eds_file, args.node);
    if (!objects) {
        err << me << objects.error << "\n";
        return 2;
    }
    const ProjectFiles files = project_files_in(args.project_dir);
    // Held until the function returns, so the free bytes found by the analysis and the rows of the
    // table still hold when the file is saved. Taken after the reading of the EDS, which needs no
    // lock.
    const FolderLock lock(args.project_dir);
    auto input = std::make_unique<AnalysisInput>();
    if (const Status loaded = load_analysis_input(files, *input); !loaded) {
        err << me << loaded.error << "\n";
        return 2;
    }
    // Exactly one flag is set by now, so not reading means writing. The same flag goes to the
    // planning, which must match the table chosen here.
    const ProjectTable table = args.read ? ProjectTable::sdo_client_read : ProjectTable::sdo_client_write;
    Loaded<TableFile> file = load_table_file(files, table);
    if (!file) {
        err << me << file.error << "\n";
        return 2;
    }
    // Taken from the whole configuration and not from this table alone, since the other tables use
    // bytes of the same data area.
    std::vector<bool> free_bytes = free_request_bytes(analyse_configuration(*input));
    // A reference into `file`, so the cells set through it below are what the check and the save
    // see.
    Grid& grid = table_grid(file.value);
    const SdoRequestRows rows = plan_sdo_requests(grid, args.read, objects.value, args.node, chosen, free_bytes,
                                                  args.poll_time);
    // A refused object does not stop the others: its reason is told, and the exit code at the end
    // becomes 1.
    for (const std::string& line : rows.refused) err << me << "left out " << line << "\n";
    for (const CellChange& cell : rows.cells) grid.set_cell(cell.row, cell.column, cell.text);
    // An empty range, first past last, means that no object could be planned; the file is then not
    // saved.
    if (rows.first_row > rows.last_row) {
        err << me << "no row to add\n";
        return 1;
    }
    // Covers the rows that were there before as well, so an older failing row also keeps the new
    // ones from being saved.
    if (const std::optional<CheckFailure> failure = check_table_file(file.value)) {
        Language lang;
        Default_Language_Table(lang);
        err << me << compose(*failure, lang) << "\n";
        return 1;
    }
    if (const Status saved = save_table_file(file.value); !saved) {
        err << me << saved.error << "\n";
        return 1;
    }
    // Prints each new row as its number, a space and its cells joined by commas, for example "row
    // 7 a,b,c" for three columns.
    for (int r = rows.first_row; r <= rows.last_row; ++r) {
        out << "row " << r;
        for (int c = 1; c <= grid.data_columns(); ++c) out << (c == 1 ? " " : ",") << grid.cell(r, c);
        out << "\n";
    }
    // A result of 1 can therefore come with rows that were saved and printed.
    return rows.refused.empty() ? 0 : 1;
}

}  // namespace

CommandRun declare_add_sdo_requests(CLI::App& command)
{
    // Shared with the returned function, because parsing fills the fields through references after
    // this function has ended.
    auto args = std::make_shared<AddSdoRequestsArgs>();
    command.description(
        "Append SDO client requests for objects of another node's EDS or DCF (INDEX for every sub-object of\n"
        "an object, INDEX:SUB for one) to the Read or the Write table: the node, the object, the N Byte its\n"
        "data type takes (1, 2 or 4), --poll-time (default 1000 ms), free bytes of the data area (0..1499) for\n"
        "its data and its name as the mnemonic. An object the file lacks, whose data type or access forbids\n"
        "the request, or for which no bytes are free is left out with the reason on stderr. The file is saved\n"
        "only when the editor's check passes; the new rows are printed, one line each.\n"
        "Exit status: 0 every object added, 1 some left out or the check failed, 2 a usage error or an\n"
        "unreadable file.");
    command.add_option("PROJECT_DIR", args->project_dir, "The configuration folder")->required();
    command.add_option("--eds", args->eds_file, "The node's EDS or DCF file")->required()->type_name("FILE");
    command.add_option("--node", args->node, "The node's ID, 1..127")->required()->check(CLI::Range(1, 127))->type_name("N");
    CLI::Option* read = command.add_flag("--read", args->read, "Requests that read the objects (SDO Read)");
    CLI::Option* write = command.add_flag("--write", args->write, "Requests that write the objects (SDO Write)");
    read->excludes(write);
    command.add_option("--poll-time", args->poll_time, "Milliseconds between two requests")
        ->check(CLI::Range(0, 100000000))
        ->type_name("MS");
    command.add_option("OBJECT", args->objects, "INDEX or INDEX:SUB, such as 0x6000 or 0x6000:1")->required();
    return [args](std::ostream& out, std::ostream& err) { return run_add_sdo_requests(*args, out, err); };
}

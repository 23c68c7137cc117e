// lint and memory-map: the configuration analysis on the command line.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "analysis/analysis.h"
#include "cli/commands.h"
#include "cli/folder_results.h"

namespace fs = std::filesystem;

namespace {

// The options of memory-map. The two flags exclude each other, and with neither set the map is
// printed as plain text.
struct AnalysisArgs {
    std::string project_dir;
    bool json = false;
    bool csv = false;
};

// lint takes several folders where memory-map takes one, so it has options of its own.
struct LintArgs {
    std::vector<std::string> project_dirs;
    bool json = false;
};

// The analysis of the configuration in `project_dir`, or nothing after telling `err` why not (and
// `problem`, when given, the same without the command's name).
std::optional<ConfigurationAnalysis> analyse(const char* command, const std::string& project_dir, std::ostream& err,
                                             std::string* problem = nullptr)
{
    // Tells the reason and returns the empty result in one step. The text in `problem` goes
    // without the command's name because it is meant for a result that is reported per folder.
    const auto fail = [&](const std::string& why) {
        err << "velmarion-cli " << command << ": " << why << "\n";
        if (problem) *problem = why;
        return std::nullopt;
    };
    // With an error code the test does not throw: a path that cannot be examined counts as no
    // folder.
    std::error_code ec;
    if (!fs::is_directory(project_dir, ec)) return fail(project_dir + " is not a folder");
    auto input = std::make_unique<AnalysisInput>();
    // Only input that cannot be loaded ends here. Faults in the configuration itself become
    // findings of the analysis and still give a result.
    if (const Status loaded = load_analysis_input(project_files_in(project_dir), *input); !loaded)
        return fail(loaded.error);
    return analyse_configuration(*input);
}

// Findings are composed with the built-in texts; lint has no option for another language. The work
// on one folder is a function handed to run_folders, which also gets the streams and the list of
// folders.
int run_lint(const LintArgs& args, std::ostream& out, std::ostream& err)
{
    Language english;
    Default_Language_Table(english);
    // Writes to the two streams it is given and not to `out` and `err`, so that run_folders
    // decides where the text of each folder goes.
    const auto lint_one = [&](const std::string& folder, std::ostream& result, std::ostream& messages) {
        FolderOutcome outcome;
        // The reason for a failure is stored in the outcome as well as written to `messages`, so
        // it can be reported together with its folder.
        const std::optional<ConfigurationAnalysis> analysis = analyse("lint", folder, messages, &outcome.error);
        if (!analysis) {
            outcome.code = 2;
            return outcome;
        }
        if (args.json) result << findings_json(*analysis, english);
        else write_findings_text(result, *analysis, english);
        // Findings that are only information do not count: two of them alone give 0, while a
        // single warning beside them gives 1.
        outcome.code = analysis->error_count() + analysis->warning_count() > 0 ? 1 : 0;
        return outcome;
    };
    // The name under which a folder's findings stand in the JSON array; a null pointer stands for
    // plain text.
    return run_folders(args.project_dirs, lint_one, args.json ? "findings" : nullptr, out, err);
}

int run_memory_map(const AnalysisArgs& args, std::ostream& out, std::ostream& err)
{
    // Without the last argument the reason goes to `err` alone, as there is one folder and no list
    // of outcomes.
    const std::optional<ConfigurationAnalysis> analysis = analyse("memory-map", args.project_dir, err);
    if (!analysis) return 2;
    if (args.json) out << memory_map_json(*analysis);
    else if (args.csv) out << memory_map_csv(*analysis);
    else out << memory_map_text(*analysis);
    // Bytes in conflict do not change the exit code: this command shows the map, and lint is the
    // one that judges it.
    return 0;
}

}  // namespace

CommandRun declare_lint(CLI::App& command)
{
    // Parsing writes into these fields later, through the references given to the options; the
    // returned function keeps them alive until it has run.
    auto args = std::make_shared<LintArgs>();
    command.description(
        "Analyse the configuration across its tables, as the image builder reads them. Errors: rows and lists\n"
        "that keep the image from being built, each with its file, table and row. Warnings: keyed rows after a\n"
        "table's end, PDOs beyond the 30 that the EDS and the DBC describe, COB-IDs used twice or\n"
        "on the node's own services or reserved identifiers, memory bytes written by two rows, SNMP rules past\n"
        "the data area, SDO server objects defined twice or in reserved places, SDO requests to the converter\n"
        "itself; as information, bytes only read or only written, PDOs never sent, rules without a trigger and\n"
        "the totals. One line per finding, \"severity code file:table:row message\", errors first; --json\n"
        "prints an array of {severity, code, message, rows: [{file, table, row}]}.\n"
        "With several folders, each is analysed in turn: every line starts with its folder as given and \": \",\n"
        "and --json prints an array of {folder, findings} (or {folder, error} for a folder that cannot be read).\n"
        "Exit status: 0 no errors or warnings, 1 errors or warnings, 2 a file cannot be read at all; with several\n"
        "folders the highest of theirs.");
    command.add_option("PROJECT_DIR", args->project_dirs, "The configuration folders")->required();
    command.add_flag("--json", args->json, "Print the findings as a JSON array");
    return [args](std::ostream& out, std::ostream& err) { return run_lint(*args, out, err); };
}

CommandRun declare_memory_map(CLI::App& command)
{
    auto args = std::make_shared<AnalysisArgs>();
    command.description(
        "List every used byte of the data area (0..1999): \"byte state access=file:table:row ...\", where the\n"
        "state is written, read, read-and-written or conflict and the access write, read or use (an SNMP\n"
        "trap). --json prints an array of {byte, state, writers, readers, users}; --csv one line per byte and\n"
        "row: byte,access,file,table,row.\n"
        "Exit status: 0 done, 2 a file cannot be read.");
    command.add_option("PROJECT_DIR", args->project_dir, "The configuration folder")->required();
    CLI::Option* json = command.add_flag("--json", args->json, "Print the map as a JSON array");
    CLI::Option* csv = command.add_flag("--csv", args->csv, "Print the map as CSV");
    // Because of this run_memory_map may test the flags in turn without one hiding the other.
    json->excludes(csv);
    return [args](std::ostream& out, std::ostream& err) { return run_memory_map(*args, out, err); };
}

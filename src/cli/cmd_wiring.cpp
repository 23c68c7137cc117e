// wiring: every used byte range of the data area from its source to its destination.
#include <filesystem>
#include <memory>

#include <CLI/CLI.hpp>

#include "analysis/wiring.h"
#include "cli/commands.h"
#include "common/json_text.h"

namespace fs = std::filesystem;

namespace {

struct WiringArgs {
    std::string project_dir;
    bool json = false;
    bool csv = false;
};

// Every failure returned here means an input that cannot be used and gives 2; no result gives 1.
// The rows are complete before the first write, so `out` gets either the whole result or, with
// --json, an error object.
int run_wiring(const WiringArgs& args, std::ostream& out, std::ostream& err)
{
    const auto fail = [&](const std::string& reason) {
        err << "velmarion-cli wiring: " << reason << "\n";
        if (args.json) out << json_error_object(reason);
        return 2;
    };
    // Given an error code, is_directory returns false where it would otherwise throw, so a path
    // that cannot be examined is reported like one that is no folder.
    std::error_code ec;
    if (!fs::is_directory(args.project_dir, ec)) return fail(args.project_dir + " is not a folder");
    const ProjectFiles files = project_files_in(args.project_dir);
    auto input = std::make_unique<AnalysisInput>();
    if (const Status loaded = load_analysis_input(files, *input); !loaded) return fail(loaded.error);
    const Loaded<RowMnemonics> mnemonics = load_row_mnemonics(files);
    if (!mnemonics) return fail(mnemonics.error);
    const std::vector<WiringRow> rows = wiring_rows(*input, analyse_configuration(*input), mnemonics.value);
    // The parser refuses --json together with --csv, so the order of these tests decides nothing.
    if (args.json) out << wiring_json(rows);
    else if (args.csv) out << wiring_csv(rows);
    else out << wiring_text(rows);
    return 0;
}

}  // namespace

CommandRun declare_wiring(CLI::App& command)
{
    // Shared with the returned function, since the options write into its fields during a parse
    // that comes after this function has returned.
    auto args = std::make_shared<WiringArgs>();
    command.description(
        "Follow every used byte range of the data area from its source (an SNMP Get rule, an SDO request the\n"
        "converter reads, a receive PDO, an SDO server object a master writes) to its destination (a transmit\n"
        "PDO, an SDO server object a master reads, an SDO request the converter writes, an SNMP Set or Trap\n"
        "rule), each end with its row, the places of the bytes in its data and its mnemonic. One line per\n"
        "range, \"bytes FIRST-LAST: SOURCES -> DESTINATIONS\", with (no source) or (no destination) where one\n"
        "is missing; --json prints an array of {first_byte, last_byte, sources, destinations}, each end\n"
        "{file, table, row, what, mnemonic, first_place, last_place}; --csv one line per range and end.\n"
        "Exit status: 0 done, 2 a file cannot be read.");
    // When it is left out, parse_problem words the error as "PROJECT_DIR is missing" and the exit
    // code is 2.
    command.add_option("PROJECT_DIR", args->project_dir, "The configuration folder")->required();
    CLI::Option* json = command.add_flag("--json", args->json, "Print the wiring as a JSON array");
    CLI::Option* csv = command.add_flag("--csv", args->csv, "Print the wiring as CSV");
    // CLI11 records the exclusion on both options, so the two together are a usage error in either
    // order.
    json->excludes(csv);
    return [args](std::ostream& out, std::ostream& err) { return run_wiring(*args, out, err); };
}

/*
 * Runs each editor's reader and checks over a configuration and reports what fails as text or
 * JSON. A table pairs each file of the configuration with a function that loads and checks it, and
 * check_folder walks that table in order, gathering the failures with their file names. Without
 * --all or --json it stops at the first file that fails and prints one failure. run_check prepares
 * the language once and hands the work on each folder to run_folders. A file that cannot be read
 * gives exit code 2 and takes precedence over failures already gathered.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "cli/folder_results.h"
#include "common/json_text.h"
#include "common/file_io.h"
#include "editing/checks.h"
#include "lang/language.h"

namespace fs = std::filesystem;

namespace {

struct CheckArgs {
    std::vector<std::string> project_dirs;
    bool all = false;
    bool json = false;
    std::string language_file;
};

// What one editor makes of its file: the reader's error, or every failed check.
struct EditorResult {
    // Empty when the file was read; otherwise `findings` is empty, because nothing could be
    // checked.
    std::string load_error;
    std::vector<CheckFinding> findings;
};

// The table type is deduced from the reader and must be the same in the check, so a reader paired
// with the check of another table does not compile.
template <class T>
EditorResult load_and_check(Loaded<T> (*load)(const fs::path&), std::vector<CheckFinding> (*check)(const T&),
                            const fs::path& file)
{
    const Loaded<T> loaded = load(file);
    if (!loaded) return {loaded.error, {}};
    return {"", check(loaded.value)};
}

// One row of the table below. The file is a pointer to a member of ProjectFiles, so the table can
// be constant and serve whichever folder is being checked. The plain function pointer hides the
// differing table types.
struct EditorCheck {
    fs::path ProjectFiles::*file;
    EditorResult (*run)(const fs::path& file);
};

// Each editor's reader and checks, in the order the configuration is checked.
constexpr EditorCheck editors[] = {
    {&ProjectFiles::ParGen,
     [](const fs::path& f) { return load_and_check(Load_ParGen_File, all_communication_parameter_failures, f); }},
    {&ProjectFiles::SNMP_Manager, [](const fs::path& f) { return load_and_check(Load_SNMP_File, all_snmp_rule_failures, f); }},
    {&ProjectFiles::SDO_Server,
     [](const fs::path& f) { return load_and_check(Load_SDO_Server_File, all_sdo_server_failures, f); }},
    {&ProjectFiles::SDO_Client,
     [](const fs::path& f) { return load_and_check(Load_SDO_Client_File, all_sdo_client_failures, f); }},
    {&ProjectFiles::PDO, [](const fs::path& f) { return load_and_check(Load_PDO_File, all_pdo_failures, f); }},
};

// A finding knows its table and row but not its file, so the file name is added when the findings
// of all editors are put into one list.
struct Located {
    std::string file;
    CheckFinding finding;
};

// Writes one object per line. The texts go through json_quote, while the row is a bare number. An
// empty list is written as "[]" on one line.
void print_json(const std::vector<Located>& failures, const Language& lang, std::ostream& out)
{
    if (failures.empty()) {
        out << "[]\n";
        return;
    }
    out << "[\n";
    for (std::size_t i = 0; i < failures.size(); ++i) {
        const Located& f = failures[i];
        out << "  {\"file\": " << json_quote(f.file) << ", \"table\": " << json_quote(f.finding.table)
            << ", \"row\": " << f.finding.failure.row << ", \"column\": " << json_quote(f.finding.column)
            << ", \"message\": " << json_quote(compose(f.finding.failure, lang)) << "}"
            << (i + 1 < failures.size() ? ",\n" : "\n");
    }
    out << "]\n";
}

// The editors' checks over the configuration in `project_dir`, in the language of `lang`.
FolderOutcome check_folder(const CheckArgs& args, const Language& lang, const std::string& project_dir,
                           std::ostream& out, std::ostream& err)
{
    const auto unreadable = [&err](const std::string& why) {
        err << "velmarion-cli check: " << why << "\n";
        return FolderOutcome{2, why};
    };
    std::error_code ec;
    if (!fs::is_directory(project_dir, ec)) return unreadable(project_dir + " is not a folder");
    const ProjectFiles files = project_files_in(project_dir);

    // JSON output lists every failure even without --all.
    const bool every_failure = args.all || args.json;
    std::vector<Located> failures;
    for (const EditorCheck& editor : editors) {
        const fs::path& file = files.*editor.file;
        EditorResult result = editor.run(file);
        // Ends the folder at once, and failures found in earlier files are not printed, since the
        // result would cover only part of the configuration.
        if (!result.load_error.empty()) return unreadable(result.load_error);
        for (CheckFinding& finding : result.findings) failures.push_back({file.filename().string(), std::move(finding)});
        // Later files are not even opened, so in this mode a failing ParGen file gives 1 although
        // a later file may be unreadable; with --all the same folder gives 2.
        if (!every_failure && !failures.empty()) break;
    }

    if (args.json) {
        print_json(failures, lang, out);
    } else if (failures.empty()) {
        out << "OK\n";
    } else {
        for (const Located& f : failures) {
            out << compose(f.finding.failure, lang) << "\n";
            // The first failing file may have given several findings, so stopping the loop over
            // the files is not enough to print just one.
            if (!every_failure) break;
        }
    }
    return {failures.empty() ? 0 : 1, ""};
}

int run_check(const CheckArgs& args, std::ostream& out, std::ostream& err)
{
    // One folder that is none is told before the language file is read, as it always was.
    std::error_code ec;
    // Applies to a single folder only; with several, check_folder tests each one, so that a bad
    // folder does not keep the others from being checked.
    if (args.project_dirs.size() == 1 && !fs::is_directory(args.project_dirs.front(), ec)) {
        const std::string why = args.project_dirs.front() + " is not a folder";
        err << "velmarion-cli check: " << why << "\n";
        if (args.json) out << json_error_object(why);
        return 2;
    }
    Language lang;
    Default_Language_Table(lang);
    // Applied over the built-in table, so the defaults must be loaded first. This is done once
    // before the folders, and a language file that cannot be read ends the command without
    // checking any of them.
    if (!args.language_file.empty()) {
        const Loaded<std::string> bytes = read_file(args.language_file);
        if (!bytes) {
            err << "velmarion-cli check: " << bytes.error << "\n";
            if (args.json) out << json_error_object(bytes.error);
            return 2;
        }
        apply_language_text(lang, bytes.value);
    }
    // Shares the arguments and the language between the folders, and writes to the streams it is
    // handed instead of `out` and `err`.
    const auto check_one = [&](const std::string& folder, std::ostream& result, std::ostream& messages) {
        return check_folder(args, lang, folder, result, messages);
    };
    return run_folders(args.project_dirs, check_one, args.json ? "failures" : nullptr, out, err);
}

}  // namespace

CommandRun declare_check(CLI::App& command)
{
    // The options refer to these fields and are parsed after this function has returned, so the
    // returned function has to share ownership of them.
    auto args = std::make_shared<CheckArgs>();
    command.description(
        "Run the editors' checks over the five files; print OK or the first error.\n"
        "--all prints every failing row of every file, one line each, in the order ParGen, SNMP Manager,\n"
        "SDO server, SDO client, PDO. --json prints the same failures as a JSON array of objects\n"
        "{\"file\", \"table\", \"row\", \"column\", \"message\"}: the file name; the table as the file names it\n"
        "(Par_Gen, SNMP_Agent_Access, SDO_Read, SDO_Write, Receive_PDO, Transmit_PDO); the row from 1\n"
        "(0 for ParGen.xml); the column as the file's attribute or element (Index, Address_B1, COB-ID,\n"
        "CAN_ID_DEV, ...); the message as the error box shows it.\n"
        "With several folders, each is checked in turn: every line starts with its folder as given and \": \",\n"
        "and --json prints an array of {folder, failures} (or {folder, error} for a folder that cannot be read).\n"
        "Exit status: 0 all checks pass, 1 a check failed, 2 a file cannot be read; with several folders the\n"
        "highest of theirs.");
    command.add_option("PROJECT_DIR", args->project_dirs, "The configuration folders")->required();
    command.add_flag("--all", args->all, "Print every failure, one line each");
    command.add_flag("--json", args->json, "Print every failure as a JSON array");
    command.add_option("--language", args->language_file, "Apply this language file over the built-in texts first")
        ->type_name("FILE");
    return [args](std::ostream& out, std::ostream& err) { return run_check(*args, out, err); };
}

/*
 * Exports one table of a configuration as CSV or replaces its rows from a CSV file. Both actions
 * fill one shared argument record, and the function returned by declare_table picks run_export or
 * run_import by which action was parsed. Each of them gets the table through load_for, which
 * reports its own failures. An export goes to standard output or a file, while an import holds a
 * folder lock from before the table is loaded until it returns. Messages go to err throughout, so
 * standard output carries nothing but CSV.
 */
#include <filesystem>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "common/file_io.h"
#include "lang/language.h"
#include "mib/user_mibs.h"
#include "table_csv/project_tables.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Prefix = "velmarion-cli table: ";

struct TableArgs {
    std::string project_dir;
    std::string table;
    // This default matters to export only, because import declares its FILE as required.
    std::string file = "-";
};

// The accepted keys are built from Project_Tables, so the parser's check follows that list. The
// help text in declare_table_arguments spells the names out by hand and has to be kept in step.
std::vector<std::string> table_keys()
{
    std::vector<std::string> keys;
    for (const ProjectTable table : Project_Tables) keys.emplace_back(table_key(table));
    return keys;
}

// The table's file loaded by its editor, or the exit code of an input that cannot be read.
std::optional<TableFile> load_for(const TableArgs& args, std::ostream& err)
{
    std::error_code ec;
    if (!fs::is_directory(args.project_dir, ec)) {
        err << Prefix << args.project_dir << " is not a folder\n";
        // An empty result means that the reason is already in err; both callers answer it with
        // exit code 2.
        return {};
    }
    // The key was checked while parsing.
    const ProjectTable table = *table_from_key(args.table);
    Loaded<TableFile> loaded = load_table_file(project_files_in(args.project_dir), table);
    if (!loaded) {
        err << Prefix << loaded.error << "\n";
        return {};
    }
    return std::move(loaded.value);
}

int run_export(const TableArgs& args, std::ostream& out, std::ostream& err)
{
    const std::optional<TableFile> file = load_for(args, err);
    if (!file) return 2;
    const std::string csv = export_table_csv(table_grid(*file));
    // Asked before any file is opened, so that a path leading to standard output is written
    // through the stream and does not get the "wrote" message.
    if (is_standard_output(args.file)) {
        out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
        return 0;
    }
    // FILE may name a device or a FIFO (/dev/stdout): written into as it is, never replaced.
    if (const Status written = write_file_atomically(args.file, csv, NonRegularTarget::write_in_place); !written) {
        err << Prefix << written.error << "\n";
        return 1;
    }
    err << "wrote " << args.file << "\n";
    return 0;
}

int run_import(const TableArgs& args, std::ostream& /*out*/, std::ostream& err)
{
    // The CSV, and the MIB set further down, are read before the lock is taken, so other writers
    // wait only while the table itself is loaded, changed and saved.
    const Loaded<std::string> csv = read_file(args.file);
    if (!csv) {
        err << Prefix << csv.error << "\n";
        return 2;
    }
    // Names in the OID column become numeric OIDs as they do when pasted in the editor.
    CellFilter filter;
    // Only the SNMP table needs the MIB set, so the other tables skip loading it. The database is
    // handed over as a shared pointer, since the filter is used long after this statement has
    // ended.
    if (args.table == table_key(ProjectTable::snmp))
        filter = snmp_oid_filter(std::make_shared<const MibDatabase>(
            load_mib_set(builtin_mib_data_file(), default_mib_folder()).database));
    // From the read to the rename: another writer of this configuration waits, so neither change is lost.
    const FolderLock lock(args.project_dir);
    std::optional<TableFile> file = load_for(args, err);
    if (!file) return 2;
    // This call does the replacing, the check and the saving, and changes file in memory too. The
    // rest of the function only reports what the result says.
    const TableFileImport result = import_into_table_file(*file, csv.value, filter);
    if (!result.csv.error.empty()) {
        err << Prefix << args.file << ": " << result.csv.error << "\n";
        // A CSV that cannot be read as such counts as unreadable input (2); other errors in it
        // count as a refused import (1).
        return result.csv.unreadable ? 2 : 1;
    }
    for (const std::string& warning : result.csv.warnings) err << Prefix << "warning: " << warning << "\n";
    for (const RefusedCell& refused : result.csv.refused)
        err << Prefix << refused_cell_text(refused, table_shape(file->table)) << "\n";
    // The check's message is printed whenever there is one, whether or not the file was saved.
    // Only the written flag below decides between 0 and 1.
    if (result.check) {
        Language lang;
        Default_Language_Table(lang);
        err << compose(*result.check, lang) << "\n";
    }
    if (!result.save_error.empty()) err << Prefix << result.save_error << "\n";
    if (!result.written) {
        err << Prefix << "nothing written\n";
        return 1;
    }
    // The rows are counted in the grid after the import, so the number is what the table now
    // holds, not the number of lines in the CSV.
    err << "wrote " << file->path.string() << " (" << filled_rows(table_grid(*file)) << " rows in " << args.table
        << ")\n";
    return 0;
}

// Called once for each action with the same record. That works because exactly one action is
// accepted per run, so the two sets of options never both write to it.
void declare_table_arguments(CLI::App& action, TableArgs& args)
{
    action.add_option("PROJECT_DIR", args.project_dir, "The configuration folder")->required();
    action.add_option("TABLE", args.table, "The table: snmp, sdo-server-read, sdo-server-write, sdo-client-read,\n"
                                           "sdo-client-write, pdo-receive or pdo-transmit")
        ->required()
        ->check(CLI::IsMember(table_keys()));
}

}  // namespace

CommandRun declare_table(CLI::App& command)
{
    auto args = std::make_shared<TableArgs>();
    command.description(
        "Export one table of a configuration as CSV, or replace its rows from a CSV file. The header line\n"
        "holds the file's attribute names (IP_Address, Index, Address_B1, ...); an import matches columns by\n"
        "name, takes ',' or ';' and writes the file only when no cell is refused and the editor's check\n"
        "passes. Exit status: 0 done, 1 a refused cell, a failed check or a write error (nothing written),\n"
        "2 a usage error or an input that cannot be read.");
    command.require_subcommand(1);
    CLI::App* export_action = command.add_subcommand(
        "export", "Write the table as CSV (FILE - or none is standard output): the header line, then the rows\n"
                  "up to the table's end.");
    declare_table_arguments(*export_action, *args);
    export_action->add_option("FILE", args->file, "The CSV file to write, - for standard output");
    CLI::App* import_action = command.add_subcommand(
        "import", "Replace the table's rows from a CSV file, then check and save the table's file as its\n"
                  "editor does.");
    declare_table_arguments(*import_action, *args);
    import_action->add_option("FILE", args->file, "The CSV file to read")->required();
    // Which action was named is asked when the function runs, since nothing has been parsed yet
    // while it is being made. The captured pointer belongs to the CLI11 parser, which must still
    // exist at that time.
    return [args, export_action](std::ostream& out, std::ostream& err) {
        return export_action->parsed() ? run_export(*args, out, err) : run_import(*args, out, err);
    };
}

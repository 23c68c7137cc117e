#pragma once
// The seven tables of a configuration through their editors: each table's file loaded with its editor's
// loader (both tables of a two-table file), checked with the editor's check and saved with its saver.
// What the CSV commands and the windows' import and export share.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "common/result.h"
#include "editing/checks.h"
#include "format/project_format.h"
#include "format/table_registry.h"
#include "table_csv/table_csv.h"

// The table whose command-line name (table_key) is `key`, or nothing.
std::optional<ProjectTable> table_from_key(std::string_view key);

// The grid shape of a table.
const GridShape& table_shape(ProjectTable table);

// The file that holds a table, as its editor holds it: both of its tables.
using EditorTables = std::variant<SnmpTable, SdoServerTables, SdoClientTables, PdoTables>;

struct TableFile {
    ProjectTable table = ProjectTable::snmp;
    std::filesystem::path path;
    EditorTables tables;
};

// Loads the file of `table` from `files` with its editor's loader (a missing file gives the editor's
// empty tables). On failure the error is the loader's text and the tables are as the loader left them.
Loaded<TableFile> load_table_file(const ProjectFiles& files, ProjectTable table);

// Calls visit(file) for every table in the registry's order, with `file.value.table` set to it: both
// tables of a two-table file come from one reading of it. Stops after a visit that returns false.
using TableFileVisit = std::function<bool(Loaded<TableFile>& file)>;
void for_each_table_file(const ProjectFiles& files, const TableFileVisit& visit);

// The grid of file.table inside the file's tables.
const Grid& table_grid(const TableFile& file);
Grid& table_grid(TableFile& file);

// The table as its editor shows it before reading a file (the SNMP rules come with Enable "Y").
Grid empty_table_grid(ProjectTable table);

// The editor's check over both tables of the file; nothing when it passes.
std::optional<CheckFailure> check_table_file(const TableFile& file);

// The document text the editor's saver writes, and the save itself (atomic; on failure the old file stays).
std::string table_file_text(const TableFile& file);
Status save_table_file(const TableFile& file);

// What an import into a file came to: the CSV's own result, the editor's check of the new file (only
// when the CSV gave a grid) and the save (only when that check passed).
struct TableFileImport {
    TableImport csv;
    std::optional<CheckFailure> check;
    std::string save_error;
    bool written = false;
};

// Imports `csv` into the table of `file` (the file's other table stays as it is), runs the editor's
// check over the file and saves it with the editor's saver only when no cell was refused and the check
// passes. `file` holds the imported table afterwards whenever the CSV gave one. `filter` as for
// import_table_csv.
TableFileImport import_into_table_file(TableFile& file, std::string_view csv, const CellFilter& filter = {});

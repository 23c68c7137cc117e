#include "table_csv/project_tables.h"

#include <array>

namespace fs = std::filesystem;

namespace {

// Joins several lambdas into one object whose call operators overload each other, so std::visit
// picks the lambda by the type held. A variant type that no lambda accepts is a compile error.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Moves a loader's own table type into the variant and passes its error along, which gives the
// differing loaders the one signature TableEntry::load needs.
template <class T>
Loaded<EditorTables> load_as(Loaded<T> (*load)(const fs::path&), const fs::path& file)
{
    Loaded<T> loaded = load(file);
    return {std::move(loaded.value), std::move(loaded.error)};
}

// How each table's file is loaded and where the table sits in the loaded file; the rest of what is
// known of a table is in the registry.
struct TableEntry {
    Loaded<EditorTables> (*load)(const fs::path& file);
    // The lambdas use std::get, which throws std::bad_variant_access when the variant holds
    // another file type than the entry expects.
    Grid& (*grid)(EditorTables& tables);
};

Loaded<EditorTables> load_snmp(const fs::path& f) { return load_as(Load_SNMP_File, f); }
Loaded<EditorTables> load_sdo_server(const fs::path& f) { return load_as(Load_SDO_Server_File, f); }
Loaded<EditorTables> load_sdo_client(const fs::path& f) { return load_as(Load_SDO_Client_File, f); }
Loaded<EditorTables> load_pdo(const fs::path& f) { return load_as(Load_PDO_File, f); }

// In the order of ProjectTable.
const std::array<TableEntry, Project_Tables.size()> table_entries{{
    {load_snmp, [](EditorTables& t) -> Grid& { return std::get<SnmpTable>(t).rules; }},
    {load_sdo_server, [](EditorTables& t) -> Grid& { return std::get<SdoServerTables>(t).read; }},
    {load_sdo_server, [](EditorTables& t) -> Grid& { return std::get<SdoServerTables>(t).write; }},
    {load_sdo_client, [](EditorTables& t) -> Grid& { return std::get<SdoClientTables>(t).read; }},
    {load_sdo_client, [](EditorTables& t) -> Grid& { return std::get<SdoClientTables>(t).write; }},
    {load_pdo, [](EditorTables& t) -> Grid& { return std::get<PdoTables>(t).receive; }},
    {load_pdo, [](EditorTables& t) -> Grid& { return std::get<PdoTables>(t).transmit; }},
}};

// The enum value is the index, so the rows must follow the enum's order. A row left out would
// still compile and leave null pointers in the last entry.
const TableEntry& entry_of(ProjectTable table) { return table_entries[static_cast<std::size_t>(table)]; }

}  // namespace

std::optional<ProjectTable> table_from_key(std::string_view key)
{
    for (const ProjectTable table : Project_Tables)
        if (table_key(table) == key) return table;
    return {};
}

const GridShape& table_shape(ProjectTable table) { return *table_info(table).shape; }

Loaded<TableFile> load_table_file(const ProjectFiles& files, ProjectTable table)
{
    const std::filesystem::path& path = files.*table_info(table).file;
    Loaded<EditorTables> loaded = entry_of(table).load(path);
    // Made in one piece: a TableFile made first and filled after would make a grid of empty SNMP
    // rules only to throw it away.
    return {TableFile{table, path, std::move(loaded.value)}, std::move(loaded.error)};
}

void for_each_table_file(const ProjectFiles& files, const TableFileVisit& visit)
{
    std::optional<Loaded<TableFile>> file;
    const fs::path ProjectFiles::*file_read = nullptr;
    for (const TableInfo& info : Table_Registry) {
        if (info.file != file_read) file = load_table_file(files, info.table);
        file_read = info.file;
        file->value.table = info.table;
        if (!visit(*file)) return;
    }
}

Grid& table_grid(TableFile& file) { return entry_of(file.table).grid(file.tables); }
// Reuses the lookup of the other overload; the entry's lambda only returns a reference, and the
// caller gets it back as const.
const Grid& table_grid(const TableFile& file) { return table_grid(const_cast<TableFile&>(file)); }

Grid empty_table_grid(ProjectTable table)
{
    // The SNMP rules start from a grid built by their own function, the other tables from a plain
    // grid of their shape.
    return table == ProjectTable::snmp ? empty_snmp_rules() : Grid(table_shape(table));
}

std::optional<CheckFailure> check_table_file(const TableFile& file)
{
    return std::visit(Overloaded{
                          [](const SnmpTable& t) { return check_snmp_rules(t); },
                          [](const SdoServerTables& t) { return check_sdo_server_tables(t); },
                          [](const SdoClientTables& t) { return check_sdo_client_tables(t); },
                          [](const PdoTables& t) { return check_pdo_tables(t); },
                      },
                      file.tables);
}

std::string table_file_text(const TableFile& file)
{
    return std::visit(Overloaded{
                          [](const SnmpTable& t) { return snmp_file_text(t); },
                          [](const SdoServerTables& t) { return sdo_server_file_text(t); },
                          [](const SdoClientTables& t) { return sdo_client_file_text(t); },
                          [](const PdoTables& t) { return pdo_file_text(t); },
                      },
                      file.tables);
}

Status save_table_file(const TableFile& file)
{
    const fs::path& path = file.path;
    return std::visit(Overloaded{
                          [&](const SnmpTable& t) { return Save_SNMP_File(path, t); },
                          [&](const SdoServerTables& t) { return Save_SDO_Server_File(path, t); },
                          [&](const SdoClientTables& t) { return Save_SDO_Client_File(path, t); },
                          [&](const PdoTables& t) { return Save_PDO_File(path, t); },
                      },
                      file.tables);
}

TableFileImport import_into_table_file(TableFile& file, std::string_view csv, const CellFilter& filter)
{
    // The CSV is read into a fresh empty grid, not over the present one, so rows of the old table
    // do not survive an import.
    TableFileImport result{import_table_csv(csv, empty_table_grid(file.table), filter), {}, {}, false};
    if (!result.csv.error.empty()) return result;
    // From here on `file` holds the imported grid, even when a refused cell, a failed check or a
    // failed save keeps it from being written.
    table_grid(file) = result.csv.grid;
    if (!result.csv.refused.empty()) return result;
    // Has to come after the grid is replaced, since the check looks at the file as a whole:
    // importing the SDO client's read table can be stopped by a failure in its write table.
    result.check = check_table_file(file);
    if (result.check) return result;
    const Status saved = save_table_file(file);
    result.save_error = saved.error;
    result.written = static_cast<bool>(saved);
    return result;
}

#pragma once
// The seven tables of a configuration, each described once: its name on the command line, its file and
// section, its grid's shape, and the captions that name it (the editor's and its page's). Every part of
// the program that lists the tables (the analysis, CSV import and export, the report, the windows) reads
// this registry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "format/grid_columns.h"
#include "format/project_format.h"
#include "lang/language.h"
#include "lang/messages.h"

// In file order.
enum class ProjectTable : std::uint8_t {
    snmp,
    sdo_server_read,
    sdo_server_write,
    sdo_client_read,
    sdo_client_write,
    pdo_receive,
    pdo_transmit,
};

struct TableInfo {
    ProjectTable table;
    std::string_view key;                          // on the command line: "snmp", "sdo-server-read", ...
    std::string_view file_name;                    // "SNMP_Manager.xml", ...
    std::filesystem::path ProjectFiles::*file;     // the same in a configuration's ProjectFiles
    std::string_view section;                      // "SDO_Read", "Receive_PDO"; the root for the SNMP rules
    const GridShape* shape;
    int editor_caption;                            // message of the editor's name, as the main window lists it
    int page_caption;                              // message of its page; 0 when the file holds one table
};

// clang-format off
inline constexpr std::array<TableInfo, 7> Table_Registry{{
    {ProjectTable::snmp, "snmp", project_file_name::SNMP_Manager, &ProjectFiles::SNMP_Manager,
     SNMP_Root, &SNMP_Grid, msg::snmp_manager_caption, 0},
    {ProjectTable::sdo_server_read, "sdo-server-read", project_file_name::SDO_Server, &ProjectFiles::SDO_Server,
     SDO_Server_Format.first_section, &SDO_Server_Read_Grid, msg::sdo_server_caption, msg::sdo_server_read_tab},
    {ProjectTable::sdo_server_write, "sdo-server-write", project_file_name::SDO_Server, &ProjectFiles::SDO_Server,
     SDO_Server_Format.second_section, &SDO_Server_Write_Grid, msg::sdo_server_caption, msg::sdo_server_write_tab},
    {ProjectTable::sdo_client_read, "sdo-client-read", project_file_name::SDO_Client, &ProjectFiles::SDO_Client,
     SDO_Client_Format.first_section, &SDO_Client_Read_Grid, msg::sdo_client_caption, msg::sdo_client_read_tab},
    {ProjectTable::sdo_client_write, "sdo-client-write", project_file_name::SDO_Client, &ProjectFiles::SDO_Client,
     SDO_Client_Format.second_section, &SDO_Client_Write_Grid, msg::sdo_client_caption, msg::sdo_client_write_tab},
    {ProjectTable::pdo_receive, "pdo-receive", project_file_name::PDO, &ProjectFiles::PDO,
     PDO_Format.first_section, &PDO_Receive_Grid, msg::pdo_access_caption, msg::pdo_receive_tab},
    {ProjectTable::pdo_transmit, "pdo-transmit", project_file_name::PDO, &ProjectFiles::PDO,
     PDO_Format.second_section, &PDO_Transmit_Grid, msg::pdo_access_caption, msg::pdo_transmit_tab},
}};
// clang-format on

constexpr bool registry_in_enum_order()
{
    for (std::size_t i = 0; i < Table_Registry.size(); ++i)
        if (static_cast<std::size_t>(Table_Registry[i].table) != i) return false;
    return true;
}
static_assert(registry_in_enum_order(), "Table_Registry lists the tables in ProjectTable order");

constexpr const TableInfo& table_info(ProjectTable table) { return Table_Registry[static_cast<std::size_t>(table)]; }

// Every table, in file order.
inline constexpr std::array<ProjectTable, Table_Registry.size()> Project_Tables = [] {
    std::array<ProjectTable, Table_Registry.size()> tables{};
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i] = Table_Registry[i].table;
    return tables;
}();

constexpr std::string_view table_file_name(ProjectTable table) { return table_info(table).file_name; }
constexpr std::string_view table_section(ProjectTable table) { return table_info(table).section; }
constexpr std::string_view table_key(ProjectTable table) { return table_info(table).key; }

// One row of one table, numbered from 1 as the editors number them.
struct TableRow {
    ProjectTable table = ProjectTable::snmp;
    int row = 0;
    auto operator<=>(const TableRow&) const = default;
};

// Where a row stands for scripts and logs, in every language: "SNMP_Manager.xml:SNMP_Agent_Access:3".
void append_row_place(std::string& out, const TableRow& row);
std::string row_place(const TableRow& row);

// The words that name a table in the active language, as every window and report says it: the editor,
// then its page where it has two ("Set SDO Server, SDO in Read").
std::string table_words(const Language& lang, ProjectTable table);
// The same with the row: "Set SDO Server, SDO in Read, row 3"; a row 0 is the table itself (a list
// missing from its file).
std::string row_words(const Language& lang, const TableRow& row);
// row_words for many rows, each table's words made once: appends them for `row` to `out`.
class RowWords {
public:
    explicit RowWords(const Language& lang);
    void append(std::string& out, const TableRow& row) const;

private:
    const Language& lang_;
    std::array<std::string, Table_Registry.size()> tables_;
};

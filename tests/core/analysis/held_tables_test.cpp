// The analysis over the tables an editor holds gives what the analysis over the file it would save
// from them gives: the same findings, memory map, totals and cell marks.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "analysis/analysis.h"
#include "support/demo_copy.h"
#include "table_csv/project_tables.h"

namespace fs = std::filesystem;

namespace {

// The four files an editor holds, each by its first table.
constexpr ProjectTable editor_files[] = {ProjectTable::snmp, ProjectTable::sdo_server_read,
                                         ProjectTable::sdo_client_read, ProjectTable::pdo_receive};

// Both tables of the file of `first` (one for the SNMP rules), as its editor loaded them.
std::vector<HeldTable> held_tables(TableFile& file, ProjectTable first)
{
    std::vector<HeldTable> held;
    for (const TableInfo& t : Table_Registry) {
        if (t.file != table_info(first).file) continue;
        file.table = t.table;
        held.push_back({t.table, table_grid(file)});
    }
    return held;
}

struct Outcome {
    std::string error;
    ConfigurationAnalysis analysis;
};

Outcome analysed(const std::function<Status(AnalysisInput&)>& load)
{
    auto input = std::make_unique<AnalysisInput>();
    Outcome outcome;
    outcome.error = load(*input).error;
    if (outcome.error.empty()) outcome.analysis = analyse_configuration(*input);
    return outcome;
}

// For every editor's file: the held tables against the file's text as the editor would save it.
void expect_same_as_saved_text(const ProjectFiles& files, const Language& lang)
{
    for (const ProjectTable first : editor_files) {
        SCOPED_TRACE(table_file_name(first));
        Loaded<TableFile> file = load_table_file(files, first);
        ASSERT_TRUE(file) << file.error;
        const UnsavedFile unsaved{file.value.path, table_file_text(file.value)};
        const std::vector<HeldTable> held = held_tables(file.value, first);
        const Outcome before = analysed([&](AnalysisInput& in) { return load_analysis_input(files, in, &unsaved); });
        const Outcome after = analysed([&](AnalysisInput& in) { return load_analysis_input(files, held, in); });
        EXPECT_EQ(after.error, before.error);
        EXPECT_EQ(after.analysis.findings, before.analysis.findings);
        EXPECT_EQ(findings_text(after.analysis, lang), findings_text(before.analysis, lang));
        EXPECT_EQ(memory_map_csv(after.analysis), memory_map_csv(before.analysis));
        for (const HeldTable& h : held)
            EXPECT_EQ(cell_notes(after.analysis, h.table, lang), cell_notes(before.analysis, h.table, lang));
    }
}

void replace_in(const fs::path& file, const std::string& from, const std::string& to)
{
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

// Every table full, each row on bytes of its own but for a few that overlap.
void make_maximal(const ProjectFiles& files)
{
    for (const ProjectTable first : editor_files) {
        Loaded<TableFile> file = load_table_file(files, first);
        int byte = 0;
        for (const HeldTable& h : held_tables(file.value, first)) {
            file.value.table = h.table;
            Grid& grid = table_grid(file.value);
            for (int r = 1; r <= grid.rows(); ++r) {
                for (int c = 1; c < grid.column_count(); ++c) {
                    const std::string_view a = grid.column(c).attribute;
                    std::string text = grid.column(c).kind == ColumnKind::check_box ? "Y" : "1";
                    if (a == attr::IP_Address) text = "10.0.0." + std::to_string(r % 250);
                    else if (a == attr::Mode) text = r % 3 == 0 ? "Trap" : r % 3 == 1 ? "Get" : "Set";
                    else if (a == attr::Index) text = std::to_string(0x2000 + r % 300);
                    else if (a == attr::COB_ID)
                        text = std::to_string(0x180 + r + (h.table == ProjectTable::pdo_receive ? 0x100 : 0));
                    else if (a == attr::Position || a.starts_with("Address_B")) text = std::to_string(byte++ % 2100);
                    else if (a == attr::Number_Bytes || a == attr::NByte || a == attr::Dimension) text = "1";
                    else if (a == attr::OID) text = "1.3.6.1.2.1.1." + std::to_string(r);
                    grid.set_cell(r, c, text);
                }
            }
        }
        ASSERT_TRUE(save_table_file(file.value));
    }
}

struct FolderCase {
    const char* name;
    std::function<void(const ProjectFiles&)> make;  // from a copy of the demo
    int errors, warnings;                           // what the saved files give
};

const FolderCase folder_cases[] = {
    {"the demo", [](const ProjectFiles&) {}, 0, 0},
    {"every table full", make_maximal, 0, 556},
    {"conflicts and rows the image cannot take",
     [](const ProjectFiles& f) {
         replace_in(f.PDO, "COB-ID=\"0x305\"", "COB-ID=\"0x185\"");               // two PDOs on one COB-ID
         replace_in(f.PDO, "Address_B1=\"510\"", "Address_B1=\"0\"");             // a byte written twice
         replace_in(f.PDO, "Dimension=\"4\"", "Dimension=\"four\"");              // a PDO the image cannot take
         replace_in(f.SDO_Server, "SubIndex=\"2\" NByte=\"2\"", "SubIndex=\"1\" NByte=\"2\"");  // an object twice
         replace_in(f.SDO_Server, "Index=\"0x2001\"", "Index=\"0x7000\"");        // a PDO's data object
         replace_in(f.SDO_Client, "Device_ID=\"10\"", "Device_ID=\"1\"");         // a request to the converter
         replace_in(f.SDO_Client, "NByte=\"2\"", "NByte=\"\"");                   // an empty number
         replace_in(f.SNMP_Manager, "Position=\"0\"", "Position=\"1999\"");       // past the data area
     },
     2, 3},
};

TEST(HeldTables, GiveTheFindingsOfTheSavedFile)
{
    Language lang;
    Default_Language_Table(lang);
    for (const FolderCase& c : folder_cases) {
        SCOPED_TRACE(c.name);
        const DemoCopy demo;
        const ProjectFiles files = project_files_in(demo.project);
        c.make(files);
        const Outcome saved = analysed([&](AnalysisInput& in) { return load_analysis_input(files, in); });
        EXPECT_EQ(saved.analysis.error_count(), c.errors);
        EXPECT_EQ(saved.analysis.warning_count(), c.warnings);
        expect_same_as_saved_text(files, lang);
    }
}

struct CellCase {
    ProjectTable table;
    int row;
    std::string_view attribute;
    std::string text;
    std::string send_time = {};  // when not empty, the row's Send_Time too
};

// Cells as an editor may hold them while they are typed, each read by the lenient or the strict rule.
const CellCase cell_cases[] = {
    // SNMP rules: fallbacks, letters in any case, blanks around Enable
    {ProjectTable::snmp, 1, attr::Enable, " y "},
    {ProjectTable::snmp, 2, attr::Enable, "N"},
    {ProjectTable::snmp, 3, attr::Mode, "get"},
    {ProjectTable::snmp, 4, attr::Mode, "TRAP"},
    {ProjectTable::snmp, 1, attr::On_Timer, "n"},
    {ProjectTable::snmp, 1, attr::On_Change, "y"},
    {ProjectTable::snmp, 3, attr::Position, "abc"},
    {ProjectTable::snmp, 4, attr::Number_Bytes, ""},
    {ProjectTable::snmp, 5, attr::Position, "0x7CF"},
    {ProjectTable::snmp, 2, attr::IP_Address, " "},
    // strict numbers: empty, not a number, blanks, other bases, out of range
    {ProjectTable::sdo_server_read, 1, attr::NByte, ""},
    {ProjectTable::sdo_server_read, 2, attr::SubIndex, "x1"},
    {ProjectTable::sdo_server_read, 3, attr::Index, "$2000"},
    {ProjectTable::sdo_server_write, 1, attr::Address_B[0], " 4"},
    {ProjectTable::sdo_server_write, 2, attr::Index, ""},
    {ProjectTable::sdo_client_read, 1, attr::Poll_Time, "99999999999"},
    {ProjectTable::sdo_client_read, 2, attr::Device_ID, "-1"},
    {ProjectTable::sdo_client_write, 1, attr::On_Change, "y"},
    {ProjectTable::sdo_client_write, 2, attr::NByte, "3"},
    {ProjectTable::pdo_receive, 1, attr::Dimension, "9"},
    {ProjectTable::pdo_receive, 2, attr::COB_ID, "0x80000305"},
    {ProjectTable::pdo_transmit, 1, attr::Send_Time, "0"},
    {ProjectTable::pdo_transmit, 1, attr::On_Change, "N", "0"},
    {ProjectTable::pdo_transmit, 1, attr::On_Change, "y", "0"},
    {ProjectTable::pdo_transmit, 1, attr::On_Change, "", "0"},
    {ProjectTable::pdo_transmit, 2, attr::Address_B[2], "not a byte"},
    {ProjectTable::pdo_transmit, 2, attr::COB_ID, "0x185"},
};

TEST(HeldTables, ReadEachCellAsTheSavedFileReadsIt)
{
    Language lang;
    Default_Language_Table(lang);
    for (const CellCase& c : cell_cases) {
        SCOPED_TRACE(std::string(table_key(c.table)) + " row " + std::to_string(c.row) + " " +
                     std::string(c.attribute) + " = '" + c.text + "'");
        const DemoCopy demo;
        const ProjectFiles files = project_files_in(demo.project);
        Loaded<TableFile> file = load_table_file(files, c.table);
        ASSERT_TRUE(file) << file.error;
        Grid& grid = table_grid(file.value);
        const auto column_of = [&grid](std::string_view attribute) {
            int column = 0;
            for (int k = 1; k < grid.column_count(); ++k)
                if (grid.column(k).attribute == attribute) column = k;
            return column;
        };
        ASSERT_NE(column_of(c.attribute), 0);
        grid.set_cell(c.row, column_of(c.attribute), c.text);
        if (!c.send_time.empty()) grid.set_cell(c.row, column_of(attr::Send_Time), c.send_time);
        ASSERT_TRUE(save_table_file(file.value));
        expect_same_as_saved_text(files, lang);
    }
}

}  // namespace

// The analysis over tables an editor holds: their rows are read from the grids, as the image loaders
// would read the file the editor saves from them (its filled rows, every attribute), and the other
// files from the folder. An editor refreshes its marks this way after every edit, without writing its
// grids out as XML and parsing them again.
#include <algorithm>
#include <optional>

#include "analysis/analysis.h"
#include "canopen/canopen.h"
#include "common/text.h"
#include "image/can_rows.h"

namespace {

// A grid row looked up by attribute name, as a loader looks up a row of the file: a column that the
// grid does not have is an attribute the saved row would not have.
class GridRow {
public:
    GridRow(const Grid& grid, int row) : grid_(&grid), row_(row) {}
    AttributeValue find(AttributeName name) const
    {
        for (int c = 1; c < grid_->column_count(); ++c) {
            if (grid_->column(c).attribute != std::string_view(name.text, name.size)) continue;
            const std::string& text = grid_->cell(row_, c);
            return {text.data(), text.size()};
        }
        return {};
    }

private:
    const Grid* grid_;
    int row_;
};

CanTable can_table_of(ProjectTable table)
{
    switch (table) {
    case ProjectTable::sdo_server_read: return CanTable::SDO_Server_Read;
    case ProjectTable::sdo_server_write: return CanTable::SDO_Server_Write;
    case ProjectTable::sdo_client_read: return CanTable::SDO_Client_Read;
    case ProjectTable::sdo_client_write: return CanTable::SDO_Client_Write;
    case ProjectTable::pdo_receive: return CanTable::RX_PDO;
    default: return CanTable::TX_PDO;
    }
}

bool is_second_table(ProjectTable table)
{
    return table == ProjectTable::sdo_server_write || table == ProjectTable::sdo_client_write ||
           table == ProjectTable::pdo_transmit;
}

// The filled rows of a held CAN table into its image table; a row that cannot be read is a problem of
// the report, left out, as the collecting CAN loader does.
void read_can_table(const ProjectFiles& files, const HeldTable& held, AnalysisInput& input, Build_Report& report)
{
    const CanTable table = can_table_of(held.table);
    const auto t = static_cast<std::size_t>(table);
    const bool is_write = is_second_table(held.table);
    const bool is_pdo = table == CanTable::RX_PDO || table == CanTable::TX_PDO;
    const bool client = table == CanTable::SDO_Client_Read || table == CanTable::SDO_Client_Write;
    const std::span<Image_CAN_Row> rows = can_tables(input.image)[t];
    std::uint32_t& count = input.image.General.Row_Count[t];
    std::vector<int>& file_rows = input.can_file_rows[t];
    count = 0;
    file_rows.clear();
    const int filled = filled_rows(held.grid);
    for (int r = 1; r <= filled && count < rows.size(); ++r) {
        can_rows::RowReader in(GridRow(held.grid, r));
        const Image_CAN_Row row = is_pdo ? can_rows::pdo_row(in, is_write) : can_rows::sdo_row(in, client, is_write);
        if (!in.error.empty()) {
            report.problems.push_back({files.*table_info(held.table).file, std::string(table_section(held.table)),
                                       static_cast<std::size_t>(r), std::move(in.error)});
            continue;
        }
        rows[count++] = row;
        file_rows.push_back(r);
    }
}

bool upper_case_equals(std::string_view text, std::string_view upper)
{
    return std::ranges::equal(text, upper,
                              [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; });
}

// The enabled rules of a held SNMP table into the image, with the fields the analysis reads (Position,
// Number_Bytes, Mode and the three triggers) and the lenient loader's fallbacks.
void read_snmp_table(const Grid& grid, AnalysisInput& input)
{
    Image_General& g = input.image.General;
    g.SNMP_Row_Count = 0;
    g.SNMP_Table_Address = SNMP_Table_Address_Value;
    input.snmp_file_rows.clear();
    const int filled = filled_rows(grid);
    for (int r = 1; r <= filled && g.SNMP_Row_Count < input.image.SNMP_Rows.size(); ++r) {
        const GridRow rule(grid, r);
        const auto text_or = [&rule](const char* name, std::string_view fallback) {
            const AttributeValue value = rule.find(name);
            return value ? value.text() : fallback;
        };
        const auto is_yes = [&](const char* name) { return upper_case_equals(text_or(name, ""), "Y"); };
        if (!upper_case_equals(trim(text_or(attr::Enable, "Y")), "Y")) continue;
        Image_SNMP_Row& row = input.image.SNMP_Rows[g.SNMP_Row_Count++];
        row = {};
        const std::string_view mode = text_or(attr::Mode, "");
        row.Mode = upper_case_equals(mode, "GET") ? 0 : upper_case_equals(mode, "SET") ? 1 : 2;
        if (is_yes(attr::On_Change)) row.Flags |= Flag_On_Change;
        if (is_yes(attr::On_Command)) row.Flags |= Flag_On_Command;
        if (is_yes(attr::On_Timer)) row.Flags |= Flag_On_Timer;
        row.Time = static_cast<std::uint32_t>(Text_To_Int(text_or(attr::Time, ""), 1000));
        row.Position = static_cast<std::uint16_t>(Text_To_Int(text_or(attr::Position, ""), 0));
        row.Byte_Count = static_cast<std::uint8_t>(Text_To_Int(text_or(attr::Number_Bytes, ""), 1));
        input.snmp_file_rows.push_back(r);
    }
}

}  // namespace

Status load_analysis_input(const ProjectFiles& files, std::span<const HeldTable> held, AnalysisInput& input)
{
    const auto holds = [held](const std::filesystem::path ProjectFiles::*file) {
        return std::ranges::any_of(held, [file](const HeldTable& h) { return table_info(h.table).file == file; });
    };
    // An empty path names no file, so the loaders read nothing for the files the editor holds.
    ProjectFiles saved = files;
    for (const HeldTable& h : held) saved.*table_info(h.table).file = std::filesystem::path();

    Reset_Device_Image(input.image);
    Build_Report report;
    report.collect = true;
    Load_ParGen_Image(input.image.General, files.ParGen, report);
    if (report) {
        if (holds(&ProjectFiles::SNMP_Manager)) {
            for (const HeldTable& h : held)
                if (h.table == ProjectTable::snmp) read_snmp_table(h.grid, input);
        } else {
            Load_SNMP_Image(input.image, files.SNMP_Manager, report, &input.snmp_file_rows);
        }
    }
    if (report) {
        Load_CAN_Image(input.image, saved, report, nullptr, &input.can_file_rows);
        for (const HeldTable& h : held)
            if (report && h.table != ProjectTable::snmp) read_can_table(files, h, input, report);
    }
    input.reading_findings = reading_findings(files, report);
    return Status{std::move(report.error)};
}

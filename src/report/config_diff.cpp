/*
 * Finds the differences between two configuration folders and words them as text lines, window
 * text or JSON. compare_configurations loads both sides, compares ParGen.xml through a table of
 * fields and then walks the table grids row by row. Its result holds copies of the differing
 * texts, so the wording functions need no access to the folders. The first folder is the old side
 * throughout: swapping the two turns "added" into "removed". Since rows pair up by position, a row
 * inserted in the middle shows the rows after it as changed wherever they differ from their new
 * neighbours, and one row added at the end.
 */
#include "report/config_diff.h"

#include <array>
#include <functional>
#include <optional>

#include "common/json_text.h"
#include "lang/messages.h"
#include "editing/pargen_file.h"
#include "table_csv/project_tables.h"

namespace fs = std::filesystem;

namespace {

using Parameters = Communication_Parameters;

std::string bool_text(bool value) { return value ? "1" : "0"; }

// Every element of ParGen.xml with its value as the file holds it.
struct ParameterField {
    const char* element;
    // Turns the parameter into text, so that strings, flags and numbers can share one comparison;
    // a lambda without captures converts to this plain pointer.
    std::string (*text)(const Parameters&);
};
// The member's name doubles as the element's name, so renaming a member would also rename the
// element in the text and JSON output.
#define VELMARION_TEXT_FIELD(name) {#name, [](const Parameters& p) { return p.name; }}
#define VELMARION_BOOL_FIELD(name) {#name, [](const Parameters& p) { return bool_text(p.name); }}
// The order here is the order of the reported changes, and a parameter without an entry here is
// not compared at all.
constexpr ParameterField parameter_fields[] = {
    VELMARION_TEXT_FIELD(SNMP_Manager_IP1),  VELMARION_TEXT_FIELD(SNMP_Manager_IP2),
    VELMARION_TEXT_FIELD(SNMP_Manager_IP3),  VELMARION_TEXT_FIELD(SNMP_Manager_IP4),
    VELMARION_TEXT_FIELD(SNMP_Manager_SM1),  VELMARION_TEXT_FIELD(SNMP_Manager_SM2),
    VELMARION_TEXT_FIELD(SNMP_Manager_SM3),  VELMARION_TEXT_FIELD(SNMP_Manager_SM4),
    VELMARION_TEXT_FIELD(SNMP_Manager_GAT1), VELMARION_TEXT_FIELD(SNMP_Manager_GAT2),
    VELMARION_TEXT_FIELD(SNMP_Manager_GAT3), VELMARION_TEXT_FIELD(SNMP_Manager_GAT4),
    VELMARION_BOOL_FIELD(SNMP_Manager_EN_GAT), VELMARION_TEXT_FIELD(SNMP_Name_of_Station),
    VELMARION_TEXT_FIELD(CAN_ID_DEV),
    {"CAN_BAUD", [](const Parameters& p) { return std::to_string(p.CAN_BAUD); }},
    VELMARION_BOOL_FIELD(CAN_SET_OPE),       VELMARION_BOOL_FIELD(CAN_NET_OPE),
    VELMARION_TEXT_FIELD(CAN_DELAY),         VELMARION_TEXT_FIELD(CAN_SDO_TIMEOUT),
    VELMARION_BOOL_FIELD(CANopen_Enable_Sync), VELMARION_TEXT_FIELD(CANopen_Sync_Time),
};
#undef VELMARION_TEXT_FIELD
#undef VELMARION_BOOL_FIELD

std::vector<ParameterChange> compare_parameters(const Parameters& a, const Parameters& b)
{
    std::vector<ParameterChange> changes;
    for (const ParameterField& field : parameter_fields) {
        std::string old_text = field.text(a), new_text = field.text(b);
        if (old_text != new_text) changes.push_back({field.element, std::move(old_text), std::move(new_text)});
    }
    return changes;
}

// The cells of a row that hold something (all of them when `all`), as changes from or to nothing.
std::vector<CellDifference> row_cells(const Grid& grid, int row, bool removed)
{
    std::vector<CellDifference> cells;
    // Starts at 1 as compare_grids does, because CellDifference counts its columns from 1; column
    // 0 takes no part in the comparison.
    for (int c = 1; c < grid.column_count(); ++c) {
        const std::string& text = grid.cell(row, c);
        if (text.empty()) continue;
        CellDifference cell{c, std::string(grid.column(c).attribute), {}, {}};
        (removed ? cell.old_text : cell.new_text) = text;
        cells.push_back(std::move(cell));
    }
    return cells;
}

// With 3 filled rows in `a` and 5 in `b`, rows 1 to 3 are compared cell by cell and rows 4 and 5
// are reported as added. Going up to the larger count means a row is missing from one side at
// most.
void compare_grids(ProjectTable table, const Grid& a, const Grid& b, std::vector<RowDifference>& out)
{
    const int rows_a = filled_rows(a), rows_b = filled_rows(b);
    for (int r = 1; r <= std::max(rows_a, rows_b); ++r) {
        const TableRow where{table, r};
        if (r > rows_a) {
            out.push_back({where, RowChange::added, row_cells(b, r, false)});
        } else if (r > rows_b) {
            out.push_back({where, RowChange::removed, row_cells(a, r, true)});
        } else {
            std::vector<CellDifference> cells;
            // Both grids belong to the same `table`, so the column count and attributes of `a`
            // serve for `b` as well.
            for (int c = 1; c < a.column_count(); ++c)
                if (a.cell(r, c) != b.cell(r, c))
                    cells.push_back({c, std::string(a.column(c).attribute), a.cell(r, c), b.cell(r, c)});
            // A row without a differing cell leaves no entry, which is what makes
            // ConfigurationDifference::empty() mean equal.
            if (!cells.empty()) out.push_back({where, RowChange::changed, std::move(cells)});
        }
    }
}

// Indexed by the value of RowChange, so the order must follow its enumerators: removed is 1 and
// gives "removed". The text and the JSON output both use these words.
constexpr std::array<std::string_view, 3> change_names{"added", "removed", "changed"};
std::string_view change_name(RowChange change) { return change_names[static_cast<std::size_t>(change)]; }

}  // namespace

// Stops at the first failure. The value may by then hold differences from earlier tables, so a
// caller has to test the result before using them.
Loaded<ConfigurationDifference> compare_configurations(const fs::path& old_folder, const fs::path& new_folder)
{
    Loaded<ConfigurationDifference> result;
    std::error_code ec;
    for (const fs::path& folder : {old_folder, new_folder}) {
        // A missing file counts as the editor's empty state, so without this test a mistyped
        // folder would compare as an empty configuration.
        if (!fs::is_directory(folder, ec)) {
            result.error = folder.string() + " is not a folder";
            return result;
        }
    }
    const ProjectFiles a = project_files_in(old_folder), b = project_files_in(new_folder);
    const Loaded<Parameters> pa = Load_ParGen_File(a.ParGen), pb = Load_ParGen_File(b.ParGen);
    if (!pa || !pb) {
        // When both sides fail, the old side's error is the one told.
        result.error = !pa ? pa.error : pb.error;
        return result;
    }
    result.value.parameters = compare_parameters(pa.value, pb.value);
    // Both tables of a two-table file come from one reading of it on each side.
    std::optional<Loaded<TableFile>> ta, tb;
    // Tells which file `ta` and `tb` hold, as a pointer to the ProjectFiles member; null means
    // none yet, so the first table causes a load. The saving depends on tables of one file being
    // neighbours in Project_Tables; otherwise the file is merely read again.
    const fs::path ProjectFiles::*file_read = nullptr;
    for (const ProjectTable table : Project_Tables) {
        if (table_info(table).file != file_read) {
            ta = load_table_file(a, table);
            tb = load_table_file(b, table);
            file_read = table_info(table).file;
        }
        // `*ta` unwraps the optional, and `!` then asks the Loaded inside whether reading failed.
        if (!*ta || !*tb) {
            result.error = !*ta ? ta->error : tb->error;
            return result;
        }
        // table_grid goes by this field. For the second table of a file the loaded value still
        // names the first, whose grid would otherwise be compared twice.
        ta->value.table = tb->value.table = table;
        compare_grids(table, table_grid(ta->value), table_grid(tb->value), result.value.rows);
    }
    return result;
}

std::string parameter_change_text(const ParameterChange& p)
{
    return "ParGen.xml " + p.element + ": " + p.old_text + " -> " + p.new_text;
}

namespace {

// The cells of a row difference, each "NAME: old -> new" (or the one side's text), after `first` and
// then "; " between them.
std::string cells_text(const RowDifference& d, std::string_view first,
                       const std::function<std::string(const CellDifference&)>& name_of)
{
    // Stays empty, without `first`, when the row has no cells: an added row of blanks then reads
    // just "... added".
    std::string out;
    for (std::size_t i = 0; i < d.cells.size(); ++i) {
        const CellDifference& c = d.cells[i];
        out += std::string(i == 0 ? first : "; ") + name_of(c) + ": ";
        if (d.change == RowChange::changed) out += c.old_text + " -> " + c.new_text;
        else out += d.change == RowChange::added ? c.new_text : c.old_text;
    }
    return out;
}

}  // namespace

std::string row_difference_text(const RowDifference& d)
{
    return row_place(d.row) + " " + std::string(change_name(d.change)) +
           cells_text(d, " ", [](const CellDifference& c) { return c.attribute; });
}

std::string row_difference_words(const RowDifference& d, const Language& lang, std::string_view old_name,
                                 std::string_view new_name)
{
    // Indexed by RowChange like change_names, so these messages must keep the order of its
    // enumerators too.
    constexpr std::array<int, 3> change_words{msg::difference_added, msg::difference_removed, msg::difference_changed};
    std::string out = lang.text(change_words[static_cast<std::size_t>(d.change)]);
    if (d.change != RowChange::changed) {
        const std::string side(d.change == RowChange::added ? new_name : old_name);
        out += " (" + fill_placeholders(lang.text(msg::difference_only_in), std::vector<std::string>{side}) + ")";
    }
    const GridShape& shape = *table_info(d.row.table).shape;
    return out + cells_text(d, ": ", [&](const CellDifference& c) {
               // A column outside the table's shape, such as the default 0 of CellDifference,
               // falls back to the attribute name instead of indexing past the captions.
               const bool known = c.column >= 1 && c.column < static_cast<int>(shape.columns.size());
               return known ? lang.text(shape.columns[static_cast<std::size_t>(c.column)].header) : c.attribute;
           });
}

std::string difference_text(const ConfigurationDifference& difference)
{
    std::string out;
    for (const ParameterChange& p : difference.parameters) out += parameter_change_text(p) + "\n";
    for (const RowDifference& d : difference.rows) out += row_difference_text(d) + "\n";
    return out;
}

std::string difference_json(const ConfigurationDifference& difference)
{
    std::string out = "{\"parameters\": [";
    for (std::size_t i = 0; i < difference.parameters.size(); ++i) {
        const ParameterChange& p = difference.parameters[i];
        // The comma goes before every element but the first, so none trails at the end. json_quote
        // supplies the quotation marks itself.
        out += (i == 0 ? "\n    " : ",\n    ") + std::string("{\"element\": ") + json_quote(p.element) +
               ", \"old\": " + json_quote(p.old_text) + ", \"new\": " + json_quote(p.new_text) + "}";
    }
    // An empty list closes on the same line as "[]"; otherwise the bracket gets a line of its own.
    out += difference.parameters.empty() ? "],\n \"rows\": [" : "\n  ],\n \"rows\": [";
    for (std::size_t i = 0; i < difference.rows.size(); ++i) {
        const RowDifference& d = difference.rows[i];
        out += (i == 0 ? "\n    " : ",\n    ") + std::string("{\"file\": ") + json_quote(table_file_name(d.row.table)) +
               ", \"table\": " + json_quote(table_section(d.row.table)) + ", \"row\": " + std::to_string(d.row.row) +
               ", \"change\": " + json_quote(change_name(d.change)) + ", \"cells\": [";
        for (std::size_t k = 0; k < d.cells.size(); ++k) {
            const CellDifference& c = d.cells[k];
            // Both sides are written even for added and removed rows, where the missing side is
            // "", so a reader finds the same keys in all cells.
            out += (k == 0 ? "" : ", ") + std::string("{\"attribute\": ") + json_quote(c.attribute) +
                   ", \"old\": " + json_quote(c.old_text) + ", \"new\": " + json_quote(c.new_text) + "}";
        }
        out += "]}";
    }
    return out + (difference.rows.empty() ? "]}\n" : "\n  ]}\n");
}

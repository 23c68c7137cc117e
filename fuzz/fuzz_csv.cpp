// Table import over any bytes: the text decoder, then the CSV into each table whose key column it
// names, as the table's editor starts it. Whatever is imported holds valid UTF-8 cells without NUL of
// at most Cell_Text_Limit characters; a refused import leaves the table as it was; an import that may
// replace the table survives an export and a second import unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/delimited_text.h"
#include "common/text.h"
#include "format/grid.h"
#include "fuzz_support.h"
#include "table_csv/project_tables.h"
#include "table_csv/table_csv.h"

namespace {

// The harness's own checks have no coverage hooks: the fuzzer learns nothing from them, and over the
// thousands of cells of a table they would take much of each run's time.
__attribute__((no_sanitize("coverage"))) bool same_cells(const Grid& a, const Grid& b) { return a == b; }

__attribute__((no_sanitize("coverage"))) void check_cells(const Grid& grid)
{
    for (int r = 1; r <= grid.rows(); ++r)
        for (int c = 1; c < grid.column_count(); ++c) {
            const std::string& cell = grid.cell(r, c);
            if (cell.find('\0') != std::string::npos) fuzz::finding("an imported cell holds a NUL");
            if (!is_valid_utf8(cell)) fuzz::finding("an imported cell is not valid UTF-8");
            if (utf8_length(cell) > Cell_Text_Limit) fuzz::finding("an imported cell is longer than a cell takes");
        }
}

// Passes every text on, after checking what the import promises to hand a filter.
const CellFilter checking_filter = [](int column, std::string_view text) -> std::optional<std::string> {
    if (column < 1) fuzz::finding("the filter is asked about column 0");
    if (!fits_a_cell(text)) fuzz::finding("the filter is given a text no cell takes");
    return std::string(text);
};

// The tables as their editors start them, made once: the SNMP table alone has 8,000 cells.
const Grid& empty_grid(ProjectTable table)
{
    static const std::vector<Grid> grids = [] {
        std::vector<Grid> made;
        for (const ProjectTable t : Project_Tables) made.push_back(empty_table_grid(t));
        return made;
    }();
    return grids[static_cast<std::size_t>(table)];
}

void import_into(ProjectTable table, std::string_view csv, char separator)
{
    const Grid& empty = empty_grid(table);
    const GridShape& shape = empty.shape();
    const TableImport result = import_table_csv(csv, empty, checking_filter);
    if (result.unreadable && result.error.empty()) fuzz::finding("unreadable text without an error");
    if (!result.error.empty() && !same_cells(result.grid, empty)) fuzz::finding("a refused import changed the table");
    if (result.error.empty()) check_cells(result.grid);
    int last_row = 0;
    for (const RefusedCell& refused : result.refused) {
        if (refused.row < 1 || refused.row > shape.rows) fuzz::finding("a refused cell outside the table");
        if (refused.row < last_row) fuzz::finding("refused cells out of row order");
        last_row = refused.row;
        if (refused_cell_text(refused, shape).empty()) fuzz::finding("a refused cell without text");
    }
    if (!result) return;

    const std::string exported = export_table_csv(result.grid, separator);
    const TableImport again = import_table_csv(exported, empty, checking_filter);
    if (!again) fuzz::finding("an exported table does not import");
    if (export_table_csv(again.grid, separator) != exported) fuzz::finding("an exported table imports as another");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::as_text(data, size);
    const std::string decoded = decode_text_file(bytes);
    if (!is_valid_utf8(decoded)) fuzz::finding("decoded text is not valid UTF-8");
    const char separator = guess_separator(decoded);
    if (separator != ',' && separator != ';') fuzz::finding("a separator other than ',' or ';'");
    // Only the tables whose key column the text names somewhere: any other refuses it at the header,
    // and would cost a copy of its empty grid per run for that.
    const std::string folded = ascii_lower(decoded);
    for (const ProjectTable table : Project_Tables) {
        const GridShape& shape = table_shape(table);
        const std::string key = ascii_lower(shape.columns[static_cast<std::size_t>(shape.key_column)].attribute);
        if (folded.find(key) != std::string::npos) import_into(table, bytes, separator);
    }
    return 0;
}

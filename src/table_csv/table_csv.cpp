/*
 * Turns a grid into delimited text and back. An import decodes the bytes, splits them into rows,
 * and lets match_header work out which grid column each CSV column fills; fill_row then uses that
 * mapping for each line after the header. Two kinds of trouble are kept apart in the TableImport
 * that the helpers share: result.error stops the import and leaves the grid as `empty`, while a
 * refused cell is only recorded and the filling goes on. Grid column 0 is neither written nor
 * filled, which frees 0 to mean "no column" in the mapping.
 */
#include "table_csv/table_csv.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/delimited_text.h"
#include "common/text.h"

namespace {

// The cell as its column stores it, or nothing when the column does not take it.
std::optional<std::string> column_value(const ColumnDef& column, std::string_view cell)
{
    // The trimmed text serves only for comparing with check box spellings and list items; free
    // text goes back with its blanks.
    const std::string_view bare = trim(cell);
    switch (column.kind) {
    case ColumnKind::check_box:
        // An empty string is a value the column takes, unlike the empty optional, which makes
        // fill_row record a refusal.
        if (bare.empty()) return std::string();
        if (const std::optional<std::string_view> value = check_box_value(bare)) return std::string(*value);
        return {};
    case ColumnKind::list:
        if (bare.empty()) return std::string();
        // The item's own spelling is returned, so with an item "Get" the cell " get " is stored as
        // "Get".
        for (const std::string_view item : column.items)
            if (equal_ignoring_ascii_case(bare, item)) return std::string(item);
        return {};
    case ColumnKind::text:
    case ColumnKind::editable_list: break;
    }
    // An editable list suggests items without enforcing them, so it is treated like free text.
    return std::string(cell);
}

// A line of separators or blanks only counts as blank too, and so does a row without cells.
bool is_blank_line(const DelimitedRow& row)
{
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return trim(cell).empty(); });
}

// For each CSV column, the grid column it fills (0 for none); the import's error on a column named twice.
std::vector<int> match_header(const DelimitedRow& header, const GridShape& shape, TableImport& result)
{
    std::vector<int> target(header.size(), 0);
    // Indexed by grid column, unlike target, which is indexed by CSV column.
    std::vector<bool> taken(shape.columns.size(), false);
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trim(header[i]);
        // Starts at 1, so a match can never give the 0 that marks an unmatched header cell.
        for (std::size_t c = 1; c < shape.columns.size(); ++c) {
            if (!equal_ignoring_ascii_case(name, shape.columns[c].attribute)) continue;
            if (taken[c]) result.error = "the column " + std::string(shape.columns[c].attribute) + " is named twice";
            taken[c] = true;
            target[i] = static_cast<int>(c);
        }
        // An unknown name is no error: its cells are skipped and the import warns about the
        // column.
        if (target[i] == 0) result.unknown_columns.emplace_back(name);
    }
    return target;
}

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + quoted_excerpt(name);
    return text;
}

void fill_row(Grid& grid, int r, const DelimitedRow& line, const std::vector<int>& target, const CellFilter& filter,
              TableImport& result)
{
    const GridShape& shape = grid.shape();
    std::vector<bool> given(shape.columns.size(), false);
    for (std::size_t i = 0; i < line.size() && i < target.size(); ++i) {
        const int c = target[i];
        if (c == 0) continue;
        // Marked before the cell is judged, so that a refused cell is not overwritten by the
        // fallback loop below and keeps what the grid had.
        given[static_cast<std::size_t>(c)] = true;
        const ColumnDef& column = shape.columns[static_cast<std::size_t>(c)];
        // The size and NUL test looks at the raw cell, before trimming could shorten it.
        std::optional<std::string> value = fits_a_cell(line[i]) ? column_value(column, line[i]) : std::nullopt;
        // The filter sees the value in its stored spelling, not as the CSV wrote it, and may
        // replace it or refuse it.
        if (value && filter) value = filter(c, *value);
        if (value)
            grid.set_cell(r, c, std::move(*value));
        else
            result.refused.push_back({r, column.attribute, line[i]});
    }
    // A column the CSV lacks, or a line cut short, reads like an attribute missing from the file.
    for (int c = 1; c < grid.column_count(); ++c)
        if (!given[static_cast<std::size_t>(c)]) grid.set_cell(r, c, std::string(grid.column(c).fallback));
}

// The length is compared first because begin() + header_size would otherwise run past the end.
// With a header of 3, "a,b,c,," does not count, but "a,b,c,,x" does.
bool has_cells_past_header(const DelimitedRow& line, std::size_t header_size)
{
    return line.size() > header_size &&
           std::any_of(line.begin() + static_cast<std::ptrdiff_t>(header_size), line.end(),
                       [](const std::string& cell) { return !trim(cell).empty(); });
}

// A line longer than the header has cells no column names: they are dropped, and said so.
void warn_cells_past_header(const std::vector<DelimitedRow>& rows, TableImport& result)
{
    int count = 0, first = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (!has_cells_past_header(rows[r], rows.front().size())) continue;
        // The header is row 0 of the text, so the index r is also the table row to name in the
        // warning.
        if (count++ == 0) first = static_cast<int>(r);
    }
    if (count > 0)
        result.warnings.push_back("cells after the header's last column are ignored, in " + std::to_string(count) +
                                  (count == 1 ? " row" : " rows") + " from row " + std::to_string(first));
}

// Rows after the table's end would never be saved: keyed rows there refuse the import, as the editors
// ask before they would drop them.
void refuse_past_end(const Grid& grid, TableImport& result)
{
    // With keys in rows 1, 2, 4 and 5 but none in row 3, the error names rows 4 to 5 and the empty
    // row 3.
    const std::optional<RowsAfterEnd> after = rows_after_end(grid);
    if (!after) return;
    result.error = "rows " + std::to_string(after->first) + " to " + std::to_string(after->last) +
                   " come after the empty row " + std::to_string(after->empty_row) + " (no " +
                   std::string(grid.column(grid.shape().key_column).attribute) +
                   ") and would be dropped; nothing was imported";
}

// A header without the key column is of another table (or not a table): importing it would empty this one.
void refuse_without_key(const std::vector<int>& target, const GridShape& shape, TableImport& result)
{
    if (std::find(target.begin(), target.end(), shape.key_column) != target.end()) return;
    result.error = "the header has no " + std::string(shape.columns[static_cast<std::size_t>(shape.key_column)].attribute) +
                   " column, which every row of this table has: the CSV is not of this table; nothing was imported";
}

}  // namespace

// Rows beyond filled_rows are left out, and a table without filled rows still gives its header
// line.
std::string export_table_csv(const Grid& grid, char separator)
{
    std::vector<std::string> cells;
    for (int c = 1; c < grid.column_count(); ++c) cells.emplace_back(grid.column(c).attribute);
    std::string out;
    append_delimited_row(out, cells, separator);
    const int rows = filled_rows(grid);
    for (int r = 1; r <= rows; ++r) append_delimited_row(out, grid.row_cells(r), separator);
    return out;
}

TableImport import_table_csv(std::string_view bytes, const Grid& empty, const CellFilter& filter)
{
    // The result starts as a copy of `empty`, so an early return already carries the grid promised
    // on error.
    TableImport result{empty, {}, false, {}, {}, {}};
    // Spreadsheets save UTF-8, UTF-16 or their Windows code page: the table holds UTF-8 only.
    const std::string decoded = decode_text_file(bytes);
    // A view into `decoded`, which therefore has to stay a named local.
    const std::string_view csv = decoded;
    DelimitedText text = read_delimited(csv, guess_separator(csv));
    if (!text.error.empty() || text.rows.empty()) {
        result.error = text.rows.empty() ? "the CSV has no header line" : "the CSV is cut short: " + text.error;
        result.unreadable = true;
        return result;
    }
    while (text.rows.size() > 1 && is_blank_line(text.rows.back())) text.rows.pop_back();
    const GridShape& shape = empty.shape();
    const std::vector<int> target = match_header(text.rows.front(), shape, result);
    if (result.error.empty()) refuse_without_key(target, shape, result);
    // Counts the lines after the header, once blank ones at the end are gone, so those cannot push
    // a CSV over the row limit.
    const int lines = static_cast<int>(text.rows.size()) - 1;
    if (result.error.empty() && lines > shape.rows)
        result.error = "the CSV has " + std::to_string(lines) + " rows; the table holds at most " +
                       std::to_string(shape.rows);
    // Everything that can be told from the header and the line count is settled before the first
    // cell is written.
    if (!result.error.empty()) return result;

    if (!result.unknown_columns.empty())
        result.warnings.push_back("columns ignored, the table has none of that name: " + joined(result.unknown_columns));
    warn_cells_past_header(text.rows, result);
    for (int r = 1; r <= lines; ++r) fill_row(result.grid, r, text.rows[static_cast<std::size_t>(r)], target, filter, result);
    refuse_past_end(result.grid, result);
    // The check for rows past the end needs the filled grid, so its error has to undo the filling
    // here.
    if (!result.error.empty()) result.grid = empty;
    return result;
}

TableImport import_table_csv(std::string_view csv, const GridShape& shape, const CellFilter& filter)
{
    return import_table_csv(csv, Grid(shape), filter);
}

// A RefusedCell carries no reason, so it is worked out again from the value and the column,
// testing NUL and length first as fill_row does.
std::string refused_cell_text(const RefusedCell& refused, const GridShape& shape)
{
    std::string text = "row " + std::to_string(refused.row) + ", " + std::string(refused.column) + ": " +
                       quoted_excerpt(refused.value) + " is not ";
    const auto column = std::find_if(shape.columns.begin(), shape.columns.end(),
                                     [&](const ColumnDef& c) { return c.attribute == refused.column; });
    if (refused.value.find('\0') != std::string::npos) return text + "taken: it holds a NUL character";
    if (!fits_a_cell(refused.value))
        return text + "taken: it is longer than " + std::to_string(Cell_Text_Limit) + " characters";
    if (column == shape.columns.end()) return text + "taken";
    if (column->kind == ColumnKind::check_box) return text + "a check box value (Y, N, 1, 0, true, false, yes, no, x)";
    // Only a filter refuses free text: the OID column's MIB names.
    if (column->items.empty()) return text + "a known name";
    const auto items = column->items;
    // Long lists are shortened to their first and last item; up to 8 items are written out.
    if (items.size() > 8)
        return text + "one of " + std::string(items.front()) + " ... " + std::string(items.back());
    text += "one of ";
    for (std::size_t i = 0; i < items.size(); ++i) text += (i > 0 ? ", " : "") + std::string(items[i]);
    return text;
}

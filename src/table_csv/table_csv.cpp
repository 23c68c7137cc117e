#include "table_csv/table_csv.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/delimited_text.h"
#include "common/text.h"
#include "lang/messages.h"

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

std::string worded(const Language& lang, int message, std::vector<std::string> parts = {})
{
    return fill_placeholders(lang.text(message), parts);
}

// A line of separators or blanks only counts as blank too, and so does a row without cells.
bool is_blank_line(const DelimitedRow& row)
{
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return trim(cell).empty(); });
}

// For each CSV column, the grid column it fills (0 for none); the import's error on a column named twice.
std::vector<int> match_header(const DelimitedRow& header, const GridShape& shape, TableImport& result,
                              const Language& lang)
{
    std::vector<int> target(header.size(), 0);
    std::vector<bool> taken(shape.columns.size(), false);
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trim(header[i]);
        for (std::size_t c = 1; c < shape.columns.size(); ++c) {
            if (!equal_ignoring_ascii_case(name, shape.columns[c].attribute)) continue;
            if (taken[c])
                result.error = worded(lang, msg::csv_column_twice, {std::string(shape.columns[c].attribute)});
            taken[c] = true;
            target[i] = static_cast<int>(c);
        }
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
void warn_cells_past_header(const std::vector<DelimitedRow>& rows, TableImport& result, const Language& lang)
{
    int count = 0, first = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        if (!has_cells_past_header(rows[r], rows.front().size())) continue;
        if (count++ == 0) first = static_cast<int>(r);
    }
    if (count == 1) result.warnings.push_back(worded(lang, msg::csv_cells_past_header_one, {std::to_string(first)}));
    if (count > 1)
        result.warnings.push_back(
            worded(lang, msg::csv_cells_past_header, {std::to_string(count), std::to_string(first)}));
}

// Rows after the table's end would never be saved: keyed rows there refuse the import, as the editors
// ask before they would drop them.
void refuse_past_end(const Grid& grid, TableImport& result, const Language& lang)
{
    const std::optional<RowsAfterEnd> after = rows_after_end(grid);
    if (!after) return;
    result.error = worded(lang, msg::csv_rows_past_end,
                          {std::to_string(after->first), std::to_string(after->last), std::to_string(after->empty_row),
                           std::string(grid.column(grid.shape().key_column).attribute)});
}

// A header without the key column is of another table (or not a table): importing it would empty this one.
void refuse_without_key(const std::vector<int>& target, const GridShape& shape, TableImport& result,
                        const Language& lang)
{
    if (std::find(target.begin(), target.end(), shape.key_column) != target.end()) return;
    result.error = worded(lang, msg::csv_no_key_column,
                          {std::string(shape.columns[static_cast<std::size_t>(shape.key_column)].attribute)});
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

TableImport import_table_csv(std::string_view bytes, const Grid& empty, const CellFilter& filter, const Language& lang)
{
    TableImport result{empty, {}, false, {}, {}, {}};
    // Spreadsheets save UTF-8, UTF-16 or their Windows code page: the table holds UTF-8 only.
    const std::string decoded = decode_text_file(bytes);
    const std::string_view csv = decoded;
    DelimitedText text = read_delimited(csv, guess_separator(csv));
    if (!text.error.empty() || text.rows.empty()) {
        result.error = text.rows.empty() ? worded(lang, msg::csv_no_header) : worded(lang, msg::csv_cut_short, {text.error});
        result.unreadable = true;
        return result;
    }
    while (text.rows.size() > 1 && is_blank_line(text.rows.back())) text.rows.pop_back();
    const GridShape& shape = empty.shape();
    const std::vector<int> target = match_header(text.rows.front(), shape, result, lang);
    if (result.error.empty()) refuse_without_key(target, shape, result, lang);
    const int lines = static_cast<int>(text.rows.size()) - 1;
    if (result.error.empty() && lines > shape.rows)
        result.error = worded(lang, msg::csv_too_many_rows, {std::to_string(lines), std::to_string(shape.rows)});
    if (!result.error.empty()) return result;

    if (!result.unknown_columns.empty())
        result.warnings.push_back(worded(lang, msg::csv_columns_ignored, {joined(result.unknown_columns)}));
    warn_cells_past_header(text.rows, result, lang);
    for (int r = 1; r <= lines; ++r) fill_row(result.grid, r, text.rows[static_cast<std::size_t>(r)], target, filter, result);
    refuse_past_end(result.grid, result, lang);
    if (!result.error.empty()) result.grid = empty;
    return result;
}

TableImport import_table_csv(std::string_view csv, const GridShape& shape, const CellFilter& filter, const Language& lang)
{
    return import_table_csv(csv, Grid(shape), filter, lang);
}

std::string refused_cell_text(const RefusedCell& refused, const GridShape& shape, const Language& lang)
{
    const auto column = std::find_if(shape.columns.begin(), shape.columns.end(),
                                     [&](const ColumnDef& c) { return c.attribute == refused.column; });
    std::string what;
    if (refused.value.find('\0') != std::string::npos) what = worded(lang, msg::csv_cell_nul);
    else if (!fits_a_cell(refused.value))
        what = worded(lang, msg::csv_cell_too_long, {std::to_string(Cell_Text_Limit)});
    else if (column == shape.columns.end()) what = worded(lang, msg::csv_cell_not_taken);
    else if (column->kind == ColumnKind::check_box) what = worded(lang, msg::csv_cell_not_check_box);
    // Only a filter refuses free text: the OID column's MIB names.
    else if (column->items.empty()) what = worded(lang, msg::csv_cell_not_known_name);
    else if (column->items.size() > 8)
        what = worded(lang, msg::csv_cell_not_in_long_list,
                      {std::string(column->items.front()), std::string(column->items.back())});
    else {
        std::string items;
        for (std::size_t i = 0; i < column->items.size(); ++i) items += (i > 0 ? ", " : "") + std::string(column->items[i]);
        what = worded(lang, msg::csv_cell_not_in_list, {items});
    }
    return worded(lang, msg::csv_refused_cell,
                  {std::to_string(refused.row), std::string(refused.column), quoted_excerpt(refused.value), what});
}

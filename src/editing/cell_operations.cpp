#include "editing/cell_operations.h"

#include <algorithm>

#include "common/delimited_text.h"
#include "common/text.h"

namespace {
constexpr std::string_view Checked = "Y";
constexpr std::string_view Unchecked = "N";

const std::string* matching_item(std::span<const std::string> items, std::string_view text)
{
    const auto exact = std::find(items.begin(), items.end(), text);
    if (exact != items.end()) return &*exact;
    const auto folded = std::find_if(items.begin(), items.end(),
                                     [text](const std::string& item) { return equal_ignoring_ascii_case(item, text); });
    return folded != items.end() ? &*folded : nullptr;
}
}  // namespace

CellRows copied_cells(const Grid& grid, std::span<const CellPosition> cells)
{
    std::vector<int> rows;
    std::vector<int> columns;
    for (const CellPosition& cell : cells) {
        if (!grid.is_data_cell(cell.row, cell.column)) continue;
        rows.push_back(cell.row);
        columns.push_back(cell.column);
    }
    for (std::vector<int>* numbers : {&rows, &columns}) {
        std::sort(numbers->begin(), numbers->end());
        numbers->erase(std::unique(numbers->begin(), numbers->end()), numbers->end());
    }
    CellRows copied;
    for (const int r : rows) {
        std::vector<std::string>& line = copied.emplace_back();
        for (const int c : columns) line.push_back(copied_cells(grid, CellRange{r, c, r, c}).front().front());
    }
    return copied;
}

CellRows copied_cells(const Grid& grid, CellRange range)
{
    range.top = std::max(range.top, 1);
    range.left = std::max(range.left, 1);
    range.bottom = std::min(range.bottom, grid.rows());
    range.right = std::min(range.right, grid.data_columns());
    CellRows rows;
    for (int r = range.top; r <= range.bottom; ++r) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int c = range.left; c <= range.right; ++c) {
            const std::string& text = grid.cell(r, c);
            if (grid.column(c).kind == ColumnKind::check_box)
                cells.emplace_back(text == Checked ? Checked : Unchecked);
            else
                cells.push_back(text);
        }
    }
    return rows;
}

std::string tab_separated_text(const CellRows& rows) { return write_delimited(rows, '\t', "\n"); }

CellRows read_tab_separated(std::string_view text) { return read_delimited(text, '\t').rows; }

std::optional<std::string> check_box_text(std::string_view pasted)
{
    const std::optional<std::string_view> value = check_box_value(pasted);
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<std::string> pasted_cell_text(const ColumnDef& column, std::span<const std::string> items,
                                            std::string_view pasted)
{
    if (!fits_a_cell(pasted)) return std::nullopt;
    switch (column.kind) {
    case ColumnKind::check_box: return check_box_text(pasted);
    case ColumnKind::list:
        if (pasted.empty()) return std::string();
        if (const std::string* item = matching_item(items, pasted)) return *item;
        return std::nullopt;
    case ColumnKind::editable_list:  // free text is kept as given: a community's case matters
    case ColumnKind::text: break;
    }
    return std::string(pasted);
}

PastePlan plan_paste(const Grid& grid, CellPosition at, const CellRows& rows, const ColumnItems& items,
                     const CellFilter& filter)
{
    PastePlan plan;
    if (!grid.is_data_cell(at.row, at.column)) return plan;
    const int last_row = std::min(grid.rows(), at.row + static_cast<int>(rows.size()) - 1);
    plan.first_row = at.row;
    plan.last_row = last_row;
    for (int r = at.row; r <= last_row; ++r) {
        const std::vector<std::string>& texts = rows[static_cast<std::size_t>(r - at.row)];
        const int last_column = std::min(grid.data_columns(), at.column + static_cast<int>(texts.size()) - 1);
        for (int c = at.column; c <= last_column; ++c) {
            const std::string& pasted = texts[static_cast<std::size_t>(c - at.column)];
            std::optional<std::string> text =
                pasted_cell_text(grid.column(c), items ? items(c) : std::span<const std::string>(), pasted);
            if (text && filter) text = filter(c, *text);
            if (!text)
                plan.refused.push_back({r, c, pasted});
            else if (*text != grid.cell(r, c))
                plan.changes.push_back({r, c, std::move(*text)});
        }
    }
    return plan;
}

bool overwrites_used_rows(const Grid& grid, const PastePlan& plan)
{
    int checked_row = 0;
    for (const CellChange& change : plan.changes) {
        if (change.row == checked_row) continue;
        checked_row = change.row;
        if (row_is_used(grid, change.row)) return true;
    }
    return false;
}

void apply_paste(Grid& grid, const PastePlan& plan)
{
    for (const CellChange& change : plan.changes) grid.set_cell(change.row, change.column, change.text);
}

void clear_cells(Grid& grid, std::span<const CellPosition> cells)
{
    for (const CellPosition& cell : cells) grid.set_cell(cell.row, cell.column, std::string());
}

std::optional<CellPosition> find_cell(const Grid& grid, CellPosition from, bool forward,
                                      const std::function<bool(const std::string& text)>& matches)
{
    const int columns = grid.data_columns();
    const int count = grid.rows() * columns;
    if (count <= 0) return std::nullopt;
    // Cells numbered 0..count-1 in reading order; a start outside the data cells counts as before the
    // first cell (or after the last, going back).
    int start = grid.is_data_cell(from.row, from.column) ? (from.row - 1) * columns + (from.column - 1)
                                                          : (forward ? count - 1 : 0);
    const int step = forward ? 1 : count - 1;
    for (int n = 1; n <= count; ++n) {
        const int at = (start + step * n) % count;
        const CellPosition cell{at / columns + 1, at % columns + 1};
        if (grid.column(cell.column).kind == ColumnKind::check_box) continue;
        if (matches(grid.cell(cell.row, cell.column))) return cell;
    }
    return std::nullopt;
}

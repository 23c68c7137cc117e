/*
 * Copies, pastes, fills, searches and replaces the texts of a grid's data cells, whose rows and
 * columns are numbered from 1. The planning functions read the grid without changing it: each
 * proposed text goes through the column's own rule, then the caller's filter, and ends up in a
 * PastePlan as a change, as a refusal, or nowhere when the cell already holds it. The fill and
 * replace functions first list the texts they want and hand them to plan_cell_texts. The caller
 * can show refusals or ask overwrites_used_rows before apply_paste writes the changes. A plan
 * compares against the grid as it was when planned, so apply it before other edits.
 */
#include "editing/cell_operations.h"

#include <algorithm>

#include "common/delimited_text.h"
#include "common/text.h"

namespace {
constexpr std::string_view Checked = "Y";
constexpr std::string_view Unchecked = "N";

// Returns a pointer into `items`, or null when nothing matches, so the list must outlive its use.
const std::string* matching_item(std::span<const std::string> items, std::string_view text)
{
    // The exact pass comes first so that items differing only in case can each be chosen: with
    // "Trap" and "TRAP" in the list, "TRAP" gives the second, while "trap" falls to the folded
    // pass and gives the first.
    const auto exact = std::find(items.begin(), items.end(), text);
    if (exact != items.end()) return &*exact;
    const auto folded = std::find_if(items.begin(), items.end(),
                                     [text](const std::string& item) { return equal_ignoring_ascii_case(item, text); });
    return folded != items.end() ? &*folded : nullptr;
}
}  // namespace

// Copies a scattered selection as a full rectangle: every selected row crossed with every selected
// column. Selecting (1,2) and (3,5) gives two lines of two texts, including the unselected (1,5)
// and (3,2), so that columns stay aligned when pasted.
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
        // The one-cell range applies the check box rule of the other overload. Both front() calls
        // have an element, because each row and column number came from a cell that passed
        // is_data_cell and so survives the clipping.
        for (const int c : columns) line.push_back(copied_cells(grid, CellRange{r, c, r, c}).front().front());
    }
    return copied;
}

CellRows copied_cells(const Grid& grid, CellRange range)
{
    // Clipping to the data cells leaves out headers and anything past the edges. A range wholly
    // above or below the grid ends with top beyond bottom and gives no lines.
    range.top = std::max(range.top, 1);
    range.left = std::max(range.left, 1);
    range.bottom = std::min(range.bottom, grid.rows());
    range.right = std::min(range.right, grid.data_columns());
    CellRows rows;
    for (int r = range.top; r <= range.bottom; ++r) {
        std::vector<std::string>& cells = rows.emplace_back();
        for (int c = range.left; c <= range.right; ++c) {
            const std::string& text = grid.cell(r, c);
            // A check box is copied as one of two texts whatever the cell holds, so an empty one
            // is copied as "N".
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

// Returns the text to store, which may differ from the pasted one, or nothing when the column
// refuses it. An empty result string is an acceptance that empties the cell, not a refusal.
std::optional<std::string> pasted_cell_text(const ColumnDef& column, std::span<const std::string> items,
                                            std::string_view pasted)
{
    if (!fits_a_cell(pasted)) return std::nullopt;
    switch (column.kind) {
    case ColumnKind::check_box: return check_box_text(pasted);
    case ColumnKind::list:
        if (pasted.empty()) return std::string();
        // The list's own spelling is stored, so a paste that differs in case still leaves a cell
        // equal to one of the items.
        if (const std::string* item = matching_item(items, pasted)) return *item;
        return std::nullopt;
    case ColumnKind::editable_list:  // free text is kept as given: a community's case matters
    case ColumnKind::text: break;
    }
    return std::string(pasted);
}

namespace {

// The text the column takes for `pasted` into cell (r, c), added to the plan as a change or a refusal.
void plan_cell(PastePlan& plan, const Grid& grid, int r, int c, const std::string& pasted, const ColumnItems& items,
               const CellFilter& filter)
{
    // Without an `items` function a list column sees an empty list and refuses everything but
    // empty text.
    std::optional<std::string> text =
        pasted_cell_text(grid.column(c), items ? items(c) : std::span<const std::string>(), pasted);
    // The filter gets the text as the column would store it, and may change or refuse it; a
    // refusal still records the text as it was pasted.
    if (text && filter) text = filter(c, *text);
    if (!text)
        plan.refused.push_back({r, c, pasted});
    else if (*text != grid.cell(r, c))
        plan.changes.push_back({r, c, std::move(*text)});
}

}  // namespace

PastePlan plan_paste(const Grid& grid, CellPosition at, const CellRows& rows, const ColumnItems& items,
                     const CellFilter& filter)
{
    PastePlan plan;
    if (!grid.is_data_cell(at.row, at.column)) return plan;
    // Rows past the bottom are dropped, neither changed nor refused. Three lines pasted at row 5
    // end at row 7; no lines at all give 4, which is below first_row and so marks an empty span.
    const int last_row = std::min(grid.rows(), at.row + static_cast<int>(rows.size()) - 1);
    plan.first_row = at.row;
    plan.last_row = last_row;
    for (int r = at.row; r <= last_row; ++r) {
        const std::vector<std::string>& texts = rows[static_cast<std::size_t>(r - at.row)];
        // Measured for each line, since pasted lines may differ in length; a short line leaves the
        // cells to its right alone.
        const int last_column = std::min(grid.data_columns(), at.column + static_cast<int>(texts.size()) - 1);
        for (int c = at.column; c <= last_column; ++c)
            plan_cell(plan, grid, r, c, texts[static_cast<std::size_t>(c - at.column)], items, filter);
    }
    return plan;
}

// Tells whether a change falls in a row that is already in use. It looks at the grid as it stands,
// so it has to be asked before apply_paste.
bool overwrites_used_rows(const Grid& grid, const PastePlan& plan)
{
    int checked_row = 0;
    for (const CellChange& change : plan.changes) {
        // Changes of one row normally follow each other, so remembering the last row avoids
        // repeated tests. A plan in another order gives the same answer with more tests. Zero is
        // no data row, so the first change is always tested.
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
    // Counting up to and including `count` wraps the search round the grid and tests the starting
    // cell last, so a sole match under the cursor is found again.
    for (int n = 1; n <= count; ++n) {
        const int at = (start + step * n) % count;
        const CellPosition cell{at / columns + 1, at % columns + 1};
        if (grid.column(cell.column).kind == ColumnKind::check_box) continue;
        if (matches(grid.cell(cell.row, cell.column))) return cell;
    }
    return std::nullopt;
}

PastePlan plan_cell_texts(const Grid& grid, std::span<const CellChange> wanted, const ColumnItems& items,
                          const CellFilter& filter)
{
    PastePlan plan;
    for (const CellChange& cell : wanted) {
        if (!grid.is_data_cell(cell.row, cell.column)) continue;
        // A new plan is taken to have first_row above last_row, meaning no rows yet. The first
        // data cell sets both, and later ones widen the span, even when their text is refused or
        // already there.
        if (plan.first_row > plan.last_row) plan.first_row = plan.last_row = cell.row;
        plan.first_row = std::min(plan.first_row, cell.row);
        plan.last_row = std::max(plan.last_row, cell.row);
        plan_cell(plan, grid, cell.row, cell.column, cell.text, items, filter);
    }
    return plan;
}

namespace {

// The selected data cells of each column, top to bottom, by column.
std::vector<std::vector<int>> selected_rows_by_column(const Grid& grid, std::span<const CellPosition> cells)
{
    // Indexed by column number directly, so entry 0 stays empty and callers start at 1.
    std::vector<std::vector<int>> rows(static_cast<std::size_t>(grid.column_count()));
    for (const CellPosition& cell : cells)
        if (grid.is_data_cell(cell.row, cell.column)) rows[static_cast<std::size_t>(cell.column)].push_back(cell.row);
    for (std::vector<int>& column : rows) {
        std::sort(column.begin(), column.end());
        // A cell selected twice must count once: plan_fill_series uses a row's place in this list
        // as its step number.
        column.erase(std::unique(column.begin(), column.end()), column.end());
    }
    return rows;
}

// The changes row by row, each row's from left to right, as the columns gave them one by one.
std::vector<CellChange> in_reading_order(std::vector<CellChange> changes)
{
    // No two changes share a cell, as the rows of each column are distinct, so the unstable sort
    // has one possible result.
    std::sort(changes.begin(), changes.end(), [](const CellChange& a, const CellChange& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return changes;
}

std::string copied_text(const Grid& grid, int row, int column)
{
    return copied_cells(grid, CellRange{row, column, row, column}).front().front();
}

}  // namespace

// Repeats the topmost selected cell of each column into the other selected cells below it;
// unselected rows between them are skipped, and a column with one selected cell gets nothing.
PastePlan plan_fill_down(const Grid& grid, std::span<const CellPosition> cells, const ColumnItems& items,
                         const CellFilter& filter)
{
    std::vector<CellChange> wanted;
    const std::vector<std::vector<int>> columns = selected_rows_by_column(grid, cells);
    for (int c = 1; c < grid.column_count(); ++c) {
        const std::vector<int>& rows = columns[static_cast<std::size_t>(c)];
        if (rows.empty()) continue;
        const std::string top = copied_text(grid, rows.front(), c);
        for (std::size_t k = 1; k < rows.size(); ++k) wanted.push_back({rows[k], c, top});
    }
    return plan_cell_texts(grid, in_reading_order(std::move(wanted)), items, filter);
}

namespace {

// A number as a cell writes it: an optional minus, a hexadecimal prefix and digits.
struct NumberForm {
    bool negative = false;
    std::string prefix;  // "", "0x", "0X", "x", "X" or "$"
    bool hex = false;
    bool upper = true;  // the case of hexadecimal letters
    // Digits as typed, leading zeros included; number_text pads hexadecimal results to this width.
    std::size_t digits = 0;
    std::int64_t value = 0;
};

std::optional<NumberForm> number_form(std::string_view text)
{
    NumberForm form;
    if (!text.empty() && text[0] == '-') {
        form.negative = true;
        text.remove_prefix(1);
    }
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        // A prefix needs something after it; a bare "0x" or "$" is left whole and fails in the
        // digit loop.
        if (text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix) {
            form.prefix = prefix;
            form.hex = true;
            text.remove_prefix(prefix.size());
            break;
        }
    }
    // Fifteen digits keep the value well inside 64 bits, as even hexadecimal ones take 60. A lone
    // minus ends here as empty text, and a minus before a hexadecimal number is refused.
    if (text.empty() || text.size() > 15 || (form.hex && form.negative)) return std::nullopt;
    bool saw_lower = false;
    bool saw_upper = false;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (form.hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10, saw_lower = true;
        else if (form.hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10, saw_upper = true;
        if (digit < 0) return std::nullopt;
        form.value = form.value * (form.hex ? 16 : 10) + digit;
    }
    // Lower case is kept only when all the letters typed are lower case; mixed letters or none
    // give upper case.
    form.upper = !saw_lower || saw_upper;
    form.digits = text.size();
    if (form.negative) form.value = -form.value;
    return form;
}

std::optional<std::string> number_text(const NumberForm& form, std::int64_t value)
{
    // Decimal numbers keep no width: 08 and 09 go on as 10, but 01 and 02 as 3.
    if (!form.hex) return std::to_string(value);
    if (value < 0) return std::nullopt;
    std::string digits;
    const char* alphabet = form.upper ? "0123456789ABCDEF" : "0123456789abcdef";
    // The body runs at least once so that zero gives the digit "0".
    do {
        digits.insert(digits.begin(), alphabet[value % 16]);
        value /= 16;
    } while (value > 0);
    if (digits.size() < form.digits) digits.insert(0, form.digits - digits.size(), '0');
    return form.prefix + digits;
}

}  // namespace

// Gives first + steps * (second - first) in the form of `first`, or nothing when the two texts
// make no series. From "0x08" and "0x0C", two steps give 8 + 2 * 4 = 16, written "0x10".
std::optional<std::string> series_text(std::string_view first, std::string_view second, int steps)
{
    // An OID: the same arcs but the last, which goes on as a decimal number.
    const std::size_t dot = first.rfind('.');
    // Both texts must agree up to and including the last dot. "1.3.9" and "1.3.10" share "1.3.",
    // and two steps from 9 give "1.3.11". The last arc holds no dot, so the call below goes
    // straight to the number rule.
    if (dot != std::string_view::npos) {
        const std::size_t second_dot = second.rfind('.');
        if (second_dot != dot || first.substr(0, dot) != second.substr(0, dot)) return std::nullopt;
        const std::optional<std::string> arc = series_text(first.substr(dot + 1), second.substr(dot + 1), steps);
        // An arc is a plain decimal number, so a series that falls below zero ends and an arc with
        // a hexadecimal prefix starts none.
        if (!arc || (*arc)[0] == '-' || first.substr(dot + 1).find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        return std::string(first.substr(0, dot + 1)) + *arc;
    }
    const std::optional<NumberForm> a = number_form(first);
    const std::optional<NumberForm> b = number_form(second);
    if (!a || !b || a->hex != b->hex) return std::nullopt;
    return number_text(*a, a->value + static_cast<std::int64_t>(steps) * (b->value - a->value));
}

PastePlan plan_fill_series(const Grid& grid, std::span<const CellPosition> cells, const ColumnItems& items,
                           const CellFilter& filter)
{
    std::vector<CellChange> wanted;
    const std::vector<std::vector<int>> columns = selected_rows_by_column(grid, cells);
    for (int c = 1; c < grid.column_count(); ++c) {
        const std::vector<int>& rows = columns[static_cast<std::size_t>(c)];
        // The two topmost cells set the step and are left as they are, so a column needs a third
        // selected cell to have anything to fill.
        if (rows.size() < 3 || grid.column(c).kind == ColumnKind::check_box) continue;
        const std::string& first = grid.cell(rows[0], c);
        const std::string& second = grid.cell(rows[1], c);
        for (std::size_t k = 2; k < rows.size(); ++k) {
            // The step is the place in the selection, not the distance in rows: with 10 in row 2
            // and 20 in row 5, a selected row 9 gets 30.
            const std::optional<std::string> text = series_text(first, second, static_cast<int>(k));
            // Once a step has no text, as when a hexadecimal series passes below zero, the rest of
            // the column is left unchanged.
            if (!text) break;
            wanted.push_back({rows[k], c, *text});
        }
    }
    return plan_cell_texts(grid, in_reading_order(std::move(wanted)), items, filter);
}

PastePlan plan_replace(const Grid& grid, std::span<const CellPosition> cells, const ReplaceRequest& request,
                       const ColumnItems& items, const CellFilter& filter)
{
    std::vector<CellChange> wanted;
    // An empty search text is found at every position without moving `at` forward, so the loop
    // below would never end.
    if (!request.find.empty()) {
        for (const CellPosition& cell : cells) {
            if (!grid.is_data_cell(cell.row, cell.column) || grid.column(cell.column).kind == ColumnKind::check_box)
                continue;
            const std::string& text = grid.cell(cell.row, cell.column);
            if (request.whole_cell) {
                if (text == request.find) wanted.push_back({cell.row, cell.column, request.replacement});
                continue;
            }
            std::string replaced;
            std::size_t at = 0;
            // Matches are taken from left to right without overlap, and replacements are not
            // searched again: replacing "aa" by "b" in "aaa" gives "ba".
            for (std::size_t hit; (hit = text.find(request.find, at)) != std::string::npos; at = hit + request.find.size())
                replaced.append(text, at, hit - at).append(request.replacement);
            // Every match moves `at` past at least one character, so zero means that none was
            // found.
            if (at == 0) continue;
            replaced.append(text, at);
            wanted.push_back({cell.row, cell.column, std::move(replaced)});
        }
    }
    return plan_cell_texts(grid, wanted, items, filter);
}

// Lists the cells in reading order, an order plan_replace keeps in its changes.
std::vector<CellPosition> all_data_cells(const Grid& grid)
{
    std::vector<CellPosition> cells;
    for (int r = 1; r <= grid.rows(); ++r)
        for (int c = 1; c <= grid.data_columns(); ++c) cells.push_back({r, c});
    return cells;
}

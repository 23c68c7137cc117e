#pragma once
// Work on cells of a table editor's grid, beside the row operations: the cells a range gives to the
// clipboard, how pasted texts land (growing down and right from a cell, never past the grid and never
// into column 0), clearing cells and finding a cell. None changes the number of rows.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editing/row_operations.h"
#include "format/grid.h"

// A rectangle of data cells in grid coordinates, both corners included.
struct CellRange {
    int top = 1;
    int left = 1;
    int bottom = 1;
    int right = 1;
    bool operator==(const CellRange&) const = default;
};

using CellRows = std::vector<std::vector<std::string>>;

// The texts of the range's cells, row by row, as they stand; a check-box cell gives "Y" when ticked
// and "N" otherwise (also when empty). The range is cut to the data cells; nothing outside them.
CellRows copied_cells(const Grid& grid, CellRange range);
// The same for a selection of any shape: the rows that hold a selected cell, each with the columns that
// hold one, in grid order (so rows 2 and 5 picked with Ctrl give two lines). Data cells only.
CellRows copied_cells(const Grid& grid, std::span<const CellPosition> cells);

// The cells as clipboard text: tab-separated, one line per row, each ended by "\n", quoted where a
// cell holds a tab, a quote or a line end.
std::string tab_separated_text(const CellRows& rows);
// Clipboard text read back into rows: tab-separated, any line end, quoted cells as written above. A
// last line end adds no empty row; a quote left open takes the rest of the text into its cell.
CellRows read_tab_separated(std::string_view text);

// What a check-box column makes of a pasted text, ignoring case and surrounding blanks: "Y" for Y,
// yes, true, 1, x and the ticked marks (U+2611, U+2713, U+2714), "N" for N, no, false, 0, the empty
// box U+2610 and an empty text; nothing for any other text.
std::optional<std::string> check_box_text(std::string_view pasted);

// The text a cell of `column` takes for `pasted`, or nothing when the column refuses it. Text and
// editable-list columns take any text exactly as given; a list column takes only one of `items` (matched regardless of case, giving the
// item's spelling) or an empty text, which empties the cell; a check box follows check_box_text.
std::optional<std::string> pasted_cell_text(const ColumnDef& column, std::span<const std::string> items,
                                            std::string_view pasted);

struct CellChange {
    int row = 1;
    int column = 1;
    std::string text;
};

struct RefusedPaste {
    int row = 1;
    int column = 1;
    std::string text;  // as pasted
};

struct PastePlan {
    std::vector<CellChange> changes;   // the cells whose text changes, row by row
    std::vector<RefusedPaste> refused;  // the cells left as they were because their column refused the text
    int first_row = 0;                 // the rows the paste reaches; first_row > last_row when none
    int last_row = -1;
};

// The items offered by a list or editable-list column (empty for other columns).
using ColumnItems = std::function<std::span<const std::string>(int column)>;

// Lays `rows` over the grid from `at` on: row i of the text on grid row at.row + i, cell j on column
// at.column + j; texts that would fall below the last row or right of the last column are dropped.
// A cell whose text would stay the same is no change. `filter`, when given, has the last word on each
// text its column took.
PastePlan plan_paste(const Grid& grid, CellPosition at, const CellRows& rows, const ColumnItems& items,
                     const CellFilter& filter = {});

// Whether the plan changes a cell of a used row (see row_is_used), so that the user is asked first.
bool overwrites_used_rows(const Grid& grid, const PastePlan& plan);

void apply_paste(Grid& grid, const PastePlan& plan);

// Empties the given data cells; cells outside the data cells are ignored.
void clear_cells(Grid& grid, std::span<const CellPosition> cells);

// The next (or, with forward false, the previous) data cell after `from` in reading order, row by row,
// for which `matches` holds, going round past the last cell to the first and coming back to `from`
// last. Check-box columns hold no text to find and are skipped. Nothing when no cell matches.
std::optional<CellPosition> find_cell(const Grid& grid, CellPosition from, bool forward,
                                      const std::function<bool(const std::string& text)>& matches);

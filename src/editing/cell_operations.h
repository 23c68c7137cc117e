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

// The plan for giving each cell named in `wanted` its text, each taken or refused by its column as a
// paste's text is (and through `filter`): how fill and replace reach the grid the way a paste does.
// Cells outside the data cells are left out; first_row and last_row span the rows named.
PastePlan plan_cell_texts(const Grid& grid, std::span<const CellChange> wanted, const ColumnItems& items,
                          const CellFilter& filter = {});

// Fill down: in each column of the selection, the text of its topmost selected cell (a check box as
// Y or N) for every selected cell below it.
PastePlan plan_fill_down(const Grid& grid, std::span<const CellPosition> cells, const ColumnItems& items,
                         const CellFilter& filter = {});

// The text `steps` steps after `first`, going by the step from `first` to `second`: decimal numbers
// (0, 4 -> 8, 12), hexadecimal ones in the form of `first` (0x2000, 0x2001 -> 0x2002; its prefix
// 0x, 0X, x, X or $, the case of its digits and at least its number of digits), or OIDs whose arcs
// are the same but the last (1.3.6.1.2.1.2.2.1.10.1, ...10.2 -> ...10.3). Nothing when the two are
// not two numbers of one form, or the result would be negative where the form has no sign.
std::optional<std::string> series_text(std::string_view first, std::string_view second, int steps);

// Fill series: in each column of the selection with at least two selected cells, the cells after the
// first two go on by their step (series_text); a column whose first two cells make no series is left.
PastePlan plan_fill_series(const Grid& grid, std::span<const CellPosition> cells, const ColumnItems& items,
                           const CellFilter& filter = {});

struct ReplaceRequest {
    std::string find;         // matched with its case exactly; an empty text matches nothing
    std::string replacement;  // put in as written
    bool whole_cell = false;  // the cell's whole text, else every occurrence inside it
};

// Replace in the given cells (the selection, or every data cell): each cell whose text holds the find
// text gets it replaced; check-box cells hold no text to replace and are skipped. The plan's changes
// are the replaced cells; a list column refuses a result that is none of its items.
PastePlan plan_replace(const Grid& grid, std::span<const CellPosition> cells, const ReplaceRequest& request,
                       const ColumnItems& items, const CellFilter& filter = {});

// Every data cell of the grid in reading order.
std::vector<CellPosition> all_data_cells(const Grid& grid);

// Empties the given data cells; cells outside the data cells are ignored.
void clear_cells(Grid& grid, std::span<const CellPosition> cells);

// The next (or, with forward false, the previous) data cell after `from` in reading order, row by row,
// for which `matches` holds, going round past the last cell to the first and coming back to `from`
// last. Check-box columns hold no text to find and are skipped. Nothing when no cell matches.
std::optional<CellPosition> find_cell(const Grid& grid, CellPosition from, bool forward,
                                      const std::function<bool(const std::string& text)>& matches);

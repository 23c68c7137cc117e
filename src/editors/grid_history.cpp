/*
 * Undo and redo share write(), which puts a stored set of rows back from first_row_ on, reports
 * them to the view and then moves to the focus cell.
 */
#include "editors/grid_history.h"

#include "editors/grid_view.h"

GridChange::GridChange(GridView& view, int first_row, CellRows before, CellRows after, CellPosition focus)
    : view_(view), first_row_(first_row), before_(std::move(before)), after_(std::move(after)), focus_(focus)
{
}

void GridChange::undo() { write(before_); }

void GridChange::redo()
{
    if (in_grid_) {
        // Used up by the first redo; later ones rewrite after_.
        in_grid_ = false;
        return;
    }
    write(after_);
}

void GridChange::write(const CellRows& rows)
{
    Grid& grid = view_.grid();
    for (std::size_t i = 0; i < rows.size(); ++i) grid.set_row_cells(first_row_ + static_cast<int>(i), rows[i]);
    // Three rows from row 4 are reported as 4 to 6.
    view_.cells_changed(first_row_, first_row_ + static_cast<int>(rows.size()) - 1);
    view_.set_current_cell(focus_.row, focus_.column);
    view_.scrollTo(view_.currentIndex());
}

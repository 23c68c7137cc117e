/*
 * Replays one grid change by handing the whole before or after block to the callback, with the
 * same first row and focus cell both ways.
 */
#include "gui/grid/grid_history.h"

GridChange::GridChange(WriteRows write_rows, int first_row, CellRows before, CellRows after, CellPosition focus)
    : write_rows_(std::move(write_rows)), first_row_(first_row), before_(std::move(before)), after_(std::move(after)),
      focus_(focus)
{
}

void GridChange::undo() { write(before_); }

void GridChange::redo()
{
    if (in_grid_) {
        in_grid_ = false;
        return;
    }
    write(after_);
}

void GridChange::write(const CellRows& rows) { write_rows_(first_row_, rows, focus_); }

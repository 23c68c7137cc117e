#pragma once
// The undo history of a GridView: each change of its grid (a typed cell, a paste, a cut, cleared
// cells, a row operation, a whole table replaced) is one step holding the rows it touched as they were
// before and after, so that undo and redo write those rows back and make the changed cell current.
#include <QUndoCommand>
#include <functional>

#include "editing/cell_operations.h"

// Writes rows back into the view's grid from `first_row` on, and makes `focus` the current cell.
using WriteRows = std::function<void(int first_row, const CellRows& rows, CellPosition focus)>;

class GridChange final : public QUndoCommand {
public:
    // `before` and `after` are the data cells of rows first_row, first_row + 1, ...; the change is
    // already in the grid, so the first redo (QUndoStack::push) writes nothing.
    GridChange(WriteRows write_rows, int first_row, CellRows before, CellRows after, CellPosition focus);

    void undo() override;
    void redo() override;

private:
    void write(const CellRows& rows);

    WriteRows write_rows_;
    int first_row_;
    CellRows before_;
    CellRows after_;
    CellPosition focus_;
    bool in_grid_ = true;
};

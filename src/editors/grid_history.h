#pragma once
// The undo history of a GridView: each change of its grid (a typed cell, a paste, a cut, cleared
// cells, a row operation, a whole table replaced) is one step holding the rows it touched as they were
// before and after, so that undo and redo write those rows back and make the changed cell current.
#include <QUndoCommand>

#include "editors/cell_operations.h"

class GridView;

class GridChange final : public QUndoCommand {
public:
    // `before` and `after` are the data cells of rows first_row, first_row + 1, ...; the change is
    // already in the grid, so the first redo (QUndoStack::push) writes nothing.
    GridChange(GridView& view, int first_row, CellRows before, CellRows after, CellPosition focus);

    void undo() override;
    void redo() override;

private:
    void write(const CellRows& rows);

    GridView& view_;
    int first_row_;
    CellRows before_;
    CellRows after_;
    CellPosition focus_;
    bool in_grid_ = true;
};

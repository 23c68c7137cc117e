#pragma once
// Small helpers for the editor tests: filling grid rows from lists of texts.
#include <initializer_list>
#include <string>
#include <vector>

#include "format/grid.h"

inline void set_row(Grid& grid, int row, std::initializer_list<std::string> cells)
{
    const std::vector<std::string> texts(cells);
    grid.set_row_cells(row, texts);
}

inline std::vector<std::string> row_of(const Grid& grid, int row) { return grid.row_cells(row); }

// A text for each data cell of a row, "r<row>c<column>", so that moved rows are recognisable.
inline void fill_marked_row(Grid& grid, int row)
{
    for (int c = 1; c < grid.column_count(); ++c)
        grid.set_cell(row, c, "r" + std::to_string(row) + "c" + std::to_string(c));
}

struct CellEdit {
    int column;
    std::string text;
};

inline void apply_edits(Grid& grid, int row, const std::vector<CellEdit>& edits)
{
    for (const CellEdit& e : edits) grid.set_cell(row, e.column, e.text);
}

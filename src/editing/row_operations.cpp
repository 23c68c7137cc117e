#include "editing/row_operations.h"

#include "common/text.h"

namespace {

bool inside(const Grid& grid, int row) { return row >= 1 && row <= grid.rows(); }

void move_row(Grid& grid, int from, int to)
{
    for (int c = 1; c < grid.column_count(); ++c) grid.set_cell(to, c, grid.cell(from, c));
}

}  // namespace

void Delete_Row(int row, Grid& grid)
{
    if (!inside(grid, row)) return;
    for (int r = row; r < grid.rows(); ++r) move_row(grid, r + 1, r);
    grid.clear_row(grid.rows());
}

void Insert_Row(int row, Grid& grid)
{
    if (!inside(grid, row)) return;
    for (int r = grid.rows() - 1; r >= row; --r) move_row(grid, r, r + 1);
    grid.clear_row(row);
}

void Copy_Row(const Grid& grid, int row, RowCopyBuffer& buffer)
{
    buffer = grid.row_cells(row);
}

bool row_is_used(const Grid& grid, int row)
{
    for (int c = 1; c < grid.column_count(); ++c)
        if (grid.column(c).kind != ColumnKind::check_box && !trim(grid.cell(row, c)).empty()) return true;
    return false;
}

int message_of(PasteOutcome outcome)
{
    switch (outcome) {
    case PasteOutcome::no_valid_copy: return Message_No_Valid_Copy;
    case PasteOutcome::wrong_length: return Message_Wrong_Copy;
    case PasteOutcome::pasted:
    case PasteOutcome::declined: break;
    }
    return -1;
}

PasteOutcome Paste_Row(Grid& grid, int row, bool valid_copy, const RowCopyBuffer& buffer,
                       const AskOverwrite& ask_overwrite)
{
    if (!valid_copy) return PasteOutcome::no_valid_copy;
    if (buffer.size() != static_cast<std::size_t>(grid.data_columns())) return PasteOutcome::wrong_length;
    if (!inside(grid, row)) return PasteOutcome::declined;
    if (row_is_used(grid, row) && !(ask_overwrite && ask_overwrite(Message_Row_Used))) return PasteOutcome::declined;
    grid.set_row_cells(row, buffer);
    return PasteOutcome::pasted;
}

void CopyFlags::copied_on(int page)
{
    if (page < 0 || page > 1) return;
    if (shared_) {
        flags_[0] = flags_[1] = true;
    } else {
        flags_[page] = true;
        flags_[1 - page] = false;
    }
}

bool CopyFlags::valid_on(int page) const
{
    return page >= 0 && page <= 1 && flags_[page];
}

KeyOutcome Enter_Next_Field(const Grid& grid, CellPosition current, int key, bool jump_option)
{
    if (!jump_option || key != Enter_Key) return {false, current};
    CellPosition next = current;
    if (current.row >= 1 && current.column >= 1) {
        if (current.column < grid.column_count() - 1) {
            ++next.column;
        } else {
            next.column = 1;
            next.row = current.row < grid.rows() ? current.row + 1 : 1;
        }
    }
    return {true, next};
}

bool header_auto_size_applies(int row, bool auto_size_option)
{
    return auto_size_option && row == 0;
}

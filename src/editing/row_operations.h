#pragma once
// The row operations of the four table dialogs, over any Grid. None changes the number of rows and
// none touches column 0 (the row numbers stay with the rows).
#include <functional>
#include <string>
#include <vector>

#include "format/grid.h"
#include "format/grid_columns.h"

// The program-wide row copy buffer (AppState::row_copy_buffer): the data cells of the row copied last.
using RowCopyBuffer = std::vector<std::string>;

inline constexpr int Message_Row_Used = 1100;      // "Row Already used. Do you want to overwrite the values?"
inline constexpr int Message_Wrong_Copy = 1101;    // "Error in the Copy values!!! Copy a valid row before Paste it"
inline constexpr int Message_No_Valid_Copy = 1102; // "Error!!! Copy a valid row before Paste it"

// Rows r+1..last move up one; the last row becomes empty. A row outside the grid changes nothing.
void Delete_Row(int row, Grid& grid);

// Rows r..last-1 move down one (the last row's cells are lost); row r becomes empty. A row outside
// the grid changes nothing.
void Insert_Row(int row, Grid& grid);

// The buffer becomes the data cells of the row, empty texts included (empty for a row outside the grid).
void Copy_Row(const Grid& grid, int row, RowCopyBuffer& buffer);

// True when a data cell of the row that is not a check box holds more than blanks.
bool row_is_used(const Grid& grid, int row);

enum class PasteOutcome {
    pasted,
    no_valid_copy,  // the dialog's flag is false: show Message_No_Valid_Copy
    wrong_length,   // the buffer was copied from a grid of another width: show Message_Wrong_Copy
    declined,       // the row was used and the user answered No
};

// Language-table index of the error box for an outcome; -1 for pasted and declined.
int message_of(PasteOutcome outcome);

// Asked with Message_Row_Used before a used row is overwritten; true means Yes.
using AskOverwrite = std::function<bool(int message)>;

// Writes the buffer into the row's data cells, guarded in this order: the dialog's validity flag,
// the buffer's length (one text per data column), and, for a used row, the overwrite question.
// The buffer keeps its content, so a row can be pasted again. A row outside the grid, or a used row
// without `ask_overwrite`, is declined.
PasteOutcome Paste_Row(Grid& grid, int row, bool valid_copy, const RowCopyBuffer& buffer,
                       const AskOverwrite& ask_overwrite);

// A dialog's validity flags: whether the buffer holds a row copied in this dialog since it was last
// shown, and on which of its pages it may be pasted. The SNMP Manager dialog has one page; the SDO
// server dialog one flag for both pages (its grids have the same columns); the SDO client and PDO
// dialogs a flag per page, a copy on one page clearing the other.
class CopyFlags {
public:
    explicit CopyFlags(TableDialog dialog)
        : shared_(dialog == TableDialog::snmp_manager || dialog == TableDialog::sdo_server)
    {
    }

    // Every showing of the dialog starts without a valid copy.
    void reset() { flags_[0] = flags_[1] = false; }
    // After Copy_Row on page 0 or 1.
    void copied_on(int page);
    // The flag Paste_Row gets on page 0 or 1.
    bool valid_on(int page) const;

private:
    bool shared_;
    bool flags_[2] = {false, false};
};

struct CellPosition {
    int row = 1;
    int column = 1;
    bool operator==(const CellPosition&) const = default;
};

struct KeyOutcome {
    bool consumed = false;   // the grid must not see the key
    CellPosition focus;      // the current cell afterwards
};

inline constexpr int Enter_Key = 13;

// The Enter key with the option "jump into next field" on: the cell to the right, or column 1 of the
// next row, or from the last cell of the last row column 1 of row 1; the key is consumed. Any other
// key, or the option off, passes through and the focus stays.
KeyOutcome Enter_Next_Field(const Grid& grid, CellPosition current, int key, bool jump_option);

// Whether a double-click fits the column's width to its widest text: only with the option on and on a
// header cell (row 0).
bool header_auto_size_applies(int row, bool auto_size_option);

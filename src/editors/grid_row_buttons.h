#pragma once
// The Delete Row, Insert Row, Copy Row and Paste Row buttons of the table dialogs, acting on the
// current row of a GridView. Each dialog calls these (directly or through connect_row_buttons), so the
// questions, guards and messages are the same everywhere. Message boxes go through tell()/ask() with
// the view's window as parent.
#include <functional>

#include "editors/row_operations.h"
#include "lang/language.h"

class GridView;
class QPushButton;
class QWidget;

// The six buttons of a table dialog's button band, left to right.
struct TableButtons {
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* DelRow = nullptr;
    QPushButton* InsRow = nullptr;
    QPushButton* CopyRow = nullptr;
    QPushButton* PasteRow = nullptr;
};

// Fills `band` with the six buttons (object names Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow,
// Btn_CopyRow, Btn_PasteRow). None is a default button and a click doesn't take the focus from the grid.
TableButtons build_table_buttons(QWidget* band);

// Asks the dialog's delete question (its text followed directly by the current row's number); Yes
// deletes the row, No changes nothing. Returns true when the row was deleted.
bool delete_current_row(GridView& view, const Language& lang, int question_message);

// Inserts an empty row at the current row, without a question.
void insert_current_row(GridView& view);

// Copies the current row into the program's row copy buffer and marks the copy valid on `page`
// (the dialog's CopyFlags decide what that means for its other page).
void copy_current_row(GridView& view, RowCopyBuffer& buffer, CopyFlags& flags, int page);

// Pastes the buffer into the current row with the flag of `page`: 1102 without a valid copy, 1101 for
// a buffer of another width (error boxes), and question 1100 before a used row is overwritten.
// Returns what happened.
PasteOutcome paste_current_row(GridView& view, const RowCopyBuffer& buffer, const CopyFlags& flags, int page,
                               const Language& lang);

// What the four buttons of one dialog act on. `current_page` gives the page shown (0 for a dialog
// without pages) and `grid_on_page` its GridView.
struct RowButtonTargets {
    const Language* lang = nullptr;
    RowCopyBuffer* buffer = nullptr;
    CopyFlags* flags = nullptr;
    int delete_question = 0;                   // 647, 765, 879 or 991
    std::function<int()> current_page;         // may be empty: always page 0
    std::function<GridView*(int page)> grid_on_page;
};

// Connects the clicked() signals of the four buttons to the functions above.
void connect_row_buttons(QPushButton* delete_button, QPushButton* insert_button, QPushButton* copy_button,
                         QPushButton* paste_button, RowButtonTargets targets);

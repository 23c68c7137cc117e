#pragma once
// The Delete Row, Insert Row, Copy Row and Paste Row buttons of the table dialogs, acting on the
// current row of a GridView. Each dialog calls these (directly or through connect_row_buttons), so the
// questions, guards and messages are the same everywhere. Message boxes go through tell()/ask() with
// the view's window as parent. Each change of the grid is one step of the view's undo history.
#include <QKeySequence>
#include <QString>
#include <functional>

#include "editing/row_operations.h"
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

// The keys of the four row buttons, the same in every table dialog and language: Ctrl+Shift with the
// key of the operation. Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z, Ctrl+Y and Ctrl+F work on cells instead
// (grid_cell_keys.h, grid_find_bar.h), and Ctrl+Insert, Shift+Insert and Shift+Delete keep their
// clipboard meaning.
inline constexpr QKeyCombination Delete_Row_Key = Qt::CTRL | Qt::SHIFT | Qt::Key_Delete;
inline constexpr QKeyCombination Insert_Row_Key = Qt::CTRL | Qt::SHIFT | Qt::Key_Insert;
inline constexpr QKeyCombination Copy_Row_Key = Qt::CTRL | Qt::SHIFT | Qt::Key_C;
inline constexpr QKeyCombination Paste_Row_Key = Qt::CTRL | Qt::SHIFT | Qt::Key_V;

// Fills `band` with the six buttons (object names Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow,
// Btn_CopyRow, Btn_PasteRow). None is a default button and a click doesn't take the focus from the grid.
// The row buttons' keys press them while their window is active, and leave the focus where it is.
TableButtons build_table_buttons(QWidget* band);

// The key of `button` when it is one of the row buttons of `buttons`; an empty sequence otherwise.
QKeySequence row_button_key(const TableButtons& buttons, const QPushButton* button);

// A button's hint followed by its key as the platform writes it, the same in every language:
// "Delete the row (Ctrl+Shift+Del)"; the hint alone without a key.
QString hint_with_key(const QString& hint, const QKeySequence& key);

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

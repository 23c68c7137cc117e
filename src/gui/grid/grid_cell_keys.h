#pragma once
// The cell keys of a GridView, as in a spreadsheet: copy, cut, paste and clear the selected cells
// through the system clipboard, as tab-separated text. Each change is one step of the view's undo
// history. Boxes go through tell()/ask() with the view's window as parent and take their texts from the
// language table given to the view.
//
// Copy, Cut and Paste are the platform's keys (Ctrl+C, Ctrl+X, Ctrl+V, and Ctrl+Insert, Shift+Delete,
// Shift+Insert); none of them is a row button's key (Ctrl+Shift with Delete, Insert, C or V).
#include <QKeyCombination>

class GridView;

inline constexpr QKeyCombination Clear_Cells_Key{Qt::NoModifier, Qt::Key_Delete};

// Gives `view` the keys below: Copy, Cut, Paste and Clear_Cells_Key on its selection.
void install_cell_keys(GridView& view);

// Puts the selected cells on the clipboard as they stand (check boxes as Y/N): the rows holding a
// selected cell, each with the columns holding one (see copied_cells).
void copy_cells(GridView& view);
// Copies, then empties the selected cells.
void cut_cells(GridView& view);
// Pastes the clipboard's text at the top left cell of the selection (see plan_paste), through the
// view's cell filter. Before cells of a used row are overwritten the Paste Row question (1100) is asked
// and No changes nothing; cells whose column refused their text are listed afterwards in one box. The
// pasted rectangle becomes the selection.
void paste_cells(GridView& view);
// Empties the selected cells.
void clear_selected_cells(GridView& view);

#pragma once
// The cell keys of a GridView, as in a spreadsheet: copy, cut, paste and clear the selected cells
// through the system clipboard, as tab-separated text. Each change is one step of the view's undo
// history. Boxes go through tell()/ask() with the view's window as parent and take their texts from the
// language table given to the view.
//
// Copy, Cut and Paste are the platform's keys (Ctrl+C, Ctrl+X, Ctrl+V, and Ctrl+Insert, Shift+Delete,
// Shift+Insert); none of them is a row button's key (Ctrl+Shift with Delete, Insert, C or V).
#include <QKeyCombination>
#include <span>
#include <string>
#include <vector>

class GridView;

inline constexpr QKeyCombination Clear_Cells_Key{Qt::NoModifier, Qt::Key_Delete};
inline constexpr QKeyCombination Fill_Down_Key = Qt::CTRL | Qt::Key_D;

struct PastePlan;
struct CellPosition;

// Gives `view` the keys below: Copy, Cut, Paste, Clear_Cells_Key and Fill_Down_Key on its selection.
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
// Fill down (see plan_fill_down) and fill series (plan_fill_series) on the selection, each as a paste is
// made: the question before used rows are changed, one step of the history, the refused cells listed.
void fill_down_cells(GridView& view);
void fill_series_cells(GridView& view);

// What a paste does with its plan once made: asks the Paste Row question (1100) first when
// `ask_about_used_rows` and the plan changes a used row (No: false, nothing changes), makes the changes
// one step of the view's history with `focus` as its cell, and lists the refused cells in one box.
bool apply_cell_plan(GridView& view, const PastePlan& plan, CellPosition focus, bool ask_about_used_rows = true);
// The column items of every column of the view, in a form the core's plans take.
struct ViewColumnItems {
    explicit ViewColumnItems(const GridView& view);
    std::span<const std::string> operator()(int column) const;
    std::vector<std::vector<std::string>> items;
};

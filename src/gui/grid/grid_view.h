#pragma once
// GridView: the table widget of every table dialog (SNMP Manager, SDO server, SDO client, PDO). It
// shows one core Grid through one GridModel; it never owns or copies the cells.
//
//   - Row 0 of the grid is the horizontal header (texts from the language table, tooltips from the
//     dialog's hint list); column 0 is the vertical header with the row numbers, and the corner above
//     it shows column 0's header text. Neither can be edited; a click on a row number selects the row,
//     and the current cell is always a data cell (row 1.., column 1..).
//   - Rows are 21 px high; each column starts with the width and tint of its ColumnDef, widened where
//     its header text in the current language needs more, and can be resized by dragging.
//   - Editors by column kind: text in place, check box ("Y"/"N", click or Space toggles), list and
//     editable list (ListDelegate; set_column_items replaces a list's items at run time).
//   - Enter runs Enter_Next_Field and a double-click on a header cell Header_Auto_Size; both read the
//     application options at the moment of the event.
//
// The Grid must outlive the view. A dialog that holds its Grid as a member deletes the view in its own
// destructor, because Qt deletes child widgets only after the members are gone, and a visible view still
// reads the grid while it is being hidden.
//
// Row operations change the Grid directly (see grid_row_buttons.h); afterwards cells_changed() tells
// the view, as does a dialog that reloaded the grid from its file.
//
// Like a spreadsheet: cells, rectangles and whole rows (click or drag on the row numbers, Shift or Ctrl
// to extend) can be selected; Ctrl+C, Ctrl+X, Ctrl+V and Delete work on the selection through the
// system clipboard once install_cell_keys (grid_cell_keys.h) gave them, and every change of the grid
// made through the view or through apply_change() can be undone with Ctrl+Z and redone with Ctrl+Y or
// Ctrl+Shift+Z.
#include <QHeaderView>
#include <QStringList>
#include <QPersistentModelIndex>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "editing/cell_operations.h"
#include "gui/grid/grid_history.h"
#include "format/grid.h"
#include "lang/language.h"

inline constexpr QKeyCombination Undo_Key = Qt::CTRL | Qt::Key_Z;
inline constexpr QKeyCombination Redo_Key = Qt::CTRL | Qt::Key_Y;
inline constexpr QKeyCombination Redo_Shift_Key = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;

class GridModel;
class ListDelegate;
class QTimer;
class QUndoStack;
struct Settings;

class GridView final : public QTableView {
    Q_OBJECT
public:
    // `grid` and `settings` must outlive the view; the settings are only read.
    GridView(Grid& grid, const Settings& settings, QWidget* parent = nullptr);

    Grid& grid();
    GridModel& grid_model() const { return *model_; }

    // Set_Lang: the header texts from the language table (the header message of each ColumnDef) and
    // the dialog's hint list (entry c - 1 is the tooltip of column c). A column, the numbering column
    // included, that is narrower than its new header text needs is widened to fit it.
    // The table also gives the texts of the boxes the cell keys show; it must outlive the view.
    void set_header_texts(const Language& lang);
    void set_hints(std::vector<std::string> hints);

    // The item list of a list or editable-list column; nullptr for other columns.
    ListDelegate* list_delegate(int column) const;
    // Replaces the items offered by a list or editable-list column (ignored for other columns).
    void set_column_items(int column, const QStringList& items);

    // The current cell in grid coordinates (row 1..rows(), column 1..data_columns()).
    int current_row() const;
    int current_column() const;
    // Makes a data cell current; a cell outside the data cells is ignored.
    void set_current_cell(int row, int column);

    // Repaints grid rows first_row..last_row after their cells changed outside the model.
    void cells_changed(int first_row, int last_row);
    void all_cells_changed();

    // Runs `change` on the grid as one step of the undo history, which keeps rows first_row..last_row
    // as they were before and after (rows outside that range must stay as they are); `focus` is the
    // cell made current when the step is undone or redone. A change that changes nothing is no step.
    void apply_change(int first_row, int last_row, CellPosition focus, const std::function<void(Grid&)>& change);
    // The whole table replaced by `table` (of this grid's shape) as one step of the history.
    void replace_all(const Grid& table);
    QUndoStack& history() const { return *history_; }
    // Forgets every step: the table as it stands is where undo stops.
    void clear_history();

    // The selected data cells in reading order (the current cell when nothing is selected).
    std::vector<CellPosition> selected_cells() const;
    // Selects the rectangle, leaving the current cell where it is.
    void select_range(CellRange range);
    // The items offered by a list or editable-list column as the grid writes them (empty for others).
    std::vector<std::string> column_items(int column) const;
    // The dialog's own reading of texts pasted into a column (the OID column's MIB names); none by default.
    void set_cell_filter(CellFilter filter) { cell_filter_ = std::move(filter); }
    const CellFilter& cell_filter() const { return cell_filter_; }
    // The language table given to set_header_texts (nullptr before).
    const Language* language() const { return lang_; }

    // Commits and closes an open cell editor, so that what the user typed is in the grid.
    void finish_editing();

    // Keys of the selection that others give the view (the clipboard keys of grid_cell_keys.h): asked
    // in turn when no cell is being edited; true when the key was taken.
    using KeyHandler = std::function<bool(QKeyEvent* event)>;
    void add_key_handler(KeyHandler handler) { key_handlers_.push_back(std::move(handler)); }
    bool is_editing() const { return state() == QAbstractItemView::EditingState; }

    // The Enter key: with the "jump into next field" option on, moves to the next cell and returns
    // true (the key is consumed); otherwise returns false and nothing happens.
    bool Enter_Next_Field();
    // A double-click on the header of `column`: with the auto-size option on, the column's width
    // becomes fitting_width(column); otherwise nothing happens.
    void Header_Auto_Size(int column);
    // The width that shows the widest text of the column (header included) without cutting it and with
    // no margin beyond what the style draws around it: cell padding, check box or drop-down button,
    // grid line.
    int fitting_width(int column) const;
    // The width the header of `column` needs for its text (column 0: the corner above the row numbers).
    int header_text_width(int column) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void configure_headers();
    void install_delegates();
    void apply_column_definitions();
    void fit_header_texts();
    void record_cell_edit(int row, int column, const std::string& before);
    // What an undo or redo step calls to write its rows back.
    WriteRows history_writer();
    bool cell_key(QKeyEvent* event);

    Grid& grid_;
    const Settings& settings_;
    GridModel* model_;
    std::vector<ListDelegate*> list_delegates_;  // by column; nullptr for other kinds
    QUndoStack* history_;
    std::vector<KeyHandler> key_handlers_;
    const Language* lang_ = nullptr;
    CellFilter cell_filter_;
    // A click on the cell that was already current opens its editor once no second click follows. The
    // view's own delayed edit could not be stopped by a key typed meanwhile, and reopened the editor
    // over what that key had begun.
    QTimer* click_edit_ = nullptr;
    QPersistentModelIndex click_edit_cell_;
    bool press_on_current_ = false;
};

// The horizontal header of a GridView: a double-click anywhere on it (a section or the border between
// two) reports the column instead of running the header's own resize-to-contents, which must happen
// only when the auto-size option is on.
class GridHeader final : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent);
    // The width a section needs for its text, hidden sections included.
    int text_width(int column) const { return sectionSizeFromContents(column).width(); }

signals:
    void column_double_clicked(int column);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

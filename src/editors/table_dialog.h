#pragma once
// The window shared by the four table editors: a title band, one grid (SNMP Manager) or the tab control
// `PageControl1` with one grid per page (SDO server, SDO client, PDO), and a band of six buttons. Each
// showing reloads the tables from the dialog's file; OK checks them and then saves them; Cancel and the
// close box end the dialog without a question and without writing. Before the check, keyed rows after a
// table's end (after a blank key cell) are offered to be moved up, so that nothing typed is dropped. The row buttons, the cell keys and
// the find bar act on the grid shown; each showing starts every grid's undo history afresh.
//
// A dialog derives from it, names its windows and messages in a TableDialogLayout and supplies its
// file's reader, check and writer.
#include <QDialog>
#include <QSize>
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "format/table_registry.h"
#include "state/app_state.h"
#include "common/result.h"
#include "format/grid.h"
#include "format/grid_columns.h"
#include "gui/grid/grid_row_buttons.h"
#include "editing/row_operations.h"
#include "lang/check_failure.h"

class GridFindBar;
class GridReplaceBar;
class GridView;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimer;
class TitleBand;

// What tells the dialogs apart, besides their files.
struct TableDialogLayout {
    const char* window_name = "";                  // the dialog's objectName
    TableDialog dialog = TableDialog::sdo_server;  // its grids in page order, and how its copy flags behave
    std::array<const char*, 2> grid_names{"sga", "sgb"};
    std::array<const char*, 2> tab_names{};        // objectNames of the two pages; unused with one grid
    int caption = 0;                               // message of the window title
    int subtitle = 0;                              // message of L_SW_Desc
    std::array<int, 6> button_captions{};          // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
    std::array<int, 6> button_hints{};
    int delete_question = 0;                       // "Are you sure to delete the Row number "
    QSize client_size{798, 337};
    // The tables in page order; their page captions and file come from the table registry.
    std::array<ProjectTable, 2> tables{};
    // Each showing starts on the first page at cell (1, 1), scrolled to the top left, with the window
    // centred on its screen. The SNMP Manager editor keeps its place instead.
    bool rewinds_on_show = true;
};

class TableEditorDialog : public QDialog {
    Q_OBJECT
public:
    ~TableEditorDialog() override;

    // Captions, column headers, button hints and the header hint lists of the grids, from the language
    // table.
    void Set_Lang();
    // Checks the tables in page order; on the first failure shows its message, leaves focus, current
    // cells and page as they are, and returns false.
    bool Controllo_dati();

    // The table of page 0 (`sga`, or the only grid) or 1 (`sgb`) as its grid holds it.
    const Grid& table(int page) const { return grids_[page_index(page)]; }
    GridView* grid_view(int page) const { return views_[page_index(page)]; }
    int page_count() const { return static_cast<int>(grids_.size()); }
    // The page shown: 0 or 1; always 0 with one grid.
    int active_page() const;
    // The table of `page` to a CSV file, and a CSV file into it (undoable; the rows stay for the user to
    // mend when they fail the check); the file is asked with a file dialog. Errors and refused cells are told in a box.
    void export_csv(int page);
    void import_csv(int page);
    // The grid's context menu for `page`: the dialog's own actions, then the CSV ones.
    void fill_context_menu(QMenu& menu, int page);

    // Runs the dialog (modal) with `row` of `page` current and in view, for a row that another window
    // points to.
    int exec_at(int page, int row);

protected:
    TableEditorDialog(AppState& app, const TableDialogLayout& layout, QWidget* parent);

    AppState& app() const { return app_; }
    // For a dialog whose empty table is not the blank grid of its shape.
    Grid& mutable_table(int page) { return grids_[page_index(page)]; }

    // Replaces the grids (one per page) with the tables read from the dialog's file. Returns the reader's
    // error (the grids then hold what was read before it), or success, also for a missing file.
    virtual Status load_tables(std::span<Grid> grids) = 0;
    // Sets what a dialog's grids need after each load beyond their column tables.
    virtual void prepare_views() {}
    // Adds a dialog's own actions to the context menu of the grid of `page`.
    virtual void add_context_actions(QMenu& /*menu*/, int /*page*/) {}
    // Adds a dialog's own actions at the very end of that menu, after those every grid has.
    virtual void add_last_context_actions(QMenu& /*menu*/, int /*page*/) {}
    // The dialog's check of its tables; nothing when every filled row passes.
    virtual std::optional<CheckFailure> check_tables() const = 0;
    // Writes the tables to the dialog's file; on failure the system's text.
    virtual Status save_tables() const = 0;
    // The file load_tables reads and save_tables writes.
    virtual std::filesystem::path table_file() const = 0;

    void showEvent(QShowEvent* event) override;
    // Escape and the window's close box ask before edits are thrown away; the Cancel button does not.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::size_t page_index(int page) const { return page == 1 && grids_.size() > 1 ? 1 : 0; }
    QWidget* build_grids();
    QWidget* build_buttons();
    void connect_buttons();
    void FormShow();
    void Btn_OKClick();
    // Rows typed after a table's end would not be saved: asks, per table, to move them up. False when
    // the user declines; the empty row is then current.
    bool keep_rows_after_end();
    // The file's bytes as they are now, for telling whether another program changed it.
    static std::optional<std::string> file_bytes(const std::filesystem::path& file);
    void finish_editing();
    // Whether the grids differ from what the showing loaded; an open cell editor counts with its text.
    bool has_unsaved_changes();
    // Whether the edits may go: none were made, or the user says so when asked.
    bool may_discard();
    // Marks the cells that take part in a warning of the configuration check, with the finding as their
    // tooltip, from the tables as they stand and the other files as saved.
    void refresh_marks();

    AppState& app_;
    const TableDialogLayout layout_;
    std::vector<Grid> grids_;  // never resized: the views keep references to its elements
    std::vector<Grid> loaded_grids_;  // the grids as the showing loaded them
    // The dialog's copy flags: Do_Copy_SNMP of the SNMP Manager dialog, Do_Copy of the SDO server dialog,
    // Do_Copy_Read/Do_Copy_Write of the SDO client dialog, Do_Copy_Receive/Do_Copy_Transmit of the PDO
    // dialog.
    CopyFlags copy_flags_;
    std::optional<std::pair<int, int>> start_at_;  // page and row that exec_at asked for
    std::filesystem::path shown_for_;              // the configuration of the last showing
    std::optional<std::string> loaded_bytes_;      // the file as the last showing read it; none: absent
    QTimer* marks_timer_ = nullptr;  // gathers the edits of one moment into one refresh of the marks

    TitleBand* title_ = nullptr;
    GridFindBar* find_bar_ = nullptr;
    GridReplaceBar* replace_bar_ = nullptr;
    QTabWidget* PageControl1 = nullptr;  // only with two grids
    std::vector<GridView*> views_;       // sga, sgb (or ACG_SNMP)
    TableButtons buttons_;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;
};

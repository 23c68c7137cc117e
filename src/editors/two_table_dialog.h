#pragma once
// The window shared by the SDO server, SDO client and PDO editors: a title band, the tab control
// `PageControl1` with one grid per page (`sga` on the first, `sgb` on the second) and a band of six
// buttons. Each showing reloads both tables from the dialog's file and starts on the first page; OK
// checks both tables and then saves them; Cancel and the close box end the dialog without a question
// and without writing. The row buttons act on the grid of the page shown.
//
// A dialog derives from it, names its windows and messages in a TwoTableLayout and supplies its
// file's reader, check and writer.
#include <QDialog>
#include <array>
#include <optional>

#include "state/app_state.h"
#include "common/result.h"
#include "format/grid.h"
#include "format/grid_columns.h"
#include "editors/row_operations.h"
#include "lang/check_failure.h"

class GridView;
class QPushButton;
class QTabWidget;
class TitleBand;

// What tells the dialogs apart, besides their files.
struct TwoTableLayout {
    const char* window_name = "";                  // the dialog's objectName
    std::array<const char*, 2> tab_names{};        // objectNames of the two pages
    TableDialog dialog = TableDialog::sdo_server;  // its grids in page order, and how its copy flags behave
    int caption = 0;                               // message of the window title
    int subtitle = 0;                              // message of L_SW_Desc
    std::array<int, 2> tab_captions{};
    std::array<int, 6> button_captions{};          // OK, Cancel, Delete Row, Insert Row, Copy Row, Paste Row
    std::array<int, 6> button_hints{};
    int delete_question = 0;                       // "Are you sure to delete the Row number "
};

class TwoTableDialog : public QDialog {
    Q_OBJECT
public:
    ~TwoTableDialog() override;

    // Captions, column headers, button hints and the header hint lists of both grids, from the
    // language table. Runs once, when the dialog is made.
    void Set_Lang();
    // Checks the first table, then the second; on the first failure shows its message, leaves focus,
    // current cells and page as they are, and returns false.
    bool Controllo_dati();

    // The table of page 0 (`sga`) or 1 (`sgb`) as its grid holds it.
    const Grid& table(int page) const { return grids_[page == 0 ? 0 : 1]; }
    GridView* grid_view(int page) const { return views_[page == 0 ? 0 : 1]; }
    // The page shown: 0 or 1.
    int active_page() const;

protected:
    TwoTableDialog(AppState& app, const TwoTableLayout& layout, QWidget* parent);

    AppState& app() const { return app_; }

    // Replaces both grids with the tables read from the dialog's file. Returns the reader's error (the
    // grids then hold what was read before it), or success, also for a missing file (empty grids).
    virtual Status load_tables(Grid& first, Grid& second) = 0;
    // The dialog's check of both tables; nothing when every filled row passes.
    virtual std::optional<CheckFailure> check_tables() const = 0;
    // Writes both tables to the dialog's file; on failure the system's text.
    virtual Status save_tables() const = 0;

    void showEvent(QShowEvent* event) override;

private:
    QWidget* build_pages();
    QWidget* build_buttons();
    void connect_buttons();
    void FormShow();
    void Btn_OKClick();
    void finish_editing();

    AppState& app_;
    const TwoTableLayout layout_;
    std::array<Grid, 2> grids_;
    // The dialog's copy flags: Do_Copy of the SDO server dialog, Do_Copy_Read/Do_Copy_Write of the SDO
    // client dialog, Do_Copy_Receive/Do_Copy_Transmit of the PDO dialog.
    CopyFlags copy_flags_;

    TitleBand* title_ = nullptr;
    QTabWidget* PageControl1 = nullptr;
    std::array<QWidget*, 2> pages_{};
    std::array<GridView*, 2> views_{};  // sga, sgb
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_DelRow = nullptr;
    QPushButton* Btn_InsRow = nullptr;
    QPushButton* Btn_CopyRow = nullptr;
    QPushButton* Btn_PasteRow = nullptr;
};

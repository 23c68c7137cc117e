/*
 * Lays out a dialog of two grid pages and a button band, and carries its tables from file to
 * screen and back. A showing passes through showEvent to FormShow, which has the derived dialog
 * load both grids in place and then refreshes the views. OK finishes open edits, runs the derived
 * check, then the derived writer, and only then accepts. The two grids are the shared state: the
 * views refer to the same objects that the derived loader fills.
 */
#include "editors/two_table_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "editors/grid_row_buttons.h"
#include "editors/grid_view.h"
#include "gui/control.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"

namespace {
constexpr int Title_Height = 69;
constexpr int Button_Band_Height = 40;
constexpr QSize Client_Size(798, 337);
constexpr std::array<const char*, 2> Grid_Names = {"sga", "sgb"};

// The page number indexes the list that dialog_grids gives, so that list must be in page order.
Grid grid_of_page(TableDialog dialog, int page)
{
    return Grid(*dialog_grids(dialog)[static_cast<std::size_t>(page)]);
}
}  // namespace

TwoTableDialog::TwoTableDialog(AppState& app, const TwoTableLayout& layout, QWidget* parent)
    : QDialog(parent),
      app_(app),
      layout_(layout),
      grids_{grid_of_page(layout.dialog, 0), grid_of_page(layout.dialog, 1)},
      copy_flags_(layout.dialog)
{
    setObjectName(QString::fromLatin1(layout_.window_name));
    title_ = new TitleBand(this);
    title_->setFixedHeight(Title_Height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title_);
    column->addWidget(build_pages(), 1);
    column->addWidget(build_buttons());
    connect_buttons();
    resize(Client_Size);
    // Comes last because it writes to the title, tabs, views and buttons made above. The tables
    // are not loaded here: load_tables is pure virtual and the derived part does not exist yet, so
    // loading waits for the showing.
    Set_Lang();
}

TwoTableDialog::~TwoTableDialog()
{
    // The grid views read grids_ until they are gone; QDialog would delete them only after grids_.
    for (GridView*& view : views_) {
        // Deleting a child widget also takes it out of its parent's list, so Qt does not delete it
        // a second time.
        delete view;
        view = nullptr;
    }
}

QWidget* TwoTableDialog::build_pages()
{
    PageControl1 = control<QTabWidget>(this, "PageControl1");
    for (int page = 0; page < 2; ++page) {
        const auto p = static_cast<std::size_t>(page);
        pages_[p] = control<QWidget>(PageControl1, layout_.tab_names[p]);
        views_[p] = new GridView(grids_[p], app_.settings, pages_[p]);
        views_[p]->setObjectName(QString::fromLatin1(Grid_Names[p]));
        auto* fill = new QVBoxLayout(pages_[p]);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(views_[p]);
        PageControl1->addTab(pages_[p], QString());
    }
    return PageControl1;
}

QWidget* TwoTableDialog::build_buttons()
{
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("P_Buttons"));
    band->setFixedHeight(Button_Band_Height);
    const TableButtons buttons = build_table_buttons(band);
    Btn_OK = buttons.OK;
    Btn_Cancel = buttons.Cancel;
    Btn_DelRow = buttons.DelRow;
    Btn_InsRow = buttons.InsRow;
    Btn_CopyRow = buttons.CopyRow;
    Btn_PasteRow = buttons.PasteRow;
    return band;
}

void TwoTableDialog::connect_buttons()
{
    connect(Btn_OK, &QPushButton::clicked, this, &TwoTableDialog::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The page is asked for through a callback instead of being fixed here, so one set of buttons
    // serves both grids. The copied row's buffer belongs to the application state, the copy flags
    // to this dialog.
    connect_row_buttons(Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow,
                        {.lang = &app_.lang,
                         .buffer = &app_.row_copy_buffer,
                         .flags = &copy_flags_,
                         .delete_question = layout_.delete_question,
                         .current_page = [this] { return active_page(); },
                         .grid_on_page = [this](int page) { return grid_view(page); }});
}

void TwoTableDialog::Set_Lang()
{
    const auto text = [this](int index) { return to_qt(app_.lang.text(index)); };
    setWindowTitle(text(layout_.caption));
    title_->set_description(text(layout_.subtitle));
    for (int page = 0; page < 2; ++page) {
        const auto p = static_cast<std::size_t>(page);
        PageControl1->setTabText(page, text(layout_.tab_captions[p]));
        views_[p]->set_header_texts(app_.lang);
        // Hint_Read/Hint_Write (Hint_Rece/Hint_Tran in the PDO dialog).
        views_[p]->set_hints(header_hint_texts(grids_[p].shape(), app_.lang));
    }
    // Must keep the order of button_captions and button_hints, as one index serves all three: 2 is
    // Delete Row in each.
    const std::array<QPushButton*, 6> buttons = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        buttons[b]->setText(text(layout_.button_captions[b]));
        buttons[b]->setToolTip(text(layout_.button_hints[b]));
    }
}

// Whatever is not 1 counts as page 0, even the -1 Qt reports for a tab control without pages, so
// the result can index the arrays.
int TwoTableDialog::active_page() const { return PageControl1->currentIndex() == 1 ? 1 : 0; }

void TwoTableDialog::finish_editing()
{
    // Covers the hidden page too, since both tables are checked and saved together.
    for (GridView* view : views_) view->finish_editing();
}

void TwoTableDialog::FormShow()
{
    // Must precede the load, so that an edit left open cannot put its old text into the new rows.
    finish_editing();
    PageControl1->setCurrentIndex(0);
    std::string error = load_tables(grids_[0], grids_[1]).error;
    for (GridView* view : views_) {
        // The loader changes the grids without going through the views, so they are told here,
        // also after a failed load.
        view->all_cells_changed();
        view->set_current_cell(1, 1);
        view->scrollToTop();
        view->horizontalScrollBar()->setValue(0);
    }
    copy_flags_.reset();
    views_[0]->setFocus();
    // The box comes once the dialog is on screen, so that it has a window to stand over.
    if (!error.empty()) QTimer::singleShot(0, this, [this, error = std::move(error)] { tell(this, error); });
}

void TwoTableDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; reloading then would discard unsaved edits.
    if (!event->spontaneous()) {
        FormShow();
        if (const QScreen* shown_on = screen()) {
            QRect frame = frameGeometry();
            // Centres the frame, title bar included, because move() places the frame's corner. A
            // 798 by 337 frame on a free area of 1920 by 1040 from (0, 0) goes to (561, 351).
            frame.moveCenter(shown_on->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

bool TwoTableDialog::Controllo_dati()
{
    const std::optional<CheckFailure> failure = check_tables();
    if (failure) tell(this, compose(*failure, app_.lang));
    return !failure;
}

void TwoTableDialog::Btn_OKClick()
{
    finish_editing();
    if (!Controllo_dati()) return;
    if (const Status saved = save_tables(); !saved) {
        tell(this, saved.error);
        // The dialog stays open with its rows, so the user can press OK again.
        return;
    }
    accept();
}

/*
 * Runs the life of a table editor window, from building its widgets to saving its file. The grids
 * in grids_ are the single copy of the tables: the views show them, load_tables fills them and
 * save_tables writes them. A showing goes through FormShow, which reloads the grids and keeps two
 * snapshots, the file's bytes and the loaded tables; the first tells OK whether the file changed
 * outside, the second tells Escape and the close box whether edits would be lost. Edits restart a
 * short timer that renews the warning marks. An open cell editor holds text the grids lack, so
 * whatever reads the tables for saving, export or comparison calls finish_editing first.
 */
#include "editors/table_dialog.h"

#include <algorithm>
#include <map>
#include <memory>

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QScreen>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/analysis.h"
#include "gui/grid/grid_cell_keys.h"
#include "gui/grid/grid_find_bar.h"
#include "gui/grid/grid_replace_bar.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_row_buttons.h"
#include "gui/grid/grid_view.h"
#include "common/file_io.h"
#include "gui/control.h"
#include "lang/messages.h"
#include "table_csv/project_tables.h"
#include "table_csv/table_csv.h"
#include "gui/control_texts.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "gui/window_size_memory.h"

namespace {
constexpr int Title_Height = 69;
constexpr int Button_Band_Height = 40;

// One blank grid per shape, in the order dialog_grids gives; that order is the page number used
// for views_, tab names and layout_.tables.
std::vector<Grid> empty_grids(TableDialog dialog)
{
    std::vector<Grid> grids;
    for (const GridShape* shape : dialog_grids(dialog)) grids.emplace_back(*shape);
    return grids;
}
}  // namespace

// The grids are made in the initializer list because build_grids hands each view its element of
// grids_. Set_Lang comes last, since it writes texts into the title, bars, views and buttons made
// before it.
TableEditorDialog::TableEditorDialog(AppState& app, const TableDialogLayout& layout, QWidget* parent)
    : QDialog(parent), app_(app), layout_(layout), grids_(empty_grids(layout.dialog)), copy_flags_(layout.dialog)
{
    setObjectName(QString::fromLatin1(layout_.window_name));
    title_ = new TitleBand(this);
    title_->setFixedHeight(Title_Height);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(title_);
    column->addWidget(build_grids(), 1);
    // The bar gets a function instead of a view, so each call finds the grid of the page shown at
    // that moment.
    find_bar_ = new GridFindBar([this] { return grid_view(active_page()); }, this);
    find_bar_->install_keys(this);
    column->addWidget(find_bar_);
    replace_bar_ = new GridReplaceBar([this] { return grid_view(active_page()); }, this);
    replace_bar_->install_keys(this);
    column->addWidget(replace_bar_);
    column->addWidget(build_buttons());
    connect_buttons();
    resize(layout_.client_size);
    remember_window_size(this, app_);  // 8 of 512 rows are seldom enough: the user's size stays
    marks_timer_ = new QTimer(this);
    marks_timer_->setSingleShot(true);
    // Every edit starts the 100 ms anew, so a burst of changes ends in one refresh after the last
    // of them.
    marks_timer_->setInterval(100);
    connect(marks_timer_, &QTimer::timeout, this, &TableEditorDialog::refresh_marks);
    for (GridView* view : views_)
        connect(&view->grid_model(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex&, const QModelIndex&, const QList<int>& roles) {
                    // Notes are what refresh_marks itself sets, so a change reported with their
                    // role must not start another refresh. An empty role list, Qt's way of saying
                    // that anything may have changed, does start it.
                    if (!roles.contains(GridModel::Note_Role)) marks_timer_->start();
                });
    for (std::size_t page = 0; page < views_.size(); ++page) {
        GridView* view = views_[page];
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view, page](const QPoint& at) {
            QMenu menu(this);
            fill_context_menu(menu, static_cast<int>(page));
            // A scroll area reports the menu position in viewport coordinates, so the viewport
            // does the mapping; using the view would shift the menu by the headers. exec() returns
            // after the menu closes, so the menu can live on the stack.
            menu.exec(view->viewport()->mapToGlobal(at));
        });
    }
    Set_Lang();
}

void TableEditorDialog::fill_context_menu(QMenu& menu, int page)
{
    add_context_actions(menu, page);
    // A dialog that adds no actions of its own gets no separator at the top.
    if (!menu.isEmpty()) menu.addSeparator();
    menu.addAction(to_qt(app_.lang.text(msg::csv_export)), this, [this, page] { export_csv(page); });
    menu.addAction(to_qt(app_.lang.text(msg::csv_import)), this, [this, page] { import_csv(page); });
    menu.addSeparator();
    GridView* view = grid_view(page);
    menu.addAction(to_qt(app_.lang.text(msg::fill_down)), this, [view] { fill_down_cells(*view); })
        ->setShortcut(QKeySequence(Fill_Down_Key));
    menu.addAction(to_qt(app_.lang.text(msg::fill_series)), this, [view] { fill_series_cells(*view); });
    menu.addAction(to_qt(app_.lang.text(msg::replace_menu)), this, [this] { replace_bar_->open(); })
        ->setShortcut(QKeySequence(Replace_Key));
    add_last_context_actions(menu, page);
}

TableEditorDialog::~TableEditorDialog()
{
    // The grid views read grids_ until they are gone; QDialog would delete them only after grids_.
    for (GridView*& view : views_) {
        // A deleted child leaves its parent's list, so the later QDialog destructor does not
        // delete the view a second time.
        delete view;
        view = nullptr;
    }
}

// Views are created in page order, which keeps views_[n] the view of grids_[n].
QWidget* TableEditorDialog::build_grids()
{
    const auto make_view = [this](std::size_t page, QWidget* parent) {
        auto* view = new GridView(grids_[page], app_.settings, parent);
        install_cell_keys(*view);
        view->setObjectName(QString::fromLatin1(layout_.grid_names[page]));
        views_.push_back(view);
        return view;
    };
    // With one grid PageControl1 stays null; the other methods test that pointer to tell the two
    // forms of the window apart.
    if (grids_.size() == 1) return make_view(0, this);

    PageControl1 = control<QTabWidget>(this, "PageControl1");
    for (std::size_t page = 0; page < grids_.size(); ++page) {
        QWidget* sheet = control<QWidget>(PageControl1, layout_.tab_names[page]);
        auto* fill = new QVBoxLayout(sheet);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(make_view(page, sheet));
        // The tab starts without a text; Set_Lang supplies it.
        PageControl1->addTab(sheet, QString());
    }
    return PageControl1;
}

QWidget* TableEditorDialog::build_buttons()
{
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("P_Buttons"));
    band->setFixedHeight(Button_Band_Height);
    // The whole set is kept as well as the single pointers, because Set_Lang passes it to
    // row_button_key to find each button's key.
    buttons_ = build_table_buttons(band);
    const TableButtons& buttons = buttons_;
    Btn_OK = buttons.OK;
    Btn_Cancel = buttons.Cancel;
    Btn_DelRow = buttons.DelRow;
    Btn_InsRow = buttons.InsRow;
    Btn_CopyRow = buttons.CopyRow;
    Btn_PasteRow = buttons.PasteRow;
    return band;
}

void TableEditorDialog::connect_buttons()
{
    connect(Btn_OK, &QPushButton::clicked, this, &TableEditorDialog::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Page and grid are passed as functions and not as values, so the row buttons follow the user
    // from tab to tab.
    connect_row_buttons(Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow,
                        {.lang = &app_.lang,
                         .buffer = &app_.row_copy_buffer,
                         .flags = &copy_flags_,
                         .delete_question = layout_.delete_question,
                         .current_page = [this] { return active_page(); },
                         .grid_on_page = [this](int page) { return grid_view(page); }});
}

// Only sets texts and names on existing widgets, so it can run again after a change of language
// without touching the tables.
void TableEditorDialog::Set_Lang()
{
    const auto text = [this](int index) { return to_qt(app_.lang.text(index)); };
    setWindowTitle(text(layout_.caption));
    title_->set_description(text(layout_.subtitle));
    find_bar_->Set_Lang(app_.lang);
    replace_bar_->Set_Lang(app_.lang);
    // A grid is named after its page, the only grid after the dialog; the page tabs after the dialog.
    if (PageControl1) set_accessible_name(PageControl1->tabBar(), windowTitle());
    for (std::size_t page = 0; page < views_.size(); ++page) {
        const int tab_caption = table_info(layout_.tables[page]).page_caption;
        if (PageControl1) PageControl1->setTabText(static_cast<int>(page), text(tab_caption));
        set_accessible_name(views_[page], PageControl1 ? text(tab_caption) : windowTitle());
        views_[page]->set_header_texts(app_.lang);
        // Hint_SNMP, Hint_Read/Hint_Write (Hint_Rece/Hint_Tran in the PDO dialog).
        views_[page]->set_hints(header_hint_texts(grids_[page].shape(), app_.lang));
    }
    // The order must match button_captions and button_hints, which are read with the same index.
    const std::array<QPushButton*, 6> buttons = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (std::size_t b = 0; b < buttons.size(); ++b) {
        buttons[b]->setText(text(layout_.button_captions[b]));
        set_accessible_name(buttons[b], buttons[b]->text());
        set_hint(buttons[b], hint_with_key(text(layout_.button_hints[b]), row_button_key(buttons_, buttons[b])));
    }
}

// The grids held here go into the analysis together with app_.files, so a warning can appear or
// vanish before anything is saved.
void TableEditorDialog::refresh_marks()
{
    std::vector<HeldTable> held;
    for (std::size_t page = 0; page < grids_.size(); ++page) held.push_back({layout_.tables[page], grids_[page]});
    auto input = std::make_unique<AnalysisInput>();
    // Tables that cannot be read yet (a number still being typed) have no marks until they can.
    const bool readable = static_cast<bool>(load_analysis_input(app_.files, held, *input));
    // An unreadable input gives an empty analysis, so the loop below takes old marks away and
    // doesn't leave them on cells they may no longer fit.
    const ConfigurationAnalysis analysis = readable ? analyse_configuration(*input) : ConfigurationAnalysis{};
    for (std::size_t page = 0; page < views_.size(); ++page) {
        std::map<std::pair<int, int>, QString> notes;
        for (const auto& [cell, text] : cell_notes(analysis, layout_.tables[page], app_.lang)) notes[cell] = to_qt(text);
        // Set even when the map is empty, as that is what clears the marks of a page whose
        // warnings are gone.
        views_[page]->grid_model().set_cell_notes(std::move(notes));
    }
}

namespace {
// Starts in the configuration's folder; a file to save is proposed as "<configuration>-<table>.csv",
// the table named by its command-line key.
std::filesystem::path ask_csv_file(QWidget* parent, bool for_saving, const AppState& app, ProjectTable table)
{
    const QString filter = to_qt(app.lang.text(msg::csv_file_type)) + QStringLiteral(" (*.csv)");
    const std::filesystem::path folder = app.project_folder.lexically_normal();
    // A path ending in a separator has no filename: "/plants/Line1/" gives "Line1" through its
    // parent path, while "/plants/Line1" gives it directly.
    const std::filesystem::path name = folder.has_filename() ? folder.filename() : folder.parent_path().filename();
    const std::filesystem::path proposed = folder / (name.string() + "-" + std::string(table_key(table)) + ".csv");
    return choose_path(parent, (for_saving ? PathRequest::save(filter) : PathRequest::open(filter))
                                   .starting_at(for_saving ? proposed : folder));
}
}  // namespace

void TableEditorDialog::export_csv(int page)
{
    finish_editing();
    std::filesystem::path file = ask_csv_file(this, true, app_, layout_.tables[page]);
    if (file.empty()) return;
    // "list" becomes "list.csv"; a name with an extension, such as "list.txt", stays as the user
    // typed it.
    if (!file.has_extension()) file += ".csv";
    if (const Status written = write_file_atomically(file, export_table_csv(table(page))); !written)
        return tell(this, written.error);
    // The callback is optional; it is told only of files that were really written.
    if (app_.file_written) app_.file_written(file);
}

// The file is parsed into a grid of its own, and the shown table is replaced only after the error
// and refusal returns. One refused cell therefore leaves the whole table as it was.
void TableEditorDialog::import_csv(int page)
{
    finish_editing();
    const std::filesystem::path file = ask_csv_file(this, false, app_, layout_.tables[page]);
    if (file.empty()) return;
    const Loaded<std::string> text = read_file(file);
    if (!text) return tell(this, text.error);
    const Grid& current = table(page);
    const TableImport imported =
        import_table_csv(text.value, empty_table_grid(layout_.tables[page]), grid_view(page)->cell_filter(), app_.lang);
    if (!imported.error.empty()) return tell(this, imported.error);
    if (!imported.refused.empty()) {
        std::string cells = app_.lang.text(msg::csv_nothing_imported);
        for (const RefusedCell& refused : imported.refused) cells += "\n" + refused_cell_text(refused, current.shape(), app_.lang);
        return tell(this, cells);
    }
    grid_view(page)->replace_all(imported.grid);
    std::string notes;
    for (const std::string& warning : imported.warnings) notes += (notes.empty() ? "" : "\n") + warning;
    if (!notes.empty()) tell(this, notes, BoxKind::warning);
    // Runs on the table already replaced, so the message only warns and takes nothing back.
    if (check_tables()) tell(this, to_qt(app_.lang.text(msg::csv_import_fails_check)), BoxKind::warning);
}

// The place is only stored here, because the showing started by exec() reloads the tables and may
// rewind; FormShow applies it after that.
int TableEditorDialog::exec_at(int page, int row)
{
    start_at_ = {static_cast<int>(page_index(page)), row};
    return exec();
}

// Every index but 1 counts as page 0, including the -1 of a tab control without a current page.
int TableEditorDialog::active_page() const { return PageControl1 && PageControl1->currentIndex() == 1 ? 1 : 0; }

void TableEditorDialog::finish_editing()
{
    for (GridView* view : views_) view->finish_editing();
}

void TableEditorDialog::FormShow()
{
    // Closes an editor left open before the tables are replaced, so its old text can't land in the
    // newly loaded ones.
    finish_editing();
    // A place kept from another configuration's table means nothing in this one.
    const bool rewind = layout_.rewinds_on_show || shown_for_ != app_.project_folder;
    shown_for_ = app_.project_folder;
    if (PageControl1 && rewind) PageControl1->setCurrentIndex(0);
    // Taken before load_tables reads the file: a change between the two reads then makes OK ask.
    // Taken afterwards, that change would pass for the loaded state.
    loaded_bytes_ = file_bytes(table_file());
    std::string error = load_tables(grids_).error;
    loaded_grids_ = grids_;
    prepare_views();
    for (GridView* view : views_) {
        // load_tables writes to the grids without the views knowing, so they must be told. The
        // history goes too, as its steps hold rows of the previous table.
        view->all_cells_changed();
        view->clear_history();
        if (!rewind) continue;
        view->set_current_cell(1, 1);
        view->scrollToTop();
        view->horizontalScrollBar()->setValue(0);
    }
    copy_flags_.reset();
    // Drops a refresh that the reload may have scheduled, since the marks are renewed at once on
    // the next line.
    marks_timer_->stop();
    refresh_marks();
    views_[0]->setFocus();
    if (start_at_) {
        const auto [page, row] = *start_at_;
        // Cleared so that a later plain showing does not jump to this row again.
        start_at_.reset();
        if (PageControl1) PageControl1->setCurrentIndex(page);
        GridView* view = grid_view(page);
        // Keeps the row inside the table: with 512 rows, 0 becomes 1 and 600 becomes 512.
        view->set_current_cell(std::clamp(row, 1, grids_[page_index(page)].rows()), 1);
        view->scrollTo(view->currentIndex(), QAbstractItemView::PositionAtCenter);
        view->setFocus();
    }
    // The box comes once the dialog is on screen, so that it has a window to stand over.
    if (!error.empty()) QTimer::singleShot(0, this, [this, error = std::move(error)] { tell(this, error); });
}

void TableEditorDialog::showEvent(QShowEvent* event)
{
    // Spontaneous events come from the window system, for instance on restoring a minimized
    // window; reloading then would throw away the edits.
    if (!event->spontaneous()) {
        FormShow();
        const QScreen* shown_on = screen();
        if (layout_.rewinds_on_show && shown_on) {
            // The frame includes the title bar and borders, and move() places the frame's corner,
            // so the window as seen is what gets centred.
            QRect frame = frameGeometry();
            frame.moveCenter(shown_on->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(event);
}

bool TableEditorDialog::has_unsaved_changes()
{
    finish_editing();
    // Compares the tables themselves and keeps no "edited" flag, so edits that were undone cause
    // no question.
    return grids_ != loaded_grids_;
}

bool TableEditorDialog::may_discard()
{
    return !has_unsaved_changes() || ask(this, to_qt(app_.lang.text(msg::exit_without_saving)));
}

void TableEditorDialog::keyPressEvent(QKeyEvent* event)
{
    // An Escape that reaches the dialog was not taken by a cell editor or the find bar.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Handled here because QDialog's own Escape handling rejects without asking.
        if (may_discard()) reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TableEditorDialog::closeEvent(QCloseEvent* event)
{
    // A window already hidden is closed without a question; ignoring the event keeps a visible one
    // open.
    if (isVisible() && !may_discard()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TableEditorDialog::Controllo_dati()
{
    const std::optional<CheckFailure> failure = check_tables();
    if (failure) tell(this, compose(*failure, app_.lang));
    return !failure;
}

// No value means an absent file, which differs from an empty one, so a file created or deleted
// since the showing also counts as changed.
std::optional<std::string> TableEditorDialog::file_bytes(const std::filesystem::path& file)
{
    if (file_is_absent(file)) return std::nullopt;
    // A file that cannot be read compares as its error: unchanged while the error stays the same.
    Loaded<std::string> bytes = read_file(file);
    return bytes ? std::move(bytes.value) : "\n" + bytes.error;
}

// With rows 1 to 3 keyed, 4 blank and 5 to 6 keyed, the question names 5, 6 and 4, and Yes runs
// close_gaps over rows 1 to 6. A No on the second page leaves rows already moved on the first
// where they are.
bool TableEditorDialog::keep_rows_after_end()
{
    for (std::size_t page = 0; page < views_.size(); ++page) {
        const std::optional<RowsAfterEnd> after = rows_after_end(grids_[page]);
        if (!after) continue;
        // Brings the page forward first, so the user sees the rows the question is about.
        if (PageControl1) PageControl1->setCurrentIndex(static_cast<int>(page));
        GridView* view = views_[page];
        const std::string question = fill_placeholders(
            app_.lang.text(msg::rows_after_end),
            std::vector<std::string>{std::to_string(after->first), std::to_string(after->last),
                                     std::to_string(after->empty_row)});
        if (!ask(this, to_qt(question))) {
            view->set_current_cell(after->empty_row, grids_[page].shape().key_column);
            view->scrollTo(view->currentIndex());
            view->setFocus();
            return false;
        }
        view->apply_change(1, after->last, {after->empty_row, grids_[page].shape().key_column}, close_gaps);
    }
    return true;
}

// Each step that fails or is declined returns before accept(), so the dialog stays open with its
// edits. Rows are moved up before the check, so that they are checked too.
void TableEditorDialog::Btn_OKClick()
{
    finish_editing();
    if (!keep_rows_after_end()) return;
    if (!Controllo_dati()) return;
    {
        // From the comparison to the rename: a table import of this configuration waits meanwhile.
        const FolderLock lock(app_.project_folder);
        if (file_bytes(table_file()) != loaded_bytes_) {
            const std::vector<std::string> file{table_file().filename().string()};
            if (!ask(this, to_qt(fill_placeholders(app_.lang.text(msg::file_changed_outside), file)))) return;
        }
        if (const Status saved = save_tables(); !saved) {
            tell(this, saved.error);
            return;
        }
    }
    // Reached after the block above has ended and released the folder lock.
    accept();
}

/*
 * Shows the analysis of the active project on five pages: findings, memory map, differences from
 * another folder, wiring, and the bytes of the PDOs. refresh() reads the saved files anew and
 * replaces analysis_, wiring_ and frames_, from which the pages are filled; Set_Lang() fills them
 * again from the same data in another language. Activating an entry that carries a table row goes
 * through open(), which calls the owner's callback and then refreshes. The wiring list is built
 * only while its page is in front, with wiring_stale_ marking one still to be made. Differences
 * come only from show_differences() and stay until the next comparison.
 */
#include "analysis/config_check_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/keyboard.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "gui/wrapping_rows.h"
#include "lang/messages.h"
#include "report/config_diff.h"
#include "report/report_export.h"

namespace {
constexpr int Title_Height = 69;
constexpr int Cell = 12;
constexpr int Row_Role = Qt::UserRole;  // the item's TableRow as table * 100000 + row


// Packs a row into one int for the item data: table 2, row 15 becomes 200015, and decode() gets 2
// by division and 15 as the remainder. This holds for rows from 0 to 99999; row 100000 would come
// back as row 0 of the next table.
int encode(const TableRow& row) { return static_cast<int>(row.table) * 100000 + row.row; }
TableRow decode(int value) { return {static_cast<ProjectTable>(value / 100000), value % 100000}; }

// legend_states and legend_texts run in parallel: entry k of one gives the swatch's colour, entry
// k of the other its caption. Reorder them together, and keep their length equal to that of
// legend_.
constexpr std::array<ByteState, 5> legend_states{ByteState::free, ByteState::written, ByteState::read,
                                                 ByteState::read_and_written, ByteState::conflict};
constexpr std::array<int, 5> legend_texts{msg::byte_free, msg::byte_written, msg::byte_read,
                                          msg::byte_read_and_written, msg::byte_conflict};
}  // namespace

QString ConfigCheckDialog::row_caption(const TableRow& row, const Language& lang) { return to_qt(row_words(lang, row)); }

// Builds the widgets and connections without captions or data. Set_Lang() at the end supplies the
// texts, and showEvent() loads the configuration, so nothing is read from the project's files
// here.
ConfigCheckDialog::ConfigCheckDialog(AppState& app, OpenTableRow open_row, QWidget* parent)
    : QDialog(parent), app_(app), open_row_(std::move(open_row))
{
    setObjectName(QStringLiteral("FConfigCheck"));
    title_ = new TitleBand(this);
    title_->setFixedHeight(Title_Height);

    PageControl1 = control<QTabWidget>(this, "PageControl1");
    LV_Findings = control<QTreeWidget>(PageControl1, "LV_Findings");
    LV_Findings->setHeaderHidden(true);
    LV_Findings->setColumnCount(1);
    LV_Findings->setRootIsDecorated(true);
    wrap_long_rows(*LV_Findings);
    // The order of the addTab calls fixes the page numbers Set_Lang() uses for captions: 0
    // findings, 1 memory, 2 differences, 3 wiring, 4 PDO bytes. A page put in between shifts those
    // after it.
    PageControl1->addTab(LV_Findings, QString());

    auto* map_page = control<QWidget>(PageControl1, "TS_Memory");
    MM_Bytes = new MemoryMapView(map_page);
    MM_Bytes->setObjectName(QStringLiteral("MM_Bytes"));
    auto* legend = new QHBoxLayout;
    for (std::size_t k = 0; k < legend_.size(); ++k) {
        auto* swatch = new QLabel(map_page);
        swatch->setFixedSize(Cell, Cell);
        swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid gray;")
                                  .arg(MemoryMapView::state_colour(legend_states[k]).name()));
        legend->addWidget(swatch);
        legend_[k] = new QLabel(map_page);
        legend->addWidget(legend_[k]);
        legend->addSpacing(12);
    }
    legend->addStretch(1);
    auto* map_column = new QVBoxLayout(map_page);
    map_column->addWidget(MM_Bytes, 0, Qt::AlignLeft | Qt::AlignTop);
    map_column->addLayout(legend);
    map_column->addStretch(1);
    PageControl1->addTab(map_page, QString());

    LV_Differences = control<QTreeWidget>(PageControl1, "LV_Differences");
    LV_Differences->setHeaderHidden(true);
    LV_Differences->setColumnCount(1);
    LV_Differences->setRootIsDecorated(false);
    wrap_long_rows(*LV_Differences);
    PageControl1->addTab(LV_Differences, QString());

    LV_Wiring = control<QTreeWidget>(PageControl1, "LV_Wiring");
    LV_Wiring->setHeaderHidden(true);
    LV_Wiring->setColumnCount(1);
    LV_Wiring->setRootIsDecorated(true);
    wrap_long_rows(*LV_Wiring);
    PageControl1->addTab(LV_Wiring, QString());

    TS_PDO_Bytes = control<QScrollArea>(PageControl1, "TS_PDO_Bytes");
    I_PDO_Bytes = control<PdoFramesView>(TS_PDO_Bytes, "I_PDO_Bytes");
    TS_PDO_Bytes->setWidget(I_PDO_Bytes);
    TS_PDO_Bytes->setWidgetResizable(true);
    // The picture takes the focus (and the keys) itself; the area around it only scrolls.
    TS_PDO_Bytes->setFocusPolicy(Qt::NoFocus);
    PageControl1->addTab(TS_PDO_Bytes, QString());

    report_export_ = new ReportExport(this);
    Btn_Export_Report = control<QPushButton>(this, "Btn_Export_Report");
    Btn_Compare = control<QPushButton>(this, "Btn_Compare");
    Btn_Close = control<QPushButton>(this, "Btn_Close");
    // Return in a list still closes the window, as before these buttons came: they never become the default.
    for (QPushButton* button : {Btn_Export_Report, Btn_Compare}) button->setAutoDefault(false);
    Btn_Close->setDefault(true);
    connect(Btn_Export_Report, &QPushButton::clicked, this, &ConfigCheckDialog::export_report);
    connect(Btn_Compare, &QPushButton::clicked, this, &ConfigCheckDialog::compare_with);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    // Runs after success and failure alike, so the button that export_report() disabled comes back
    // either way. The application hears of the file only when there was no error and a
    // file_written callback is set.
    connect(report_export_, &ReportExport::finished, this, [this](const QString& file, const QString& error) {
        Btn_Export_Report->setEnabled(true);
        if (error.isEmpty() && app_.file_written) app_.file_written(path_from_qt(file));
    });
    // A cancelled export must give the button back as well, or no further report could be started
    // from this window.
    connect(report_export_, &ReportExport::cancelled, this, [this] { Btn_Export_Report->setEnabled(true); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Export_Report);
    buttons->addWidget(Btn_Compare);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Close);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(title_);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(PageControl1, 1);
    body->addLayout(buttons);
    column->addLayout(body, 1);

    // Items without a Row_Role value, such as the summary line or a load error, give an invalid
    // QVariant, and activating them does nothing.
    connect(LV_Findings, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant row = item->data(0, Row_Role);
        if (row.isValid()) open(decode(row.toInt()));
    });
    connect(LV_Differences, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant row = item->data(0, Row_Role);
        if (row.isValid()) open(decode(row.toInt()));
    });
    LV_Findings->installEventFilter(this);
    LV_Differences->installEventFilter(this);
    LV_Wiring->installEventFilter(this);
    connect(LV_Wiring, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant row = item->data(0, Row_Role);
        if (row.isValid()) open(decode(row.toInt()));
    });
    // The frame number is an index into frames_, so the view must show the same vector; refresh()
    // therefore calls set_frames() after replacing it.
    connect(I_PDO_Bytes, &PdoFramesView::frame_activated, this,
            [this](int frame) { open(frames_[static_cast<std::size_t>(frame)].pdo.row); });
    connect(I_PDO_Bytes, &PdoFramesView::current_moved, this, [this](QRect area) {
        // Centre plus half the size as margin brings the whole frame into view: for an area 100
        // wide, 50 pixels on each side of its centre are kept visible.
        TS_PDO_Bytes->ensureVisible(area.center().x(), area.center().y(), area.width() / 2, area.height() / 2);
    });
    connect(MM_Bytes, &MemoryMapView::byte_activated, this, [this](int byte) {
        // Several rows may use one byte; the first is opened, which is the lowest in the row order
        // memory is sorted by. A free byte has no uses and opens nothing.
        const auto uses = analysis_.uses_of(byte);
        if (!uses.empty()) open(uses.front().row);
    });
    // Second half of the delayed fill: wiring_changed() leaves the list empty while another page
    // is in front, and it is made here when the user turns to it.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (wiring_stale_ && PageControl1->currentWidget() == LV_Wiring) fill_wiring();
    });
    resize(680, 640);
    // Must come last, since it reaches into every page and legend label made above. The analysis
    // is still empty at this point.
    Set_Lang();
}

ConfigCheckDialog::~ConfigCheckDialog() = default;

// Plain Enter in one of the three lists activates the current item and ends here. Passed on, the
// key would also reach the dialog, where the default button Btn_Close would shut the window. It is
// swallowed even when no item is current.
bool ConfigCheckDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* list = qobject_cast<QTreeWidget*>(watched);
    if (list && (list == LV_Findings || list == LV_Differences || list == LV_Wiring) &&
        event->type() == QEvent::KeyPress) {
        if (is_plain_enter(*static_cast<QKeyEvent*>(event))) {
            if (QTreeWidgetItem* item = list->currentItem()) emit list->itemActivated(item, list->currentColumn());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ConfigCheckDialog::Set_Lang()
{
    const Language& lang = app_.lang;
    setWindowTitle(text_of(lang, msg::check_title));
    title_->set_description(text_of(lang, msg::check_description));
    PageControl1->setTabText(0, text_of(lang, msg::check_findings_tab));
    PageControl1->setTabText(1, text_of(lang, msg::check_memory_tab));
    for (std::size_t k = 0; k < legend_.size(); ++k) legend_[k]->setText(text_of(lang, legend_texts[k]));
    PageControl1->setTabText(2, caption_without_dots(lang, msg::compare_with));
    Btn_Export_Report->setText(text_of(lang, msg::export_report));
    Btn_Compare->setText(text_of(lang, msg::compare_with));
    set_accessible_name(Btn_Export_Report, text_of(lang, msg::export_report));
    set_accessible_name(Btn_Compare, text_of(lang, msg::compare_with));
    // The accessible name is read back from the tab, so the tab's text has to be set first; the
    // same goes for the wiring and PDO pages below.
    set_accessible_name(LV_Differences, PageControl1->tabText(2));
    Btn_Close->setText(text_of(lang, msg::check_close));
    set_accessible_name(Btn_Close, text_of(lang, msg::check_close));
    set_accessible_name(PageControl1->tabBar(), text_of(lang, msg::check_title));
    set_accessible_name(LV_Findings, text_of(lang, msg::check_findings_tab));
    set_accessible_name(MM_Bytes, text_of(lang, msg::check_memory_tab));
    PageControl1->setTabText(3, text_of(lang, msg::check_wiring_tab));
    set_accessible_name(LV_Wiring, PageControl1->tabText(3));
    PageControl1->setTabText(4, text_of(lang, msg::check_pdo_bytes_tab));
    set_accessible_name(I_PDO_Bytes, PageControl1->tabText(4));
    // The views are handed the addresses of members, here and in refresh(). Those members may be
    // assigned new contents, but must live as long as the views use them.
    I_PDO_Bytes->set_frames(&frames_, &app_.lang);
    MM_Bytes->set_analysis(&analysis_, &app_.lang);
    fill_findings();
    wiring_changed();
}

// Loads, analyses and redraws. When the files cannot be loaded, the analysis, wiring and frames
// all become empty, so nothing of an earlier configuration stays beside the error text.
void ConfigCheckDialog::refresh()
{
    // On the heap because it holds a whole device image by value; it is released when this method
    // returns, and only the results are kept.
    auto input = std::make_unique<AnalysisInput>();
    const Status loaded = load_analysis_input(app_.files, *input);
    load_error_ = loaded.error;
    analysis_ = loaded ? analyse_configuration(*input) : ConfigurationAnalysis{};
    // Mnemonics only name the ends; a file whose cells cannot be read leaves them unnamed.
    const RowMnemonics mnemonics = loaded ? load_row_mnemonics(app_.files).value : RowMnemonics{};
    // The order matters: the wiring is worked out from the new analysis_, and the frames below
    // from the new wiring_.
    wiring_ = loaded ? wiring_rows(*input, analysis_, mnemonics) : std::vector<WiringRow>{};
    frames_ = loaded ? pdo_frames(*input, wiring_, mnemonics) : std::vector<PdoFrame>{};
    MM_Bytes->set_analysis(&analysis_, &app_.lang);
    I_PDO_Bytes->set_frames(&frames_, &app_.lang);
    fill_findings();
    wiring_changed();
}

// Called whenever the wiring or the language changes. A visible list is rebuilt at once; a hidden
// one is emptied, so that no old rows remain, and marked for the currentChanged handler.
void ConfigCheckDialog::wiring_changed()
{
    if (PageControl1->currentWidget() == LV_Wiring) return fill_wiring();
    LV_Wiring->clear();
    wiring_stale_ = true;
}

void ConfigCheckDialog::fill_wiring()
{
    wiring_stale_ = false;
    LV_Wiring->clear();
    const Language& lang = app_.lang;
    const auto filled = [&lang](int message, std::vector<std::string> parts) {
        return to_qt(fill_placeholders(lang.text(message), parts));
    };
    QStyle* style = this->style();
    for (const WiringRow& row : wiring_) {
        auto* item = new QTreeWidgetItem(LV_Wiring, {to_qt(wiring_range_text(row, lang))});
        // Adds one side of a range, called for the sources and then for the destinations. Each end
        // carries its row and can be opened. An empty side gets a line saying so and puts a
        // warning icon on the range: two sources and no destination make three children and the
        // icon.
        const auto add_ends = [&](const std::vector<WiringEnd>& ends, int message, int none) {
            for (const WiringEnd& end : ends) {
                auto* child = new QTreeWidgetItem(item, {filled(message, {wiring_end_text(end)})});
                child->setData(0, Row_Role, encode(end.row));
            }
            if (ends.empty()) {
                new QTreeWidgetItem(item, {text_of(lang, none)});
                item->setIcon(0, style->standardIcon(QStyle::SP_MessageBoxWarning));
            }
        };
        add_ends(row.sources, msg::wiring_source, msg::wiring_no_source);
        add_ends(row.destinations, msg::wiring_destination, msg::wiring_no_destination);
    }
    // Expanding works on the items present, so it comes after all of them were added.
    LV_Wiring->expandAll();
}

void ConfigCheckDialog::fill_findings()
{
    LV_Findings->clear();
    const Language& lang = app_.lang;
    QStyle* style = this->style();
    if (!load_error_.empty()) {
        auto* item = new QTreeWidgetItem(LV_Findings, {to_qt(load_error_)});
        item->setIcon(0, style->standardIcon(QStyle::SP_MessageBoxCritical));
        // The analysis is empty after a failed load, so going on would add the "no findings" line
        // with its tick below the error.
        return;
    }
    // 0 means that errors or warnings follow, and then no summary line with a tick may stand above
    // them.
    if (const int summary = findings_summary_message(analysis_); summary != 0) {
        auto* item = new QTreeWidgetItem(LV_Findings, {text_of(lang, summary)});
        item->setIcon(0, style->standardIcon(QStyle::SP_DialogApplyButton));
    }
    for (const Finding& finding : analysis_.findings) {
        const Severity level = severity(finding.kind);
        auto* item = new QTreeWidgetItem(LV_Findings, {to_qt(finding_text(finding, lang))});
        item->setIcon(0, style->standardIcon(level == Severity::error     ? QStyle::SP_MessageBoxCritical
                                             : level == Severity::warning ? QStyle::SP_MessageBoxWarning
                                                                          : QStyle::SP_MessageBoxInformation));
        item->setToolTip(0, text_of(lang, severity_message(level)) + QStringLiteral(": ") +
                                to_qt(std::string(finding_code(finding.kind))));
        // The finding itself opens its first row, and each child opens its own. For two PDOs on
        // one COB-ID, the second is reached through the second child. The test guards front(),
        // which is undefined on an empty vector.
        if (!finding.rows.empty()) item->setData(0, Row_Role, encode(finding.rows.front()));
        for (const TableRow& row : finding.rows) {
            auto* child = new QTreeWidgetItem(item, {row_caption(row, lang)});
            child->setData(0, Row_Role, encode(row));
        }
    }
    LV_Findings->expandAll();
    // Gives the keyboard a starting point: the event filter activates only a current item, and
    // clear() has removed the former one.
    if (LV_Findings->topLevelItemCount() > 0) LV_Findings->setCurrentItem(LV_Findings->topLevelItem(0));
}

void ConfigCheckDialog::export_report()
{
    // Disabled before start(), so a second click cannot begin another export while one runs.
    Btn_Export_Report->setEnabled(false);
    report_export_->start(app_.project_folder, app_.lang);
    // If start() comes back with no export under way, the button is enabled here; otherwise the
    // finished or cancelled handler does it.
    if (!report_export_->busy()) Btn_Export_Report->setEnabled(true);
}

void ConfigCheckDialog::compare_with()
{
    const std::filesystem::path other = choose_path(
        this, PathRequest::folder().titled(text_of(app_.lang, msg::compare_with)).starting_at(app_.projects_folder));
    // An empty path leaves the list and the current page as they were.
    if (!other.empty()) show_differences(other);
}

void ConfigCheckDialog::show_differences(const std::filesystem::path& other)
{
    LV_Differences->clear();
    QStyle* style = this->style();
    const Loaded<ConfigurationDifference> found = compare_configurations(app_.project_folder, other);
    if (!found) {
        auto* item = new QTreeWidgetItem(LV_Differences, {to_qt(found.error)});
        item->setIcon(0, style->standardIcon(QStyle::SP_MessageBoxCritical));
    } else {
        new QTreeWidgetItem(LV_Differences, {to_qt(fill_placeholders(app_.lang.text(msg::compared_with),
                                                                     std::vector<std::string>{other.string()}))});
        if (found.value.empty()) new QTreeWidgetItem(LV_Differences, {text_of(app_.lang, msg::no_differences)});
    }
    // The other configuration by its folder's name, as the active one is named.
    const std::string other_name =
        (other.filename().empty() ? other.parent_path().filename() : other.filename()).string();
    for (const ParameterChange& change : found.value.parameters)
        new QTreeWidgetItem(LV_Differences, {to_qt(parameter_change_text(change))});
    for (const RowDifference& difference : found.value.rows) {
        auto* item = new QTreeWidgetItem(
            LV_Differences, {row_caption(difference.row, app_.lang) + QStringLiteral(": ") +
                             to_qt(row_difference_words(difference, app_.lang, app_.settings.projectname,
                                                        other_name))});
        // A removed row gets no Row_Role, so its line can be read but activating it opens nothing.
        if (difference.change != RowChange::removed) item->setData(0, Row_Role, encode(difference.row));
    }
    // The first difference is current, below the line naming the other configuration.
    const int first = std::min(LV_Differences->topLevelItemCount() - 1, found ? 1 : 0);
    if (first >= 0) LV_Differences->setCurrentItem(LV_Differences->topLevelItem(first));
    // The page is brought to the front first, as a list on a hidden page cannot take the focus
    // yet.
    PageControl1->setCurrentWidget(LV_Differences);
    LV_Differences->setFocus();
}

// `row` may refer into frames_ or analysis_, both of which refresh() replaces, so it must not be
// used after that call. Without a callback nothing happens, not even the refresh.
void ConfigCheckDialog::open(const TableRow& row)
{
    if (!open_row_) return;
    open_row_(row);
    // The user may have mended the row.
    refresh();
}

void ConfigCheckDialog::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Only a show by the program goes back to the findings page and reads the files
    // again; otherwise restoring would lose the user's place.
    if (!event->spontaneous()) {
        PageControl1->setCurrentIndex(0);  // first, so that the wiring page is made only when it shows
        refresh();
        LV_Findings->setFocus();
    }
    QDialog::showEvent(event);
}

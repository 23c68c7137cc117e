/*
 * Shows the result of analysing the project's configuration in a dialog of three tabs: findings, a
 * map of the data area byte by byte, and the differences from another project folder. Each
 * non-spontaneous show runs refresh, which loads the tables, analyses them into analysis_ and
 * rebuilds the findings list, while the map reads the same analysis_ through a pointer. Activating
 * a list entry or a map byte leads to open, which hands the table row to the open_row_ callback
 * and then refreshes. Tree items carry their row packed into one integer, and items without that
 * data do nothing when activated. Set_Lang has to run once the widgets exist, as the constructor
 * leaves tabs, buttons and legend without text.
 */
#include "analysis/UConfigCheck.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "lang/messages.h"
#include "report/config_diff.h"
#include "report/report_export.h"

namespace {
constexpr int Title_Height = 69;
constexpr int Bytes_Per_Line = 50;
constexpr int Cell = 12;
constexpr int Row_Role = Qt::UserRole;  // the item's TableRow as table * 100000 + row

QString text_of(const Language& lang, int index) { return to_qt(lang.text(index)); }

// Packs a table and a row into one int that fits a QVariant: table 3, row 17 becomes 300017, and
// decode gets 3 back by division and 17 by remainder. This holds only for rows from 0 to 99999,
// since row 100000 would decode as row 0 of the next table.
int encode(const TableRow& row) { return static_cast<int>(row.table) * 100000 + row.row; }
TableRow decode(int value) { return {static_cast<ProjectTable>(value / 100000), value % 100000}; }

// Paired by position with legend_texts: entry k here gives the swatch colour and entry k there its
// caption, so both arrays must change together and in the same order.
constexpr std::array<ByteState, 5> legend_states{ByteState::free, ByteState::written, ByteState::read,
                                                 ByteState::read_and_written, ByteState::conflict};
constexpr std::array<int, 5> legend_texts{msg::byte_free, msg::byte_written, msg::byte_read,
                                          msg::byte_read_and_written, msg::byte_conflict};
}  // namespace

// Static because MemoryMapView uses it too, for its tool tips, so a row is worded alike in the
// lists and on the map.
QString TFConfigCheck::row_caption(const TableRow& row, const Language& lang) { return to_qt(row_words(lang, row)); }

TFConfigCheck::TFConfigCheck(AppState& app, OpenTableRow open_row, QWidget* parent)
    : QDialog(parent), app_(app), open_row_(std::move(open_row))
{
    setObjectName(QStringLiteral("FConfigCheck"));
    title_ = new TitleBand(this);
    title_->setFixedHeight(Title_Height);

    PageControl1 = control<QTabWidget>(this, "PageControl1");
    LV_Findings = control<QTreeWidget>(PageControl1, "LV_Findings");
    LV_Findings->setHeaderHidden(true);
    LV_Findings->setColumnCount(1);
    LV_Findings->setWordWrap(true);
    LV_Findings->setRootIsDecorated(true);
    // Set_Lang addresses the tabs by number, so the order of the addTab calls must stay findings
    // 0, memory 1, differences 2.
    PageControl1->addTab(LV_Findings, QString());

    auto* map_page = control<QWidget>(PageControl1, "TS_Memory");
    MM_Bytes = new MemoryMapView(map_page);
    MM_Bytes->setObjectName(QStringLiteral("MM_Bytes"));
    auto* legend = new QHBoxLayout;
    for (std::size_t k = 0; k < legend_.size(); ++k) {
        auto* swatch = new QLabel(map_page);
        swatch->setFixedSize(Cell, Cell);
        // The swatch takes its colour from the function that paints the map, so legend and map
        // cannot drift apart.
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
    PageControl1->addTab(LV_Differences, QString());

    report_export_ = new ReportExport(this);
    Btn_Export_Report = control<QPushButton>(this, "Btn_Export_Report");
    Btn_Compare = control<QPushButton>(this, "Btn_Compare");
    Btn_Close = control<QPushButton>(this, "Btn_Close");
    // Return in a list still closes the window, as before these buttons came: they never become the default.
    for (QPushButton* button : {Btn_Export_Report, Btn_Compare}) button->setAutoDefault(false);
    Btn_Close->setDefault(true);
    connect(Btn_Export_Report, &QPushButton::clicked, this, &TFConfigCheck::export_report);
    connect(Btn_Compare, &QPushButton::clicked, this, &TFConfigCheck::compare_with);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    // Either ending of an export gives back the button that export_report switched off; without
    // both connections it would stay disabled after one of them.
    connect(report_export_, &ReportExport::finished, this, [this] { Btn_Export_Report->setEnabled(true); });
    connect(report_export_, &ReportExport::cancelled, this, [this] { Btn_Export_Report->setEnabled(true); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Export_Report);
    buttons->addWidget(Btn_Compare);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Close);

    auto* column = new QVBoxLayout(this);
    // The outer column has no side margins, so the title band reaches the window's edges; the
    // inner body layout brings the margins for the rest.
    column->setContentsMargins(0, 0, 0, 8);
    column->addWidget(title_);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->addWidget(PageControl1, 1);
    body->addLayout(buttons);
    column->addLayout(body, 1);

    // The row is decoded before open is called, because open ends in a refresh that clears this
    // list and deletes the item.
    connect(LV_Findings, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant row = item->data(0, Row_Role);
        if (row.isValid()) open(decode(row.toInt()));
    });
    connect(LV_Differences, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const QVariant row = item->data(0, Row_Role);
        if (row.isValid()) open(decode(row.toInt()));
    });
    // A byte may have several uses, but only the row of the first one is opened; a byte without
    // uses does nothing.
    connect(MM_Bytes, &MemoryMapView::byte_activated, this, [this](int byte) {
        const auto uses = analysis_.uses_of(byte);
        if (!uses.empty()) open(uses.front().row);
    });
    resize(680, 640);
    Set_Lang();
}

TFConfigCheck::~TFConfigCheck() = default;

// Rewrites every caption and rebuilds the findings from the analysis already held, without reading
// the project's files again.
void TFConfigCheck::Set_Lang()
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
    // Takes its name from the tab's caption, so it must come after setTabText for tab 2.
    set_accessible_name(LV_Differences, PageControl1->tabText(2));
    Btn_Close->setText(text_of(lang, msg::check_close));
    set_accessible_name(Btn_Close, text_of(lang, msg::check_close));
    set_accessible_name(PageControl1->tabBar(), text_of(lang, msg::check_title));
    set_accessible_name(LV_Findings, text_of(lang, msg::check_findings_tab));
    set_accessible_name(MM_Bytes, text_of(lang, msg::check_memory_tab));
    MM_Bytes->set_analysis(&analysis_, &app_.lang);
    fill_findings();
}

// Replaces the whole state: on a failed load analysis_ becomes a default-constructed one, so
// nothing of an earlier load remains beside the error. load_error_ must be set before
// fill_findings, which decides by it what to list.
void TFConfigCheck::refresh()
{
    auto input = std::make_unique<AnalysisInput>();
    const Status loaded = load_analysis_input(app_.files, *input);
    load_error_ = loaded.error;
    analysis_ = loaded ? analyse_configuration(*input) : ConfigurationAnalysis{};
    // The address is the same each time, but the contents behind it have changed, and this call is
    // what makes the map repaint.
    MM_Bytes->set_analysis(&analysis_, &app_.lang);
    fill_findings();
}

void TFConfigCheck::fill_findings()
{
    LV_Findings->clear();
    const Language& lang = app_.lang;
    QStyle* style = this->style();
    // A load error stands alone in the list: neither the summary nor any finding is added after
    // it.
    if (!load_error_.empty()) {
        auto* item = new QTreeWidgetItem(LV_Findings, {to_qt(load_error_)});
        item->setIcon(0, style->standardIcon(QStyle::SP_MessageBoxCritical));
        return;
    }
    // A message number of 0 means that there is no summary line to show.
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
        // The finding itself carries its first row and each child its own. With rows A and B,
        // activating the finding or its first child opens A, and the second child opens B. A
        // finding without rows gets no data and cannot be opened.
        if (!finding.rows.empty()) item->setData(0, Row_Role, encode(finding.rows.front()));
        for (const TableRow& row : finding.rows) {
            auto* child = new QTreeWidgetItem(item, {row_caption(row, lang)});
            child->setData(0, Row_Role, encode(row));
        }
    }
    LV_Findings->expandAll();
    if (LV_Findings->topLevelItemCount() > 0) LV_Findings->setCurrentItem(LV_Findings->topLevelItem(0));
}

void TFConfigCheck::export_report()
{
    // Switched off before start, so that an ending signalled from within start is not undone by a
    // later disable.
    Btn_Export_Report->setEnabled(false);
    report_export_->start(app_.project_folder, app_.lang);
    // An export that is not running once start returns may have no ending signal to come, so the
    // button is given back here.
    if (!report_export_->busy()) Btn_Export_Report->setEnabled(true);
}

// When choose_folder_ is set it stands in for the folder dialog and gets the same starting folder.
// An empty path leaves the differences list and the current tab as they were.
void TFConfigCheck::compare_with()
{
    const std::filesystem::path other =
        choose_folder_ ? choose_folder_(this, app_.projects_folder)
                       : path_from_qt(QFileDialog::getExistingDirectory(this, text_of(app_.lang, msg::compare_with),
                                                                        path_to_qt(app_.projects_folder)));
    if (!other.empty()) show_differences(other);
}

void TFConfigCheck::show_differences(const std::filesystem::path& other)
{
    LV_Differences->clear();
    QStyle* style = this->style();
    const Loaded<ConfigurationDifference> found = compare_configurations(app_.project_folder, other);
    if (!found) {
        auto* item = new QTreeWidgetItem(LV_Differences, {to_qt(found.error)});
        item->setIcon(0, style->standardIcon(QStyle::SP_MessageBoxCritical));
    } else if (found.value.empty()) {
        new QTreeWidgetItem(LV_Differences, {text_of(app_.lang, msg::no_differences)});
    }
    for (const ParameterChange& change : found.value.parameters)
        new QTreeWidgetItem(LV_Differences, {to_qt(parameter_change_text(change))});
    for (const RowDifference& difference : found.value.rows) {
        auto* item = new QTreeWidgetItem(
            LV_Differences, {row_caption(difference.row, app_.lang) + QStringLiteral(": ") +
                             to_qt(row_difference_text(difference))});
        // Rows whose change is removed get no data, so activating them does nothing; the parameter
        // lines above carry none either.
        if (difference.change != RowChange::removed) item->setData(0, Row_Role, encode(difference.row));
    }
    if (LV_Differences->topLevelItemCount() > 0) LV_Differences->setCurrentItem(LV_Differences->topLevelItem(0));
    PageControl1->setCurrentWidget(LV_Differences);
}

// Without a callback nothing happens at all, not even a refresh.
void TFConfigCheck::open(const TableRow& row)
{
    if (!open_row_) return;
    open_row_(row);
    // The user may have mended the row.
    refresh();
}

void TFConfigCheck::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; they keep the chosen tab and the results. A show by the program reads the files
    // anew and starts at the findings.
    if (!event->spontaneous()) {
        refresh();
        PageControl1->setCurrentIndex(0);
        LV_Findings->setFocus();
    }
    QDialog::showEvent(event);
}

MemoryMapView::MemoryMapView(QWidget* parent) : QWidget(parent)
{
    // Keyboard focus by Tab or click is needed for keyPressEvent and for the frame that marks the
    // current byte.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setFixedSize(sizeHint());
}

// Keeps both pointers without owning them, so the objects must outlive their use here. Null is
// allowed: the map then paints every byte as free and shows no tool tips.
void MemoryMapView::set_analysis(const ConfigurationAnalysis* analysis, const Language* lang)
{
    analysis_ = analysis;
    lang_ = lang;
    update();
}

QSize MemoryMapView::sizeHint() const
{
    // The row count is rounded up so that a partly filled last row has room: 120 bytes would need
    // (120 + 49) / 50 = 3 rows. The extra pixel each way holds the right and bottom outline, which
    // drawRect puts just outside the rectangle.
    return {Bytes_Per_Line * Cell + 1, (Data_Area_Bytes + Bytes_Per_Line - 1) / Bytes_Per_Line * Cell + 1};
}

// Byte 123 lies in column 23 of row 2, so its cell starts at x 276, y 24. byte_at is the inverse
// and must use the same cell size and line length.
QRect MemoryMapView::cell_rect(int byte) const
{
    return {(byte % Bytes_Per_Line) * Cell, (byte / Bytes_Per_Line) * Cell, Cell, Cell};
}

int MemoryMapView::byte_at(QPoint point) const
{
    // Negative coordinates are refused first, because integer division rounds towards zero and x =
    // -5 would otherwise count as column 0.
    if (point.x() < 0 || point.y() < 0) return -1;
    const int column = point.x() / Cell;
    const int byte = point.y() / Cell * Bytes_Per_Line + column;
    // The column needs its own test: x = 600 gives column 50, which would otherwise name the first
    // byte of the next row. The byte test catches the unused end of the last row.
    return column < Bytes_Per_Line && byte < Data_Area_Bytes ? byte : -1;
}

QColor MemoryMapView::state_colour(ByteState state)
{
    switch (state) {
    case ByteState::free: return QColor(0xF2, 0xF2, 0xF2);
    case ByteState::written: return QColor(0x7F, 0xB3, 0xF0);
    case ByteState::read: return QColor(0xA6, 0xDC, 0x9A);
    case ByteState::read_and_written: return QColor(0x3E, 0x9E, 0x6E);
    case ByteState::conflict: return QColor(0xE5, 0x48, 0x48);
    }
    // Reached only by a value outside the enumerators, since the switch returns for each case it
    // lists.
    return Qt::white;
}

void MemoryMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QColor(0xC8, 0xC8, 0xC8));
    for (int byte = 0; byte < Data_Area_Bytes; ++byte) {
        const ByteState state = analysis_ ? analysis_->state_of(byte) : ByteState::free;
        painter.setBrush(state_colour(state));
        painter.drawRect(cell_rect(byte));
    }
    // Drawn after all the cells, as a neighbour painted later would cover part of the frame. The
    // rectangle is inset by a pixel to keep the wider pen on its own cell.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell_rect(current_).adjusted(1, 1, -1, -1));
    }
}

// Handles tool tips only and passes other events to QWidget, as it does with tool tips while no
// analysis or language is set. The text is the byte's number, then one line for each use with its
// access and row.
bool MemoryMapView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !analysis_ || !lang_) return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int byte = byte_at(help->pos());
    if (byte < 0) {
        QToolTip::hideText();
        return true;
    }
    const std::string parts[] = {std::to_string(byte)};
    QString text = to_qt(fill_placeholders(lang_->text(msg::byte_number), parts));
    // Indexed by the numeric value of use.access, so the order must follow that enumeration and a
    // new enumerator needs an entry here.
    static constexpr std::array<int, 3> access_words{msg::access_writes, msg::access_reads, msg::access_uses};
    for (const ByteUse& use : analysis_->uses_of(byte))
        text += QStringLiteral("\n") + to_qt(lang_->text(access_words[static_cast<std::size_t>(use.access)])) +
                QStringLiteral(": ") + TFConfigCheck::row_caption(use.row, *lang_);
    // The cell's rectangle makes Qt hide the tip as soon as the mouse leaves that byte.
    QToolTip::showText(help->globalPos(), text, this, cell_rect(byte));
    return true;
}

void MemoryMapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int byte = byte_at(event->position().toPoint());
    if (byte < 0) return;
    // The current byte moves along with the mouse, so that the arrow keys go on from here. The
    // signal comes last, because its handler may open a row and refresh the analysis.
    current_ = byte;
    update();
    emit byte_activated(byte);
}

// Left and right step through the bytes in order and so cross line ends: left from byte 50 goes to
// byte 49. Up and down move a whole line of 50.
void MemoryMapView::keyPressEvent(QKeyEvent* event)
{
    int next = current_;
    switch (event->key()) {
    case Qt::Key_Left: next -= 1; break;
    case Qt::Key_Right: next += 1; break;
    case Qt::Key_Up: next -= Bytes_Per_Line; break;
    case Qt::Key_Down: next += Bytes_Per_Line; break;
    case Qt::Key_Return:
    // Returning without the base handler leaves the key accepted, so it opens the byte's row
    // instead of reaching the dialog's default button, which would close the window.
    case Qt::Key_Enter: emit byte_activated(current_); return;
    default: QWidget::keyPressEvent(event); return;
    }
    // A step out of the data area is dropped rather than clamped: up from byte 30 gives -20, and
    // the current byte stays 30.
    if (next < 0 || next >= Data_Area_Bytes) return;
    current_ = next;
    update();
    if (analysis_ && lang_) {
        // Builds a tool tip event for the cell's centre, which byte_at maps back to current_, so
        // keyboard users get the same text as with the mouse.
        QHelpEvent tip(QEvent::ToolTip, cell_rect(current_).center(), mapToGlobal(cell_rect(current_).center()));
        MemoryMapView::event(&tip);
    }
}

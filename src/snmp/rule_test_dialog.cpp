/*
 * Runs the tests of the chosen rules on a background thread and lists each result as it comes. The
 * worker touches no widget: it posts show_result for each answer and end_of_testing last, and both
 * run on the window's own thread, where running_ and closed_ are also used. Closing the window
 * early only asks the worker to stop. The window deletes itself once it is both closed and done
 * testing, so done and end_of_testing each check whether the other has already happened.
 */
#include "snmp/rule_test_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "gui/grid/grid_view.h"
#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/qt_text.h"
#include "lang/messages.h"

namespace {


QString filled_text(const Language& lang, int index, std::vector<std::string> parts)
{
    return to_qt(fill_placeholders(lang.text(index), parts));
}

}  // namespace

SnmpRuleTestDialog::SnmpRuleTestDialog(const Language& lang, std::vector<SnmpRuleRow> rules, const RuleTestOptions& options,
                               QWidget* parent)
    : QDialog(parent), lang_(lang), rules_(std::move(rules)), options_(options)
{
    setObjectName(QStringLiteral("FSnmpRuleTest"));
    resize(560, 240);
    L_Rules = control<QLabel>(this, "L_Rules");
    LV_Results = control<QTreeWidget>(this, "LV_Results");
    LV_Results->setColumnCount(2);
    LV_Results->setHeaderHidden(true);
    LV_Results->setRootIsDecorated(false);
    LV_Results->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // Several results at once, for Ctrl+A and Ctrl+C into a report or a message.
    LV_Results->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Act_Copy = new QAction(LV_Results);
    Act_Copy->setObjectName(QStringLiteral("Act_Copy"));
    Act_Copy->setShortcut(QKeySequence::Copy);
    // Ctrl+C works only while the list itself has the focus. The shortcut needs the action to be
    // added to that widget.
    Act_Copy->setShortcutContext(Qt::WidgetShortcut);
    LV_Results->addAction(Act_Copy);
    L_Rules->setBuddy(LV_Results);
    PB_Progress = control<QProgressBar>(this, "PB_Progress");
    PB_Progress->setRange(0, static_cast<int>(rules_.size()));
    PB_Progress->setValue(0);
    Btn_Cancel = control<QPushButton>(this, "Btn_Cancel");
    Btn_Close = control<QPushButton>(this, "Btn_Close");
    // Enabled by end_of_testing; until then the way to stop is Cancel.
    Btn_Close->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Cancel);
    buttons->addWidget(Btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(L_Rules);
    layout->addWidget(LV_Results, 1);
    layout->addWidget(PB_Progress);
    layout->addLayout(buttons);

    // One item per rule, in the order given. The row number kept in column 0 is what show_result,
    // result_text, Set_Lang and the double click find the rule by, so it must stay when the
    // visible text changes.
    for (const SnmpRuleRow& rule : rules_) {
        auto* item = new QTreeWidgetItem(LV_Results);
        item->setData(0, Qt::UserRole, rule.row);
        items_.push_back(item);
    }
    if (!items_.empty()) LV_Results->setCurrentItem(items_.front());
    connect(Btn_Cancel, &QPushButton::clicked, this, &SnmpRuleTestDialog::cancel);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    connect(Act_Copy, &QAction::triggered, this, &SnmpRuleTestDialog::copy_selected_lines);
    connect(LV_Results, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { emit rule_chosen(item->data(0, Qt::UserRole).toInt()); });
    Set_Lang();

    // Started last, when the items and texts are in place. The token is the thread's own, so
    // request_stop on worker_ reaches test_snmp_rules.
    worker_ = std::jthread([this](std::stop_token stop) {
        test_snmp_rules(rules_, options_, stop, [this](const RuleTestResult& result) {
            // The result is copied into the call, because the reference ends when the callback
            // returns, and is queued because the callback runs on a worker thread.
            QMetaObject::invokeMethod(this, [this, result] { show_result(result); }, Qt::QueuedConnection);
        });
        // test_snmp_rules returns only after its last report, and Qt delivers queued calls to one
        // object in the order posted, so this runs after every show_result.
        QMetaObject::invokeMethod(this, [this] { end_of_testing(); }, Qt::QueuedConnection);
    });
}

// Joins before the members go, since the worker reads rules_ and options_. If tests are still
// running, this blocks until the requests in flight have ended. Calls still queued for the window
// are dropped with it.
SnmpRuleTestDialog::~SnmpRuleTestDialog()
{
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
}

void SnmpRuleTestDialog::Set_Lang()
{
    const QString title = text_of(lang_, msg::snmp_test_rule);
    setWindowTitle(title);
    L_Rules->setText(title);
    set_accessible_name(LV_Results, title);
    Btn_Cancel->setText(text_of(lang_, msg::snmp_cancel));
    set_accessible_name(Btn_Cancel, text_of(lang_, msg::snmp_cancel));
    Btn_Close->setText(text_of(lang_, msg::check_close));
    set_accessible_name(Btn_Close, text_of(lang_, msg::check_close));
    // Rebuilds the labels from the stored row numbers.
    for (QTreeWidgetItem* item : items_)
        item->setText(0, filled_text(lang_, msg::row_number, {std::to_string(item->data(0, Qt::UserRole).toInt())}));
    show_progress();
}

// Returns at once: requests in flight still end and report, and end_of_testing follows as after a
// full run.
void SnmpRuleTestDialog::cancel()
{
    worker_.request_stop();
    Btn_Cancel->setEnabled(false);
}

// Empty both for a row that is not in the list and for one that has no answer yet.
QString SnmpRuleTestDialog::result_text(int row) const
{
    for (const QTreeWidgetItem* item : items_)
        if (item->data(0, Qt::UserRole).toInt() == row) return item->text(1);
    return {};
}

QString SnmpRuleTestDialog::selected_lines() const
{
    QString lines;
    // Goes through items_, so the lines come in rule order whatever order they were selected in.
    // Each is the row label, a tab, the result and a line break.
    for (const QTreeWidgetItem* item : items_)
        if (item->isSelected()) lines += item->text(0) + QLatin1Char('\t') + item->text(1) + QLatin1Char('\n');
    return lines;
}

void SnmpRuleTestDialog::copy_selected_lines() const
{
    const QString lines = selected_lines();
    // With nothing selected, the clipboard keeps what it held.
    if (!lines.isEmpty()) QApplication::clipboard()->setText(lines);
}

// Accepting, rejecting and closing the window all end here. While the worker runs, deletion is
// left to end_of_testing, because deleting now would make the destructor wait for open requests
// and freeze the interface.
void SnmpRuleTestDialog::done(int result)
{
    cancel();
    closed_ = true;
    QDialog::done(result);
    if (!running_) deleteLater();
}

void SnmpRuleTestDialog::show_result(const RuleTestResult& result)
{
    for (QTreeWidgetItem* item : items_) {
        // Results come in any order, so the item is found by row number. One that already has text
        // is passed over, so a row listed twice gets one result in each item.
        if (item->data(0, Qt::UserRole).toInt() != result.row || !item->text(1).isEmpty()) continue;
        item->setText(1, to_qt(rule_test_line(result, lang_, options_)));
        item->setData(1, Qt::UserRole, result.passed());
        item->setForeground(1, result.passed() ? palette().text() : QBrush(Qt::darkRed));
        break;
    }
    // Counts results and not rows tried, so after a cancel it can stay below the number of rules.
    ++answered_;
    show_progress();
}

void SnmpRuleTestDialog::show_progress()
{
    PB_Progress->setValue(answered_);
    const QString progress = filled_text(lang_, msg::snmp_test_progress,
                                         {std::to_string(answered_), std::to_string(rules_.size())});
    PB_Progress->setFormat(progress);
    set_accessible_name(PB_Progress, progress);
}

// Runs once, as the worker's last call, after a full run and after a cancel alike.
void SnmpRuleTestDialog::end_of_testing()
{
    running_ = false;
    Btn_Cancel->setEnabled(false);
    Btn_Close->setEnabled(true);
    Btn_Close->setDefault(true);
    // A window that is already closed must not take the focus.
    if (isVisible()) Btn_Close->setFocus();
    emit finished_testing();
    // Closed while testing: done left the deletion to this call. deleteLater waits for the event
    // loop, so the receivers of finished_testing have had their turn.
    if (closed_) deleteLater();
}

void add_rule_test_action(QMenu& menu, QWidget* parent, GridView& rules, const Language& lang,
                          const RuleTestOptions& options)
{
    QAction* action = menu.addAction(text_of(lang, msg::snmp_test_rule));
    action->setObjectName(QStringLiteral("Act_TestRule"));
    // The grid and the language must outlive the action, as only references are held; `options` is
    // copied.
    QObject::connect(action, &QAction::triggered, parent, [parent, &rules, &lang, options] {
        rules.finish_editing();
        std::set<int> rows;
        for (const CellPosition& cell : rules.selected_cells()) rows.insert(cell.row);
        std::vector<SnmpRuleRow> tested;
        // The rules are copied out of the grid here, so later edits do not reach a running test.
        for (const int row : rows) tested.push_back(snmp_rule_row(rules.grid(), row));
        // Needs no delete-on-close attribute, as the window sees to its own deletion.
        auto* window = new SnmpRuleTestDialog(lang, std::move(tested), options, parent);
        QObject::connect(window, &SnmpRuleTestDialog::rule_chosen, parent, [parent, &rules](int row) {
            // Keeps the user's column when going to the rule, but not one before column 1.
            const int column = std::max(1, rules.current_column());
            rules.set_current_cell(row, column);
            rules.select_range({row, 1, row, rules.grid().data_columns()});
            // The test window is active at this moment, so the parent's window is activated before
            // the grid takes the focus.
            parent->activateWindow();
            rules.setFocus(Qt::OtherFocusReason);
        });
        window->show();
    });
}

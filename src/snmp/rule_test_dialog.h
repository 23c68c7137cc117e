#pragma once
// The "Test Rule" window: SNMP Manager rules tried against their agents, one line per rule that fills
// as the answers come, a progress bar and Cancel. The requests run on a thread of their own, so the
// window and the editor behind it stay usable; the results are shown, never stored.
#include <QDialog>
#include <thread>
#include <vector>

#include "format/grid.h"
#include "lang/language.h"
#include "snmp/rule_test.h"

class GridView;
class QLabel;
class QAction;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class SnmpRuleTestDialog final : public QDialog {
    Q_OBJECT
public:
    // Starts testing `rules` at once. `lang` must outlive the window.
    SnmpRuleTestDialog(const Language& lang, std::vector<SnmpRuleRow> rules, const RuleTestOptions& options,
                   QWidget* parent = nullptr);
    ~SnmpRuleTestDialog() override;

    void Set_Lang();
    bool running() const { return running_; }
    // Asks the requests to stop: no further rule is sent, the ones in flight end within their time-out.
    void cancel();
    // The result text shown for the rule of grid row `row` (empty while it is waiting).
    QString result_text(int row) const;
    // The selected lines of the list in its order, "row N<TAB>result" each, as Ctrl+C copies them.
    QString selected_lines() const;

    // Closing while requests are in flight hides the window at once; it is deleted when they end.
    void done(int result) override;

signals:
    void finished_testing();
    // A result was double-clicked: the rule of grid row `row` is wanted.
    void rule_chosen(int row);

private:
    void show_result(const RuleTestResult& result);
    void show_progress();
    void end_of_testing();
    void copy_selected_lines() const;

    const Language& lang_;
    const std::vector<SnmpRuleRow> rules_;
    const RuleTestOptions options_;
    std::vector<QTreeWidgetItem*> items_;  // one per rule, in rules_ order
    int answered_ = 0;
    bool running_ = true;
    bool closed_ = false;

    QLabel* L_Rules = nullptr;
    QTreeWidget* LV_Results = nullptr;
    QProgressBar* PB_Progress = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Close = nullptr;
    QAction* Act_Copy = nullptr;
    std::jthread worker_;  // last: joined first when the window goes
};

// Adds "Test Rule" to the SNMP grid's context menu: it tests the current row, or every selected row,
// as the grid holds them now, in a SnmpRuleTestDialog over `parent`. A result double-clicked there
// selects its row in `rules`.
void add_rule_test_action(QMenu& menu, QWidget* parent, GridView& rules, const Language& lang,
                          const RuleTestOptions& options);

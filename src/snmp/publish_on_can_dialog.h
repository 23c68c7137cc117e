#pragma once
// The "Publish on CAN" window: what putting the chosen SNMP rules on the bus would add, as transmit and
// receive PDOs or as SDO server objects, shown before anything is written; OK writes the PDO or SDO
// server file (checked as its editor checks it), under the configuration's lock.
#include <QDialog>
#include <functional>
#include <vector>

#include "lang/language.h"
#include "snmp/agent_rules.h"

class GridView;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class PublishOnCanDialog final : public QDialog {
    Q_OBJECT
public:
    // `lang` must outlive the window; `rules` is copied as it stands.
    PublishOnCanDialog(const Language& lang, const ProjectFiles& files, const SnmpTable& rules, std::vector<int> rule_rows,
                       QWidget* parent = nullptr);

    void Set_Lang();
    const CanPublicationPlan& plan() const { return plan_; }
    // OK: writes the plan's file; a failure is told and the window stays.
    void accept() override;

signals:
    // The file was written; `first` is the first row added, where its editor should open.
    void published(const TableRow& first);

private:
    void show_plan();

    const Language& lang_;
    const ProjectFiles files_;
    const SnmpTable rules_;
    const std::vector<int> rule_rows_;
    CanPublicationPlan plan_;

    QRadioButton* RB_PDO = nullptr;
    QRadioButton* RB_SDO = nullptr;
    QTreeWidget* LV_Preview = nullptr;
    QLabel* L_Problem = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

// Adds "Publish on CAN..." to the SNMP grid's context menu: the selected rows, as the grid holds them.
// Once written, `open_row` (when given) opens the PDO or SDO server editor at the first row added.
void add_publish_on_can_action(QMenu& menu, QWidget* parent, GridView& rules, const Language& lang,
                               const ProjectFiles& files, std::function<void(const TableRow&)> open_row = {});

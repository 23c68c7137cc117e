#pragma once
// The "Browse Agent" window: an agent's objects under one OID, read on a thread of their own with a
// progress line and Cancel, listed as a tree by their MIB names (snmp/walk_tree.h) with a box each; a
// group's box ticks the objects it shows below it. "Add as Rules" adds the ticked objects to the SNMP
// Manager grid as one step of its undo history, in free rows and free bytes of the data area.
#include <QDialog>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "format/project_format.h"
#include "lang/language.h"
#include "mib/mib_database.h"
#include "snmp/agent_rules.h"
#include "snmp/snmp_walk.h"

class GridView;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class AgentBrowserDialog final : public QDialog {
    Q_OBJECT
public:
    // `lang` must outlive the window; `names` names the objects (may be null).
    AgentBrowserDialog(const Language& lang, std::shared_ptr<const MibDatabase> names, QWidget* parent = nullptr);
    ~AgentBrowserDialog() override;

    void Set_Lang();
    bool walking() const { return walking_; }
    // Starts reading the agent the controls name; ignored while a walk runs.
    void browse();
    void cancel();
    // The ticked objects the filter shows, in the walk's order.
    std::vector<AgentObject> chosen_objects() const;
    AgentSettings agent_settings() const;
    // Stops a walk in flight (the thread ends within one time-out) before the window goes.
    void done(int result) override;

signals:
    void walk_finished();
    // "Add as Rules" was pressed with objects ticked.
    void add_requested();

private:
    WalkOptions read_controls() const;
    void show_progress(std::size_t objects);
    void show_result(const WalkResult& result, const WalkOptions& options);
    void fill_tree();
    void apply_filter();
    // A box was ticked or cleared: a group's goes to the objects it shows, and the groups above follow.
    void item_changed(QTreeWidgetItem* item, int column);

    const Language& lang_;
    std::shared_ptr<const MibDatabase> names_;
    std::vector<WalkObject> objects_;
    std::atomic<bool> cancel_{false};
    bool walking_ = false;
    bool ticking_ = false;  // the window sets boxes itself; item_changed leaves them be

    QLabel* L_Agent = nullptr;
    QLineEdit* E_Agent = nullptr;
    QLabel* L_Port = nullptr;
    QLineEdit* E_Port = nullptr;
    QLabel* L_Version = nullptr;
    QComboBox* CB_Version = nullptr;
    QLabel* L_Community = nullptr;
    QLineEdit* E_Community = nullptr;
    QLabel* L_Root = nullptr;
    QLineEdit* E_Root = nullptr;
    QPushButton* Btn_Browse = nullptr;
    QTreeWidget* LV_Objects = nullptr;
    QLabel* L_Filter = nullptr;
    QLineEdit* E_Filter = nullptr;  // shows only the objects whose OID or name holds its text, and their groups
    QProgressBar* PB_Progress = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Add = nullptr;
    QPushButton* Btn_Close = nullptr;
    std::jthread worker_;  // last: joined first when the window goes
};

// Adds the ticked objects of `window` to `rules` as one step of its history; the bytes of every table
// of `files` count, the SNMP rules as the grid holds them. Returns the reason when nothing was added.
std::string add_browsed_rules(const AgentBrowserDialog& window, GridView& rules, const ProjectFiles& files,
                              const Language& lang);

// Adds "Browse Agent..." to the SNMP grid's context menu: a window over `parent` whose "Add as Rules"
// adds to `rules`.
void add_browse_agent_action(QMenu& menu, QWidget* parent, GridView& rules, const Language& lang,
                             const ProjectFiles& files, std::shared_ptr<const MibDatabase> names);

// "Browse Agent..." in the SNMP editor's context menu, against a real agent on 127.0.0.1: the walk off
// the window thread, its objects as a tree by their MIB names (numeric where no MIB knows them), the
// filter, the boxes of objects and groups, the keys, and the ticked objects added as rules in free rows
// and free bytes (the grid's unsaved rows counted), as one step of the grid's undo history, and nothing
// saved.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>
#include <memory>
#include <string_view>

#include "editors/USNMPManagerAccess.h"
#include "gui/grid/grid_view.h"
#include "mib/mib_names.h"
#include "mib/user_mibs.h"
#include "snmp/agent_browser_dialog.h"
#include "support/gui_helpers.h"
#include "support/mib_fixture.h"
#include "support/snmp_agent.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

namespace {

// The tree's columns.
enum { name_column, oid_column, type_column, value_column, access_column };

// Tells objects from groups by the Qt::UserRole data of the name column: a group's item has none,
// so its QVariant is invalid. The other checks here rest on that difference.
bool is_object_row(const QTreeWidgetItem* item) { return item->data(name_column, Qt::UserRole).isValid(); }

// The objects' rows, in the tree's order.
std::vector<QTreeWidgetItem*> object_rows(QTreeWidget* tree)
{
    // The iterator has no flags, so it also visits hidden rows and the rows of closed groups. The
    // result therefore does not change with the filter or with what is expanded.
    std::vector<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (is_object_row(*it)) rows.push_back(*it);
    return rows;
}

// Compares the OID column of groups as well as objects and returns the first match in tree order,
// or null if there is none. Callers that use the result at once rely on the OID being in the tree.
QTreeWidgetItem* row_of(QTreeWidget* tree, const QString& oid)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(oid_column) == oid) return *it;
    return nullptr;
}

// The names from the top of the tree down to `item`.
QStringList path_of(const QTreeWidgetItem* item)
{
    // Climbs by parent() and prepends, so the topmost group comes first and the item's own name
    // last.
    QStringList path;
    for (; item; item = item->parent()) path.prepend(item->text(name_column));
    return path;
}

// Counts objects by their own hidden flag. An object under a hidden group still counts unless it
// is hidden itself, so the filter has to hide the objects and not just their group.
int shown_objects(QTreeWidget* tree)
{
    int shown = 0;
    for (QTreeWidgetItem* row : object_rows(tree)) shown += row->isHidden() ? 0 : 1;
    return shown;
}

// Keeps the order of chosen_objects(), because several tests compare the list with the walk's
// order.
QStringList chosen_oids(const AgentBrowserDialog& window)
{
    QStringList oids;
    for (const AgentObject& object : window.chosen_objects()) oids << QString::fromStdString(object.oid);
    return oids;
}

// The system group's table of the MIB modules the agent implements (net-snmp fills ten rows).
const QString OR_Table = QStringLiteral("1.3.6.1.2.1.1.9");
// Entry .1, column .3, then the row's index: or_descr(2) gives 1.3.6.1.2.1.1.9.1.3.2.
QString or_descr(int row) { return OR_Table + ".1.3." + QString::number(row); }

// The MIBS folder's description of sysUpTime, given to the built-in object.
constexpr std::string_view Up_Time_Mib = R"(SNMPv2-MIB DEFINITIONS ::= BEGIN
IMPORTS
    OBJECT-TYPE, TimeTicks, mib-2 FROM SNMPv2-SMI;

system OBJECT IDENTIFIER ::= { mib-2 1 }

sysUpTime OBJECT-TYPE
    SYNTAX      TimeTicks
    MAX-ACCESS  read-only
    STATUS      current
    DESCRIPTION "The time since the agent started."
    ::= { system 3 }
END
)";

}  // namespace

// One agent serves the whole run, while the folder, the app state and the editor are made anew for
// each test. A test makes the editor itself, directly or through open_named_browser(), since files
// and folders it is to read must be in place before that.
class AgentBrowserDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SnmpAgent> agent;
    std::unique_ptr<TempDir> folder;
    AppState app;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    // Looks the grid up by its object name on each call, so nothing is kept from one test's editor
    // to the next. It needs a live dialog.
    GridView* grid_view() const { return dialog->findChild<GridView*>("ACG_SNMP"); }

    // Goes the way a user does: fills the context menu, finds the action by its object name,
    // checks its label and triggers it. Null means that the entry is missing, labelled otherwise,
    // or opened no window that is a child of the editor.
    AgentBrowserDialog* open_browser()
    {
        // The menu is never shown and goes out of scope on return, so the browser window must not
        // belong to it. The search below therefore looks among the editor's children.
        QMenu menu;
        dialog->fill_context_menu(menu, 0);
        auto* action = menu.findChild<QAction*>("Act_BrowseAgent");
        if (!action || action->text() != "Browse Agent...") return nullptr;
        action->trigger();
        return dialog->findChild<AgentBrowserDialog*>("FAgentBrowser");
    }
    // Dereferences what it finds without a check, so `name` must be the object name of a QLineEdit
    // in that window.
    static void set_text(AgentBrowserDialog* window, const char* name, const QString& text)
    {
        window->findChild<QLineEdit*>(name)->setText(text);
    }
    // Walks the test agent under `root`; true once the walk ended.
    bool walk(AgentBrowserDialog* window, const QString& root) const
    {
        set_text(window, "E_Agent", "127.0.0.1");
        set_text(window, "E_Port", QString::number(agent->port()));
        set_text(window, "E_Community", SnmpAgent::Community);
        set_text(window, "E_Root", root);
        // The spy has to exist before the click. Its wait() runs the event loop and counts only
        // signals that arrive while it waits, so this also relies on the click returning before
        // walk_finished is sent.
        QSignalSpy finished(window, &AgentBrowserDialog::walk_finished);
        window->findChild<QPushButton*>("Btn_Browse")->click();
        return finished.wait(20000) && !window->walking();
    }
    // The editor shown with its MIB names read, and its Browse Agent window.
    AgentBrowserDialog* open_named_browser()
    {
        dialog = std::make_unique<TFSNMPManagerAccess>(app);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get())) return nullptr;
        // Opening the browser after the names are finished makes the names in the tree independent
        // of how fast the background reading is. Null on a timeout lets the calling test fail at
        // its own check.
        if (!QTest::qWaitFor([&] { return dialog->mib_names().finished(); }, 20000)) return nullptr;
        return open_browser();
    }
    // The Browse Agent window with the system group walked, named by the MIBs.
    AgentBrowserDialog* browse_system_group()
    {
        AgentBrowserDialog* window = open_named_browser();
        // Null stands for a failure at any stage: the editor not exposed, the names not read, no
        // browser window, or the walk not ended in time.
        return window && walk(window, "1.3.6.1.2.1.1") ? window : nullptr;
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() makes Qt Test pass over the test functions too, so a machine
        // without snmpd reports a skip and not a row of failures.
        if (!SnmpAgent::available()) QSKIP("snmpd is not installed");
        agent = std::make_unique<SnmpAgent>();
        QVERIFY2(agent->ready(), agent->log().c_str());
    }
    void init()
    {
        folder = std::make_unique<TempDir>();
        // The state is reset before anything is put in it. Done later, the reset would wipe the
        // language table and the paths set below.
        app = AppState{};
        Default_Language_Table(app.lang);
        app.project_folder = folder->path();
        // The project's file paths point into the temporary folder, so what the editor reads and
        // writes there stays within the test.
        app.files = project_files_in(folder->path());
    }
    void cleanup()
    {
        // The editor goes before the folder, so that it no longer exists when the files it was
        // opened on are removed.
        dialog.reset();
        folder.reset();
    }
    void cleanupTestCase() { agent.reset(); }

    void adds_the_ticked_objects_as_one_step()
    {
        // Written before the editor is made, so that the grid starts with this one rule: four
        // bytes at position 0, which is bytes 0..3.
        folder->write("SNMP_Manager.xml",
                      "<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"2\" "
                      "Community_String=\"public\" OID=\"1.3.6.1.2.1.1.3.0\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" "
                      "On_Command=\"N\" On_Timer=\"Y\" Time=\"1000\" Position=\"0\" Number_Bytes=\"4\" "
                      "ConvertFrom=\"None\" Mnemonic=\"\"/></SNMP_Agent_Access>");
        dialog = std::make_unique<TFSNMPManagerAccess>(app);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Moved in the grid, not saved: bytes 0..3 are free, 10..13 taken.
        grid_view()->apply_change(1, 1, {1, snmp_col::position},
                                  [](Grid& grid) { grid.set_cell(1, snmp_col::position, "10"); });
        // Read before the browser opens and compared at the end, so any write to the file by
        // adding or undoing would show.
        const std::string saved = read_all(app.files.SNMP_Manager);
        // The MIB names the window shows are read in the background from the editor's first showing.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->mib_names().database() && !dialog->mib_names().database()->objects.empty(),
                                 20000);

        AgentBrowserDialog* window = open_browser();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        // Nothing has been walked yet, so there is nothing to add.
        QVERIFY(!window->findChild<QPushButton*>("Btn_Add")->isEnabled());
        set_text(window, "E_Agent", "127.0.0.1");
        set_text(window, "E_Port", QString::number(agent->port()));
        set_text(window, "E_Community", SnmpAgent::Community);
        set_text(window, "E_Root", "1.3.6.1.2.1.1");
        // The steps of walk() are spelled out here because the state between the click and the end
        // of the walk is checked as well.
        QSignalSpy finished(window, &AgentBrowserDialog::walk_finished);
        window->findChild<QPushButton*>("Btn_Browse")->click();
        // No event loop has run since the click. The walk must be under way although the click has
        // returned, which shows that it does not block the window.
        QVERIFY(window->walking());
        QVERIFY(finished.wait(20000));
        QVERIFY(!window->walking());
        auto* objects = window->findChild<QTreeWidget*>("LV_Objects");
        // A lower bound, since how many objects the system group holds depends on the agent.
        QVERIFY(object_rows(objects).size() >= 5);
        QVERIFY(window->findChild<QProgressBar*>("PB_Progress")->format().endsWith(" objects read."));
        for (QTreeWidgetItem* row : object_rows(objects)) {
            const QString oid = row->text(oid_column);
            // Objects start out ticked, so each box is set one way or the other to leave exactly
            // these two.
            const bool keep = oid == SnmpAgent::Uptime_OID || oid == SnmpAgent::Location_OID;
            row->setCheckState(name_column, keep ? Qt::Checked : Qt::Unchecked);
        }
        QCOMPARE(window->chosen_objects().size(), std::size_t{2});
        // What the MIBs know of an object: its access.
        QVERIFY(row_of(objects, SnmpAgent::Uptime_OID));
        QCOMPARE(row_of(objects, SnmpAgent::Uptime_OID)->text(access_column), QStringLiteral("read-only"));
        // The filter shows the objects whose OID or name holds its text, and only those are added.
        auto* filter = window->findChild<QLineEdit*>("E_Filter");
        QVERIFY(filter);
        filter->setFocus();
        // The text is found in the uptime's OID, 1.3.6.1.2.1.1.3.0, and not in the location's.
        QTest::keyClicks(filter, "1.3.6.1.2.1.1.3");
        const int shown = shown_objects(objects);
        QVERIFY(shown >= 1);
        QVERIFY(shown < static_cast<int>(object_rows(objects).size()));
        // The location is still ticked but hidden, so it does not count. Clearing the filter
        // brings it back without ticking it again.
        QCOMPARE(window->chosen_objects().size(), std::size_t{1});
        filter->clear();
        QCOMPARE(window->chosen_objects().size(), std::size_t{2});

        // Taken just before the click, so the comparison below measures what Add contributes,
        // whatever steps the history already holds.
        const int steps = grid_view()->history().count();
        window->findChild<QPushButton*>("Btn_Add")->click();
        QVERIFY(!window->isVisible());
        // Row 1 holds the existing rule, so the new ones land in rows 2 and 3. With bytes 10..13
        // taken, the uptime as an Int gets 0..3 and the five-byte location starts at 4 and ends at
        // 8. Going by the saved file instead, where 0..3 are taken, position 0 would not be free.
        const Grid& rules = dialog->table(0);
        QCOMPARE(rules.cell(2, snmp_col::oid), std::string(SnmpAgent::Uptime_OID));
        QCOMPARE(rules.cell(2, snmp_col::type), std::string("Int"));
        QCOMPARE(rules.cell(2, snmp_col::position), std::string("0"));
        QCOMPARE(rules.cell(3, snmp_col::oid), std::string(SnmpAgent::Location_OID));
        QCOMPARE(rules.cell(3, snmp_col::type), std::string("String"));
        // The agent's location is "Lab 3", five characters, so the rule's length comes from the
        // value that was read.
        QCOMPARE(rules.cell(3, snmp_col::number_bytes), std::string("5"));
        QCOMPARE(rules.cell(3, snmp_col::position), std::string("4"));
        QCOMPARE(rules.cell(3, snmp_col::ip_address), std::string("127.0.0.1"));
        QCOMPARE(rules.cell(3, snmp_col::community), std::string(SnmpAgent::Community));
        QCOMPARE(grid_view()->history().count(), steps + 1);
        // One undo takes both new rules out together and leaves the first rule's row.
        grid_view()->history().undo();
        QCOMPARE(filled_rows(dialog->table(0)), 1);
        QCOMPARE(read_all(app.files.SNMP_Manager), saved);
    }

    void the_tree_groups_instances_under_their_mib_object()
    {
        // The second module imports from SNMPv2-SMI, so both are written, and before the editor
        // exists.
        folder->write(std::string(User_Mib_Folder_Name) + "/SNMPv2-SMI.txt", mib_fixture::Base_Smi);
        folder->write(std::string(User_Mib_Folder_Name) + "/SNMPv2-MIB.txt", Up_Time_Mib);
        // Set before browse_system_group() makes the editor from `app`, so that the reading of
        // names finds the folder's modules.
        app.data_folder = folder->path();
        AgentBrowserDialog* window = browse_system_group();
        QVERIFY(window);
        // Neither written module may give a problem, otherwise the descriptions checked below
        // could be missing for that reason.
        QVERIFY(dialog->mib_names().problems().empty());
        auto* tree = window->findChild<QTreeWidget*>("LV_Objects");
        QCOMPARE(tree->headerItem()->text(name_column), QStringLiteral("Name"));
        QCOMPARE(tree->headerItem()->text(oid_column), QStringLiteral("OID"));
        // One group where the objects part, open.
        QCOMPARE(tree->topLevelItemCount(), 1);
        // The walked objects share 1.3.6.1.2.1.1 and part below it. The levels above, such as
        // mib-2, get no rows of their own.
        QTreeWidgetItem* system = tree->topLevelItem(0);
        QCOMPARE(system->text(name_column), QStringLiteral("SNMPv2-MIB::system"));
        QCOMPARE(system->text(oid_column), QStringLiteral("1.3.6.1.2.1.1"));
        QVERIFY(system->isExpanded());

        // A scalar's one instance is a row of its own, with its type, value, access and the MIB's description.
        QTreeWidgetItem* up_time = row_of(tree, SnmpAgent::Uptime_OID);
        QVERIFY(up_time);
        // 1.3.6.1.2.1.1.3.0 is sysUpTime followed by instance .0. With a single instance the two
        // make one row instead of a group with one child.
        QCOMPARE(path_of(up_time), QStringList({"SNMPv2-MIB::system", "sysUpTime.0"}));
        QCOMPARE(up_time->text(type_column), QStringLiteral("TimeTicks"));
        // The uptime runs on between walks, so its value can only be checked for being there.
        QVERIFY(!up_time->text(value_column).isEmpty());
        QCOMPARE(up_time->text(access_column), QStringLiteral("read-only"));
        // The value's tooltip is the bare description, while the name's tooltip below puts the
        // full name in front of it.
        QCOMPARE(up_time->toolTip(value_column), QStringLiteral("The time since the agent started."));
        QCOMPARE(up_time->toolTip(name_column),
                 QStringLiteral("SNMPv2-MIB::sysUpTime.0\nThe time since the agent started."));
        QCOMPARE(row_of(tree, SnmpAgent::Location_OID)->text(value_column), QStringLiteral("\"Lab 3\""));

        // A column's instances under it, in its entry under its table.
        QTreeWidgetItem* second = row_of(tree, or_descr(2));
        QVERIFY(second);
        // Below the system group the OID reads .9 table, .1 entry, .3 column, .2 instance. The
        // written module defines none of these sysOR names, so its SNMPv2-MIB adds to the built-in
        // names and does not replace them.
        QCOMPARE(path_of(second), QStringList({"SNMPv2-MIB::system", "sysORTable", "sysOREntry", "sysORDescr", ".2"}));
        QCOMPARE(second->parent()->text(oid_column), OR_Table + ".1.3");
        QCOMPARE(second->parent()->childCount(), 10);
        QCOMPARE(second->text(type_column), QStringLiteral("OCTET STRING"));
        QCOMPARE(second->text(access_column), QStringLiteral("read-only"));
        // Climbs from the column's group to the top, so each level above the object is checked,
        // not just the nearest.
        for (QTreeWidgetItem* group = second->parent(); group; group = group->parent()) {
            QVERIFY(!is_object_row(group));
            QVERIFY(group->isExpanded());  // few rows: all open
        }
        // Only the objects are rows to select; every row has its box.
        QCOMPARE(second->flags() & (Qt::ItemIsSelectable | Qt::ItemIsUserCheckable),
                 Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // A group can be ticked but not selected, which keeps groups out of what Shift and
        // selectAll() pick up.
        QCOMPARE(second->parent()->flags() & (Qt::ItemIsSelectable | Qt::ItemIsUserCheckable), Qt::ItemIsUserCheckable);
        // Each object once, all ticked at first.
        const std::vector<QTreeWidgetItem*> rows = object_rows(tree);
        QStringList oids;
        for (QTreeWidgetItem* row : rows) {
            // Objects are the leaves of the tree; no object doubles as the group of another.
            QCOMPARE(row->childCount(), 0);
            oids << row->text(oid_column);
        }
        // A set drops duplicates, so equal sizes mean that no OID appears twice.
        QCOMPARE(oids.size(), static_cast<int>(QSet<QString>(oids.begin(), oids.end()).size()));
        // Tree order and the order of the chosen objects agree when everything is ticked.
        QCOMPARE(chosen_oids(*window), oids);
        QCOMPARE(system->checkState(name_column), Qt::Checked);
    }

    void unknown_oids_appear_numerically()
    {
        // Below the last name a MIB knows (net-snmp's experimental arc): the arcs.
        AgentBrowserDialog* window = open_named_browser();
        QVERIFY(window);
        QVERIFY(walk(window, "1.3.6.1.4.1.8072.9999"));
        auto* tree = window->findChild<QTreeWidget*>("LV_Objects");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* group = tree->topLevelItem(0);
        // The walk's root is itself the last named OID, so it becomes the group, and what follows
        // it is shown as numbers.
        QCOMPARE(group->text(oid_column), QStringLiteral("1.3.6.1.4.1.8072.9999"));
        QCOMPARE(group->text(name_column), QStringLiteral("NET-SNMP-MIB::netSnmpExperimental"));
        QCOMPARE(group->childCount(), 2);
        // Both arcs stand in one row because nothing parts between .1 and .0. The group's OID
        // followed by the row's name gives the object's OID.
        QCOMPARE(group->child(0)->text(name_column), QStringLiteral(".1.0"));
        QCOMPARE(group->child(0)->text(oid_column), QString(SnmpAgent::Integer_OID));
        QCOMPARE(group->child(0)->text(value_column), QStringLiteral("42"));
        QCOMPARE(group->child(1)->text(name_column), QStringLiteral(".2.0"));
        QCOMPARE(chosen_oids(*window), QStringList({SnmpAgent::Integer_OID, SnmpAgent::Big_Integer_OID}));

        // No MIB names at all: the whole OID on top, the arcs below it.
        AgentBrowserDialog bare(app.lang, nullptr);
        QVERIFY(walk(&bare, "1.3.6.1.2.1.1"));
        tree = bare.findChild<QTreeWidget*>("LV_Objects");
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(name_column), QStringLiteral("1.3.6.1.2.1.1"));
        QCOMPARE(path_of(row_of(tree, SnmpAgent::Uptime_OID)), QStringList({"1.3.6.1.2.1.1", ".3.0"}));
        // Without names a level is made only where objects part. Table .9 and entry .1 fall
        // together as ".9.1", column .3 parts into its instances, and .2 is the instance. With
        // names, the table and the entry each have a row.
        QCOMPARE(path_of(row_of(tree, or_descr(2))), QStringList({"1.3.6.1.2.1.1", ".9.1", ".3", ".2"}));
        // QString() compares equal to an empty text, so this checks that without MIB names the
        // access column, and below it the tooltip, stay blank.
        QCOMPARE(row_of(tree, SnmpAgent::Uptime_OID)->text(access_column), QString());
        QCOMPARE(row_of(tree, SnmpAgent::Uptime_OID)->toolTip(name_column), QString());
    }

    void the_filter_keeps_the_groups_of_what_it_shows()
    {
        AgentBrowserDialog* window = browse_system_group();
        QVERIFY(window);
        auto* tree = window->findChild<QTreeWidget*>("LV_Objects");
        auto* filter = window->findChild<QLineEdit*>("E_Filter");
        // Counted before any filter text is typed and used at the end to check that all rows came
        // back.
        const int all = static_cast<int>(object_rows(tree).size());
        // These two column groups are held as pointers through the filter changes below. That
        // works because the filter hides and shows rows and does not build the tree again.
        QTreeWidgetItem* descr = row_of(tree, or_descr(1))->parent();
        QTreeWidgetItem* ids = row_of(tree, OR_Table + ".1.2.1")->parent();
        // Closed, so the filter has something to open.
        descr->setExpanded(false);
        descr->parent()->setExpanded(false);
        retype(filter, "sysORDescr");
        // The instances' own cells read ".1", ".2" and so on, so the match is on the object's full
        // name and not on the text of its row.
        QCOMPARE(shown_objects(tree), 10);
        for (QTreeWidgetItem* row : object_rows(tree)) {
            const bool wanted = row->text(oid_column).startsWith(OR_Table + ".1.3.");
            QCOMPARE(row->isHidden(), !wanted);
            if (!wanted) continue;
            // Hidden or closed at any level, a group would keep a matching object out of sight, so
            // the whole chain up to the top is checked.
            for (QTreeWidgetItem* group = row->parent(); group; group = group->parent()) {
                QVERIFY2(!group->isHidden(), qPrintable(group->text(name_column)));
                QVERIFY2(group->isExpanded(), qPrintable(group->text(name_column)));
            }
        }
        QVERIFY(ids->isHidden());  // its objects are all hidden
        // Everything is still ticked; the filter alone brings the chosen objects down to ten.
        QCOMPARE(chosen_oids(*window).size(), 10);

        // A group's box ticks the objects it shows, and tells what its shown rows hold.
        QTreeWidgetItem* system = tree->topLevelItem(0);
        // Unticking the top group under a filter reaches just the ten shown objects. The hidden
        // ones keep their ticks, which the end of this test relies on.
        system->setCheckState(name_column, Qt::Unchecked);
        QCOMPARE(descr->checkState(name_column), Qt::Unchecked);
        QVERIFY(chosen_oids(*window).isEmpty());
        // One ticked object out of ten shown makes its column partly ticked, and so the levels
        // above it up to the top.
        row_of(tree, or_descr(3))->setCheckState(name_column, Qt::Checked);
        QCOMPARE(descr->checkState(name_column), Qt::PartiallyChecked);
        QCOMPARE(system->checkState(name_column), Qt::PartiallyChecked);
        QCOMPARE(chosen_oids(*window), QStringList({or_descr(3)}));

        // By OID too; nothing found hides every group.
        retype(filter, OR_Table + ".1.3.3");
        QCOMPARE(shown_objects(tree), 1);
        // The one row left is the one ticked above, so the top group reads as fully ticked,
        // although nine of its hidden objects are not.
        QCOMPARE(system->checkState(name_column), Qt::Checked);
        retype(filter, "no such object");
        QCOMPARE(shown_objects(tree), 0);
        QVERIFY(system->isHidden());
        QVERIFY(chosen_oids(*window).isEmpty());

        // All back, as they were ticked: the objects the filter hid kept their boxes.
        filter->clear();
        QCOMPARE(shown_objects(tree), all);
        QVERIFY(!system->isHidden() && !ids->isHidden());
        // This group was hidden while the top group was unticked, so its objects were left alone.
        QCOMPARE(ids->checkState(name_column), Qt::Checked);
        QCOMPARE(descr->checkState(name_column), Qt::PartiallyChecked);
        QCOMPARE(system->checkState(name_column), Qt::PartiallyChecked);
        // Ten objects were unticked under the filter and one ticked again, which leaves nine out.
        QCOMPARE(chosen_oids(*window).size(), all - 9);
    }

    void chosen_objects_are_the_ticked_objects_in_walk_order()
    {
        AgentBrowserDialog* window = browse_system_group();
        QVERIFY(window);
        auto* tree = window->findChild<QTreeWidget*>("LV_Objects");
        QTreeWidgetItem* system = tree->topLevelItem(0);
        // Without a filter the group's box reaches every object below it, at any depth.
        system->setCheckState(name_column, Qt::Unchecked);
        for (QTreeWidgetItem* row : object_rows(tree)) QCOMPARE(row->checkState(name_column), Qt::Unchecked);
        QVERIFY(window->chosen_objects().empty());
        // Ticked from the bottom up, given in the walk's order.
        for (const QString& oid : {or_descr(2), QString(SnmpAgent::Location_OID), QString(SnmpAgent::Uptime_OID)})
            row_of(tree, oid)->setCheckState(name_column, Qt::Checked);
        QCOMPARE(chosen_oids(*window), QStringList({SnmpAgent::Uptime_OID, SnmpAgent::Location_OID, or_descr(2)}));
        const std::vector<AgentObject> chosen = window->chosen_objects();
        // The chosen object carries its full name with module and instance, where the tree's row
        // shows just "sysUpTime.0".
        QCOMPARE(chosen[0].name, std::string("SNMPv2-MIB::sysUpTime.0"));
        QCOMPARE(chosen[0].type_name, std::string("TimeTicks"));
        // Index 1 is the location, whose value "Lab 3" is five bytes.
        QCOMPARE(chosen[1].value_bytes, std::size_t{5});
        // A group's box: its objects.
        QTreeWidgetItem* ids = row_of(tree, OR_Table + ".1.2.1")->parent();
        ids->setCheckState(name_column, Qt::Checked);
        // The three objects ticked before plus the ten instances of this column.
        QCOMPARE(chosen_oids(*window).size(), 13);
        QStringList in_walk_order;
        for (QTreeWidgetItem* row : object_rows(tree))
            if (row->checkState(name_column) == Qt::Checked) in_walk_order << row->text(oid_column);
        QCOMPARE(chosen_oids(*window), in_walk_order);
        // The entry holds this column fully ticked next to the sysORDescr column with one tick, so
        // it is partly ticked.
        QCOMPARE(ids->parent()->checkState(name_column), Qt::PartiallyChecked);

        // By the keys: Space ticks the current row, a group's ticks its objects, Left and Right close and
        // open a group, the arrows move, Shift selects objects.
        tree->setFocus();
        QTreeWidgetItem* up_time = row_of(tree, SnmpAgent::Uptime_OID);
        tree->setCurrentItem(up_time);
        // The row was ticked above, so the first Space unticks it and the second ticks it again.
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(up_time->checkState(name_column), Qt::Unchecked);
        QVERIFY(!chosen_oids(*window).contains(SnmpAgent::Uptime_OID));
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(up_time->checkState(name_column), Qt::Checked);
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem()->text(oid_column), QStringLiteral("1.3.6.1.2.1.1.4.0"));
        tree->setCurrentItem(ids);
        QTest::keyClick(tree, Qt::Key_Left);
        QVERIFY(!ids->isExpanded());
        QTest::keyClick(tree, Qt::Key_Right);
        QVERIFY(ids->isExpanded());
        // The group is fully ticked, so Space clears its ten objects: 13 less 10 leaves 3.
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(ids->checkState(name_column), Qt::Unchecked);
        QCOMPARE(chosen_oids(*window).size(), 3);
        // The group was opened again by Right, so the next row down is its first child. Closed,
        // Down would pass over its children.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(tree->currentItem(), ids->child(0));
        QTest::keyClick(tree, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(tree, Qt::Key_Down, Qt::ShiftModifier);
        // The first child, reached without Shift, is the anchor; two steps with Shift add two more
        // rows.
        QCOMPARE(tree->selectedItems().size(), 3);
        // Left on an object goes to its group; the group's Left closes it.
        QTest::keyClick(tree, Qt::Key_Left);
        QCOMPARE(tree->currentItem(), ids);
        QTest::keyClick(tree, Qt::Key_Left);
        QVERIFY(!ids->isExpanded());
        // Takes in the whole tree, yet the groups stay out because their items are not selectable.
        tree->selectAll();
        QVERIFY(!tree->selectedItems().isEmpty());
        for (QTreeWidgetItem* selected : tree->selectedItems()) QVERIFY(is_object_row(selected));
    }

    void cancel_stops_a_walk_of_a_silent_agent()
    {
        dialog = std::make_unique<TFSNMPManagerAccess>(app);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        AgentBrowserDialog* window = open_browser();
        QVERIFY(window);
        set_text(window, "E_Agent", "127.0.0.1");
        set_text(window, "E_Port", QString::number(agent->port()));
        // With a community it does not know the agent sends no answer, which makes it silent
        // although it is running.
        set_text(window, "E_Community", "wrong");
        QSignalSpy finished(window, &AgentBrowserDialog::walk_finished);
        window->findChild<QPushButton*>("Btn_Browse")->click();
        // Pressed with no event loop in between, so the walk may still be waiting for its first
        // answer. Which of the two end messages appears depends on timing, and both are accepted
        // below.
        window->findChild<QPushButton*>("Btn_Cancel")->click();
        // Cancel is disabled at once, before the walk has ended, so it cannot be pressed twice.
        QVERIFY(!window->findChild<QPushButton*>("Btn_Cancel")->isEnabled());
        QVERIFY(finished.wait(20000));
        const QString end = window->findChild<QProgressBar*>("PB_Progress")->format();
        QVERIFY2(end == "The agent did not answer within 1000 ms." || end == "The walk was cancelled after 0 objects.",
                 qPrintable(end));
        // No object was read, so the tree stays empty and Add stays disabled.
        QCOMPARE(window->findChild<QTreeWidget*>("LV_Objects")->topLevelItemCount(), 0);
        QVERIFY(!window->findChild<QPushButton*>("Btn_Add")->isEnabled());
        window->findChild<QPushButton*>("Btn_Close")->click();
    }
};

// Creates the application object and runs the private slots as tests in the order declared, with
// init() and cleanup() around each. The moc include after it is needed because the Q_OBJECT class
// is defined in a source file.
QTEST_MAIN(AgentBrowserDialogTest)
#include "agent_browser_dialog_test.moc"

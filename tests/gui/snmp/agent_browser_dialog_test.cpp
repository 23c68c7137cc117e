// "Browse Agent..." in the SNMP editor's context menu, against a real agent on 127.0.0.1: the walk off
// the window thread, the ticked objects added as rules in free rows and free bytes (the grid's unsaved
// rows counted), as one step of the grid's undo history, and nothing saved.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <memory>

#include "editors/USNMPManagerAccess.h"
#include "gui/grid/grid_view.h"
#include "snmp/agent_browser_dialog.h"
#include "support/gui_helpers.h"
#include "mib/mib_names.h"
#include "support/snmp_agent.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

class AgentBrowserDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SnmpAgent> agent;
    std::unique_ptr<TempDir> folder;
    AppState app;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    GridView* grid_view() const { return dialog->findChild<GridView*>("ACG_SNMP"); }

    AgentBrowserDialog* open_browser()
    {
        QMenu menu;
        dialog->fill_context_menu(menu, 0);
        auto* action = menu.findChild<QAction*>("Act_BrowseAgent");
        if (!action || action->text() != "Browse Agent...") return nullptr;
        action->trigger();
        return dialog->findChild<AgentBrowserDialog*>("FAgentBrowser");
    }
    static void set_text(AgentBrowserDialog* window, const char* name, const QString& text)
    {
        window->findChild<QLineEdit*>(name)->setText(text);
    }

private slots:
    void initTestCase()
    {
        if (!SnmpAgent::available()) QSKIP("snmpd is not installed");
        agent = std::make_unique<SnmpAgent>();
        QVERIFY2(agent->ready(), agent->log().c_str());
    }
    void init()
    {
        folder = std::make_unique<TempDir>();
        app = AppState{};
        Default_Language_Table(app.lang);
        app.project_folder = folder->path();
        app.files = project_files_in(folder->path());
    }
    void cleanup()
    {
        dialog.reset();
        folder.reset();
    }
    void cleanupTestCase() { agent.reset(); }

    void adds_the_ticked_objects_as_one_step()
    {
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
        const std::string saved = read_all(app.files.SNMP_Manager);
        // The MIB names the window shows are read in the background from the editor's first showing.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->mib_names().database() && !dialog->mib_names().database()->objects.empty(),
                                 20000);

        AgentBrowserDialog* window = open_browser();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(!window->findChild<QPushButton*>("Btn_Add")->isEnabled());
        set_text(window, "E_Agent", "127.0.0.1");
        set_text(window, "E_Port", QString::number(agent->port()));
        set_text(window, "E_Community", SnmpAgent::Community);
        set_text(window, "E_Root", "1.3.6.1.2.1.1");
        QSignalSpy finished(window, &AgentBrowserDialog::walk_finished);
        window->findChild<QPushButton*>("Btn_Browse")->click();
        QVERIFY(window->walking());
        QVERIFY(finished.wait(20000));
        QVERIFY(!window->walking());
        auto* objects = window->findChild<QTreeWidget*>("LV_Objects");
        QVERIFY(objects->topLevelItemCount() >= 5);
        QVERIFY(window->findChild<QProgressBar*>("PB_Progress")->format().endsWith(" objects read."));
        for (int i = 0; i < objects->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = objects->topLevelItem(i);
            const bool keep = item->text(0) == SnmpAgent::Uptime_OID || item->text(0) == SnmpAgent::Location_OID;
            item->setCheckState(0, keep ? Qt::Checked : Qt::Unchecked);
        }
        QCOMPARE(window->chosen_objects().size(), std::size_t{2});
        // What the MIBs know of an object: its access.
        for (int i = 0; i < objects->topLevelItemCount(); ++i)
            if (objects->topLevelItem(i)->text(0) == SnmpAgent::Uptime_OID)
                QCOMPARE(objects->topLevelItem(i)->text(4), QStringLiteral("read-only"));
        // The filter shows the objects whose OID or name holds its text, and only those are added.
        auto* filter = window->findChild<QLineEdit*>("E_Filter");
        QVERIFY(filter);
        filter->setFocus();
        QTest::keyClicks(filter, "1.3.6.1.2.1.1.3");
        int shown = 0;
        for (int i = 0; i < objects->topLevelItemCount(); ++i) shown += objects->topLevelItem(i)->isHidden() ? 0 : 1;
        QVERIFY(shown >= 1);
        QVERIFY(shown < objects->topLevelItemCount());
        QCOMPARE(window->chosen_objects().size(), std::size_t{1});
        filter->clear();
        QCOMPARE(window->chosen_objects().size(), std::size_t{2});

        const int steps = grid_view()->history().count();
        window->findChild<QPushButton*>("Btn_Add")->click();
        QVERIFY(!window->isVisible());
        const Grid& rules = dialog->table(0);
        QCOMPARE(rules.cell(2, snmp_col::oid), std::string(SnmpAgent::Uptime_OID));
        QCOMPARE(rules.cell(2, snmp_col::type), std::string("Int"));
        QCOMPARE(rules.cell(2, snmp_col::position), std::string("0"));
        QCOMPARE(rules.cell(3, snmp_col::oid), std::string(SnmpAgent::Location_OID));
        QCOMPARE(rules.cell(3, snmp_col::type), std::string("String"));
        QCOMPARE(rules.cell(3, snmp_col::number_bytes), std::string("5"));
        QCOMPARE(rules.cell(3, snmp_col::position), std::string("4"));
        QCOMPARE(rules.cell(3, snmp_col::ip_address), std::string("127.0.0.1"));
        QCOMPARE(rules.cell(3, snmp_col::community), std::string(SnmpAgent::Community));
        QCOMPARE(grid_view()->history().count(), steps + 1);
        grid_view()->history().undo();
        QCOMPARE(filled_rows(dialog->table(0)), 1);
        QCOMPARE(read_all(app.files.SNMP_Manager), saved);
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
        set_text(window, "E_Community", "wrong");
        QSignalSpy finished(window, &AgentBrowserDialog::walk_finished);
        window->findChild<QPushButton*>("Btn_Browse")->click();
        window->findChild<QPushButton*>("Btn_Cancel")->click();
        QVERIFY(!window->findChild<QPushButton*>("Btn_Cancel")->isEnabled());
        QVERIFY(finished.wait(20000));
        const QString end = window->findChild<QProgressBar*>("PB_Progress")->format();
        QVERIFY2(end == "The agent did not answer within 1000 ms." || end == "The walk was cancelled after 0 objects.",
                 qPrintable(end));
        QCOMPARE(window->findChild<QTreeWidget*>("LV_Objects")->topLevelItemCount(), 0);
        QVERIFY(!window->findChild<QPushButton*>("Btn_Add")->isEnabled());
        window->findChild<QPushButton*>("Btn_Close")->click();
    }
};

QTEST_MAIN(AgentBrowserDialogTest)
#include "agent_browser_dialog_test.moc"

// "Test Rule" in the SNMP editor's context menu, against a real agent on 127.0.0.1: the rows as the
// grid holds them, the results as they come, Cancel. With VELMARION_PICTURE set to a PNG path, the
// results window over the editor is saved there for the README.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "editors/USNMPManagerAccess.h"
#include "editing/cell_operations.h"
#include "gui/grid/grid_view.h"
#include "snmp/rule_test_dialog.h"
#include "support/gui_helpers.h"
#include "support/snmp_agent.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

namespace {

// The values go into the attributes as they are, without escaping, so they must not hold quotes or
// "&". What the tests vary is a parameter; address, version, mode and timing stay the same for
// each rule.
std::string rule_xml(const char* enable, const char* community, const char* oid, const char* type,
                     const char* number_bytes, const char* mnemonic)
{
    return std::string("<row Enable=\"") + enable + "\" IP_Address=\"127.0.0.1\" Version=\"2\" Community_String=\"" +
           community + "\" OID=\"" + oid + "\" Type=\"" + type + "\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" "
           "On_Timer=\"Y\" Time=\"1000\" Position=\"10\" Number_Bytes=\"" + number_bytes +
           "\" ConvertFrom=\"None\" Mnemonic=\"" + mnemonic + "\"/>";
}

}  // namespace

class RuleTestDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<SnmpAgent> agent;
    std::unique_ptr<TempDir> folder;
    AppState app;
    // Declared after the state it is built on, so it is destroyed before it. cleanup() keeps the
    // same order by resetting it first.
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    // Looks the grid up by object name on each call, because the dialog is a new one in each test.
    // It may be called only after test_rows() has made the dialog.
    GridView* grid_view() const { return dialog->findChild<GridView*>("ACG_SNMP"); }

    // Opens the editor on `rules` and tests rows `first`..`last` from its context menu.
    SnmpRuleTestDialog* test_rows(const std::string& rules, int first, int last, int timeout_ms,
                              const std::function<void()>& edit = {})
    {
        app.files.SNMP_Manager = folder->write("SNMP_Manager.xml", "<SNMP_Agent_Access>" + rules +
                                                                       "</SNMP_Agent_Access>");
        dialog = std::make_unique<TFSNMPManagerAccess>(app);
        RuleTestOptions options;
        options.port = agent->port();
        options.timeout_ms = timeout_ms;
        options.retries = 0;
        dialog->set_rule_test_options(options);
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog.get())) return nullptr;
        if (edit) edit();
        grid_view()->set_current_cell(first, snmp_col::oid);
        grid_view()->select_range({first, snmp_col::ip_address, last, snmp_col::oid});
        return run_menu_action();
    }
    SnmpRuleTestDialog* run_menu_action()
    {
        QMenu menu;
        dialog->fill_context_menu(menu, 0);
        auto* action = menu.findChild<QAction*>("Act_TestRule");
        if (!action || action->text() != "Test Rule") return nullptr;
        action->trigger();
        return dialog->findChild<SnmpRuleTestDialog*>("FSnmpRuleTest");
    }

private slots:
    void initTestCase()
    {
        // A skip in initTestCase() skips the tests of the whole class, so a machine without snmpd
        // reports no failures.
        if (!SnmpAgent::available()) QSKIP("snmpd is not installed");
        agent = std::make_unique<SnmpAgent>();
        QVERIFY2(agent->ready(), agent->log().c_str());
    }
    void init()
    {
        folder = std::make_unique<TempDir>();
        // A new state drops the settings and file names of the test before. The language table
        // must be filled after this assignment, which would otherwise wipe it.
        app = AppState{};
        Default_Language_Table(app.lang);
        app.project_folder = folder->path();
    }
    void cleanup()
    {
        // The editor goes before the folder that holds its file.
        dialog.reset();
        folder.reset();
    }
    void cleanupTestCase() { agent.reset(); }

    void tests_the_selected_rows_as_the_grid_holds_them()
    {
        const std::string rules = rule_xml("Y", "Public", SnmpAgent::Integer_OID, "Int", "4", "level") +
                                  rule_xml("Y", "Public", SnmpAgent::Missing_OID, "String", "8", "site") +
                                  rule_xml("Y", "Public", SnmpAgent::Missing_OID, "Int", "4", "missing") +
                                  rule_xml("Y", "Public", SnmpAgent::Integer_OID, "Int", "4", "not selected");
        // Row 2 is mended in the grid and not saved: the test reads what the grid holds.
        SnmpRuleTestDialog* window = test_rows(rules, 1, 3, 1000, [this] {
            type_into_cell(grid_view(), 2, snmp_col::oid, SnmpAgent::Location_OID);
        });
        const std::string saved = read_all(app.files.SNMP_Manager);
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QSignalSpy finished(window, &SnmpRuleTestDialog::finished_testing);
        QVERIFY(window->running() ? finished.wait(20000) : true);
        QVERIFY(!window->running());
        QCOMPARE(window->findChild<QTreeWidget*>("LV_Results")->topLevelItemCount(), 3);
        QCOMPARE(window->result_text(1), QString("OK 42 INTEGER"));
        QCOMPARE(window->result_text(2), QString("OK \"Lab 3\" OCTET STRING"));
        QCOMPARE(window->result_text(3), QString("FAIL No such object or instance: noSuchObject"));
        QCOMPARE(window->findChild<QTreeWidget*>("LV_Results")->topLevelItem(0)->text(0), QString("row 1"));
        QCOMPARE(window->findChild<QProgressBar*>("PB_Progress")->format(), QString("Testing 3 of 3"));
        QVERIFY(!window->findChild<QPushButton*>("Btn_Cancel")->isEnabled());
        QVERIFY(window->findChild<QPushButton*>("Btn_Close")->isEnabled());
        QCOMPARE(read_all(app.files.SNMP_Manager), saved);  // shown, not stored
        QCOMPARE(dialog->table(0).cell(2, snmp_col::oid), std::string(SnmpAgent::Location_OID));

        if (const QByteArray picture = qgetenv("VELMARION_PICTURE"); !picture.isEmpty()) {
            // The editor with the results window over its grid, on one canvas that holds both.
            window->move(dialog->pos() + QPoint(330, 120));
            QTest::qWait(50);
            const QRect editor = dialog->frameGeometry();
            const QRect results = window->frameGeometry();
            const QRect both = editor.united(results);
            QPixmap shot(both.size());
            shot.fill(dialog->palette().color(QPalette::Window));
            QPainter painter(&shot);
            painter.drawPixmap(editor.topLeft() - both.topLeft(), dialog->grab());
            painter.setPen(dialog->palette().color(QPalette::Dark));
            painter.drawRect(QRect(results.topLeft() - both.topLeft(), results.size()).adjusted(-1, -1, 0, 0));
            painter.drawPixmap(results.topLeft() - both.topLeft(), window->grab());
            painter.end();
            QVERIFY(shot.save(QString::fromLocal8Bit(picture), "PNG"));
        }
        window->findChild<QPushButton*>("Btn_Close")->click();
        QVERIFY(!window->isVisible());
    }

    void failures_are_shown_per_row()
    {
        const std::string rules = rule_xml("Y", "Public", SnmpAgent::Location_OID, "Int", "4", "wrong type") +
                                  rule_xml("Y", "Public", SnmpAgent::Contact_OID, "String", "16", "too long");
        SnmpRuleTestDialog* window = test_rows(rules, 1, 2, 1000);
        QVERIFY(window);
        QSignalSpy finished(window, &SnmpRuleTestDialog::finished_testing);
        QVERIFY(window->running() ? finished.wait(20000) : true);
        QCOMPARE(window->result_text(1), QString("FAIL The answer's type OCTET STRING does not fit the Type Int"));
        QCOMPARE(window->result_text(2), QString("FAIL The value has 60 bytes, more than Num Bytes 16"));
    }

    void cancel_leaves_the_rest_untested()
    {
        // The agent never answers a wrong community; Cancel comes long before the first time-out.
        std::string rules;
        for (int i = 0; i < 12; ++i) rules += rule_xml("Y", "wrong", SnmpAgent::Integer_OID, "Int", "4", "silent");
        SnmpRuleTestDialog* window = test_rows(rules, 1, 12, 3000);
        QVERIFY(window);
        QSignalSpy finished(window, &SnmpRuleTestDialog::finished_testing);
        auto* cancel = window->findChild<QPushButton*>("Btn_Cancel");
        QVERIFY(cancel->isEnabled());
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(!cancel->isEnabled());
        QVERIFY(finished.wait(20000));
        int answered = 0;
        for (int row = 1; row <= 12; ++row) {
            const QString text = window->result_text(row);
            if (text.isEmpty()) continue;
            ++answered;
            QCOMPARE(text, QString("FAIL No answer within 3000 ms: the agent cannot be reached, or it does not "
                                   "accept the community"));
        }
        QVERIFY(answered < 12);
        QVERIFY2(answered <= RuleTestOptions{}.in_flight, qPrintable(QString::number(answered)));
    }

    // Three rules tested to the end, the window active with its list focused.
    SnmpRuleTestDialog* three_results()
    {
        const std::string rules = rule_xml("Y", "Public", SnmpAgent::Integer_OID, "Int", "4", "level") +
                                  rule_xml("Y", "Public", SnmpAgent::Location_OID, "String", "8", "site") +
                                  rule_xml("Y", "Public", SnmpAgent::Missing_OID, "Int", "4", "missing");
        SnmpRuleTestDialog* window = test_rows(rules, 1, 3, 1000);
        if (!window) return nullptr;
        QSignalSpy finished(window, &SnmpRuleTestDialog::finished_testing);
        if (window->running() && !finished.wait(20000)) return nullptr;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) return nullptr;
        results(window)->setFocus();
        return results(window)->hasFocus() ? window : nullptr;
    }
    static QTreeWidget* results(SnmpRuleTestDialog* window) { return window->findChild<QTreeWidget*>("LV_Results"); }

    void ctrl_a_and_ctrl_c_copy_every_result_with_its_row()
    {
        SnmpRuleTestDialog* window = three_results();
        QVERIFY(window);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QCOMPARE(results(window)->selectedItems().size(), 1);  // the first line, current from the start
        QTest::keyClick(results(window), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(results(window)->selectedItems().size(), 3);
        QTest::keyClick(results(window), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("row 1\tOK 42 INTEGER\n"
                         "row 2\tOK \"Lab 3\" OCTET STRING\n"
                         "row 3\tFAIL No such object or instance: noSuchObject\n"));
    }

    void ctrl_c_copies_the_selected_results_in_list_order()
    {
        SnmpRuleTestDialog* window = three_results();
        QVERIFY(window);
        QTest::keyClick(results(window), Qt::Key_End);
        QTest::keyClick(results(window), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(results(window), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(results(window), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString("row 2\tOK \"Lab 3\" OCTET STRING\n"
                         "row 3\tFAIL No such object or instance: noSuchObject\n"));
    }

    void a_double_clicked_result_selects_its_rule_in_the_editor_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("first") << 0;
        QTest::newRow("last") << 2;
    }
    void a_double_clicked_result_selects_its_rule_in_the_editor()
    {
        QFETCH(int, line);
        SnmpRuleTestDialog* window = three_results();
        QVERIFY(window);
        grid_view()->set_current_cell(4, snmp_col::mnemonic);
        QTreeWidgetItem* item = results(window)->topLevelItem(line);
        const QRect place = results(window)->visualItemRect(item);
        QSignalSpy chosen(window, &SnmpRuleTestDialog::rule_chosen);
        // A double-click as the system delivers it: press and release, then the second press as a double-click.
        QTest::mouseClick(results(window)->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        QTest::mouseDClick(results(window)->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(grid_view()->current_row(), line + 1);
        QCOMPARE(grid_view()->current_column(), int(snmp_col::mnemonic));
        const std::vector<CellPosition> selected = grid_view()->selected_cells();
        QCOMPARE(int(selected.size()), grid_view()->grid().data_columns());
        for (const CellPosition& cell : selected) QCOMPARE(cell.row, line + 1);
        QVERIFY(window->isVisible());  // the results stay for the next rule
    }
};

QTEST_MAIN(RuleTestDialogTest)
#include "rule_test_dialog_test.moc"

// Steps 4, 5 and 6 of the main window open the SDO server, SDO client and PDO dialogs of the active
// configuration; the three take their texts only when they are made, from the language the program
// started in.
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "editors/USet_PDO_Access.h"
#include "editors/USet_SDO_Client_Access.h"
#include "editors/USet_SDO_Server_Access.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "support/program_fixture.h"

// Every test starts a Program of its own, so the texts and files one test changes do not reach the
// next.
class CanopenStepsTest : public QObject {
    Q_OBJECT

    // Presses a step button and returns the title of the modal window it opened, with the first cell of
    // that window's first grid; the window is then cancelled.
    static std::pair<QString, std::string> open_step(Program& p, const char* button)
    {
        // Stays empty if no modal window opens, so the comparison in the caller fails with a
        // readable difference.
        std::pair<QString, std::string> seen;
        // The handler is set before the click because the result is returned right after it: the
        // window has to open, be read and be cancelled while the click is still being handled.
        on_next_modal([&](QWidget* modal) {
            seen.first = modal->windowTitle();
            // Row 1 is the first data row and column 1 the first data column, so a file whose only
            // row starts with Index 0x2345 gives "0x2345". The string stays empty for an empty
            // table.
            if (auto* dialog = qobject_cast<TableEditorDialog*>(modal)) seen.second = dialog->table(0).cell(1, 1);
            QTest::mouseClick(modal->findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
        });
        QTest::mouseClick(p.find<QPushButton>(button), Qt::LeftButton);
        return seen;
    }

private slots:
    void steps_4_to_6_open_their_dialogs_on_the_active_configuration()
    {
        Program p;
        // The files are written before the program starts with the project, so they are in place
        // whenever a dialog reads them. Only the first column has a value, as that is the cell
        // open_step returns.
        p.dir.write("PROJECTS/Plant/SDO_Server_CANopen.xml",
                    "<r><SDO_Read><row Index=\"0x2345\" SubIndex=\"\" NByte=\"\" Address_B1=\"\" Address_B2=\"\" "
                    "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/></SDO_Read></r>");
        p.dir.write("PROJECTS/Plant/PDO_CANopen.xml",
                    "<r><Receive_PDO><row COB-ID=\"0x181\" Dimension=\"\" Address_B1=\"\" Address_B2=\"\" "
                    "Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
                    "Address_B8=\"\" TimeOut=\"\" Mnemonic=\"\"/></Receive_PDO></r>");
        start_with_project(p);
        QCOMPARE(open_step(p, "Btn_SDO_Server_CANopen"),
                 std::make_pair(QString("Set SDO Server Access"), std::string("0x2345")));
        // No SDO client file was written, so the first cell is expected to be empty.
        QCOMPARE(open_step(p, "Btn_SDO_Client_CANopen"), std::make_pair(QString("Set SDO Client Access"), std::string()));
        QCOMPARE(open_step(p, "Btn_PDO_CANopen"), std::make_pair(QString("Set PDO Access"), std::string("0x181")));
    }

    void the_three_dialogs_follow_the_snmp_manager_dialog_in_creation_order()
    {
        Program p;
        p.start();
        // Start-up makes only the main window; without this call there would be no dialogs to put
        // in order.
        p.main().windows().make_all();
        QStringList order;
        // QObject keeps its children in the order they were added, so this list shows the order of
        // creation.
        for (QObject* child : p.main().children())
            if (auto* dialog = qobject_cast<QDialog*>(child)) order << dialog->objectName();
        const qsizetype snmp = order.indexOf("FSNMPManagerAccess");
        // indexOf gives -1 for a missing name, and mid would then start at 0 and compare the wrong
        // three dialogs.
        QVERIFY(snmp >= 0);
        QCOMPARE(order.mid(snmp + 1, 3),
                 (QStringList{"FSet_PDO_Access", "FSet_SDO_Client_Access", "FSet_SDO_Server_Access"}));
    }

    void a_language_chosen_during_the_run_does_not_reach_them_data()
    {
        QTest::addColumn<bool>("made_before");
        QTest::newRow("made before the change") << true;
        QTest::newRow("first made after the change") << false;
    }

    void a_language_chosen_during_the_run_does_not_reach_them()
    {
        QFETCH(bool, made_before);
        Program p;
        start_with_project(p);
        if (made_before) p.main().windows().make_all();
        // The table is changed in place, without loading a language file. The three entries are
        // the PDO dialog's title, its first column heading and the first tab of the SDO server
        // dialog.
        p.app.lang.texts[900] = "Imposta PDO";
        p.app.lang.texts[911] = "Identificatore";
        p.app.lang.texts[706] = "SDO in Lettura";
        p.main().Change_Language();
        // In the second case the dialog is first made by this find, when the table already holds
        // "Imposta PDO". The English title expected below therefore has to come from the language
        // of the start, not from the current table.
        auto* pdo = p.find<TFSet_PDO_Access>("FSet_PDO_Access");
        QCOMPARE(pdo->windowTitle(), QString("Set PDO Access"));
        QCOMPARE(pdo->grid_view(0)->grid_model().headerData(pdo_receive_col::cob_id, Qt::Horizontal).toString(),
                 QString("CobID"));
        auto* server = p.find<TFSet_SDO_Server_Access>("FSet_SDO_Server_Access");
        QCOMPARE(server->findChild<QTabWidget*>("PageControl1")->tabText(0), QString("SDO in Read"));
        // The language lent to them while they are made is given back.
        QCOMPARE(p.app.lang.texts[900], std::string("Imposta PDO"));
        // Entry 706 is read through the program's own lookup, so the changed text must also be
        // what the rest of the program gets.
        QCOMPARE(p.text(706), QString("SDO in Lettura"));
    }
};

QTEST_MAIN(CanopenStepsTest)
#include "canopen_steps_test.moc"

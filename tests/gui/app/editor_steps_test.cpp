// Steps 2 and 3 of the main window open the Set Communication and SNMP Manager Access dialogs of the
// active configuration, and both dialogs follow a change of language.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDialog>
#include <QTest>

#include "editors/UParGen.h"
#include "editors/USNMPManagerAccess.h"
#include "gui/grid/grid_view.h"
#include "support/program_fixture.h"

class EditorStepsTest : public QObject {
    Q_OBJECT

private slots:
    void step_2_edits_and_saves_the_communication_parameters()
    {
        Program p;
        start_with_project(p);
        QString shown;
        // The title is only stored here and compared after the click, once the dialog has been
        // closed with OK.
        on_next_modal([&](QWidget* modal) {
            shown = modal->windowTitle();
            auto* ip = modal->findChild<QLineEdit*>("E_IP4_SNMP_Manager");
            retype(ip, "77");
            QTest::mouseClick(modal->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Prm_Gen"), Qt::LeftButton);
        QCOMPARE(shown, QString("Set Communication"));
        // The value is read back from the file on disk, not from the dialog, so the test fails if
        // OK closes the window without saving.
        QCOMPARE(Load_ParGen_File(p.dir / "PROJECTS" / "Plant" / "ParGen.xml").value.SNMP_Manager_IP4, "77");
    }

    void step_3_shows_the_rules_of_the_active_configuration()
    {
        Program p;
        // Written before the start, so that the rule is there when the step opens the dialog. The
        // row gives the address alone, the one cell the test reads.
        p.dir.write("PROJECTS/Plant/SNMP_Manager.xml",
                    "<SNMP_Agent_Access><row IP_Address=\"10.1.2.3\"/></SNMP_Agent_Access>");
        start_with_project(p);
        std::string first_address;
        on_next_modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TFSNMPManagerAccess*>(modal);
            // QVERIFY returns from the lambda only, not from the test. first_address would then
            // stay empty and the comparison at the end would fail as well.
            QVERIFY(dialog);
            first_address = dialog->table(0).cell(1, snmp_col::ip_address);
            QTest::mouseClick(modal->findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_SNMP_Manager_Access"), Qt::LeftButton);
        QCOMPARE(first_address, std::string("10.1.2.3"));
    }

    void a_language_change_reaches_both_dialogs_data()
    {
        QTest::addColumn<bool>("made_before");
        QTest::newRow("made before the change") << true;
        QTest::newRow("first opened after the change") << false;
    }

    void a_language_change_reaches_both_dialogs()
    {
        QFETCH(bool, made_before);
        ScriptedPrompts prompts;
        Program p;
        start_with_project(p);
        // In the first case both dialogs exist when the language changes and must rename
        // themselves; in the second they are made later and must start with the new texts.
        if (made_before) p.main().windows().make_all();
        // Entry 400 is the title of the communication dialog and 609 the heading of the enable
        // column in the SNMP grid.
        p.app.lang.texts[400] = "Comunicazione";
        p.app.lang.texts[609] = "Abilita";
        p.main().Change_Language();
        // Here the step buttons make the dialogs, the way a user would, before anything below
        // looks them up.
        if (!made_before) {
            for (const char* step : {"Btn_Prm_Gen", "Btn_SNMP_Manager_Access"}) {
                on_next_modal([](QWidget*) {});  // closed as soon as it shows
                QTest::mouseClick(p.find<QPushButton>(step), Qt::LeftButton);
            }
        }
        // Asked before the find calls below, because find makes a window that does not exist yet
        // and would hide a step that had made none.
        QVERIFY(p.main().windows().made(u"FParGen"));
        QVERIFY(p.main().windows().made(u"FSNMPManagerAccess"));
        QCOMPARE(p.find<TFParGen>("FParGen")->windowTitle(), QString("Comunicazione"));
        GridView* grid = p.find<TFSNMPManagerAccess>("FSNMPManagerAccess")->findChild<GridView*>("ACG_SNMP");
        QCOMPARE(grid->model()->headerData(snmp_col::enable, Qt::Horizontal).toString(), QString("Abilita"));
    }

    // Start-up makes the main window alone; a step makes its own window when first pressed, and that
    // one only, once.
    void a_step_makes_its_window_when_first_pressed()
    {
        ScriptedPrompts prompts;
        Program p;
        start_with_project(p);
        // Looks at the existing children directly: find could make a dialog and so spoil the
        // count.
        QCOMPARE(p.main().findChildren<QDialog*>(), QList<QDialog*>());
        QList<QWidget*> shown;
        // Two presses of the same step: the first has to make the window, the second has to show
        // that same one again.
        for (int showing = 0; showing < 2; ++showing) {
            on_next_modal([&](QWidget* modal) { shown << modal; });
            QTest::mouseClick(p.main().findChild<QPushButton*>("Btn_SNMP_Manager_Access"), Qt::LeftButton);
        }
        QCOMPARE(shown.size(), 2);
        // The same pointer twice means that the window was kept after closing and not made anew.
        QCOMPARE(shown[0], shown[1]);
        QCOMPARE(shown[0]->objectName(), QString("FSNMPManagerAccess"));
        // As a child of the main window the dialog is deleted along with it.
        QCOMPARE(shown[0]->parentWidget(), static_cast<QWidget*>(&p.main()));
        // The list holds one dialog after both presses, so the step made neither a second copy nor
        // the window of another step.
        QCOMPARE(p.main().findChildren<QDialog*>(), QList<QDialog*>{qobject_cast<QDialog*>(shown[0])});
    }
};

QTEST_MAIN(EditorStepsTest)
#include "editor_steps_test.moc"

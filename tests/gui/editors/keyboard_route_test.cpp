// The keyboard alone gets through a table editor and Set Communication: Ctrl+Tab leaves the grid,
// Escape and the close box ask before typed rows are lost, Shift+F10 opens the grid's menu, and Enter
// presses OK in Set Communication.
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "editors/UParGen.h"
#include "gui/editors/snmp_editor_fixture.h"
#include "gui/keyboard.h"
#include "gui/mnemonics.h"
#include "lang/messages.h"
#include "support/gui_helpers.h"

namespace {
// Types `text` into the current cell as a user does: F2, the old text replaced, Enter.
void type_in_cell(GridView* view, const char* text)
{
    // F2 opens the cell's editor and moves the focus into it, so the line edit is found through
    // the focus rather than by name. Keys after that go to the field, not to the grid. A failed
    // QVERIFY leaves this helper but not the test that called it.
    QTest::keyClick(view, Qt::Key_F2);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(field);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}
}  // namespace

// The tests build their own editor or dialog, with scripted prompts declared first so that they
// outlive it. The prompts hand out preset answers and record the boxes shown, so an empty record
// list proves that nothing was asked.
class KeyboardRouteTest : public QObject {
    Q_OBJECT

private slots:
    void ctrl_tab_leaves_the_grid_both_ways_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("from the grid") << false;
        QTest::newRow("from an open cell editor") << true;
    }

    void ctrl_tab_leaves_the_grid_both_ways()
    {
        QFETCH(bool, editing);
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        // Cells are addressed from row 1 here, while the model index starts at 0, so this cell is
        // the index row 0 compared below.
        e.view()->set_current_cell(1, snmp_col::mnemonic);
        // The text is left uncommitted: Ctrl+Tab goes to the open field without Enter first, and
        // the cell must still hold "Boiler" afterwards.
        if (editing) {
            QTest::keyClick(e.view(), Qt::Key_F2);
            QVERIFY(e.view()->is_editing());
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(field);
            field->selectAll();
            QTest::keyClicks(field, "Boiler");
            QTest::keyClick(field, Qt::Key_Tab, Qt::ControlModifier);
        } else {
            QTest::keyClick(e.view(), Qt::Key_Tab, Qt::ControlModifier);
        }
        // An open cell editor is a child of the view, so comparing with the view alone would pass
        // while the focus is still inside the grid.
        QTRY_VERIFY(QApplication::focusWidget() != e.view() && !e.view()->isAncestorOf(QApplication::focusWidget()));
        if (editing) QCOMPARE(e.cell(1, snmp_col::mnemonic), std::string("Boiler"));
        QCOMPARE(e.view()->currentIndex().row(), 0);  // the current cell did not move
        // Tab goes on to OK, which the keyboard can press.
        QWidget* ok = e.dialog->findChild<QPushButton*>("Btn_OK");
        // Tab is sent to whichever widget has the focus at that moment. The limit of 10 makes a
        // broken tab order fail at the comparison below instead of looping forever.
        for (int i = 0; i < 10 && QApplication::focusWidget() != ok; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ok);

        e.view()->setFocus();
        // Qt reports Shift+Tab as Key_Backtab, so the way back needs that key together with both
        // modifiers.
        QTest::keyClick(e.view(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != e.view());
    }

    void escape_and_the_close_box_ask_only_when_edits_would_be_lost_data()
    {
        QTest::addColumn<bool>("close_box");
        QTest::newRow("Escape") << false;
        QTest::newRow("close box") << true;
    }

    void escape_and_the_close_box_ask_only_when_edits_would_be_lost()
    {
        QFETCH(bool, close_box);
        ScriptedPrompts prompts;
        SnmpEditor e;
        // Both data rows share the steps below; this lambda alone decides how the dialog is left.
        // Escape is sent to the grid, where a user's focus would be.
        const auto leave = [&] {
            if (close_box) e.dialog->close();  // what the window system's close box asks for
            else QTest::keyClick(e.view(), Qt::Key_Escape);
        };
        // With nothing typed, leaving closes the dialog without a question.
        e.open();
        leave();
        QVERIFY(prompts.records.empty());
        QVERIFY(!e.dialog->isVisible());

        e.open();
        e.view()->set_current_cell(1, snmp_col::mnemonic);
        type_in_cell(e.view(), "Tank");
        QCOMPARE(e.cell(1, snmp_col::mnemonic), std::string("Tank"));
        // Answering no keeps the dialog open with the typed cell intact.
        prompts.answers = {false};
        leave();
        QCOMPARE(prompts.records.size(), std::size_t{1});
        QCOMPARE(prompts.records[0].text, e.text(msg::exit_without_saving));
        QVERIFY(e.dialog->isVisible());
        QCOMPARE(e.cell(1, snmp_col::mnemonic), std::string("Tank"));

        // Answering yes closes the dialog and drops the edit, so "Tank" must not reach the file.
        prompts.answers = {true};
        leave();
        QVERIFY(!e.dialog->isVisible());
        QVERIFY(read_all(e.folder / "SNMP_Manager.xml").find("Tank") == std::string::npos);
    }

    void escape_closes_the_cell_editor_first_and_cancel_never_asks()
    {
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        e.view()->set_current_cell(1, snmp_col::mnemonic);
        QTest::keyClick(e.view(), Qt::Key_F2);
        QVERIFY(e.view()->is_editing());
        // The key goes to the cell's field, so this first Escape ends the editing and leaves the
        // dialog open.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!e.view()->is_editing());
        QVERIFY(e.dialog->isVisible());
        QVERIFY(prompts.records.empty());

        e.view()->set_current_cell(2, snmp_col::mnemonic);
        type_in_cell(e.view(), "Gate");
        // The Cancel button discards the typed "Gate" without a question, unlike Escape and the
        // close box, which ask for the same kind of edit.
        QTest::mouseClick(e.dialog->findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
        QVERIFY(prompts.records.empty());
        QVERIFY(!e.dialog->isVisible());
    }

    void shift_f10_opens_the_grid_menu()
    {
        install_keyboard_conventions(*qApp);
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        e.view()->set_current_cell(2, snmp_col::oid);
        QString first_action;
        // The timer is started before the key press because an open menu can hold up the call that
        // opened it. The lambda then notes the first action and closes the menu, letting the test
        // go on.
        QTimer::singleShot(50, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                if (!menu->actions().isEmpty()) first_action = menu->actions().front()->text();
                menu->close();
            }
        });
        QTest::keyClick(e.view(), Qt::Key_F10, Qt::ShiftModifier);
        // The text stays empty if no menu came up or it had no actions, so this one check covers
        // both.
        QTRY_VERIFY(!first_action.isEmpty());
    }

    void mnemonics_are_picked_one_letter_each_data()
    {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("marked");
        QTest::newRow("first letters") << QStringList{"OK", "Cancel"} << QStringList{"&OK", "&Cancel"};
        QTest::newRow("a word's start before any letter")
            << QStringList{"Delete Row", "Insert Row", "Copy Row", "Paste Row"}
            << QStringList{"&Delete Row", "&Insert Row", "&Copy Row", "&Paste Row"};
        // Open takes O. Options finds O taken and moves on to p, and OK finds O taken and ends on
        // K.
        QTest::newRow("taken letters move on") << QStringList{"Open", "Options", "OK"}
                                               << QStringList{"&Open", "O&ptions", "O&K"};
        // The mark on "&Other" is reserved before "Open" is handled, although it comes later in
        // the list, so Open gets p.
        QTest::newRow("a given mnemonic is kept and taken") << QStringList{"Open", "&Other"}
                                                            << QStringList{"O&pen", "&Other"};
        // "A" has no letter left once "a" is taken, so it stays unmarked and b is still free for
        // the last caption.
        QTest::newRow("case does not count") << QStringList{"a", "A", "b"} << QStringList{"&a", "A", "&b"};
        QTest::newRow("ASCII before other letters") << QStringList{"Übernehmen"} << QStringList{"Ü&bernehmen"};
        // Qt draws "&&" as one ampersand, so the original one is doubled to keep it from marking
        // the blank after it.
        QTest::newRow("a lone ampersand stays visible") << QStringList{"Save & Exit"} << QStringList{"&Save && Exit"};
    }

    void mnemonics_are_picked_one_letter_each()
    {
        QFETCH(QStringList, captions);
        QFETCH(QStringList, marked);
        QCOMPARE(with_mnemonics(captions), marked);
    }

    void alt_and_a_letter_presses_its_button()
    {
        install_keyboard_conventions(*qApp);
        ScriptedPrompts prompts;
        TempDir folder;
        AppState app;
        Default_Language_Table(app.lang);
        app.files.ParGen = folder / "ParGen.xml";
        TFParGen dialog(app);
        dialog.show();  // the conventions mark its buttons as it shows
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* ok = dialog.findChild<QPushButton*>("Btn_OK");
        // The letter is read from the shown caption, not fixed, as it depends on the other
        // captions: "O&K" gives index 1 and the letter K.
        const qsizetype at = ok->text().indexOf(QLatin1Char('&'));
        QVERIFY2(at >= 0, qPrintable(ok->text()));
        const QChar letter = ok->text()[at + 1].toUpper();
        // Qt's key codes for Latin letters equal their upper-case character codes, which is why
        // the letter was put in upper case.
        QTest::keyClick(&dialog, static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
        // A button pressed by its shortcut is clicked with a short animation, so the dialog may
        // close a little after the key press.
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void enter_in_set_communication_presses_ok_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::newRow("in an address part") << "E_IP1_SNMP_Manager";
        QTest::newRow("on the OK button") << "Btn_OK";
    }

    void enter_in_set_communication_presses_ok()
    {
        QFETCH(QString, focus);
        ScriptedPrompts prompts;
        TempDir folder;
        AppState app;
        Default_Language_Table(app.lang);
        app.project_folder = folder.path();
        app.files.ParGen = folder / "ParGen.xml";
        TFParGen dialog(app);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* target = dialog.findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        // In an edit, Enter has to reach OK as the dialog's default; on the button it presses OK
        // directly. The untouched defaults pass the checks, so no prompt may appear and the file
        // must be written.
        QTest::keyClick(target, Qt::Key_Return);
        QVERIFY(prompts.records.empty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(std::filesystem::exists(app.files.ParGen));
    }

    void enter_on_a_focused_cancel_cancels()
    {
        ScriptedPrompts prompts;
        TempDir folder;
        AppState app;
        Default_Language_Table(app.lang);
        app.files.ParGen = folder / "ParGen.xml";
        TFParGen dialog(app);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* cancel = dialog.findChild<QPushButton*>("Btn_Cancel");
        cancel->setFocus();
        // A focused Cancel takes Enter ahead of OK, so the result is Rejected and no file appears.
        QTest::keyClick(cancel, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!std::filesystem::exists(app.files.ParGen));
    }
};

// The class with Q_OBJECT lives in this .cpp file, so its moc output has to be included after it.
QTEST_MAIN(KeyboardRouteTest)
#include "keyboard_route_test.moc"

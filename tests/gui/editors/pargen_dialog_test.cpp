// The Set Communication dialog driven as a user drives it: typing, the "." key, collapsing the boxes,
// OK with the checks and the file, Cancel with and without changes.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "editors/UParGen.h"
#include "gui/qt_text.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

// The tests share one folder, application state and dialog, which init() rebuilds before each test
// function and data row, so no test sees another's file or settings. Within a test the same dialog
// object is closed and shown again, which is how reloading and remembered state are checked.
class ParGenDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDir> folder;
    // The dialog is built from this state, and a test may still change a path here before the
    // dialog is shown.
    AppState app;
    std::unique_ptr<TFParGen> dialog;

    // The default type QWidget is enough for geometry and visibility; name a class to reach its
    // own members, such as text() or isChecked().
    template <class W = QWidget>
    W* find(const char* name) const
    {
        return find_child<W>(dialog.get(), QString::fromLatin1(name));
    }
    QLineEdit* edit(const char* name) const { return find<QLineEdit>(name); }
    // This waits until the window is exposed, not active, so the tests ask the dialog for its
    // focus widget instead of the application. A failed QVERIFY here does not end the calling
    // test.
    void open_dialog()
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // A click where a user clicks: on a check box's square, in the middle of any other button.
    void click(const char* name)
    {
        auto* button = find<QAbstractButton>(name);
        // A check box reacts on its square and caption only, so the middle of a wide one could
        // miss. For a height of 17 the point is (6, 8); an empty QPoint makes QTest use the
        // centre.
        const bool check_box = qobject_cast<QCheckBox*>(button) != nullptr;
        QTest::mouseClick(button, Qt::LeftButton, {}, check_box ? QPoint(6, button->height() / 2) : QPoint());
    }

private slots:
    void init()
    {
        folder = std::make_unique<TempDir>();
        app = AppState{};
        Default_Language_Table(app.lang);
        app.project_folder = folder->path();
        app.files.ParGen = *folder / "ParGen.xml";
        // The dialog comes last because it is built from app, whose language table and paths must
        // be filled in first.
        dialog = std::make_unique<TFParGen>(app);
    }
    void cleanup()
    {
        // The dialog goes before the folder, so it is gone when the directory holding its file is
        // removed.
        dialog.reset();
        folder.reset();
    }

    // The dialog is not shown here, so names, captions and tool tips must already be in place
    // after construction.
    void every_control_has_its_name_and_text()
    {
        const std::pair<const char*, int> captions[] = {
            {"Btn_OK", 402},         {"Btn_Cancel", 403},        {"CB_SNMP_Manager_En_GAT", 407},
            {"CB_Set_Ope_CANopen", 497}, {"CB_Net_Ope_CANopen", 498}, {"CB_CANopen_En_Sync", 500},
        };
        // These captions are compared through their message numbers, so rewording the language
        // table does not break the test.
        for (const auto& [name, message] : captions)
            QCOMPARE(find<QAbstractButton>(name)->text(), to_qt(app.lang.text(message)));
        const char* edits[] = {"E_IP1_SNMP_Manager",  "E_IP4_SNMP_Manager", "E_SM1_SNMP_Manager",
                               "E_GAT4_SNMP_Manager", "E_SNMP_Manager_Name_Station", "E_ID_CANopen",
                               "E_NO_Delay_CANopen",  "E_SDO_TO_CANopen",   "E_CANopen_Sync_Time"};
        // The name doubles as the failure message, so a missing edit is reported by name.
        for (const char* name : edits) QVERIFY2(edit(name), name);
        QCOMPARE(find<QGroupBox>("GB_SNMP_Manager")->title(), QString(" SNMP Manager "));
        QCOMPARE(find<QGroupBox>("GB_CANopen")->title(), QString(" CANopen "));
        QCOMPARE(find<QLabel>("L_SW_Code")->text(), QString("KS84Q13"));
        QCOMPARE(find<QLabel>("L_SW_Desc")->text(), QString("Set Communication Setting"));
        QCOMPARE(dialog->windowTitle(), QString("Set Communication"));
        QCOMPARE(edit("E_IP3_SNMP_Manager")->toolTip(),
                 QString("Insert here the third byte of IP Address for SNMP Manager Connection"));
        QCOMPARE(find<QAbstractButton>("Btn_CANopen_Expande")->toolTip(), QString("Expand"));
    }

    void without_a_file_the_defaults_show_and_the_first_address_edit_has_the_focus()
    {
        // The fresh folder holds no ParGen.xml, so the dialog falls back to its defaults without a
        // file to read.
        open_dialog();
        QCOMPARE(edit("E_IP1_SNMP_Manager")->text(), QString("192"));
        QCOMPARE(edit("E_SM4_SNMP_Manager")->text(), QString("0"));
        QCOMPARE(edit("E_SNMP_Manager_Name_Station")->text(), QString("devicename1"));
        QCOMPARE(edit("E_SDO_TO_CANopen")->text(), QString("10000"));
        auto* baud = find<QComboBox>("CB_Baud_CANopen");
        QCOMPARE(baud->currentText(), QString("1000K"));
        QCOMPARE(baud->count(), 9);
        QVERIFY(!baud->isEditable());
        QVERIFY(!find<QCheckBox>("CB_SNMP_Manager_En_GAT")->isChecked());
        QCOMPARE(dialog->focusWidget(), edit("E_IP1_SNMP_Manager"));
        // Filling the edits while showing must not count as a change by the user.
        QVERIFY(!dialog->Is_Change());
    }

    void layout_follows_the_collapse_state_of_both_boxes_data()
    {
        QTest::addColumn<bool>("snmp_expanded");
        QTest::addColumn<bool>("canopen_expanded");
        QTest::addColumn<int>("snmp_height");
        QTest::addColumn<int>("canopen_top");
        QTest::addColumn<int>("canopen_height");
        QTest::addColumn<int>("buttons_top");
        QTest::addColumn<int>("client_height");
        // The tops follow from the heights: the first box starts at 70, the second 6 below its
        // end, the buttons 13 below that, and the client area ends 41 below the buttons' top.
        // Expanded: 70 + 244 + 6 = 320, 320 + 228 + 13 = 561, 561 + 41 = 602.
        QTest::newRow("both expanded") << true << true << 244 << 320 << 228 << 561 << 602;
        QTest::newRow("SNMP Manager collapsed") << false << true << 26 << 102 << 228 << 343 << 384;
        QTest::newRow("CANopen collapsed") << true << false << 244 << 320 << 26 << 359 << 400;
        // The same sums with both boxes at 26: 70 + 26 + 6 = 102, 102 + 26 + 13 = 141, 141 + 41 =
        // 182.
        QTest::newRow("both collapsed") << false << false << 26 << 102 << 26 << 141 << 182;
    }
    void layout_follows_the_collapse_state_of_both_boxes()
    {
        QFETCH(bool, snmp_expanded);
        QFETCH(bool, canopen_expanded);
        QFETCH(int, snmp_height);
        QFETCH(int, canopen_top);
        QFETCH(int, canopen_height);
        QFETCH(int, buttons_top);
        QFETCH(int, client_height);
        open_dialog();
        // A new dialog starts with both boxes expanded, so a click is needed just for the ones to
        // collapse; the first row clicks nothing.
        if (!snmp_expanded) click("Btn_SNMP_Manager_Collapse");
        if (!canopen_expanded) click("Btn_CANopen_Collapse");
        QCOMPARE(find("GB_SNMP_Manager")->geometry(), QRect(8, 70, 296, snmp_height));
        QCOMPARE(find("GB_CANopen")->geometry(), QRect(8, canopen_top, 296, canopen_height));
        QCOMPARE(find("Btn_OK")->y(), buttons_top);
        QCOMPARE(find("Btn_Cancel")->y(), buttons_top);
        QCOMPARE(dialog->size(), QSize(312, client_height));
        // The two buttons trade places: one is visible exactly when the other is hidden.
        QCOMPARE(find("Btn_SNMP_Manager_Collapse")->isVisible(), snmp_expanded);
        QCOMPARE(find("Btn_SNMP_Manager_Expande")->isVisible(), !snmp_expanded);
        // This position is relative to the button's parent, so it stays the same in the four rows
        // even when the box moves.
        QCOMPARE(find("Btn_CANopen_Expande")->geometry(), QRect(280, 10, 11, 11));
        // The controls in a collapsed box are hidden, not just cut off by its smaller height.
        QCOMPARE(find("L_CANopen_IDDev")->isVisible(), canopen_expanded);
        QCOMPARE(find("E_ID_CANopen")->isVisible(), canopen_expanded);
        QCOMPARE(find("L_SNMP_Manager_IP_Add")->isVisible(), snmp_expanded);
        // Collapsing is a matter of view, not of settings, so Cancel has nothing to ask about
        // afterwards.
        QVERIFY(!dialog->Is_Change());
    }

    void the_collapse_state_survives_closing_and_expanding_gives_the_height_back()
    {
        open_dialog();
        click("Btn_SNMP_Manager_Collapse");
        // Cancel closes without a question here because collapsing is no change.
        click("Btn_Cancel");
        QVERIFY(!dialog->isVisible());
        open_dialog();
        // The first box is still 26 high after reopening: 70 + 26 + 6 = 102.
        QCOMPARE(find("GB_CANopen")->y(), 102);
        click("Btn_SNMP_Manager_Expande");
        QCOMPARE(find("GB_SNMP_Manager")->height(), 244);
        QCOMPARE(find("GB_CANopen")->y(), 320);
        QCOMPARE(dialog->height(), 602);
    }

    void the_dot_key_walks_the_address_edits_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("IP1 to IP2") << "E_IP1_SNMP_Manager" << "E_IP2_SNMP_Manager";
        QTest::newRow("IP4 to SM1") << "E_IP4_SNMP_Manager" << "E_SM1_SNMP_Manager";
        // The gateway edits take the focus even while their check box is off.
        QTest::newRow("SM4 to GAT1 with the gateway off") << "E_SM4_SNMP_Manager" << "E_GAT1_SNMP_Manager";
        QTest::newRow("GAT3 to GAT4") << "E_GAT3_SNMP_Manager" << "E_GAT4_SNMP_Manager";
        // GAT4 ends the chain: the key has no next edit to go to and does not wrap round to IP1.
        QTest::newRow("GAT4 keeps the focus") << "E_GAT4_SNMP_Manager" << "E_GAT4_SNMP_Manager";
    }
    void the_dot_key_walks_the_address_edits()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        open_dialog();
        retype(edit(qPrintable(from)), "10");
        // The key must be swallowed as well as move the focus, so the edit left behind still reads
        // "10", not "10.".
        QTest::keyClick(edit(qPrintable(from)), '.');
        QCOMPARE(edit(qPrintable(from))->text(), QString("10"));
        QCOMPARE(dialog->focusWidget(), edit(qPrintable(to)));
    }

    void a_dot_typed_anywhere_else_is_an_ordinary_character()
    {
        open_dialog();
        retype(edit("E_SNMP_Manager_Name_Station"), "a.b");
        QCOMPARE(edit("E_SNMP_Manager_Name_Station")->text(), QString("a.b"));
        QCOMPARE(dialog->focusWidget(), edit("E_SNMP_Manager_Name_Station"));
    }

    void typing_the_station_name_stops_at_15_characters_but_a_longer_name_from_the_file_stays()
    {
        open_dialog();
        // Twenty letters are typed and the first fifteen, up to "o", are kept.
        retype(edit("E_SNMP_Manager_Name_Station"), "abcdefghijklmnopqrst");
        QCOMPARE(edit("E_SNMP_Manager_Name_Station")->text(), QString("abcdefghijklmno"));
        // The file is read when the dialog is shown, so it has to be hidden before the longer name
        // is stored.
        dialog->hide();

        Communication_Parameters stored;
        stored.SNMP_Name_of_Station = "a-station-name-of-25-char";
        QVERIFY(Save_ParGen_File(app.files.ParGen, stored));
        ScriptedPrompts prompts;
        open_dialog();
        QLineEdit* name = edit("E_SNMP_Manager_Name_Station");
        QCOMPARE(name->text(), QString("a-station-name-of-25-char"));
        name->setFocus();
        // The cursor goes to the end with nothing selected, so the next key would append instead
        // of replacing text.
        name->end(false);
        // The name has 25 characters, so typing is refused but nothing is cut. Backspace gives 24,
        // which is still above 15, so the second "x" is refused too.
        QTest::keyClick(name, 'x');
        QCOMPARE(name->text(), QString("a-station-name-of-25-char"));
        QTest::keyClick(name, Qt::Key_Backspace);
        QTest::keyClick(name, 'x');
        QCOMPARE(name->text(), QString("a-station-name-of-25-cha"));
        // The "r" is refused as well, and Backspace leaves 23 characters, ending in "ch". That is
        // what OK must store, with no complaint about the length.
        QTest::keyClick(name, 'r');
        QTest::keyClick(name, Qt::Key_Backspace);
        click("Btn_OK");
        QVERIFY(prompts.records.empty());
        QCOMPARE(Load_ParGen_File(app.files.ParGen).value.SNMP_Name_of_Station, "a-station-name-of-25-ch");
    }

    void ok_shows_the_first_failing_check_and_stays_open_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // 256 is the first value above the range.
        QTest::newRow("IP 3 above 255") << "E_IP3_SNMP_Manager" << "256"
                                        << "Error SNMP Manager!! IP Address 3 must be between 0 and 255";
        QTest::newRow("empty mask byte") << "E_SM2_SNMP_Manager" << ""
                                         << "Error SNMP Manager!! SUBNET Mask 2 must be between 0 and 255";
        QTest::newRow("device id 0") << "E_ID_CANopen" << "0" << "Error CANopen!! ID Device must be between 1 and 127";
        // The number 100 would be in range; the blank after it is what makes the text fail.
        QTest::newRow("time-out with a blank")
            << "E_SDO_TO_CANopen" << "100 "
            << "Error CANopen!! SDO Client TimeOut must be between 1 and 100000000 tenths of millisecond";
    }
    void ok_shows_the_first_failing_check_and_stays_open()
    {
        QFETCH(QString, control);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ScriptedPrompts prompts;
        open_dialog();
        // One edit is changed and the others keep their valid defaults, so the single prompt must
        // concern this one.
        retype(edit(qPrintable(control)), typed);
        click("Btn_OK");
        QCOMPARE(int(prompts.records.size()), 1);
        QCOMPARE(prompts.records[0].kind, BoxKind::error);
        QCOMPARE(last_text(prompts), message);
        QVERIFY(dialog->isVisible());
        // The focus ends on the edit that failed, ready for correction, and no file has been
        // written.
        QCOMPARE(dialog->focusWidget(), edit(qPrintable(control)));
        QVERIFY(!std::filesystem::exists(app.files.ParGen));
    }

    void checked_boxes_make_their_values_count()
    {
        ScriptedPrompts prompts;
        open_dialog();
        // Both bad values are typed while their check boxes are off; each counts once its box is
        // checked.
        retype(edit("E_GAT2_SNMP_Manager"), "gate");
        retype(edit("E_CANopen_Sync_Time"), "5000000");
        click("CB_SNMP_Manager_En_GAT");
        click("Btn_OK");
        QCOMPARE(last_text(prompts), QString("Error SNMP Manager!! GATEWAY IP 2 must be between 0 and 255"));
        // This second click switches the gateway off again, so "gate" stays in the edit but no
        // longer blocks OK. The sync time is now checked, and 5000000 is above 4000000.
        click("CB_SNMP_Manager_En_GAT");
        click("CB_CANopen_En_Sync");
        click("Btn_OK");
        QCOMPARE(last_text(prompts), QString("Error CANopen!! Sync Time must be between 0 and 4000000 milliseconds"));
        // Each press of OK produced a single prompt.
        QCOMPARE(int(prompts.records.size()), 2);
    }

    void ok_writes_what_was_typed_and_the_next_showing_reads_it_back()
    {
        ScriptedPrompts prompts;
        open_dialog();
        // The "$" and "0x" forms pass the range checks as hexadecimal: $C0 is 192 and 0x10 is 16.
        // The gateway text passes because its check box is off.
        retype(edit("E_IP1_SNMP_Manager"), "$C0");
        retype(edit("E_GAT2_SNMP_Manager"), "not a number");
        retype(edit("E_ID_CANopen"), "0x10");
        find<QComboBox>("CB_Baud_CANopen")->setCurrentIndex(4);
        click("CB_Set_Ope_CANopen");
        click("Btn_OK");
        QVERIFY(prompts.records.empty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));

        // The fields not set here keep their defaults, which must match what the dialog showed
        // untouched. Values are stored as typed, so "$C0" is not turned into 192.
        Communication_Parameters expected;
        expected.SNMP_Manager_IP1 = "$C0";
        expected.SNMP_Manager_GAT2 = "not a number";
        expected.CAN_ID_DEV = "0x10";
        expected.CAN_BAUD = 4;
        expected.CAN_SET_OPE = true;
        // The whole file is compared, so an extra, missing or reordered element fails as well.
        QCOMPARE(read_all(app.files.ParGen), pargen_file_text(expected));

        open_dialog();
        QCOMPARE(edit("E_GAT2_SNMP_Manager")->text(), QString("not a number"));
        QCOMPARE(find<QComboBox>("CB_Baud_CANopen")->currentText(), QString("125K"));
        QVERIFY(find<QCheckBox>("CB_Set_Ope_CANopen")->isChecked());
        QVERIFY(dialog->values() == expected);
    }

    void a_failed_write_shows_its_text_and_the_dialog_stays_open()
    {
        ScriptedPrompts prompts;
        // The directory "gone" does not exist, so the file cannot be created. Reading from this
        // path counts as having no file, so the single prompt comes from OK.
        app.files.ParGen = *folder / "gone" / "ParGen.xml";
        open_dialog();
        click("Btn_OK");
        QCOMPARE(int(prompts.records.size()), 1);
        // The wording may differ between systems, so the text just has to be there.
        QVERIFY(!last_text(prompts).isEmpty());
        QVERIFY(dialog->isVisible());
    }

    void a_file_that_is_not_well_formed_shows_the_parser_text_and_the_defaults()
    {
        ScriptedPrompts prompts;
        // The closing Par_Gen tag is left out, which makes the file ill-formed after a complete
        // first value.
        folder->write("ParGen.xml", "<Par_Gen><SNMP_Manager_IP1>10</SNMP_Manager_IP1>");
        open_dialog();
        // The prompt may come after the window is exposed, so it is waited for.
        QTRY_COMPARE(int(prompts.records.size()), 1);
        QCOMPARE(last_text(prompts), to_qt(Load_ParGen_File(app.files.ParGen).error));
        // The 10 read before the error is dropped: a broken file gives the defaults as a whole,
        // not a mix.
        QCOMPARE(edit("E_IP1_SNMP_Manager")->text(), QString("192"));
        QVERIFY(dialog->isVisible());
    }

    void cancel_asks_only_after_a_change()
    {
        ScriptedPrompts prompts;
        open_dialog();
        click("Btn_Cancel");
        QVERIFY(prompts.records.empty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));

        open_dialog();
        retype(edit("E_IP2_SNMP_Manager"), "168");  // the same text again still counts as a change
        // Answering no returns to the dialog with the typed text still in place.
        prompts.answers = {false};
        click("Btn_Cancel");
        QCOMPARE(int(prompts.records.size()), 1);
        QVERIFY(prompts.records[0].question);
        QCOMPARE(last_text(prompts), QString("Do you want to exit without saving changes?"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(edit("E_IP2_SNMP_Manager")->text(), QString("168"));

        // Answering yes closes the dialog, and nothing is written.
        prompts.answers = {true};
        click("Btn_Cancel");
        QVERIFY(!dialog->isVisible());
        QVERIFY(!std::filesystem::exists(app.files.ParGen));
    }

    void a_check_box_click_is_a_change_and_the_close_box_never_asks()
    {
        ScriptedPrompts prompts;
        open_dialog();
        click("CB_Net_Ope_CANopen");
        QVERIFY(dialog->Is_Change());
        // Closing the window skips the question that Cancel would ask after the same click, and
        // still gives Rejected.
        dialog->close();
        QVERIFY(prompts.records.empty());
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        // Showing the dialog again loads the values anew, so the dropped click is gone and the
        // change mark is cleared.
        open_dialog();
        QVERIFY(!find<QCheckBox>("CB_Net_Ope_CANopen")->isChecked());
        QVERIFY(!dialog->Is_Change());
    }

    void activation_moves_a_window_above_the_screen_down_to_its_top()
    {
        open_dialog();
        dialog->move(40, -30);
        // The event is sent by hand, so the result does not depend on when the window system
        // activates the window.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(dialog.get(), &activate);
        // Only the height is corrected: (40, -30) becomes (40, 0), while (40, 25) below is already
        // on the screen and stays.
        QCOMPARE(dialog->pos(), QPoint(40, 0));
        dialog->move(40, 25);
        QApplication::sendEvent(dialog.get(), &activate);
        QCOMPARE(dialog->pos(), QPoint(40, 25));
    }
};

QTEST_MAIN(ParGenDialogTest)
#include "pargen_dialog_test.moc"

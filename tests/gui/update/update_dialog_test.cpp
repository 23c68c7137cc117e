// The update dialog on the offscreen platform: its showing, the address keys, and Execute with a
// scripted echo transport and the argument recorder standing in for the update program.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/update/scripted_echo.h"
#include "gui/prompts.h"
#include "support/temp_dir.h"
#include "support/widgets.h"
#include "update/UBoot.h"

namespace {

using Step = Scripted_Echo::Step;

// The program folder holding the recorder under the update program's name.
class Program_Folder {
public:
    // A constructor cannot fail a test through QVERIFY, so a failed copy ends the run with
    // qFatal(). Going on would only make the later tests fail for a reason hard to see.
    Program_Folder()
    {
        std::error_code ec;
        std::filesystem::copy_file(VELMARION_ARGS_RECORDER, update_program_path(dir.path()), ec);
        if (ec) qFatal("cannot place the argument recorder: %s", ec.message().c_str());
        dir.write("MASTER/sim84Q13.sim", "firmware");  // as an installed program has it
    }
    // The recorder leaves this file in the program folder when it runs, so its absence shows that
    // the update program was not started.
    bool recorded() const { return std::filesystem::exists(dir / "recorded_args"); }
    // The arguments the recorder got, without the program's own name.
    QStringList recorded_arguments() const
    {
        const std::string bytes = read_all(dir / "recorded_args");
        QStringList arguments;
        // Each argument ends with a zero byte, and the loop stops when no further one is found.
        // For "a\0bc\0" it cuts at 1 and 4, giving "a" and "bc", then searches from 5 and ends. An
        // empty argument between two zero bytes is kept; bytes after the last one would be
        // dropped.
        for (std::size_t start = 0, end; (end = bytes.find('\0', start)) != std::string::npos; start = end + 1)
            arguments << QString::fromStdString(bytes.substr(start, end - start));
        return arguments;
    }
    TempDir dir;
};

template <class W>
W* child(QWidget* parent, const char* name)
{
    // A control that is missing or of another class ends the run here with its name, so callers
    // may use the result without a null check.
    W* widget = find_child<W>(parent, QString::fromLatin1(name));
    if (!widget) qFatal("no control %s", name);
    return widget;
}

}  // namespace

class UpdateDialogTest : public QObject {
    Q_OBJECT
private:
    // Members are destroyed in reverse order, so the dialog goes before the state, the clock and
    // the folder that it uses.
    std::unique_ptr<Program_Folder> folder;
    std::unique_ptr<Fake_Clock> clock;
    std::unique_ptr<AppState> app;
    std::unique_ptr<TFBoot> dialog;
    Scripted_Echo* echo = nullptr;  // owned by the dialog
    // The message boxes shown since init(), in order, as prompts::script() reports them. A test
    // that runs Execute twice must clear the list in between.
    QList<prompts::Record> boxes;

    // Makes the dialog without showing it, so a test can still change the script or the settings.
    // The plain pointer is taken before the transport is moved into the dialog, since `scripted`
    // is null afterwards.
    void make_dialog(std::vector<Step> script)
    {
        auto scripted = std::make_unique<Scripted_Echo>(*clock, std::move(script));
        echo = scripted.get();
        dialog = std::make_unique<TFBoot>(*app, std::move(scripted));
        // Dialog and scripted transport read the same fake clock, so time-outs pass without real
        // waiting. The lambda holds a plain pointer, which is why the dialog must not outlive the
        // clock.
        dialog->set_clock([c = clock.get()] { return c->now; });
    }
    // The index runs from 1 to 4, as in the control names, while lists of address parts run from
    // 0.
    QLineEdit* field(int i) { return child<QLineEdit>(dialog.get(), ("E_IP" + std::to_string(i)).c_str()); }
    QComboBox* options() { return child<QComboBox>(dialog.get(), "CB_Update_Options"); }
    QCheckBox* read_back() { return child<QCheckBox>(dialog.get(), "CB_Update_Option_Read_Back"); }
    QPushButton* execute() { return child<QPushButton>(dialog.get(), "Btn_Update"); }
    void type_address(const QStringList& parts)
    {
        // Sets the texts directly, past the key handling, so even an unusable part gets in.
        // `parts` must hold four entries.
        for (int i = 0; i < 4; ++i) field(i + 1)->setText(parts[i]);
    }
    std::string firmware_file() const { return (app->master_folder / "sim84Q13.sim").string(); }
    // The fixture makes no such file. Tests only compare this path with the argument the recorder
    // got.
    std::string image_file() const { return (app->project_folder / "bin" / "bank.bin").string(); }

private slots:
    void init()
    {
        // The folder comes first because the paths below are built from it. The language table
        // must be filled before a test makes its dialog.
        folder = std::make_unique<Program_Folder>();
        clock = std::make_unique<Fake_Clock>();
        app = std::make_unique<AppState>();
        app->program_folder = folder->dir.path();
        app->master_folder = folder->dir / "MASTER";
        app->project_folder = folder->dir / "PROJECTS" / "Plant A";
        Default_Language_Table(app->lang);
        boxes.clear();
        // Boxes are recorded instead of waiting for a click, so Execute returns to the test by
        // itself.
        prompts::script([this](const prompts::Record& r) { boxes << r; }, nullptr);
    }

    void cleanup()
    {
        // The dialog goes while the prompts are still scripted, so a box raised on its way out
        // would not wait for a user.
        dialog.reset();
        prompts::unscript();
        // A busy cursor set during Execute must have been taken back on each way out, failures
        // included. Checking it here covers every test of the class.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void controls_carry_their_names_data()
    {
        QTest::addColumn<QString>("name");
        // One data row per name, so a failure tells which control is missing.
        for (const char* name : {"P_Title", "L_SW_Code", "L_SW_Desc", "P_IP_Address", "L_IP_Address", "E_IP1",
                                 "E_IP2", "E_IP3", "E_IP4", "P_Options", "L_Update_Option", "CB_Update_Options",
                                 "CB_Update_Option_Read_Back", "P_Button", "Btn_Cancel", "Btn_Update"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void controls_carry_their_names()
    {
        QFETCH(QString, name);
        make_dialog({Step::reply});
        QVERIFY(dialog->findChild<QWidget*>(name) != nullptr);
    }

    void panels_are_stacked_in_a_fixed_window()
    {
        make_dialog({Step::reply});
        dialog->show();
        QCOMPARE(dialog->size(), QSize(449, 230));
        // Equal minimum and maximum sizes are what keeps the user from resizing the window.
        QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
        int top = 0;
        // Each panel must begin where the one before ends: tops at 0, 69, 118 and 190, and 69 + 49
        // + 72 + 40 = 230, the height of the window. The first element is written as std::pair
        // because the type is deduced from it alone.
        for (auto [name, height] : {std::pair{"P_Title", 69}, {"P_IP_Address", 49}, {"P_Options", 72},
                                    {"P_Button", 40}}) {
            QWidget* panel = child<QWidget>(dialog.get(), name);
            QCOMPARE(panel->geometry(), QRect(0, top, 449, height));
            top += height;
        }
    }

    void first_showing_uses_the_default_address()
    {
        make_dialog({Step::reply});
        dialog->show();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Update Device by Ethernet (UDP)"));
        QCOMPARE(child<QLabel>(dialog.get(), "L_SW_Code")->text(), QStringLiteral("KS84Q13"));
        QCOMPARE(child<QLabel>(dialog.get(), "L_SW_Desc")->text(), QStringLiteral("Update Device Using the Ethernet Port"));
        // The settings are new and hold no address of the user's yet, so these are the parts of
        // the default one.
        const QStringList expected{"192", "168", "2", "205"};
        for (int i = 0; i < 4; ++i) QCOMPARE(field(i + 1)->text(), expected[i]);
        QCOMPARE(options()->count(), 3);
        QCOMPARE(options()->itemText(0), QStringLiteral("Firmware + Configuration"));
        QCOMPARE(options()->itemText(2), QStringLiteral("Configuration"));
        QCOMPARE(options()->currentIndex(), 0);
        QVERIFY(!options()->isEditable());
        QVERIFY(!read_back()->isChecked());
        QCOMPARE(dialog->focusWidget(), field(1));
        QCOMPARE(field(3)->toolTip(), QStringLiteral("Insert third byte of IP Address"));
        QCOMPARE(execute()->text(), QStringLiteral("Execute Update Firmware"));
    }

    void keyboard_goes_from_the_address_to_the_options_to_the_buttons()
    {
        make_dialog({Step::reply});
        dialog->show();
        QStringList order;
        QWidget* widget = field(1);
        // The focus chain is a ring, so following it leads back to the first field. The body runs
        // before the test of the condition, or the loop would end at once. Widgets that Tab does
        // not reach, such as labels and panels, are in the chain but left out of the list.
        do {
            if (widget->focusPolicy() & Qt::TabFocus) order << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != field(1));
        QCOMPARE(order, QStringList({"E_IP1", "E_IP2", "E_IP3", "E_IP4", "CB_Update_Options",
                                     "CB_Update_Option_Read_Back", "Btn_Cancel", "Btn_Update"}));
    }

    void dot_moves_on_and_is_never_typed_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("E_IP1 to E_IP2") << 1 << 2;
        QTest::newRow("E_IP2 to E_IP3") << 2 << 3;
        QTest::newRow("E_IP3 to E_IP4") << 3 << 4;
        // There is no field after the fourth, so the dot is swallowed and the focus stays.
        QTest::newRow("E_IP4 stays") << 4 << 4;
    }
    void dot_moves_on_and_is_never_typed()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        make_dialog({Step::reply});
        dialog->show();
        field(from)->setFocus();
        field(from)->setText(QStringLiteral("12"));
        // Puts the cursor behind the text without selecting it. With the text selected, the letter
        // typed below would replace "12" instead of following it.
        field(from)->end(false);
        QTest::keyClick(field(from), Qt::Key_Period);
        QCOMPARE(field(from)->text(), QStringLiteral("12"));
        QCOMPARE(dialog->focusWidget(), field(to));
        // The key is sent to the field itself, whatever has the focus by now. A letter is accepted
        // while typing; a wrong address shows only at Execute, as in
        // unusable_address_is_an_error().
        QTest::keyClick(field(from), Qt::Key_A, Qt::NoModifier);  // other keys go in unchanged
        QCOMPARE(field(from)->text(), QStringLiteral("12a"));
    }

    void parts_take_at_most_three_characters_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("long number into an empty part") << 1 << "" << "1012727" << "101";
        QTest::newRow("digits after two") << 2 << "12" << "345" << "123";
        QTest::newRow("last part too") << 4 << "2" << "0599" << "205";
        QTest::newRow("letters count as well") << 3 << "" << "abcd" << "abc";
    }
    void parts_take_at_most_three_characters()
    {
        QFETCH(int, part);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        make_dialog({Step::reply});
        dialog->show();
        field(part)->setFocus();
        field(part)->setText(before);
        field(part)->end(false);
        QTest::keyClicks(field(part), typed);
        QCOMPARE(field(part)->text(), after);
    }

    void a_shortened_part_takes_no_more_than_three_again()
    {
        make_dialog({Step::reply});
        dialog->show();
        field(1)->setFocus();
        field(1)->selectAll();
        QTest::keyClicks(field(1), QStringLiteral("1012"));
        QCOMPARE(field(1)->text(), QStringLiteral("101"));
        QTest::keyClick(field(1), Qt::Key_Backspace);
        QTest::keyClicks(field(1), QStringLiteral("99"));
        QCOMPARE(field(1)->text(), QStringLiteral("109"));
    }

    void unusable_last_address_keeps_the_fields_data()
    {
        // Three ways for a stored address to be unusable: too few parts, a part above 255, and
        // none at all.
        QTest::addColumn<QString>("last");
        QTest::newRow("three parts") << "192.168.2";
        QTest::newRow("part out of range") << "192.168.2.256";
        QTest::newRow("empty") << "";
    }
    void unusable_last_address_keeps_the_fields()
    {
        QFETCH(QString, last);
        make_dialog({Step::reply});
        dialog->show();
        type_address({"10", "1", "2", "3"});
        dialog->hide();
        // Set between hiding and showing, because the stored address is read when the dialog is
        // shown. An unusable one must not be filled in partly: "192.168.2" would otherwise replace
        // the first three parts.
        app->settings.ipaddress = last.toStdString();
        dialog->show();
        QCOMPARE(field(1)->text(), QStringLiteral("10"));
        QCOMPARE(field(4)->text(), QStringLiteral("3"));
    }

    void every_showing_applies_the_language()
    {
        make_dialog({Step::reply});
        dialog->show();
        dialog->hide();
        // The table is changed while the dialog exists but is hidden, so only the next showing can
        // bring in the new texts.
        app->lang.texts[1002] = "Aggiorna";
        app->lang.texts[1016] = "Solo firmware";
        dialog->show();
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Aggiorna"));
        // Still three entries: filling the list again must replace the old ones, not add to them.
        QCOMPARE(options()->count(), 3);
        QCOMPARE(options()->itemText(1), QStringLiteral("Solo firmware"));
    }

    void answering_device_gets_the_update_program_started()
    {
        make_dialog({Step::reply});
        dialog->show();
        type_address({"10", "0", "0", "5"});
        // Entry 2 is "Configuration". Together with the read-back box it decides the words in the
        // argument list checked below.
        options()->setCurrentIndex(2);
        read_back()->setChecked(true);
        QTest::mouseClick(execute(), Qt::LeftButton);

        // The recorder exits with 7: the update did not work, and the dialog says so.
        QCOMPARE(boxes.size(), 1);
        // With no exit_code file in the folder the recorder ends with status 7, which serves here
        // as a failed update.
        QCOMPARE(boxes[0].kind, BoxKind::error);
        QCOMPARE(boxes[0].text, QStringLiteral("The update program ended with status 7."));
        QCOMPARE(echo->hosts, std::vector<std::string>{"10.0.0.5"});
        // The order of the arguments is part of the agreement with the update program. With entry
        // 2 the third is "NO", where entry 0 gives "FW" in the loopback test. The last word before
        // the file names is "PR" with read-back checked and "NO" without.
        QCOMPARE(folder->recorded_arguments(),
                 QStringList({"10.0.0.5", "2007", "NO", "NO", "PW", "PR", QString::fromStdString(firmware_file()),
                              QString::fromStdString(image_file())}));
        QCOMPARE(dialog->ping_res(), 1);
        // Address and choices are kept once the device has answered, even though the update itself
        // failed.
        QCOMPARE(app->settings.ipaddress, std::string("10.0.0.5"));
        QCOMPARE(dialog->remembered().option, 2);
        QVERIFY(dialog->remembered().read_back);
        QVERIFY(dialog->isVisible());
        QVERIFY(execute()->isEnabled());
    }

    void remembered_choice_returns_at_the_next_showing()
    {
        make_dialog({Step::reply});
        dialog->show();
        type_address({"10", "0", "0", "5"});
        options()->setCurrentIndex(1);
        read_back()->setChecked(true);
        execute()->click();
        // Cancel closes the dialog after Execute has stored the choice; closing must not undo
        // that.
        child<QPushButton>(dialog.get(), "Btn_Cancel")->click();
        QVERIFY(!dialog->isVisible());
        // Changes made after Execute were never executed, so the next showing must put the
        // executed values back over them.
        type_address({"1", "1", "1", "1"});
        options()->setCurrentIndex(0);
        read_back()->setChecked(false);
        dialog->show();
        QCOMPARE(field(1)->text(), QStringLiteral("10"));
        QCOMPARE(field(4)->text(), QStringLiteral("5"));
        QCOMPARE(options()->currentIndex(), 1);
        QVERIFY(read_back()->isChecked());
    }

    void loopback_answers_real_echo_requests()
    {
        // Opening ICMP sockets depends on the rights of the user and on system settings, so a
        // machine that does not permit it skips the test.
        if (available_icmp_socket_kind() == IcmpSocketKind::none)
            QSKIP("this machine permits neither ICMP datagram nor raw sockets");
        // Made without a transport and without the fake clock, so this run sends real echo
        // requests and waits in real time.
        dialog = std::make_unique<TFBoot>(*app);
        dialog->show();
        type_address({"127", "0", "0", "1"});
        // The recorder ends with the status written here, so this update counts as done.
        folder->dir.write("exit_code", "0");
        execute()->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("The update is done."));
        QCOMPARE(dialog->ping_res(), 1);
        // Compared with the scripted test, option 0 gives "FW" as the third argument, and the
        // unchecked read-back box gives "NO" in the sixth place.
        QCOMPARE(folder->recorded_arguments(),
                 QStringList({"127.0.0.1", "2007", "FW", "NO", "PW", "NO", QString::fromStdString(firmware_file()),
                              QString::fromStdString(image_file())}));
        QCOMPARE(app->settings.ipaddress, std::string("127.0.0.1"));
    }

    // The reason in the box is the last line of the error output. In the third row "sending
    // bank.bin" is dropped, and the line break at the end does not make the reason an empty line.
    void outcome_is_shown_after_the_busy_window_data()
    {
        QTest::addColumn<QString>("exit_code");
        QTest::addColumn<QString>("error_output");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("done") << "0" << "" << int(BoxKind::information) << "The update is done.";
        QTest::newRow("failed, silent") << "1" << "" << int(BoxKind::error) << "The update program ended with status 1.";
        QTest::newRow("failed, with its reason")
            << "4" << "sending bank.bin\nthe converter refused the image\n" << int(BoxKind::error)
            << "The update program ended with status 4: the converter refused the image";
    }
    void outcome_is_shown_after_the_busy_window()
    {
        QFETCH(QString, exit_code);
        QFETCH(QString, error_output);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The recorder takes its status and error output from files in its folder, so they must be
        // written before Execute is clicked.
        folder->dir.write("exit_code", exit_code.toStdString());
        folder->dir.write("error_output", error_output.toStdString());
        make_dialog({Step::reply});
        dialog->show();
        type_address({"10", "0", "0", "5"});
        execute()->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(int(boxes[0].kind), kind);
        QCOMPARE(boxes[0].text, text);
        QVERIFY(dialog->isVisible());
    }

    void outcome_follows_the_language()
    {
        // Load_Language() gets a variable of the test's own, not a literal.
        // texts_follow_the_language() checks that the name is unchanged after loading.
        std::string name = "Deutsch";
        Load_Language(app->lang, name, std::filesystem::path(VELMARION_SOURCE_DIR) / "LANGUAGE");
        folder->dir.write("exit_code", "0");
        make_dialog({Step::reply});
        dialog->show();
        type_address({"10", "0", "0", "5"});
        execute()->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("Die Aktualisierung ist abgeschlossen."));
    }

    void missing_firmware_is_named_before_the_start()
    {
        // Removed after init() has put it there, so the missing file is the only difference from
        // an update that starts.
        std::filesystem::remove(firmware_file());
        make_dialog({Step::reply});
        dialog->show();
        type_address({"10", "0", "0", "5"});
        options()->setCurrentIndex(1);  // Firmware
        execute()->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].kind, BoxKind::error);
        QCOMPARE(boxes[0].text, QString::fromStdString("The firmware file " + firmware_file() + " does not exist."));
        // The error must come before the start: an update program launched without its firmware
        // would have left the recorder's file.
        QVERIFY(!folder->recorded());
    }

    void silent_device_is_not_found()
    {
        // The script holds one reply and then silence, and the outcome is still "not found".
        make_dialog({Step::reply, Step::silence});
        dialog->show();
        type_address({"10", "0", "0", "5"});
        options()->setCurrentIndex(2);
        execute()->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].kind, BoxKind::warning);
        QCOMPARE(boxes[0].text, QStringLiteral("Device Not Found!"));
        // The three results seen in these tests: 0 when the address could not be used, 1 when the
        // device answered, 2 when it stayed silent.
        QCOMPARE(dialog->ping_res(), 2);
        QVERIFY(!folder->recorded());
        // Nothing of a failed attempt is kept. The typed address and option 2 are not stored, so
        // the next showing starts from the values before.
        QCOMPARE(app->settings.ipaddress, std::string(Default_IP_Address));
        QCOMPARE(dialog->remembered().option, 0);
        QVERIFY(dialog->isVisible());
    }

    void unusable_address_is_an_error()
    {
        make_dialog({Step::reply});
        // The transport refuses the host before any echo is sent. It is set after make_dialog(),
        // which creates the transport, and before Execute, which asks it.
        echo->host_status = Localized_Status::failure(Msg_Cannot_Resolve, "10.0.0.x", "Name or service not known");
        dialog->show();
        type_address({"10", "0", "0", "x"});
        execute()->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].kind, BoxKind::error);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("Error!!! Check the Ip Address")));
        // The general advice comes first and the particular reason after a blank line. Only the
        // two ends are compared, so the wording between them may change without breaking this
        // test.
        QVERIFY(boxes[0].text.endsWith(QStringLiteral("\n\nThe address 10.0.0.x cannot be resolved: Name or service not known")));
        QCOMPARE(dialog->ping_res(), 0);
        QVERIFY(!folder->recorded());
        QCOMPARE(app->settings.ipaddress, std::string(Default_IP_Address));
    }

    void missing_update_program_shows_the_system_text()
    {
        std::filesystem::remove(update_program_path(folder->dir.path()));
        make_dialog({Step::reply});
        dialog->show();
        // No address is typed, so the default one is used; the scripted reply lets the run get as
        // far as starting the program.
        execute()->click();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].kind, BoxKind::error);
        // The words are the system's own for a file that is not there, passed on in the box.
        QVERIFY(boxes[0].text.contains(QStringLiteral("No such file or directory")));
        QVERIFY(dialog->isVisible());
    }

    void second_execute_and_cancel_wait_for_the_echo_attempts()
    {
        make_dialog({Step::silence});
        dialog->show();
        bool checked = false;
        // The click below does not return until the attempts are over. A timer of 0 ms fires
        // inside it, as soon as the dialog lets events through, and is the way to act in the
        // middle of a run.
        QTimer::singleShot(0, dialog.get(), [&] {
            checked = true;
            QVERIFY(dialog->executing());
            QVERIFY(!execute()->isEnabled());
            // Called directly, because a disabled button would ignore a click. Both calls must be
            // without effect: a second run would add echoes and a second box, and reject() would
            // close the dialog.
            dialog->Btn_UpdateClick();
            dialog->reject();
        });
        execute()->click();
        // A QVERIFY that fails in the lambda leaves only the lambda. This line makes sure that it
        // ran at all, or its checks would mean nothing.
        QVERIFY(checked);
        // After twelve attempts 12 x 400 = 4800 ms have passed, which is not yet more than 5000,
        // so a thirteenth is sent; after it 5200 ms end the waiting. The fake clock makes this
        // take no real time.
        QCOMPARE(echo->sent.size(), std::size_t{13});  // 400 ms each until more than 5000 ms have passed
        QCOMPARE(boxes.size(), 1);
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->executing());
    }

    // The sentence shown while the update program runs and the detail line of an update error come
    // from the language table.
    void texts_follow_the_language_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("running");
        // Only the start of the detail line is given, because the path of the program follows it.
        // The Italian sentence begins with the failure and not with the program, so the order of
        // the words must come from the table as well.
        QTest::addColumn<QString>("detail_start");
        QTest::newRow("English") << "English" << "The update program is running. Please wait until it ends."
                                 << "The update program ";
        QTest::newRow("Deutsch") << "Deutsch"
                                 << QString::fromUtf8("Das Aktualisierungsprogramm l\xC3\xA4uft. Bitte warten Sie, bis es "
                                                      "beendet ist.")
                                 << "Das Aktualisierungsprogramm ";
        QTest::newRow("Italiano") << "Italiano"
                                  << QString::fromUtf8("Il programma di aggiornamento \xC3\xA8 in esecuzione. Attendere "
                                                       "che termini.")
                                  << "Impossibile avviare il programma di aggiornamento ";
    }

    void texts_follow_the_language()
    {
        QFETCH(QString, language);
        QFETCH(QString, running);
        QFETCH(QString, detail_start);
        std::string name = language.toStdString();
        // Loaded before the dialog is made and shown, so its controls get this language from the
        // beginning.
        Load_Language(app->lang, name, std::filesystem::path(VELMARION_SOURCE_DIR) / "LANGUAGE");
        QCOMPARE(QString::fromStdString(name), language);

        // Keeps the recorder running for 600 ms, so the timer at 300 ms looks at the dialog while
        // the program is still at work.
        folder->dir.write("sleep_ms", "600");
        make_dialog({Step::reply});
        dialog->show();
        QString shown;
        QTimer::singleShot(300, dialog.get(), [&] {
            // Without the label `shown` stays empty and the comparison below fails, so a missing
            // indicator cannot pass unnoticed.
            if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("update_running_text"))) shown = label->text();
        });
        execute()->click();
        QCOMPARE(shown, running);
        QCOMPARE(boxes.size(), 1);  // the outcome: the recorder ends with status 7
        // Looks only for the status number, since the sentence around it differs from language to
        // language.
        QVERIFY2(boxes[0].text.contains(QStringLiteral("7")), qPrintable(boxes[0].text));
        boxes.clear();

        // The second Execute goes through the same dialog, now with no program to start, and so
        // leads to the other error text.
        std::filesystem::remove(update_program_path(folder->dir.path()));
        execute()->click();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes[0].text.startsWith(detail_start), qPrintable(boxes[0].text));
        QVERIFY(boxes[0].text.contains(QString::fromStdString(update_program_path(folder->dir.path()).string())));
        QVERIFY(boxes[0].text.endsWith(QStringLiteral("No such file or directory")));
    }

    void busy_indicator_blocks_input_while_the_program_runs()
    {
        folder->dir.write("sleep_ms", "600");
        make_dialog({Step::reply});
        dialog->show();
        QString modal_name;
        // Starts as true, and the name above starts empty, so both checks fail if the timer never
        // fires while the program runs.
        bool update_enabled = true;
        QTimer::singleShot(300, dialog.get(), [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal_name = modal->objectName();
            update_enabled = execute()->isEnabled();
        });
        execute()->click();
        // A modal window is what keeps clicks and keys from the dialog underneath while the
        // program runs.
        QCOMPARE(modal_name, QStringLiteral("update_running"));
        QVERIFY(!update_enabled);
        QVERIFY(folder->recorded());
        // The indicator must be gone from the dialog's children, not just hidden. Otherwise each
        // update would leave one behind.
        QVERIFY(dialog->findChild<QWidget*>(QStringLiteral("update_running")) == nullptr);
        QVERIFY(execute()->isEnabled());
    }
};

QTEST_MAIN(UpdateDialogTest)
#include "update_dialog_test.moc"

// The main window: start-up, the steps, the Step 1 dialogs, Options, closing and the update check.
#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "app/close_on_signal.h"
#include "gui/links.h"
#include "lang/messages.h"
#include "options/version_check.h"
#include "report/report.h"
#include "report/report_export.h"
#include "support/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// Object names of the buttons for steps 2 to 8, in step order. The order matters: one test
// compares this list with the order in which the step hooks ran.
const char* const later_steps[] = {"Btn_Prm_Gen",     "Btn_SNMP_Manager_Access", "Btn_SDO_Server_CANopen",
                                   "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS",
                                   "Btn_CreateBin"};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void start_up_data();
    void start_up();
    void malformed_settings_are_reported_once_and_defaults_used();
    void well_formed_settings_show_no_box();
    void configuration_whose_folder_has_gone_is_kept_by_name();
    void geometry_data();
    void geometry();
    void texts_come_from_the_language_table();
    void later_steps_are_refused_without_configuration();
    void later_steps_run_their_hooks_with_configuration();
    void step1_and_icon_buttons_work_without_configuration();
    void new_configuration_becomes_active();
    void cancelled_dialogs_change_nothing();
    void open_configuration_preselects_and_activates();
    void open_on_empty_projects_folder_leaves_no_configuration();
    void options_ok_saves_and_sets_the_timer();
    void options_cancel_writes_nothing();
    void language_change_reaches_the_following_windows();
    void close_writes_the_settings();
    void close_with_unwritable_settings_still_closes();
    void termination_signal_closes_the_normal_way();
    void termination_signal_with_unwritable_settings_tells_stderr();
    void update_check_runs_off_the_window_thread();
    void update_check_hides_the_link_without_newer_version();
    void update_timer_stays_off_when_flags_went_off_meanwhile();
    void links_open_the_makers_pages();
    void focus_starts_on_set_communication();
    void makers_address_is_reached_with_tab_and_opened_by_key_data();
    void makers_address_is_reached_with_tab_and_opened_by_key();
    void enter_presses_the_focused_step_button_data();
    void enter_presses_the_focused_step_button();
    void makers_address_is_aLink_for_screen_readers();
    void export_report_is_the_last_tab_stop_and_writes_the_report();
    void export_report_as_pdf_on_the_chosen_paper_data();
    void export_report_as_pdf_on_the_chosen_paper();
};

// The timer column is true only for the row with both flags at "1"; with either flag at "0", or
// with no flags given, the timer has to stay off.
void MainWindowTest::start_up_data()
{
    QTest::addColumn<QString>("settings");  // empty: no settings file
    QTest::addColumn<bool>("timer_on");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("project");

    QTest::newRow("no settings file") << QString() << false << "English" << false;
    QTest::newRow("both flags on") << to_qt(settings_xml(flags_xml("1", "1"))) << true << "English" << false;
    QTest::newRow("update off") << to_qt(settings_xml(flags_xml("1", "0"))) << false << "English" << false;
    QTest::newRow("internet off") << to_qt(settings_xml(flags_xml("0", "1"))) << false << "English" << false;
    QTest::newRow("language file present") << to_qt(settings_xml(language_xml("Italiano"))) << false << "Italiano" << false;
    // No Klingon.lng is written by the test, so the program has to fall back to English.
    QTest::newRow("language file missing") << to_qt(settings_xml(language_xml("Klingon"))) << false << "English" << false;
    QTest::newRow("last configuration reopened") << to_qt(settings_xml(project_xml("Plant A"))) << false << "English"
                                                 << true;
}

// Every row gets the same language file and the same "Plant A" folder, so the settings text is the
// only thing that differs between the rows. "Plant A" must therefore stay inactive unless the
// settings name it.
void MainWindowTest::start_up()
{
    QFETCH(QString, settings);
    QFETCH(bool, timer_on);
    QFETCH(QString, language);
    QFETCH(bool, project);
    Program p;
    // An empty column means that no file is written at all, which is a different case from an
    // empty settings file.
    if (!settings.isEmpty()) p.dir.write("Velmarion.xml", from_qt(settings));
    p.dir.write("LANGUAGE/Italiano.lng", "//VERSION 3.2\nSTR0001 = Passo 1\n");
    fs::create_directories(p.dir / "PROJECTS" / "Plant A");
    p.start();

    QVERIFY(p.windows.settings_error.empty());
    for (const char* folder : {"MASTER", "PROJECTS", "LANGUAGE"}) QVERIFY(fs::is_directory(p.dir / folder));
    auto* timer = p.find<QTimer>("Timer_Update");
    QVERIFY(timer);
    QCOMPARE(timer->isActive(), timer_on);
    // 60000 ms is one minute. The interval is set in every row, also where the timer is not
    // running.
    QCOMPARE(timer->interval(), 60000);
    QCOMPARE(to_qt(p.app.settings.language), language);
    QCOMPARE(p.find<QLabel>("L_Step_1")->text(), language == "Italiano" ? QString("Passo 1") : QString("Step 1"));
    QCOMPARE(p.main().windowTitle(), QString("Korvex - Configurator KS84Q13 - CANopen / SNMP Manager "));
    QCOMPARE(p.find<QLabel>("L_SW_Code")->text(), QString("KS84Q13"));
    QCOMPARE(p.find<QLabel>("L_SW_Desc")->text(), QString("CANopen / SNMP Manager - Converter"));
    QCOMPARE(p.app.has_project(), project);
    if (project) {
        QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), p.text(11));
        QCOMPARE(p.find<QLabel>("L_Name_Conf_L2")->text(), QString("Plant A"));
        // One file path stands for the set here: it shows that the paths were built from the
        // folder of the reopened configuration.
        QCOMPARE(p.app.files.ParGen, p.dir / "PROJECTS" / "Plant A" / "ParGen.xml");
    } else {
        QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), p.text(9));
        QCOMPARE(p.find<QLabel>("L_Name_Conf_L2")->text(), p.text(10));
    }
    QVERIFY(p.app.row_copy_buffer.empty());
    // isVisibleTo asks whether the label would show once its window does. The window has not been
    // shown in this test, so isVisible would be false whatever the label's own state.
    QVERIFY(!p.find<QLabel>("LL_Update")->isVisibleTo(&p.main()));
}

// The error is found during start() but told only when the windows are shown, so the prompts are
// recorded from just before show_windows. The settings must be the defaults as a whole, with
// nothing taken over from the broken text.
void MainWindowTest::malformed_settings_are_reported_once_and_defaults_used()
{
    Program p;
    // Only the first 40 characters are kept, which cuts the XML off. The full text has both flags
    // on, so a timer that runs afterwards would show that they were used all the same.
    p.dir.write("Velmarion.xml", settings_xml(project_xml("X") + flags_xml("1", "1")).substr(0, 40));
    p.start();
    QCOMPARE(p.app.settings, Settings{});
    QVERIFY(!p.find<QTimer>("Timer_Update")->isActive());
    ScriptedPrompts prompts;
    show_windows(p.windows);
    QVERIFY(p.main().isVisible());
    QCOMPARE(prompts.records.size(), std::size_t(1));
    QCOMPARE(prompts.records[0].kind, BoxKind::error);
    QCOMPARE(from_qt(prompts.records[0].text), p.windows.settings_error);
    QVERIFY(prompts.records[0].text.contains("Velmarion.xml"));
}

void MainWindowTest::well_formed_settings_show_no_box()
{
    Program p;
    p.dir.write("Velmarion.xml", settings_xml(flags_xml("1", "0")));
    p.start();
    ScriptedPrompts prompts;
    show_windows(p.windows);
    QVERIFY(p.main().isVisible());
    QVERIFY(prompts.records.empty());
}

// A name whose folder does not exist leaves the program without an active configuration, yet the
// name stays in the settings. Closing writes it back, so a folder that is only away for a while is
// found again at a later start.
void MainWindowTest::configuration_whose_folder_has_gone_is_kept_by_name()
{
    Program p;
    p.dir.write("Velmarion.xml", settings_xml(project_xml("Gone")));
    p.start();
    QVERIFY(!p.app.has_project());
    QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), p.text(9));
    QCOMPARE(p.find<QLabel>("L_Name_Conf_L2")->text(), p.text(10));
    // Closing saves the settings, so the file read next is the one written by this run and not the
    // one the test put there.
    p.main().close();
    QCOMPARE(read_settings(p.dir / "Velmarion.xml").value.projectname, std::string("Gone"));
}

// Positions are relative to the main window. The columns line up: the step buttons start at 80 and
// are 170 wide, so they end at 250, Btn_Open follows at 258, and its right end at 428 is also that
// of Shape2 (80 + 348).
void MainWindowTest::geometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");  // empty: any size
    // A default QSize is -1 by -1 and so not valid, which is how geometry() knows to skip the size
    // check.
    const QSize any;
    QTest::newRow("L_SW_Code") << "L_SW_Code" << QPoint(16, 8) << any;
    QTest::newRow("L_SW_Desc") << "L_SW_Desc" << QPoint(16, 42) << any;
    QTest::newRow("LL_Update") << "LL_Update" << QPoint(208, 19) << any;
    QTest::newRow("L_Begin") << "L_Begin" << QPoint(16, 84) << any;
    QTest::newRow("Shape2") << "Shape2" << QPoint(80, 70) << QSize(348, 36);
    QTest::newRow("L_Name_Conf") << "L_Name_Conf" << QPoint(87, 75) << any;
    QTest::newRow("L_Name_Conf_L2") << "L_Name_Conf_L2" << QPoint(87, 88) << any;
    QTest::newRow("Btn_Info") << "Btn_Info" << QPoint(516, 8) << QSize(50, 50);
    QTest::newRow("Btn_Opz") << "Btn_Opz" << QPoint(574, 8) << QSize(50, 50);
    QTest::newRow("Btn_Close") << "Btn_Close" << QPoint(632, 8) << QSize(50, 50);
    const char* const buttons[] = {"Btn_New", "Btn_Prm_Gen", "Btn_SNMP_Manager_Access", "Btn_SDO_Server_CANopen",
                                   "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS", "Btn_CreateBin"};
    // Steps are 44 apart and a label sits 16 below the top of its button. Step 3, for example, has
    // its label at y 128 + 88 = 216 and its button at 112 + 88 = 200. The array counts from 0,
    // hence step - 1.
    for (int step = 1; step <= 8; ++step) {
        const QByteArray label = "L_Step_" + QByteArray::number(step);
        QTest::newRow(label.constData()) << QString(label) << QPoint(16, 128 + 44 * (step - 1)) << any;
        QTest::newRow(buttons[step - 1]) << QString(buttons[step - 1]) << QPoint(80, 112 + 44 * (step - 1))
                                         << QSize(170, 36);
    }
    QTest::newRow("Btn_Open") << "Btn_Open" << QPoint(258, 112) << QSize(170, 36);
    QTest::newRow("L_Korvex") << "L_Korvex" << QPoint(565, 436) << any;
    QTest::newRow("Shape1") << "Shape1" << QPoint(10, 471) << QSize(674, 1);
}

// Each row starts a program of its own and looks at one control. The size of the window is checked
// again in every row.
void MainWindowTest::geometry()
{
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    Program p;
    p.start();
    QCOMPARE(p.main().size(), QSize(694, 572));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so the fixed
    // positions hold.
    QCOMPARE(p.main().minimumSize(), p.main().maximumSize());
    auto* control = p.main().findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // pos() is relative to the parent, so the expected numbers only mean something while the
    // control is a direct child of the window.
    QCOMPARE(control->parentWidget(), &p.main());
    QCOMPARE(control->pos(), position);
    if (size.isValid()) QCOMPARE(control->size(), size);
}

// Overwrites the loaded texts in place, lets Set_Lang apply them and compares every control with
// its slot. Btn_Prm_Gen, for example, must take its caption from slot 20 and its hint from slot
// 29. The icon buttons have a hint but no caption to check.
void MainWindowTest::texts_come_from_the_language_table()
{
    Program p;
    p.start();
    struct Expect { const char* name; int caption; int hint; };  // -1: none
    const Expect expected[] = {
        {"L_Begin", 0, -1},          {"Btn_Info", -1, 12},        {"Btn_Opz", -1, 13},
        {"Btn_Close", -1, 14},       {"Btn_New", 15, 27},         {"Btn_Open", 16, 28},
        {"Btn_Prm_Gen", 20, 29},     {"Btn_SNMP_Manager_Access", 21, 30}, {"Btn_SDO_Server_CANopen", 23, 33},
        {"Btn_SDO_Client_CANopen", 24, 34}, {"Btn_PDO_CANopen", 25, 35}, {"Btn_CANopen_EDS", 26, 36},
        {"Btn_CreateBin", 17, 31},
    };
    // Taken before the slots are overwritten, because it has to be compared with the label after
    // Set_Lang.
    const QString status = p.find<QLabel>("L_Name_Conf")->text();
    // Distinct texts in every slot, so that a wrong index shows.
    for (int i = 0; i <= 36; ++i) p.app.lang.texts[static_cast<std::size_t>(i)] = "text " + std::to_string(i);
    // Changing the table alone does not alter the controls; Set_Lang copies the texts into them.
    p.main().Set_Lang();
    for (const Expect& e : expected) {
        auto* control = p.find(e.name);
        QVERIFY2(control, e.name);
        if (e.caption >= 0) {
            // Captions sit on labels and on buttons, which share no text() in a common base class,
            // so the cast decides which one is read.
            const QString shown = qobject_cast<QLabel*>(control) ? qobject_cast<QLabel*>(control)->text()
                                                                  : qobject_cast<QAbstractButton*>(control)->text();
            QCOMPARE(shown, p.text(e.caption));
        }
        if (e.hint >= 0) QCOMPARE(control->toolTip(), p.text(e.hint));
    }
    for (int step = 1; step <= 8; ++step)
        QCOMPARE(p.find<QLabel>(qPrintable(QStringLiteral("L_Step_%1").arg(step)))->text(), p.text(step));
    // The status lines are set where the active configuration changes, not by Set_Lang.
    QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), status);
    // A language change sets them in the new language, with or without a configuration.
    p.main().Change_Language();
    QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), p.text(9));
    QCOMPARE(p.find<QLabel>("L_Name_Conf_L2")->text(), p.text(10));
}

// Without a configuration each later step must answer with exactly one error box and leave its
// hook alone. The counter is shared by all seven hooks, so a single run of any of them would show.
void MainWindowTest::later_steps_are_refused_without_configuration()
{
    Program p;
    p.start();
    int runs = 0;
    StepActions& steps = p.main().steps();
    for (auto* hook : {&steps.Set_Communication, &steps.SNMP_Manager, &steps.SDO_Server, &steps.SDO_Client,
                       &steps.PDO_Access, &steps.Build_EDS_File, &steps.Update_Device})
        *hook = [&runs] { ++runs; };
    for (const char* name : later_steps) {
        // A new recorder for each button keeps the count at one box per click.
        ScriptedPrompts prompts;
        QTest::mouseClick(p.find<QPushButton>(name), Qt::LeftButton);
        QCOMPARE(prompts.records.size(), std::size_t(1));
        QCOMPARE(prompts.records[0].text, p.text(18));
        QCOMPARE(prompts.records[0].kind, BoxKind::error);
        QVERIFY(!prompts.records[0].question);
    }
    QCOMPARE(runs, 0);
}

// Each hook notes the name of the button it belongs to. Comparing the notes with later_steps shows
// that every button ran its own hook, once, and that no two are swapped.
void MainWindowTest::later_steps_run_their_hooks_with_configuration()
{
    Program p;
    p.dir.write("Velmarion.xml", settings_xml(project_xml("Plant")));
    fs::create_directories(p.dir / "PROJECTS" / "Plant");
    p.start();
    // Declared outside the hooks because they hold it by reference; it has to outlive the clicks
    // below.
    std::vector<std::string> ran;
    StepActions& steps = p.main().steps();
    steps.Set_Communication = [&] { ran.push_back("Btn_Prm_Gen"); };
    steps.SNMP_Manager = [&] { ran.push_back("Btn_SNMP_Manager_Access"); };
    steps.SDO_Server = [&] { ran.push_back("Btn_SDO_Server_CANopen"); };
    steps.SDO_Client = [&] { ran.push_back("Btn_SDO_Client_CANopen"); };
    steps.PDO_Access = [&] { ran.push_back("Btn_PDO_CANopen"); };
    steps.Build_EDS_File = [&] { ran.push_back("Btn_CANopen_EDS"); };
    steps.Update_Device = [&] { ran.push_back("Btn_CreateBin"); };
    ScriptedPrompts prompts;
    for (const char* name : later_steps) QTest::mouseClick(p.find<QPushButton>(name), Qt::LeftButton);
    QCOMPARE(ran, std::vector<std::string>(std::begin(later_steps), std::end(later_steps)));
    QVERIFY(prompts.records.empty());
}

// Btn_New, Btn_Open, Btn_Info and Btn_Opz need no configuration: each must open a dialog and bring
// up no message box. The last button, Btn_Close, shuts the window and thereby saves the settings.
void MainWindowTest::step1_and_icon_buttons_work_without_configuration()
{
    Program p;
    p.start();
    p.main().show();
    ScriptedPrompts prompts;
    for (const char* button : {"Btn_New", "Btn_Open", "Btn_Info", "Btn_Opz"}) {
        QString shown;
        // This comes before the click because the click returns only after the dialog has closed.
        // The callback runs while the dialog is open and has to close it.
        on_next_modal([&](QWidget* modal) {
            shown = modal->objectName();
            modal->close();
        });
        QTest::mouseClick(p.find<QAbstractButton>(button), Qt::LeftButton);
        // The name stays empty if no dialog came up, so this catches a button that does nothing.
        QVERIFY2(!shown.isEmpty(), button);
    }
    QVERIFY(prompts.records.empty());
    QVERIFY(p.main().isVisible());
    QTest::mouseClick(p.find<QAbstractButton>("Btn_Close"), Qt::LeftButton);
    QVERIFY(!p.main().isVisible());
    QVERIFY(fs::exists(p.dir / "Velmarion.xml"));
}

// Creating a configuration also makes it the active one: the folder with its bin subfolder, the
// name in the settings, the file paths and both status lines have to agree.
void MainWindowTest::new_configuration_becomes_active()
{
    Program p;
    p.start();
    ScriptedPrompts prompts;
    on_next_modal([&](QWidget* modal) {
        // A failed check inside the callback returns from the callback only, but the test is still
        // marked as failed.
        QCOMPARE(modal->objectName(), QString("FNew_Project"));
        modal->findChild<QLineEdit*>("E_New_Proj")->setText("Line 4");
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    });
    p.main().Create_New_Project();
    QVERIFY(prompts.records.empty());
    QVERIFY(fs::is_directory(p.dir / "PROJECTS" / "Line 4" / "bin"));
    QCOMPARE(p.app.settings.projectname, std::string("Line 4"));
    QCOMPARE(p.app.project_folder, p.dir / "PROJECTS" / "Line 4");
    QCOMPARE(p.app.files.PDO, p.dir / "PROJECTS" / "Line 4" / "PDO_CANopen.xml");
    QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), p.text(11));
    QCOMPARE(p.find<QLabel>("L_Name_Conf_L2")->text(), QString("Line 4"));
}

// Both dialogs get a real change before Cancel is pressed, so that a dialog which takes over its
// input in spite of Cancel would be noticed.
void MainWindowTest::cancelled_dialogs_change_nothing()
{
    Program p;
    p.dir.write("Velmarion.xml", settings_xml(project_xml("Plant")));
    fs::create_directories(p.dir / "PROJECTS" / "Plant");
    fs::create_directories(p.dir / "PROJECTS" / "Other");
    p.start();
    // A copy and not a reference, since the comparison needs the state from before the dialogs.
    const AppState before = p.app;
    const QString line1 = p.find<QLabel>("L_Name_Conf")->text();
    const QString line2 = p.find<QLabel>("L_Name_Conf_L2")->text();
    on_next_modal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("E_New_Proj")->setText("Never");
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
    });
    p.main().Create_New_Project();
    on_next_modal([](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>("ListBox1");
        // Moves to a row other than the current one. With the two folders made above, row 0 leads
        // to row 1, and any other row, or no selection, leads to row 0.
        list->setCurrentRow(list->currentRow() == 0 ? 1 : 0);
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
    });
    p.main().Open_Project();
    QVERIFY(!fs::exists(p.dir / "PROJECTS" / "Never"));
    QCOMPARE(p.app.settings, before.settings);
    QCOMPARE(p.app.project_folder, before.project_folder);
    QCOMPARE(p.app.files.ParGen, before.files.ParGen);
    QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), line1);
    QCOMPARE(p.find<QLabel>("L_Name_Conf_L2")->text(), line2);
}

// Beta is made through the dialog and so becomes active, while Alpha and Gamma are bare folders
// added afterwards. The list therefore has to be read again when the dialog opens, and it has to
// start on Beta and not simply on the first name.
void MainWindowTest::open_configuration_preselects_and_activates()
{
    Program p;
    p.start();
    on_next_modal([](QWidget* modal) {
        modal->findChild<QLineEdit*>("E_New_Proj")->setText("Beta");
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    });
    p.main().Create_New_Project();
    fs::create_directories(p.dir / "PROJECTS" / "Alpha");
    fs::create_directories(p.dir / "PROJECTS" / "Gamma");

    QString preselected;
    on_next_modal([&](QWidget* modal) {
        auto* list = modal->findChild<QListWidget*>("ListBox1");
        // currentItem() is null when nothing is selected; the empty string then fails the later
        // comparison instead of crashing the test.
        preselected = list->currentItem() ? list->currentItem()->text() : QString();
        const auto gamma = list->findItems("Gamma", Qt::MatchExactly);
        QCOMPARE(gamma.size(), 1);
        // Item views receive mouse events on their viewport, and visualItemRect is in viewport
        // coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(gamma[0]).center());
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    });
    p.main().Open_Project();
    QCOMPARE(preselected, QString("Beta"));
    QCOMPARE(p.app.settings.projectname, std::string("Gamma"));
    QCOMPARE(p.app.project_folder, p.dir / "PROJECTS" / "Gamma");
    QCOMPARE(p.app.files.SNMP_Manager, p.dir / "PROJECTS" / "Gamma" / "SNMP_Manager.xml");
    QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), p.text(11));
    QCOMPARE(p.find<QLabel>("L_Name_Conf_L2")->text(), QString("Gamma"));
}

// OK with nothing to choose from must behave like no choice: the name stays empty and the status
// lines keep the texts for no configuration.
void MainWindowTest::open_on_empty_projects_folder_leaves_no_configuration()
{
    Program p;
    p.start();
    on_next_modal([](QWidget* modal) {
        QCOMPARE(modal->findChild<QListWidget*>("ListBox1")->count(), 0);
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    });
    p.main().Open_Project();
    QVERIFY(!p.app.has_project());
    QCOMPARE(p.app.settings.projectname, std::string());
    QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), p.text(9));
    QCOMPARE(p.find<QLabel>("L_Name_Conf_L2")->text(), p.text(10));
}

// OK has to do two things at once: write the settings file and start or stop the update timer. The
// test goes through both directions, first switching the flags on and then one of them off.
void MainWindowTest::options_ok_saves_and_sets_the_timer()
{
    Program p;
    p.start();
    auto* timer = p.find<QTimer>("Timer_Update");
    on_next_modal([](QWidget* modal) {
        modal->findChild<QCheckBox*>("CB_En_Con")->setChecked(true);
        modal->findChild<QCheckBox*>("CB_Update")->setChecked(true);
        modal->findChild<QCheckBox*>("CB_Soft_Set_Jump_Table")->setChecked(true);
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(p.find<QAbstractButton>("Btn_Opz"), Qt::LeftButton);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60000);
    // Read from disk and not from p.app, to show that OK saves at once without waiting for the
    // window to close.
    const Settings saved = read_settings(p.dir / "Velmarion.xml").value;
    QVERIFY(saved.enable_internet && saved.enable_update && saved.enable_jump_field_tables);
    // A box that was not ticked must stay off in the file.
    QVERIFY(!saved.Double_Click_Auto_Size);

    // Only CB_En_Con is cleared this time. One of the two flags being off is enough to stop the
    // timer.
    on_next_modal([](QWidget* modal) {
        modal->findChild<QCheckBox*>("CB_En_Con")->setChecked(false);
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    });
    QTest::mouseClick(p.find<QAbstractButton>("Btn_Opz"), Qt::LeftButton);
    QVERIFY(!timer->isActive());
    QVERIFY(!read_settings(p.dir / "Velmarion.xml").value.enable_internet);
}

// The box is cleared before Cancel, so a change that leaks through would show in the timer, in the
// settings in memory or in the file, which is compared byte for byte.
void MainWindowTest::options_cancel_writes_nothing()
{
    Program p;
    p.dir.write("Velmarion.xml", settings_xml(flags_xml("1", "1")));
    p.start();
    auto* timer = p.find<QTimer>("Timer_Update");
    QVERIFY(timer->isActive());
    const std::string file_before = read_all(p.dir / "Velmarion.xml");
    on_next_modal([](QWidget* modal) {
        modal->findChild<QCheckBox*>("CB_En_Con")->setChecked(false);
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
    });
    QTest::mouseClick(p.find<QAbstractButton>("Btn_Opz"), Qt::LeftButton);
    QVERIFY(timer->isActive());
    QVERIFY(p.app.settings.enable_internet);
    QCOMPARE(read_all(p.dir / "Velmarion.xml"), file_before);
}

// Clicking a language in the options dialog changes the texts of windows that already exist,
// before the dialog is left. Functions given to follow_language run in the order in which they
// were added, here 1 and then 2.
void MainWindowTest::language_change_reaches_the_following_windows()
{
    Program p;
    // Entry 1 is the first step label, 9 the status line without a configuration, and 100, 200 and
    // 300 the titles of the three dialogs checked below.
    p.dir.write("LANGUAGE/Italiano.lng",
                "STR0001 = Passo 1\nSTR0009 = Nessuna\nSTR0100 = Nuova\nSTR0200 = Apri\nSTR0300 = Opzioni\n");
    p.start();
    std::vector<int> order;
    p.main().follow_language([&] { order.push_back(1); });
    p.main().follow_language([&] { order.push_back(2); });
    auto* new_project = p.find<QDialog>("FNew_Project");
    auto* open_conf = p.find<QDialog>("FOpenConf");
    auto* options = p.find<QDialog>("FSoftOptions");
    auto* about = p.find<QDialog>("FAbout");
    const QString about_title = about->windowTitle();
    const QString status = p.find<QLabel>("L_Name_Conf")->text();

    ScriptedPrompts prompts;
    // The one question that the change brings up is answered with yes; the count of records below
    // confirms that there was just one.
    prompts.answers = {true};
    on_next_modal([](QWidget* modal) {
        QTest::mouseClick(modal->findChild<QWidget*>("L_L2"), Qt::LeftButton);  // English, then Italiano
        QTest::mouseClick(modal->findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
    });
    // Gives the list a second language, which puts Italiano on the second label. It has to exist
    // before the dialog opens.
    p.dir.write("LANGUAGE/English.lng", "");
    QTest::mouseClick(p.find<QAbstractButton>("Btn_Opz"), Qt::LeftButton);

    QCOMPARE(prompts.records.size(), std::size_t(1));
    QCOMPARE(p.find<QLabel>("L_Step_1")->text(), QString("Passo 1"));
    QCOMPARE(new_project->windowTitle(), QString("Nuova"));
    QCOMPARE(open_conf->windowTitle(), QString("Apri"));
    QCOMPARE(options->windowTitle(), QString("Opzioni"));
    QCOMPARE(about->windowTitle(), about_title);
    // The status lines follow too: none of them is left in the language the user left.
    QVERIFY(status != QString("Nessuna"));
    QCOMPARE(p.find<QLabel>("L_Name_Conf")->text(), QString("Nessuna"));
    QCOMPARE(order, (std::vector<int>{1, 2}));
    // Cancel: the stored language stays, so the next start uses it.
    QCOMPARE(p.app.settings.language, std::string("English"));
}

// Even a run that changed nothing writes the file on closing. The values are compared first and
// then the exact text, so the layout of the file is fixed too.
void MainWindowTest::close_writes_the_settings()
{
    Program p;
    p.start();
    p.main().show();
    QVERIFY(p.main().close());
    const Loaded<Settings> saved = read_settings(p.dir / "Velmarion.xml");
    QVERIFY(saved);
    QCOMPARE(saved.value, Settings{});
    QCOMPARE(read_all(p.dir / "Velmarion.xml"), settings_text(Settings{}));
}

// Failing to save must not keep the user in the program: the window closes all the same, after one
// error box that says why.
void MainWindowTest::close_with_unwritable_settings_still_closes()
{
    Program p;
    p.start();
    fs::create_directories(p.dir / "Velmarion.xml");  // a folder where the file should go
    p.main().show();
    ScriptedPrompts prompts;
    QVERIFY(p.main().close());
    QVERIFY(!p.main().isVisible());
    QCOMPARE(prompts.records.size(), std::size_t(1));
    QCOMPARE(prompts.records[0].kind, BoxKind::error);
    QVERIFY(!prompts.records[0].text.isEmpty());
}

// The signal must lead to the same orderly close as the button, with the settings written. It is
// raised while the Info dialog runs its own event loop, which is the harder case since the main
// window cannot be closed before the dialog has gone.
void MainWindowTest::termination_signal_closes_the_normal_way()
{
    for (const int signal : {SIGTERM, SIGINT}) {
        Program p;
        p.start();
        // Has to exist before the signal is raised, as the default action of both signals would
        // end the test process. Being declared after the Program, it is also destroyed before the
        // window it points to.
        CloseOnSignal close_on_signal(&p.main());
        p.main().show();
        // A dialog is open when the signal comes: it goes first, then the main window.
        bool dialog_closed = false;
        on_next_modal([&](QWidget* modal) {
            std::raise(signal);
            // Waits with the event loop running, so that the close asked for by the signal can
            // take place while the callback is still active.
            QTRY_VERIFY(!modal->isVisible());
            // Reached only if the wait succeeded, because a failed check leaves the callback
            // early. The flag carries that result out to the test.
            dialog_closed = true;
        });
        QTest::mouseClick(p.find<QAbstractButton>("Btn_Info"), Qt::LeftButton);
        QVERIFY(dialog_closed);
        QTRY_VERIFY(!p.main().isVisible());
        QVERIFY(fs::exists(p.dir / "Velmarion.xml"));
    }
}

// Sends what this process writes to stderr into a file while it lives.
class StderrCapture {
public:
    // Replaces descriptor 2 itself, so output through stdio and direct writes to the descriptor
    // both land in the file. The old target is duplicated first, as dup2 closes what descriptor 2
    // referred to.
    explicit StderrCapture(const fs::path& file)
    {
        // Text still buffered from before belongs to the old target and must leave before the
        // switch.
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(fd, 2);
        ::close(fd);
    }
    ~StderrCapture()
    {
        // Flushed while descriptor 2 still leads to the file; afterwards the text would end up in
        // the restored stderr and be missing from the capture.
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    // A copy would hold the same saved descriptor, and the second destructor would restore and
    // close it again.
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

private:
    // The duplicate of the original stderr, owned by this object from the constructor until the
    // destructor puts it back.
    int saved_ = -1;
};

// When a signal closes the window, a failed save must be told on stderr and not in a box that
// would wait for an answer. Both signals are tried, each with a new program.
void MainWindowTest::termination_signal_with_unwritable_settings_tells_stderr()
{
    for (const int signal : {SIGTERM, SIGINT}) {
        Program p;
        p.start();
        fs::create_directories(p.dir / "Velmarion.xml");  // a folder where the file should go
        CloseOnSignal close_on_signal(&p.main());
        p.main().show();
        ScriptedPrompts prompts;
        const fs::path captured = p.dir / "stderr.txt";
        {
            // The inner block ends the capture before the file is read, so that everything has
            // been flushed and the messages of the test itself go to the real stderr again.
            StderrCapture capture(captured);
            std::raise(signal);
            QTRY_VERIFY(!p.main().isVisible());
        }
        // Nobody is there to answer a box: the window is gone, and the reason is on stderr.
        QCOMPARE(prompts.records.size(), std::size_t(0));
        const std::string said = read_all(captured);
        QVERIFY2(said.find("settings were not saved") != std::string::npos, said.c_str());
        QVERIFY2(said.find("Velmarion.xml") != std::string::npos, said.c_str());
        // A close that is not a signal's still shows the box.
        p.main().show();
        // The same window is closed a second time, now without a signal. This shows that the quiet
        // way of closing does not stick once a signal has been handled.
        QVERIFY(p.main().close());
        QCOMPARE(prompts.records.size(), std::size_t(1));
    }
}

// The request is held at the server, which gives the test time to look at the window while the
// check is under way. Calling the timer's handler directly saves waiting the full minute.
void MainWindowTest::update_check_runs_off_the_window_thread()
{
    Program p;
    p.dir.write("Velmarion.xml", settings_xml(flags_xml("1", "1")));
    p.server.set_answer("VER. 1.002");
    // Must come before the check starts; otherwise the answer could arrive before the state in
    // between has been looked at.
    p.server.hold();
    p.start();
    auto* timer = p.find<QTimer>("Timer_Update");
    auto* link = p.find<QLabel>("LL_Update");
    p.main().show();

    p.main().Timer_UpdateTimer();
    // The timer is stopped while a check is out, so a slow answer cannot lead to a second request
    // on top of the first.
    QVERIFY(!timer->isActive());
    QTRY_COMPARE(p.server.calls(), 1);
    // The window still answers while the request is out.
    bool answered = false;
    // A timer of 0 ms fires as soon as the event loop gets to it. If the request blocked the
    // window's thread, it would not fire.
    QTimer::singleShot(0, [&] { answered = true; });
    QTRY_VERIFY(answered);
    QVERIFY(!link->isVisible());

    p.server.release();
    QTRY_VERIFY(link->isVisible());
    // The server notes the thread of each call, and it must not be the one that runs this test and
    // the window.
    QVERIFY(p.server.threads()[0] != std::this_thread::get_id());
    QCOMPARE(p.server.urls()[0], version_request_url());
    QVERIFY(link->text().contains(to_qt(download_page_url())));
    QVERIFY(link->text().contains(p.text(19)));
    QVERIFY2(link->sizeHint().width() <= link->width(), "the link text fits before the icon buttons");
    // The link lies left of the icon buttons, so its right edge must stay short of the first one.
    QVERIFY(link->geometry().right() < p.find("Btn_Info")->x());
    QVERIFY(timer->isActive());
    // 7200000 ms is two hours: after the first check the timer goes on at this longer interval in
    // place of the first minute.
    QCOMPARE(timer->interval(), 7200000);
}

// The link must go away again when a later answer no longer offers anything newer. The answers
// include the number just below 1.002, one in lower case with a leading blank and a line end, and
// an empty text.
void MainWindowTest::update_check_hides_the_link_without_newer_version()
{
    Program p;
    p.dir.write("Velmarion.xml", settings_xml(flags_xml("1", "1")));
    p.server.set_answer("VER. 1.002");
    p.start();
    auto* link = p.find<QLabel>("LL_Update");
    p.main().show();
    for (const char* answer : {"VER. 1.001", " ver. 0.000\r\n", "VER. 0.999", ""}) {
        // Every round first brings the link up, so that its vanishing is the work of the answer
        // under test and not left over from the round before.
        p.server.set_answer("VER. 1.002");
        p.main().Timer_UpdateTimer();
        QTRY_VERIFY(link->isVisible());
        p.server.set_answer(answer);
        p.main().Timer_UpdateTimer();
        QTRY_VERIFY2(!link->isVisible(), answer);
    }
}

// The flag is cleared while the request is still out. The answer that then arrives must not start
// the timer again on the strength of the flags that held when the check began.
void MainWindowTest::update_timer_stays_off_when_flags_went_off_meanwhile()
{
    Program p;
    p.dir.write("Velmarion.xml", settings_xml(flags_xml("1", "1")));
    p.server.set_answer("VER. 1.002");
    p.server.hold();
    p.start();
    auto* timer = p.find<QTimer>("Timer_Update");
    p.main().Timer_UpdateTimer();
    QTRY_COMPARE(p.server.calls(), 1);
    p.app.settings.enable_update = false;
    // Applies the cleared flag to the timer before the answer is let through.
    p.main().set_update_timer();
    p.server.release();
    // The change to the two-hour interval is the sign that the answer has been handled. Only after
    // it does a timer that is off prove anything.
    QTRY_COMPARE(timer->interval(), 7200000);
    QVERIFY(!timer->isActive());
}

// BrowserCatcher takes the addresses that would otherwise open in a browser, so the test can
// compare them with the functions that build them.
void MainWindowTest::links_open_the_makers_pages()
{
    Program p;
    p.start();
    BrowserCatcher browser;
    QTest::mouseClick(p.find("L_Korvex"), Qt::LeftButton);
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrl(browser.opened[0]), QUrl(to_qt(home_page_url())));
    QVERIFY(home_page_url().ends_with("/HOME/default.asp?frompg=KS84Q13"));
    auto* link = p.find<QLabel>("LL_Update");
    // The update link is hidden without a newer version, so its signal is sent directly instead of
    // clicking on it.
    emit link->linkActivated(to_qt(download_page_url()));
    QCOMPARE(browser.opened.size(), 2);
    QCOMPARE(QUrl(browser.opened[1]), QUrl(to_qt(download_page_url())));
}

// Asks the window for its focus widget and not the application, which works even if the window
// system has not made the window active.
void MainWindowTest::focus_starts_on_set_communication()
{
    Program p;
    p.start();
    p.main().show();
    QCOMPARE(p.main().focusWidget(), p.find("Btn_Prm_Gen"));
}

void MainWindowTest::makers_address_is_reached_with_tab_and_opened_by_key_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

// Return and Enter are different keys in Qt, the second being the one on the number pad, so each
// has a row of its own.
void MainWindowTest::enter_presses_the_focused_step_button_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

// Any of the three keys on a focused step button must run its hook once. A configuration is
// needed, since the step is refused without one.
void MainWindowTest::enter_presses_the_focused_step_button()
{
    QFETCH(Qt::Key, key);
    Program p;
    p.dir.write("Velmarion.xml", settings_xml(project_xml("Plant")));
    fs::create_directories(p.dir / "PROJECTS" / "Plant");
    p.start();
    p.main().show();
    // Key focus belongs to the active window, so the keys are sent only after the window has
    // become active.
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
    int runs = 0;
    p.main().steps().SNMP_Manager = [&runs] { ++runs; };
    QWidget* step = p.find("Btn_SNMP_Manager_Access");
    step->setFocus();
    // The keypad Enter of a real keyboard arrives with the keypad modifier, so the simulated key
    // carries it too.
    QTest::keyClick(step, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_COMPARE(runs, 1);
    // The check with Ctrl below is for Return and Enter only.
    if (key == Qt::Key_Space) return;
    QTest::keyClick(step, key, Qt::ControlModifier);  // not a press
    QCOMPARE(runs, 1);
}

// The maker's address comes after the last step in the Tab order and opens the home page by key, as a
// click does; other keys leave it alone.
void MainWindowTest::makers_address_is_reached_with_tab_and_opened_by_key()
{
    QFETCH(Qt::Key, key);
    Program p;
    p.start();
    p.main().show();
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
    BrowserCatcher browser;
    QWidget* address = p.find("L_Korvex");
    QWidget* last_step = p.find("Btn_CreateBin");
    last_step->setFocus();
    QTest::keyClick(last_step, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), address);
    // A letter and the key together with Ctrl come first, so the empty list after them shows that
    // neither opened the page.
    QTest::keyClick(address, Qt::Key_A);
    QTest::keyClick(address, key, Qt::ControlModifier);
    QCOMPARE(browser.opened, QStringList());
    QTest::keyClick(address, key);
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrl(browser.opened[0]), QUrl(to_qt(home_page_url())));
    // Shift+Tab has to lead back to the last step, so the address does not trap the keyboard.
    QTest::keyClick(address, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), last_step);
}

// Screen readers see the maker's address as a link named by the address, which their press action opens.
void MainWindowTest::makers_address_is_aLink_for_screen_readers()
{
    Program p;
    p.start();
    BrowserCatcher browser;
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(p.find("L_Korvex"));
    // The query gives null if there is no accessible object for the widget, so this is checked
    // before it is used.
    QVERIFY(link);
    QCOMPARE(link->role(), QAccessible::Link);
    QCOMPARE(link->text(QAccessible::Name), maker_address());
    QVERIFY(link->actionInterface());
    // Press must be the only action on offer, so a screen reader has one clear way to open the
    // link.
    QCOMPARE(link->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrl(browser.opened[0]), QUrl(to_qt(home_page_url())));
}

// The icon row under the steps: "Export Report..." comes after every other Tab stop, refuses without a
// configuration and writes the active one's report in the format of the file's extension.
void MainWindowTest::export_report_is_the_last_tab_stop_and_writes_the_report()
{
    {
    // The inner block ends the program without a configuration before the second one, q, is
    // started.
    Program p;
    p.start();
    p.main().show();
    QVERIFY(QTest::qWaitForWindowActive(&p.main()));
    auto* button = p.find<QToolButton>("Btn_Export_Report");
    QCOMPARE(button->text(), p.text(msg::export_report));
    // Btn_Check is the stop just before the export button, so one Tab from it must reach that
    // button.
    QWidget* check = p.find("Btn_Check");
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
    {
        ScriptedPrompts prompts;
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(last_text(prompts), p.text(msg::project_not_valid));
    }
    }

    Program q;
    start_with_project(q);
    auto* exporter = q.main().findChild<ReportExport*>("Report_Export");
    QVERIFY(exporter);
    const std::filesystem::path file = q.dir / "plant.html";
    // Answers the file dialog with this path and records what the dialog was asked for. The .html
    // ending is what selects the format.
    ScriptedPaths paths(file);
    // Set up before the click so that the signal cannot be missed. The export may end after the
    // click has returned, hence the wait for the count.
    QSignalSpy finished(exporter, &ReportExport::finished);
    QTest::mouseClick(q.find<QToolButton>("Btn_Export_Report"), Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    // The expected report is built from the same folder with the same texts and compared with the
    // file as a whole, so any difference in content or format shows.
    const Loaded<Report> report = make_report(q.dir / "PROJECTS" / "Plant", ReportOptions{&q.app.lang, {}});
    QVERIFY2(report, report.error.c_str());
    QCOMPARE(read_all(file), report_html(report.value));
    // The dialog started in the configuration's folder with a name proposed; the status line tells the file.
    QCOMPARE(paths.requests.size(), std::size_t{1});
    QCOMPARE(paths.requests[0].start, q.dir / "PROJECTS" / "Plant" / "Plant-report.pdf");
    QCOMPARE(paths.requests[0].selected_filter, QStringLiteral("PDF, A4 (*.pdf)"));
    auto* status = q.find<QLabel>("L_Name_Conf");
    QVERIFY2(status->text().startsWith(QStringLiteral("Written: ")), qPrintable(status->text()));
    // The label is checked only by its beginning, while the tooltip must give the full path.
    QCOMPARE(status->toolTip(), QStringLiteral("Written: ") + path_to_qt(file));
}

// A PDF comes on the paper of the filter chosen in the file dialog: A4, or Letter.
void MainWindowTest::export_report_as_pdf_on_the_chosen_paper_data()
{
    // The expected numbers are page widths in points, 72 to the inch, with the long side across.
    // A4 is 297 mm, which gives 297 / 25.4 * 72 = 841.9 or about 842, and Letter is 11 inches,
    // which gives 11 * 72 = 792. An upright page would start with its short side and fail.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("media_box");
    QTest::newRow("A4") << "PDF, A4 (*.pdf)" << "/MediaBox [0 0 842";
    QTest::newRow("Letter") << "PDF, Letter (*.pdf)" << "/MediaBox [0 0 792";
    QTest::newRow("a name without extension") << "PDF, Letter (*.pdf)" << "/MediaBox [0 0 792";
}

void MainWindowTest::export_report_as_pdf_on_the_chosen_paper()
{
    QFETCH(QString, filter);
    QFETCH(QString, media_box);
    Program q;
    start_with_project(q);
    auto* exporter = q.main().findChild<ReportExport*>("Report_Export");
    QVERIFY(exporter);
    // The row is recognised by the word "without" in its name, so renaming it would switch this
    // case off. With the name "plant" the program has to add the ending itself, as the file is
    // read back as plant.pdf in every row.
    const bool bare = QByteArray(QTest::currentDataTag()).contains("without");
    ScriptedPaths paths(q.dir / (bare ? "plant" : "plant.pdf"));
    // The filter has to be set before the click, because the dialog is answered during it.
    paths.choose_filter(filter);
    QSignalSpy finished(exporter, &ReportExport::finished);
    QTest::mouseClick(q.find<QToolButton>("Btn_Export_Report"), Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    // The second argument of the signal must be empty for an export that worked.
    QCOMPARE(finished.at(0).at(1).toString(), QString());
    const std::string pdf = read_all(q.dir / "plant.pdf");
    QVERIFY(pdf.starts_with("%PDF-"));
    // The size is passed along because a PDF may hold zero bytes, which would otherwise end the
    // text early. Latin-1 turns each byte into one character, so no byte is lost in the search.
    QVERIFY(QString::fromLatin1(pdf.data(), static_cast<qsizetype>(pdf.size())).contains(media_box));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"

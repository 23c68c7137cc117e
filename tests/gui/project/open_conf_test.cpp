// Open Configuration: the list of folders, the preselection rule and the name kept between showings.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "gui/qt_text.h"
#include "project/UOpenConf.h"
#include "project/project_archive.h"
#include "project/project_store.h"
#include "lang/messages.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"
#include "support/zip_writer.h"

namespace fs = std::filesystem;

namespace {
// Runs the Open Configuration dialog against real folders in a temporary directory. It checks the
// list, the chosen name, and what rename, duplicate, delete, export and import do to the disk, the
// settings and the AppState. The list is filled when the dialog is shown, so a test adds its
// folders first and calls reshow after changing them on disk. Questions are answered by
// ScriptedLines for names, ScriptedPaths for files and ScriptedPrompts for message boxes, each
// prepared before the action that asks.
struct Fixture {
    TempDir dir;
    AppState app;
    TFOpenConf dialog{app};
    Fixture()
    {
        make_working_folders(app, dir.path());
        Default_Language_Table(app.lang);
        dialog.Set_Lang();
    }
    // Touches the disk only; a list already on screen does not change until the dialog is shown
    // again.
    void add(const char* name) const { fs::create_directories(app.projects_folder / name); }
    // Sets the path alone, which is enough for the preselection rule. The folder need not exist,
    // and settings and files stay as they were; use make_active where those matter.
    void activate(const char* folder_name) { app.project_folder = app.projects_folder / folder_name; }
    // Makes `name` the active configuration as start-up would: named by the settings, folder and files set.
    void make_active(const char* name)
    {
        // Comes first because reopen_configuration is given nothing but app and so has to find the
        // name there.
        app.settings.projectname = name;
        reopen_configuration(app);
        Set_Files(app);
    }
    // The name prompts answer from `answers` in turn (Cancel when they have run out); lines.asked
    // records what each was asked.
    void answer_names(std::vector<std::optional<QString>> answers)
    {
        // Replaces any answers left over but does not clear lines.asked, so indexes into asked
        // count from the start of the test.
        lines.answers.assign(answers.begin(), answers.end());
    }
    ScriptedLines lines;
    // Keys reach the list's shortcuts only in the active window, with the list focused.
    bool focus_list()
    {
        dialog.activateWindow();
        // Activation is up to the window system and arrives later, so the test waits for it. The
        // dialog must already be shown. A false result lets the caller stop before sending keys
        // that would go nowhere.
        if (!QTest::qWaitForWindowActive(&dialog)) return false;
        list()->setFocus();
        return list()->hasFocus();
    }
    QListWidget* list() const { return dialog.findChild<QListWidget*>("ListBox1"); }
    QStringList shown() const
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i) names << list()->item(i)->text();
        return names;
    }
    // An empty string stands for no current item, so callers need no null check.
    QString selected() const { return list()->currentItem() ? list()->currentItem()->text() : QString(); }
    void reshow()
    {
        // Showing a visible widget does nothing in Qt, so it has to be hidden first for the list
        // to be filled again.
        dialog.hide();
        dialog.show();
    }
};
}  // namespace

class OpenConfTest : public QObject {
    Q_OBJECT
private slots:
    void controls_and_texts();
    void lists_only_folders_in_natural_order();
    void preselects_the_active_configuration_ignoring_case();
    void active_configuration_not_listed_selects_the_first();
    void empty_folder_keeps_the_earlier_name();
    void never_selected_gives_an_empty_name();
    void click_chooses_aName();
    void ok_and_cancel();
    void context_menu_actions_and_their_texts();
    void rename_by_f2_keeps_the_active_configuration_and_settings_true();
    void a_refused_name_is_asked_again();
    void duplicate_proposes_aFree_name();
    void delete_asks_first_and_moves_to_the_trash();
    void export_then_import_asks_for_aNew_name();
    void a_refused_archive_is_told_and_nothing_imported();
    void a_refused_archive_is_told_in_the_active_language_data();
    void a_refused_archive_is_told_in_the_active_language();
    void an_export_that_finds_no_configuration_is_told_in_the_active_language();
};

void OpenConfTest::controls_and_texts()
{
    Fixture f;
    QCOMPARE(f.dialog.size(), QSize(377, 351));
    // Numbered texts tie each control to its slot: 203 is the OK button's text and 206 its tool
    // tip, while L_SW_Code keeps its fixed text.
    for (int i = 200; i <= 207; ++i) f.app.lang.texts[static_cast<std::size_t>(i)] = "text " + std::to_string(i);
    f.dialog.Set_Lang();
    QCOMPARE(f.dialog.windowTitle(), QString("text 200"));
    QCOMPARE(f.dialog.findChild<QLabel*>("L_SW_Code")->text(), QString("KS84Q13"));
    QCOMPARE(f.dialog.findChild<QLabel*>("L_SW_Desc")->text(), QString("text 201"));
    QCOMPARE(f.dialog.findChild<QLabel*>("Label1")->text(), QString("text 202"));
    QCOMPARE(f.dialog.findChild<QPushButton*>("Btn_OK")->text(), QString("text 203"));
    QCOMPARE(f.dialog.findChild<QPushButton*>("Btn_Cancel")->text(), QString("text 204"));
    QCOMPARE(f.list()->toolTip(), QString("text 205"));
    QCOMPARE(f.dialog.findChild<QPushButton*>("Btn_OK")->toolTip(), QString("text 206"));
    QCOMPARE(f.dialog.findChild<QPushButton*>("Btn_Cancel")->toolTip(), QString("text 207"));
    QCOMPARE(f.list()->selectionMode(), QAbstractItemView::SingleSelection);
}

void OpenConfTest::lists_only_folders_in_natural_order()
{
    Fixture f;
    for (const char* name : {"Plant 10", "Zeta", "plant 2", "alpha", "Plant 1"}) f.add(name);
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the dialog lists the folder.
    std::ofstream(f.app.projects_folder / "notes.txt") << "files beside the folders are not configurations";
    f.dialog.show();
    // Case is ignored and digits compare as numbers, so "plant 2" stands between "Plant 1" and
    // "Plant 10". Plain byte order would give "Plant 1", "Plant 10", "Zeta", "alpha", "plant 2".
    QCOMPARE(f.shown(), QStringList({"alpha", "Plant 1", "plant 2", "Plant 10", "Zeta"}));
    QVERIFY(!f.shown().contains("notes.txt"));
}

void OpenConfTest::preselects_the_active_configuration_ignoring_case()
{
    Fixture f;
    for (const char* name : {"Alpha", "Plant_B", "Gamma"}) f.add(name);
    // Differs from the folder "Plant_B" in case only. That folder sorts last of the three, so
    // falling back to the first row could not pass for a match.
    f.activate("PLANT_b");
    f.dialog.show();
    QCOMPARE(f.selected(), QString("Plant_B"));
    // The chosen name has the folder's spelling, not that of the active path.
    QCOMPARE(f.dialog.chosen_name(), std::string("Plant_B"));
}

void OpenConfTest::active_configuration_not_listed_selects_the_first()
{
    Fixture f;
    for (const char* name : {"Alpha", "Gamma"}) f.add(name);
    f.activate("Gone");
    f.dialog.show();
    // With "Gone" not in the list, the first row is selected rather than none, and chosen_name
    // follows it.
    QCOMPARE(f.list()->currentRow(), 0);
    QCOMPARE(to_qt(f.dialog.chosen_name()), f.shown()[0]);
}

void OpenConfTest::empty_folder_keeps_the_earlier_name()
{
    Fixture f;
    f.add("Only");
    f.dialog.show();
    QCOMPARE(f.dialog.chosen_name(), std::string("Only"));
    fs::remove_all(f.app.projects_folder / "Only");
    f.reshow();
    QCOMPARE(f.list()->count(), 0);
    // An empty list selects nothing, and that leaves the name from the earlier showing in place
    // instead of clearing it.
    QCOMPARE(f.dialog.chosen_name(), std::string("Only"));
    fs::remove_all(f.app.projects_folder);  // a missing projects folder lists nothing either
    f.reshow();
    QCOMPARE(f.list()->count(), 0);
    QCOMPARE(f.dialog.chosen_name(), std::string("Only"));
}

void OpenConfTest::never_selected_gives_an_empty_name()
{
    Fixture f;
    f.dialog.show();
    QCOMPARE(f.list()->count(), 0);
    QTest::mouseClick(f.dialog.findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    // OK is accepted even with nothing to choose, so whoever opens the dialog must expect Accepted
    // together with an empty name.
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.dialog.chosen_name(), std::string());
}

void OpenConfTest::click_chooses_aName()
{
    Fixture f;
    for (const char* name : {"Alpha", "Beta", "Gamma"}) f.add(name);
    f.dialog.show();
    const auto beta = f.list()->findItems("Beta", Qt::MatchExactly);
    QCOMPARE(beta.size(), 1);
    // The items are drawn on the viewport and visualItemRect is in its coordinates, so the click
    // goes there and not to the list widget itself.
    QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, f.list()->visualItemRect(beta[0]).center());
    QCOMPARE(f.dialog.chosen_name(), std::string("Beta"));
    // The choice stays for the next showing only if the active configuration doesn't say otherwise.
    f.activate("Beta");
    f.reshow();
    QCOMPARE(f.selected(), QString("Beta"));
}

void OpenConfTest::ok_and_cancel()
{
    Fixture f;
    f.add("Alpha");
    f.dialog.show();
    QTest::mouseClick(f.dialog.findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    f.dialog.show();
    // The key is sent to the list, not to a button. The result was Rejected just before, so
    // Accepted can come only from this key.
    QTest::keyClick(f.list(), Qt::Key_Return);
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!f.dialog.isVisible());
}

void OpenConfTest::context_menu_actions_and_their_texts()
{
    Fixture f;
    QCOMPARE(f.list()->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList texts;
    for (const QAction* action : f.list()->actions()) texts << action->text();
    // The order counts: the shortcut checks below pick Rename as action 0 and Delete as action 2.
    // The outer parentheses keep the commas in the braces from splitting the macro's arguments.
    QCOMPARE(texts, (QStringList{"Rename", "Duplicate", "Delete", "Export...", "Import..."}));
    QCOMPARE(f.list()->actions()[0]->shortcut(), QKeySequence(Qt::Key_F2));
    QCOMPARE(f.list()->actions()[2]->shortcut(), QKeySequence(QKeySequence::Delete));
}

void OpenConfTest::rename_by_f2_keeps_the_active_configuration_and_settings_true()
{
    Fixture f;
    for (const char* name : {"Alpha", "Plant A"}) f.add(name);
    f.make_active("Plant A");
    int told = 0;
    // Counts the calls, so the test can tell a change of the active configuration from a rename
    // that does not concern it.
    f.dialog.set_active_changed_handler([&told] { ++told; });
    f.answer_names({"Plant B"});
    f.dialog.show();
    QCOMPARE(f.selected(), QString("Plant A"));
    QVERIFY(f.focus_list());
    QTest::keyClick(f.list(), Qt::Key_F2);
    QCOMPARE(f.lines.asked.size(), std::size_t{1});
    QCOMPARE(f.lines.asked[0].title, QString("Rename"));
    QCOMPARE(f.lines.asked[0].label, QString("New name of the configuration"));
    // The current name is offered for editing, not an empty box.
    QCOMPARE(f.lines.asked[0].proposed, QString("Plant A"));
    QVERIFY(fs::is_directory(f.app.projects_folder / "Plant B"));
    QVERIFY(!fs::exists(f.app.projects_folder / "Plant A"));
    QCOMPARE(f.selected(), QString("Plant B"));
    QCOMPARE(f.dialog.chosen_name(), std::string("Plant B"));
    // A rename of the active configuration has to reach the settings in memory, the project
    // folder, the paths of its files and the settings file. Missing one would leave the program
    // pointing at a folder that no longer exists.
    QCOMPARE(f.app.settings.projectname, std::string("Plant B"));
    QCOMPARE(f.app.project_folder, f.app.projects_folder / "Plant B");
    QCOMPARE(f.app.files.SNMP_Manager.parent_path(), f.app.projects_folder / "Plant B");
    // Reads the file back from disk, which shows that the new name was saved and not just held in
    // memory.
    QCOMPARE(read_settings(settings_file(f.app.settings_folder)).value.projectname, std::string("Plant B"));
    QCOMPARE(told, 1);

    // Renaming another configuration leaves the active one and the settings alone.
    f.answer_names({"Beta"});
    // The row is looked up by name because the rename may have moved the entries. The list still
    // has the focus, so F2 works without focus_list.
    f.list()->setCurrentRow(f.shown().indexOf("Alpha"));
    QTest::keyClick(f.list(), Qt::Key_F2);
    QCOMPARE(f.app.settings.projectname, std::string("Plant B"));
    // Still 1: renaming "Alpha" must not call the handler.
    QCOMPARE(told, 1);
    QVERIFY(f.shown().contains("Beta"));
}

void OpenConfTest::a_refused_name_is_asked_again()
{
    Fixture f;
    for (const char* name : {"Alpha", "Beta"}) f.add(name);
    ScriptedPrompts prompts;
    // "Beta" is taken and "a/b" breaks the name rule. The third question finds no answer left and
    // so counts as Cancel, which ends the asking.
    f.answer_names({"Beta", "a/b"});  // then Cancel
    f.dialog.show();
    f.list()->setCurrentRow(f.shown().indexOf("Alpha"));
    // Called directly, so the test needs neither an active window nor the keyboard focus.
    f.dialog.rename_selected();
    // A name the rule refuses says what a name may hold; a taken one does not need to.
    QCOMPARE(prompts.texts(), (QStringList{"Error! Name project is not valid because directory already exists",
                                           "Error! Name project is not valid\n" +
                                               to_qt(f.app.lang.text(msg::configuration_name_rule))}));
    // Two refusals and the cancelled question make three, while only the refusals raise a message.
    QCOMPARE(f.lines.asked.size(), std::size_t{3});
    QCOMPARE(f.lines.asked[1].proposed, QString("Beta"));  // the refused name is offered to mend
    QVERIFY(fs::is_directory(f.app.projects_folder / "Alpha"));
    QCOMPARE(f.shown().size(), 2);
}

void OpenConfTest::duplicate_proposes_aFree_name()
{
    Fixture f;
    for (const char* name : {"Plant", "Plant 2"}) f.add(name);
    // Gives "Plant" a file that "Plant 2" lacks, so the content found in the copy proves which
    // folder was duplicated.
    std::ofstream(f.app.projects_folder / "Plant" / "ParGen.xml") << "<Par_Gen/>";
    // nullopt is Cancel, so the first round shows the proposal and must create nothing.
    f.answer_names({std::nullopt});
    f.dialog.show();
    f.list()->setCurrentRow(f.shown().indexOf("Plant"));
    f.dialog.duplicate_selected();
    // "Plant" and "Plant 2" exist, so the first free number is 3.
    QCOMPARE(f.lines.asked.at(0).proposed, QString("Plant 3"));
    QCOMPARE(f.shown().size(), 2);  // cancelled
    f.answer_names({"Plant 3"});
    // The selection is not set again: the cancelled round must have left "Plant" selected.
    f.dialog.duplicate_selected();
    QCOMPARE(read_all(f.app.projects_folder / "Plant 3" / "ParGen.xml"), std::string("<Par_Gen/>"));
    QCOMPARE(f.selected(), QString("Plant 3"));
}

void OpenConfTest::delete_asks_first_and_moves_to_the_trash()
{
    Fixture f;
    for (const char* name : {"Alpha", "Plant A"}) f.add(name);
    f.make_active("Plant A");
    const QByteArray saved_data_home = qgetenv("XDG_DATA_HOME");
    // On Linux desktops the user's trash lies under this directory. Pointing it into the temporary
    // directory keeps test folders out of the real trash and gives the test a known place to look.
    qputenv("XDG_DATA_HOME", (f.dir / "data").string().c_str());
    int told = 0;
    f.dialog.set_active_changed_handler([&told] { ++told; });
    ScriptedPrompts prompts;
    // The first question is declined and the second confirmed, so one test covers both outcomes.
    prompts.answers = {false, true};
    f.dialog.show();
    QVERIFY(f.focus_list());
    QTest::keyClick(f.list(), Qt::Key_Delete);
    QCOMPARE(last_text(prompts), QString("Move the configuration \"Plant A\" to the trash?"));
    // Declining must leave the folder where it was.
    QVERIFY(fs::is_directory(f.app.projects_folder / "Plant A"));
    QTest::keyClick(f.list(), Qt::Key_Delete);
    // Put back before the checks below, since a failing check leaves the function at once.
    qputenv("XDG_DATA_HOME", saved_data_home);
    QVERIFY(!fs::exists(f.app.projects_folder / "Plant A"));
    // Trashed items lie under Trash/files with their own name, so finding the folder here shows it
    // was moved and not erased.
    QVERIFY(fs::is_directory(f.dir / "data" / "Trash" / "files" / "Plant A"));
    QCOMPARE(f.shown(), QStringList{"Alpha"});
    // No other configuration takes over: "Alpha" is still listed, yet the active name becomes
    // empty and no project is open.
    QCOMPARE(f.app.settings.projectname, std::string());
    QVERIFY(!f.app.has_project());
    // One call for two key presses: the declined deletion must not report a change.
    QCOMPARE(told, 1);
    QCOMPARE(read_settings(settings_file(f.app.settings_folder)).value.projectname, std::string());
}

void OpenConfTest::export_then_import_asks_for_aNew_name()
{
    Fixture f;
    f.add("Plant A");
    std::ofstream(f.app.projects_folder / "Plant A" / "ParGen.xml") << "<Par_Gen/>";
    const fs::path archive = f.dir / "sent.zip";
    // The same path answers both questions: where to save the export and which archive to import.
    ScriptedPaths paths(archive);
    f.dialog.show();
    f.dialog.export_selected();
    QVERIFY(fs::is_regular_file(archive));
    // The archive names its configuration, which exists here: a new name is asked with the reason.
    f.answer_names({"Plant C"});
    f.dialog.import_archive();
    QCOMPARE(f.lines.asked.size(), std::size_t{1});
    QCOMPARE(f.lines.asked[0].title, QString("Import"));
    QCOMPARE(f.lines.asked[0].label, QString("Error! Name project is not valid because directory already exists"));
    // The name stored in the archive is taken, so the proposal is that name with the next free
    // number, as in duplicating.
    QCOMPARE(f.lines.asked[0].proposed, QString("Plant A 2"));
    // The file survived the way into the archive and out again under the new name.
    QCOMPARE(read_all(f.app.projects_folder / "Plant C" / "ParGen.xml"), std::string("<Par_Gen/>"));
    QCOMPARE(f.selected(), QString("Plant C"));
}

void OpenConfTest::a_refused_archive_is_told_and_nothing_imported()
{
    Fixture f;
    // Has the .zip extension but plain text inside, so the refusal must come from the content and
    // not from the file's name.
    const fs::path junk = f.dir.write("junk.zip", "not an archive");
    ScriptedPaths paths(junk);
    ScriptedPrompts prompts;
    f.dialog.show();
    f.dialog.import_archive();
    QCOMPARE(prompts.records.size(), std::size_t{1});
    // Checks only the opening words; the two language tests compare whole messages.
    QVERIFY(last_text(prompts).startsWith("Import was not completed: "));
    QCOMPARE(f.list()->count(), 0);
}

namespace {
void load_shipped_language(AppState& app, const char* language)
{
    // Load_Language gets a variable instead of the constant so that the name can be compared after
    // the call. If another language's name has been put there, the comparison fails.
    std::string name = language;
    Load_Language(app.lang, name, fs::path(VELMARION_SOURCE_DIR) / "LANGUAGE");
    QCOMPARE(name, std::string(language));
}
}  // namespace

void OpenConfTest::a_refused_archive_is_told_in_the_active_language_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("told");
    QTest::newRow("English") << "English" << "Import was not completed: The entry \"P/bin\" is a link";
    // Each row holds the complete sentence, with the quotation marks of its language around the
    // entry name, so a reason left in English inside a translated message fails.
    QTest::newRow("Deutsch") << "Deutsch"
                             << "Importieren wurde nicht abgeschlossen: Der Eintrag \u201EP/bin\u201C ist eine "
                                "Verkn\u00FCpfung";
    QTest::newRow("Italiano") << "Italiano"
                              << "Importa non \u00E8 stato completato: La voce \u00ABP/bin\u00BB \u00E8 un "
                                 "collegamento";
}

// The reason comes from the zip module as a slot and its parts; the window words it in its language.
void OpenConfTest::a_refused_archive_is_told_in_the_active_language()
{
    QFETCH(QString, language);
    QFETCH(QString, told);
    Fixture f;
    // The temporary string lives until the end of this statement, so the pointer is valid
    // throughout the call.
    load_shipped_language(f.app, language.toStdString().c_str());
    // The fixture has already labelled the dialog from the default table, so Set_Lang is repeated
    // after the table changes.
    f.dialog.Set_Lang();
    // The entry given nullptr instead of content is the one the message calls a link. The ordinary
    // file comes first, so a good entry is present when the archive is refused.
    const fs::path archive = write_archive(f.dir / "link.zip", {{"P/ParGen.xml", "x"}, {"P/bin", nullptr}});
    QVERIFY(!archive.empty());
    ScriptedPaths paths(archive);
    ScriptedPrompts prompts;
    f.dialog.show();
    f.dialog.import_archive();
    QCOMPARE(prompts.records.size(), std::size_t{1});
    QCOMPARE(last_text(prompts), told);
    // One refused entry rejects the whole archive: "P" must not appear, although its ParGen.xml
    // was fine.
    QCOMPARE(f.list()->count(), 0);
}

void OpenConfTest::an_export_that_finds_no_configuration_is_told_in_the_active_language()
{
    Fixture f;
    load_shipped_language(f.app, "Deutsch");
    f.dialog.Set_Lang();
    f.add("Plant A");
    f.dialog.show();
    // Confirms the starting point: the list shows the folder as selected, and it keeps that entry
    // when the folder goes.
    QCOMPARE(f.selected(), QString("Plant A"));
    // Removed by someone else while the list showed it.
    fs::remove_all(f.app.projects_folder / "Plant A");
    ScriptedPaths paths(f.dir / "sent.zip");
    ScriptedPrompts prompts;
    f.dialog.export_selected();
    // The message names both the missing configuration and the folder searched. That path differs
    // on each run, so it is added from app.
    QCOMPARE(last_text(prompts), QString("Exportieren wurde nicht abgeschlossen: Keine Konfiguration namens "
                                         "\u201EPlant A\u201C in ") +
                                     to_qt(f.app.projects_folder.string()));
    // A failed export must leave no file at the chosen path.
    QVERIFY(!fs::exists(f.dir / "sent.zip"));
}

QTEST_MAIN(OpenConfTest)
#include "open_conf_test.moc"

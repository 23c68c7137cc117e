// New Configuration: the name's three refusals, a configuration created, Enter in the name box.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "gui/qt_text.h"
#include "project/UNew_Project.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
// Drives the New Configuration dialog through its own widgets and checks what the user sees, what
// reaches the AppState and what lands on disk. A test builds a Fixture, fills the name box, then
// clicks a button or presses Enter. It then reads the dialog's result, the settings and the
// projects folder. Messages are read from a ScriptedPrompts, which has to exist before the click
// that may raise one. Each Fixture has its own temporary directory and AppState, so no folder or
// name carries over.
struct Fixture {
    TempDir dir;
    AppState app;
    // Members are built in declaration order and destroyed in reverse, so the dialog gets a
    // finished app and is gone before app and the directory are.
    TFNew_Project dialog{app};
    Fixture()
    {
        make_working_folders(app, dir.path());
        Default_Language_Table(app.lang);
        dialog.Set_Lang();
    }
    // findChild searches by object name and gives null when none matches, so renaming a control in
    // the dialog breaks these tests.
    QLineEdit* name_box() const { return dialog.findChild<QLineEdit*>("E_New_Proj"); }
    QPushButton* ok() const { return dialog.findChild<QPushButton*>("Btn_OK"); }
};
}  // namespace

class NewProjectTest : public QObject {
    Q_OBJECT
private slots:
    void controls_and_texts();
    // QtTest pairs the two by name: the _data slot fills a table and refused_names runs once for
    // each row. Rename both together.
    void refused_names_data();
    void refused_names();
    void creates_the_configuration();
    void blanks_inside_aName();
    void enter_runs_ok_once();
    void showing_again_empties_the_box();
    void cancel_changes_nothing();
};

void NewProjectTest::controls_and_texts()
{
    Fixture f;
    QCOMPARE(f.dialog.size(), QSize(331, 162));
    // Each slot gets a text holding its own number, so a comparison shows which slot a control
    // uses: 103 is the OK button's text, 109 its tool tip.
    for (int i = 100; i <= 110; ++i) f.app.lang.texts[static_cast<std::size_t>(i)] = "text " + std::to_string(i);
    f.dialog.Set_Lang();
    QCOMPARE(f.dialog.windowTitle(), QString("text 100"));
    QCOMPARE(f.dialog.findChild<QLabel*>("L_SW_Code")->text(), QString("KS84Q13"));
    QCOMPARE(f.dialog.findChild<QLabel*>("L_SW_Desc")->text(), QString("text 101"));
    QCOMPARE(f.dialog.findChild<QLabel*>("Label1")->text(), QString("text 102"));
    QCOMPARE(f.ok()->text(), QString("text 103"));
    QCOMPARE(f.dialog.findChild<QPushButton*>("Btn_Cancel")->text(), QString("text 104"));
    QCOMPARE(f.name_box()->toolTip(), QString("text 108"));
    QCOMPARE(f.ok()->toolTip(), QString("text 109"));
    QCOMPARE(f.dialog.findChild<QPushButton*>("Btn_Cancel")->toolTip(), QString("text 110"));
}

void NewProjectTest::refused_names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("message");
    QTest::newRow("empty") << "" << 107;
    // Relies on refused_names creating the folder "Plant" before the click.
    QTest::newRow("folder exists") << "Plant" << 106;
    QTest::newRow("a separator") << "a/b" << 105;
    QTest::newRow("parent folder") << ".." << 105;
    // Names a later step cannot use: shown as an empty line and lost in the settings file, or cut
    // apart on the update program's command line.
    QTest::newRow("blanks only") << "  " << 105;
    QTest::newRow("a double quote") << "Plant \"B\"" << 105;
}

void NewProjectTest::refused_names()
{
    QFETCH(QString, name);
    QFETCH(int, message);
    Fixture f;
    // Made for every row, so the listing at the end has the same expected content whichever name
    // was refused.
    fs::create_directories(f.app.projects_folder / "Plant");
    f.dialog.show();
    f.name_box()->setText(name);
    ScriptedPrompts prompts;
    QTest::mouseClick(f.ok(), Qt::LeftButton);
    QCOMPARE(prompts.records.size(), std::size_t(1));
    QCOMPARE(prompts.records[0].text, to_qt(f.app.lang.text(message)));
    QCOMPARE(prompts.records[0].kind, BoxKind::error);
    QVERIFY(f.dialog.isVisible());
    QCOMPARE(f.name_box()->text(), name);  // the user can correct it
    QVERIFY(!f.app.has_project());
    QCOMPARE(f.app.settings.projectname, std::string());
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(f.app.projects_folder)) folders.push_back(entry.path().filename());
    // Compares the whole listing, so a stray folder fails it too, such as an "a" made on the way
    // to "a/b".
    QCOMPARE(folders, std::vector<std::string>{"Plant"});
}

void NewProjectTest::creates_the_configuration()
{
    Fixture f;
    f.dialog.show();
    f.name_box()->setText("Line 4");
    ScriptedPrompts prompts;
    QTest::mouseClick(f.ok(), Qt::LeftButton);
    QVERIFY(prompts.records.empty());
    QVERIFY(!f.dialog.isVisible());
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    const fs::path folder = f.app.projects_folder / "Line 4";
    QVERIFY(fs::is_directory(folder / "bin"));
    QCOMPARE(f.app.settings.projectname, std::string("Line 4"));
    QCOMPARE(f.app.project_folder, folder);
    // Only the path is compared here; the file itself need not exist.
    QCOMPARE(f.app.files.ParGen, folder / "ParGen.xml");
    QCOMPARE(f.app.files.SDO_Client, folder / "SDO_Client_CANopen.xml");
}

void NewProjectTest::blanks_inside_aName()
{
    Fixture f;
    f.dialog.show();
    // Blanks are refused only when there is nothing else. Here the outer ones stay, and folder and
    // settings must hold the same untrimmed name.
    f.name_box()->setText(" Plant A ");
    ScriptedPrompts prompts;
    QTest::mouseClick(f.ok(), Qt::LeftButton);
    QVERIFY(prompts.records.empty());
    QVERIFY(fs::is_directory(f.app.projects_folder / " Plant A "));
    QCOMPARE(f.app.settings.projectname, std::string(" Plant A "));
}

void NewProjectTest::enter_runs_ok_once()
{
    Fixture f;
    f.dialog.show();
    QTest::keyClicks(f.name_box(), "Cell");
    ScriptedPrompts prompts;
    // In a Qt dialog, Enter in a line edit can reach the default button as well as the box's own
    // handler, so OK could run twice.
    QTest::keyClick(f.name_box(), Qt::Key_Return);
    // A second run would have found the folder and said so.
    QVERIFY(prompts.records.empty());
    QVERIFY(fs::is_directory(f.app.projects_folder / "Cell"));
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!f.dialog.isVisible());
}

void NewProjectTest::showing_again_empties_the_box()
{
    Fixture f;
    f.dialog.show();
    f.name_box()->setText("Draft");
    f.dialog.reject();
    f.dialog.show();
    QCOMPARE(f.name_box()->text(), QString());
    // focusWidget names the child that holds the focus within the dialog, even if the window
    // system has not made the window active.
    QCOMPARE(f.dialog.focusWidget(), f.name_box());
}

void NewProjectTest::cancel_changes_nothing()
{
    Fixture f;
    f.dialog.show();
    f.name_box()->setText("Draft");
    QTest::mouseClick(f.dialog.findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!fs::exists(f.app.projects_folder / "Draft"));
    QVERIFY(!f.app.has_project());
}

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(NewProjectTest)
#include "new_project_test.moc"

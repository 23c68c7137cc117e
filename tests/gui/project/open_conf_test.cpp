// Open Configuration: the list of folders, the preselection rule and the name kept between showings.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "gui/qt_text.h"
#include "project/UOpenConf.h"
#include "project/project_store.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {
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
    void add(const char* name) const { fs::create_directories(app.projects_folder / name); }
    void activate(const char* folder_name) { app.project_folder = app.projects_folder / folder_name; }
    QListWidget* list() const { return dialog.findChild<QListWidget*>("ListBox1"); }
    QStringList shown() const
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i) names << list()->item(i)->text();
        return names;
    }
    QString selected() const { return list()->currentItem() ? list()->currentItem()->text() : QString(); }
    void reshow()
    {
        dialog.hide();
        dialog.show();
    }
};
}  // namespace

class OpenConfTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAndTexts();
    void listsOnlyFoldersInTheirOrder();
    void preselectsTheActiveConfigurationIgnoringCase();
    void activeConfigurationNotListedSelectsTheFirst();
    void emptyFolderKeepsTheEarlierName();
    void neverSelectedGivesAnEmptyName();
    void clickChoosesAName();
    void okAndCancel();
};

void OpenConfTest::controlsAndTexts()
{
    Fixture f;
    QCOMPARE(f.dialog.size(), QSize(377, 351));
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

void OpenConfTest::listsOnlyFoldersInTheirOrder()
{
    Fixture f;
    for (const char* name : {"Zeta", "alpha", "Mid"}) f.add(name);
    std::ofstream(f.app.projects_folder / "notes.txt") << "files beside the folders are not configurations";
    f.dialog.show();
    QStringList expected;
    for (const std::string& name : list_configurations(f.app.projects_folder)) expected << to_qt(name);
    QCOMPARE(f.shown(), expected);
    QCOMPARE(f.shown().size(), 3);
    QVERIFY(!f.shown().contains("notes.txt"));
}

void OpenConfTest::preselectsTheActiveConfigurationIgnoringCase()
{
    Fixture f;
    for (const char* name : {"Alpha", "Plant_B", "Gamma"}) f.add(name);
    f.activate("PLANT_b");
    f.dialog.show();
    QCOMPARE(f.selected(), QString("Plant_B"));
    QCOMPARE(f.dialog.chosen_name(), std::string("Plant_B"));
}

void OpenConfTest::activeConfigurationNotListedSelectsTheFirst()
{
    Fixture f;
    for (const char* name : {"Alpha", "Gamma"}) f.add(name);
    f.activate("Gone");
    f.dialog.show();
    QCOMPARE(f.list()->currentRow(), 0);
    QCOMPARE(to_qt(f.dialog.chosen_name()), f.shown()[0]);
}

void OpenConfTest::emptyFolderKeepsTheEarlierName()
{
    Fixture f;
    f.add("Only");
    f.dialog.show();
    QCOMPARE(f.dialog.chosen_name(), std::string("Only"));
    fs::remove_all(f.app.projects_folder / "Only");
    f.reshow();
    QCOMPARE(f.list()->count(), 0);
    QCOMPARE(f.dialog.chosen_name(), std::string("Only"));
    fs::remove_all(f.app.projects_folder);  // a missing projects folder lists nothing either
    f.reshow();
    QCOMPARE(f.list()->count(), 0);
    QCOMPARE(f.dialog.chosen_name(), std::string("Only"));
}

void OpenConfTest::neverSelectedGivesAnEmptyName()
{
    Fixture f;
    f.dialog.show();
    QCOMPARE(f.list()->count(), 0);
    QTest::mouseClick(f.dialog.findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.dialog.chosen_name(), std::string());
}

void OpenConfTest::clickChoosesAName()
{
    Fixture f;
    for (const char* name : {"Alpha", "Beta", "Gamma"}) f.add(name);
    f.dialog.show();
    const auto beta = f.list()->findItems("Beta", Qt::MatchExactly);
    QCOMPARE(beta.size(), 1);
    QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, f.list()->visualItemRect(beta[0]).center());
    QCOMPARE(f.dialog.chosen_name(), std::string("Beta"));
    // The choice stays for the next showing only if the active configuration doesn't say otherwise.
    f.activate("Beta");
    f.reshow();
    QCOMPARE(f.selected(), QString("Beta"));
}

void OpenConfTest::okAndCancel()
{
    Fixture f;
    f.add("Alpha");
    f.dialog.show();
    QTest::mouseClick(f.dialog.findChild<QPushButton*>("Btn_Cancel"), Qt::LeftButton);
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    f.dialog.show();
    QTest::keyClick(f.list(), Qt::Key_Return);
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QVERIFY(!f.dialog.isVisible());
}

QTEST_MAIN(OpenConfTest)
#include "open_conf_test.moc"

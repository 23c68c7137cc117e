// The About dialog: its fixed labels, its values and the links to the maker's home page.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/UAbout.h"
#include "gui/links.h"
#include "gui/qt_text.h"
#include "options/version_check.h"
#include "support/gui_helpers.h"

// Each private slot is a test with its own AppState and dialog, so no test sees what another
// changed. The slot ending in _data is not a test: Qt Test calls it for the rows of the slot with
// the same name.
class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void shows_the_values();
    void fixed_labels();
    void picture_and_address_open_the_home_page();
    void ok_closes();
    void address_is_reached_with_tab_and_opened_by_key_data();
    void address_is_reached_with_tab_and_opened_by_key();
};

void AboutTest::shows_the_values()
{
    AppState app;
    app.lang.version = "2.07";
    TFAbout about(app);
    about.show();
    QCOMPARE(about.size(), QSize(435, 162));
    const std::pair<const char*, QString> values[] = {
        {"Label2", "CANopen / SNMP Manager - Converter"}, {"Label9", "KS84Q13"}, {"Label10", "1.001"},
        {"Label12", "KM84Q13"}, {"Label7", "2.07"},
    };
    // Labels are looked up by object name, and the null check prints the name that was not found
    // before the label is used.
    for (const auto& [name, value] : values) {
        auto* label = about.findChild<QLabel*>(name);
        QVERIFY2(label, name);
        QCOMPARE(label->text(), value);
    }
    // The language version is read each time the dialog is shown.
    about.hide();
    // The same dialog is shown again, so a value read only in the constructor would still be
    // "2.07" here.
    app.lang.version = "NO VER.";
    about.show();
    QCOMPARE(about.findChild<QLabel*>("Label7")->text(), QString("NO VER."));
}

void AboutTest::fixed_labels()
{
    AppState app;
    // Fills the whole table before the dialog is built, so a label that took its text from the
    // language would read "changed".
    app.lang.texts.fill("changed");
    TFAbout about(app);
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
    for (const char* fixed : {"Software Velmarion ", "Version :", "Software Code : ", "Document Code :", "Language Ver :"})
        QVERIFY2(texts.contains(QString::fromLatin1(fixed)), fixed);
    QVERIFY(!texts.contains("changed"));
}

void AboutTest::picture_and_address_open_the_home_page()
{
    AppState app;
    TFAbout about(app);
    about.show();
    // Must exist before the click: it collects the addresses that would be opened, and the checks
    // below count them.
    BrowserCatcher browser;
    auto* picture = about.findChild<QLabel*>("Image2");
    QVERIFY(picture && !picture->pixmap().isNull());
    QTest::mouseClick(picture, Qt::LeftButton);
    auto* address = about.findChild<QLabel*>("Label4");
    QVERIFY(address->text().contains(maker_address()));
    // Sent by hand, so the position of the link within the label does not matter.
    emit address->linkActivated(QString::fromStdString(home_page_url()));
    QCOMPARE(browser.opened.size(), 2);
    for (const QString& opened : browser.opened) QCOMPARE(QUrl(opened), QUrl(to_qt(home_page_url())));
}

void AboutTest::ok_closes()
{
    AppState app;
    TFAbout about(app);
    about.show();
    QTest::mouseClick(about.findChild<QPushButton*>("Btn_OK"), Qt::LeftButton);
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void AboutTest::address_is_reached_with_tab_and_opened_by_key_data()
{
    // The column's type must be the one QFETCH names in the test. Each row runs the test once,
    // with a fresh dialog.
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Return") << Qt::Key_Return;
    QTest::newRow("Enter") << Qt::Key_Enter;
    QTest::newRow("Space") << Qt::Key_Space;
}

// The address is a link a keyboard user reaches with Tab from OK and opens like a button.
void AboutTest::address_is_reached_with_tab_and_opened_by_key()
{
    QFETCH(Qt::Key, key);
    AppState app;
    TFAbout about(app);
    about.show();
    // Keyboard focus is only given in an active window; without this wait the focusWidget() checks
    // could fail.
    QVERIFY(QTest::qWaitForWindowActive(&about));
    BrowserCatcher browser;
    auto* address = about.findChild<QLabel*>("Label4");
    auto* ok = about.findChild<QPushButton*>("Btn_OK");
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(address));
    // The link is marked, so that the user sees it has the focus.
    QCoreApplication::processEvents();
    QCOMPARE(address->selectedText(), maker_address());
    QCOMPARE(address->accessibleName(), maker_address());
    // Reaching the link with Tab must not open it yet; only the key that follows does.
    QCOMPARE(browser.opened, QStringList());
    QTest::keyClick(address, key);
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrl(browser.opened[0]), QUrl(to_qt(home_page_url())));
    QVERIFY(about.isVisible());
    // Tab goes on from the link to OK, and Shift+Tab comes back to it.
    QTest::keyClick(address, Qt::Key_Tab);
    // The link and OK form a ring: Tab from the link, the last stop, comes round to OK.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ok));
    QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(address));
}

QTEST_MAIN(AboutTest)
#include "about_test.moc"

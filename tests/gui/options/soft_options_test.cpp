// Software Options: language pages, the language question, the check boxes, OK and Cancel, and the
// manual update check.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "gui/qt_text.h"
#include "options/USoftOptions.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

namespace fs = std::filesystem;

namespace {

// A complete dialog over a temporary working folder, with a fake server answering the version
// request. The member order matters: the dialog is initialised from app, the callback and the
// server, so it stands last, is built after them and is destroyed before them.
struct Fixture {
    TempDir dir;
    AppState app;
    FakeVersionServer server;
    int language_changes = 0;
    // The callback does what the program's windows have to do after a language change, putting the
    // new texts on the controls, and counts how often it was asked to. server.fetch() supplies the
    // version answers, so no test needs a network.
    TFSoftOptions dialog{app, [this] { ++language_changes; dialog.Set_Lang(); }, server.fetch()};

    // The order counts: the folders are made first, then the texts are loaded from the language
    // folder, and only then can Set_Lang copy them to the controls.
    Fixture()
    {
        make_working_folders(app, dir.path());
        Load_Language(app.lang, app.settings.language, app.language_folder);
        dialog.Set_Lang();
    }
    // Each file defines text 304 alone, so a test can tell a loaded language from the starting one
    // by "Scelta:". The dialog lists the files when it is shown, so they have to be written before
    // show() or reshow().
    void add_languages(std::initializer_list<const char*> names) const
    {
        for (const char* name : names) dir.write(std::string("LANGUAGE/") + name + ".lng", "STR0304 = Scelta:\n");
    }
    // The default type is enough where a test only needs visibility or the enabled state; captions
    // and ticks need the real class.
    template <class W = QWidget>
    W* find(const QString& name) const
    {
        return find_child<W>(&dialog, name);
    }
    QLabel* name_label(int slot) const { return find<QLabel>(QStringLiteral("L_L%1").arg(slot)); }
    QLabel* picture(int slot) const { return find<QLabel>(QStringLiteral("I_L%1").arg(slot)); }
    QString text(int index) const { return to_qt(app.lang.text(index)); }
    // Builds the page label from the texts in use now, so the expected value follows a language
    // change: with "text 305" and "text 306", page 1 of 2 reads "text 3051text 3062".
    QString page_text(int page, int pages) const
    {
        return text(305) + QString::number(page) + text(306) + QString::number(pages);
    }
    // Relies on isVisible, which is false for every child of a hidden window, so the dialog must
    // be showing with the language page in front. The names come in slot order, 1 to 6.
    QStringList visible_names() const
    {
        QStringList names;
        for (int slot = 1; slot <= 6; ++slot)
            if (name_label(slot)->isVisible()) names << name_label(slot)->text();
        return names;
    }
    // Hiding first is what makes the next show() a new showing, at which the dialog reads its
    // files and settings again.
    void reshow()
    {
        dialog.hide();
        dialog.show();
    }
};

// The image has the size of the picture labels, 48 by 48, and a single colour, so one pixel from
// the middle is enough to tell which flag is shown.
void write_flag(const fs::path& file, Qt::GlobalColor colour)
{
    QImage image(48, 48, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path_to_qt(file), "BMP"));
}

}  // namespace

// Every test makes a Fixture of its own, so files, settings and languages do not carry over and no
// init or cleanup is needed. QtTest runs the slots in the order declared here, whatever the order
// of the definitions below.
class SoftOptionsTest : public QObject {
    Q_OBJECT
private slots:
    void controls_and_texts();
    void seven_languages_make_two_pages();
    void six_languages_make_one_page();
    void list_is_sorted_ignoring_case();
    void no_language_file_shows_nothing_to_click();
    void flags_fall_back_to_the_default();
    void answering_no_changes_nothing();
    void chosen_language_applies_at_once_and_is_stored_at_ok();
    void language_is_chosen_by_keyboard();
    void cancel_keeps_the_stored_language();
    void the_language_in_use_clicked_again_asks_nothing();
    void check_box_rule_data();
    void check_box_rule();
    void showing_copies_the_flags();
    void ok_stores_the_flags_cancel_does_not();
    void manual_check_shows_aLink_or_no_update();
    void manual_check_answer_from_an_earlier_showing_is_dropped();
};

void SoftOptionsTest::controls_and_texts()
{
    Fixture f;
    // Each text is replaced by its own number, so a caption that uses the wrong index shows which
    // one it took.
    for (int i = 300; i <= 321; ++i) f.app.lang.texts[static_cast<std::size_t>(i)] = "text " + std::to_string(i);
    f.dialog.Set_Lang();
    QCOMPARE(f.dialog.windowTitle(), QString("text 300"));
    QCOMPARE(f.find<QLabel>("L_SW_Code")->text(), QString("KS84Q13"));
    QCOMPARE(f.find<QLabel>("L_SW_Desc")->text(), QString("text 301"));
    auto* tabs = f.find<QTabWidget>("PC_Options");
    QCOMPARE(tabs->count(), 3);
    // Tabs are found by their page widget, which leaves their order open.
    QCOMPARE(tabs->tabText(tabs->indexOf(f.find("TS_Language"))), QString("text 302"));
    QCOMPARE(tabs->tabText(tabs->indexOf(f.find("TS_Con_Options"))), QString("text 303"));
    QCOMPARE(tabs->tabText(tabs->indexOf(f.find("TS_Soft_Settings"))), QString("text 319"));
    QCOMPARE(f.find<QLabel>("L_Sel_Lang")->text(), QString("text 304"));
    // With no language file there is still one page: text 305, page 1, text 306, total 1.
    QCOMPARE(f.find<QLabel>("L_Page_Lang")->text(), QString("text 3051text 3061"));
    const std::pair<const char*, const char*> captions[] = {
        {"Btn_Prev", "text 307"}, {"Btn_Next", "text 308"}, {"CB_En_Con", "text 309"}, {"CB_Update", "text 310"},
        {"Btn_Check_Update", "text 311"}, {"Btn_OK", "text 312"}, {"Btn_Cancel", "text 313"},
        {"CB_Soft_Set_Jump_Table", "text 320"}, {"CB_DoubleClick_Auto_Size", "text 321"},
    };
    for (const auto& [name, caption] : captions) {
        auto* button = f.find<QAbstractButton>(QString::fromLatin1(name));
        QVERIFY2(button, name);
        QCOMPARE(button->text(), QString::fromLatin1(caption));
    }
    for (int slot = 1; slot <= 6; ++slot) {
        QVERIFY(f.picture(slot) && f.name_label(slot));
        QCOMPARE(f.picture(slot)->size(), QSize(48, 48));
    }
    QVERIFY(f.find("LL_Check_Update"));
}

// Seven names over six slots give a second page holding just A7. Btn_Prev is hidden on the first
// page and Btn_Next on the last.
void SoftOptionsTest::seven_languages_make_two_pages()
{
    Fixture f;
    f.add_languages({"A1", "A2", "A3", "A4", "A5", "A6", "A7"});
    f.dialog.show();
    auto* prev = f.find("Btn_Prev");
    auto* next = f.find("Btn_Next");
    QCOMPARE(f.visible_names(), (QStringList{"A1", "A2", "A3", "A4", "A5", "A6"}));
    QVERIFY(!prev->isVisible() && next->isVisible());
    QCOMPARE(f.find<QLabel>("L_Page_Lang")->text(), f.page_text(1, 2));
    // Slots 1 to 3 down the left column, 4 to 6 down the right one.
    QCOMPARE(f.name_label(2)->x(), f.name_label(1)->x());
    QVERIFY(f.name_label(2)->y() > f.name_label(1)->y());
    QVERIFY(f.name_label(4)->x() > f.name_label(3)->x());
    QCOMPARE(f.name_label(4)->y(), f.name_label(1)->y());

    QTest::mouseClick(f.find<QPushButton>("Btn_Next"), Qt::LeftButton);
    QCOMPARE(f.visible_names(), QStringList{"A7"});
    QVERIFY(prev->isVisible() && !next->isVisible());
    QCOMPARE(f.find<QLabel>("L_Page_Lang")->text(), f.page_text(2, 2));
    // The button is hidden on the last page and cannot be clicked, so its handler is called
    // directly; it has to stop at page 2 by itself.
    f.dialog.Btn_NextClick(f.find<QPushButton>("Btn_Next"));  // no page 3
    QCOMPARE(f.find<QLabel>("L_Page_Lang")->text(), f.page_text(2, 2));

    QTest::mouseClick(f.find<QPushButton>("Btn_Prev"), Qt::LeftButton);
    QCOMPARE(f.visible_names().size(), 6);
    QCOMPARE(f.find<QLabel>("L_Page_Lang")->text(), f.page_text(1, 2));
    // A new showing starts again on page 1 with the files found then.
    f.add_languages({"A8"});
    // Eight names still need two pages, so the total stays at 2 while the list is read again.
    f.reshow();
    QCOMPARE(f.find<QLabel>("L_Page_Lang")->text(), f.page_text(1, 2));
}

// The edge case of the page count: exactly six names fill one page and must not add an empty
// second one.
void SoftOptionsTest::six_languages_make_one_page()
{
    Fixture f;
    f.add_languages({"A1", "A2", "A3", "A4", "A5", "A6"});
    f.dialog.show();
    QCOMPARE(f.visible_names().size(), 6);
    QVERIFY(!f.find("Btn_Prev")->isVisible());
    QVERIFY(!f.find("Btn_Next")->isVisible());
    QCOMPARE(f.find<QLabel>("L_Page_Lang")->text(), f.page_text(1, 1));
}

// Sorting by character code would put "english" after "Zulu", since capitals come before small
// letters. The text file in the same folder must be left out because it is not a .lng file.
void SoftOptionsTest::list_is_sorted_ignoring_case()
{
    Fixture f;
    f.add_languages({"Zulu", "english", "Deutsch"});
    f.dir.write("LANGUAGE/readme.txt", "not a language");
    f.dialog.show();
    QCOMPARE(f.visible_names(), (QStringList{"Deutsch", "english", "Zulu"}));
}

void SoftOptionsTest::no_language_file_shows_nothing_to_click()
{
    Fixture f;
    f.dialog.show();
    QVERIFY(f.visible_names().isEmpty());
    QVERIFY(!f.picture(1)->isVisible());
    QVERIFY(!f.find("Btn_Prev")->isVisible() && !f.find("Btn_Next")->isVisible());
    // In place before the click, so that an unexpected question would be recorded instead of
    // opening a window and holding up the test.
    ScriptedPrompts prompts;
    // Slot 1 is empty and hidden here; calling the handler directly checks that it ignores a slot
    // without a language.
    f.dialog.LangClick(1);
    QVERIFY(prompts.records.empty());
    QCOMPARE(f.language_changes, 0);
    QCOMPARE(f.dialog.language_in_use(), std::string("English"));
}

// The sorted list puts Deutsch in slot 1 and Italiano in slot 2. Only Italiano has a flag, so slot
// 1 shows the fallback and slot 2 proves that a language's own flag comes first.
void SoftOptionsTest::flags_fall_back_to_the_default()
{
    Fixture f;
    f.add_languages({"Deutsch", "Italiano"});
    write_flag(f.app.language_folder / "Italiano.bmp", Qt::green);
    f.dialog.show();
    QVERIFY(!f.picture(1)->isVisible());  // no flag and no default flag
    QVERIFY(f.picture(2)->isVisible());
    QCOMPARE(f.picture(2)->pixmap().toImage().pixelColor(24, 24), QColor(Qt::green));

    write_flag(f.app.language_folder / "DefaultFlag.bmp", Qt::blue);
    // The default flag was written while the dialog was open, so it takes a new showing to pick it
    // up.
    f.reshow();
    QVERIFY(f.picture(1)->isVisible());
    QCOMPARE(f.picture(1)->pixmap().toImage().pixelColor(24, 24), QColor(Qt::blue));
    QCOMPARE(f.picture(2)->pixmap().toImage().pixelColor(24, 24), QColor(Qt::green));
}

void SoftOptionsTest::answering_no_changes_nothing()
{
    Fixture f;
    f.add_languages({"Italiano"});
    f.dialog.show();
    // Kept to prove that the texts were not reloaded: Italiano.lng would have changed text 304 to
    // "Scelta:".
    const std::string before = f.app.lang.text(304);
    ScriptedPrompts prompts;
    prompts.answers = {false};
    QTest::mouseClick(f.name_label(1), Qt::LeftButton);
    QCOMPARE(prompts.records.size(), std::size_t(1));
    QVERIFY(prompts.records[0].question);
    // The question names the language in use first and the clicked one second, set between texts
    // 316, 317 and 318.
    QCOMPARE(prompts.records[0].text, f.text(316) + "English" + f.text(317) + "Italiano" + f.text(318));
    QCOMPARE(f.dialog.language_in_use(), std::string("English"));
    QCOMPARE(f.app.lang.text(304), before);
    QCOMPARE(f.language_changes, 0);
}

// A keyboard user reaches the language names with Tab and chooses one with Enter or Space.
void SoftOptionsTest::language_is_chosen_by_keyboard()
{
    Fixture f;
    f.add_languages({"Deutsch", "Italiano"});
    f.dialog.show();
    // Keyboard focus is only given in an active window, so the Tab check below would fail without
    // this wait.
    QVERIFY(QTest::qWaitForWindowActive(&f.dialog));
    ScriptedPrompts prompts;
    // The answers are used in order: Space gets No and Return gets Yes. That shows both keys ask,
    // and the second question still names English as the language in use because the first was
    // declined.
    prompts.answers = {false, true};
    f.name_label(1)->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.name_label(1)->accessibleName(), QString("Deutsch"));
    QTest::keyClick(f.name_label(1), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.name_label(2)));
    QCOMPARE(f.name_label(2)->accessibleName(), QString("Italiano"));
    QTest::keyClick(f.name_label(2), Qt::Key_Space);
    QTest::keyClick(f.name_label(2), Qt::Key_Return);
    QCOMPARE(prompts.records.size(), std::size_t(2));
    QCOMPARE(prompts.records[1].text, f.text(316) + "English" + f.text(317) + "Italiano" + f.text(318));
    QCOMPARE(f.dialog.language_in_use(), std::string("Italiano"));
    // Return is also the key for a dialog's default button; here it must choose the name and leave
    // the window open.
    QVERIFY(f.dialog.isVisible());
}

// A change happens in two stages: Yes loads the texts and calls the callback at once, while
// settings.language keeps its old value until OK.
void SoftOptionsTest::chosen_language_applies_at_once_and_is_stored_at_ok()
{
    Fixture f;
    f.add_languages({"Deutsch", "Italiano"});
    f.dialog.show();
    ScriptedPrompts prompts;
    prompts.answers = {true};
    QTest::mouseClick(f.name_label(2), Qt::LeftButton);
    QCOMPARE(f.dialog.language_in_use(), std::string("Italiano"));
    QCOMPARE(f.app.lang.text(304), std::string("Scelta:"));
    QCOMPARE(f.language_changes, 1);
    // The label is text 304 followed by the language in use, here "Scelta:" from the file plus
    // "Italiano".
    QCOMPARE(f.find<QLabel>("L_Sel_Lang")->text(), QString("Scelta:Italiano"));
    QCOMPARE(f.find<QLabel>("L_Page_Lang")->text(), f.page_text(1, 1));
    QCOMPARE(f.app.settings.language, std::string("English"));
    QTest::mouseClick(f.find<QPushButton>("Btn_OK"), Qt::LeftButton);
    QCOMPARE(f.dialog.result(), int(QDialog::Accepted));
    QCOMPARE(f.app.settings.language, std::string("Italiano"));
}

// The comparison must be with the language in use now, not the stored one: after the switch,
// settings.language still says English, yet a second click on Italiano must ask nothing. The one
// record is the question that made the switch.
void SoftOptionsTest::the_language_in_use_clicked_again_asks_nothing()
{
    Fixture f;
    f.add_languages({"English", "Italiano"});
    f.dialog.show();
    ScriptedPrompts prompts;
    f.dialog.LangClick(1);  // English, already in use
    QVERIFY(prompts.records.empty());
    QCOMPARE(f.language_changes, 0);
    prompts.answers = {true};
    f.dialog.LangClick(2);
    QCOMPARE(f.language_changes, 1);
    f.dialog.LangClick(2);  // Italiano, now in use
    QCOMPARE(prompts.records.size(), std::size_t{1});
    QCOMPARE(f.language_changes, 1);
}

void SoftOptionsTest::cancel_keeps_the_stored_language()
{
    Fixture f;
    f.add_languages({"Italiano"});
    f.dialog.show();
    ScriptedPrompts prompts;
    prompts.answers = {true};
    f.dialog.LangClick(1);
    QTest::mouseClick(f.find<QPushButton>("Btn_Cancel"), Qt::LeftButton);
    QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
    QCOMPARE(f.app.settings.language, std::string("English"));
    QCOMPARE(f.app.lang.text(304), std::string("Scelta:"));  // the windows keep the new texts for this run
    // A new showing takes the language in use from the settings again, so it goes back to English
    // although the loaded texts stay Italian.
    f.dialog.show();
    QCOMPARE(f.dialog.language_in_use(), std::string("English"));
}

// CB_Update is enabled by the internet box alone, whereas Btn_Check_Update needs both ticks. The
// row "update only" has a tick that counts for nothing while internet is off.
void SoftOptionsTest::check_box_rule_data()
{
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("update_enabled");
    QTest::addColumn<bool>("check_enabled");
    QTest::newRow("both ticked") << true << true << true << true;
    QTest::newRow("internet only") << true << false << true << false;
    QTest::newRow("update only") << false << true << false << false;
    QTest::newRow("neither") << false << false << false << false;
}

void SoftOptionsTest::check_box_rule()
{
    QFETCH(bool, internet);
    QFETCH(bool, update);
    QFETCH(bool, update_enabled);
    QFETCH(bool, check_enabled);
    Fixture f;
    f.dialog.show();
    f.find<QCheckBox>("CB_Update")->setChecked(update);
    // setChecked on an unchanged state sends no signal, so the box is first set to the opposite
    // value. The second call is then a real change in every row and makes the dialog apply its
    // rule.
    f.find<QCheckBox>("CB_En_Con")->setChecked(!internet);
    f.find<QCheckBox>("CB_En_Con")->setChecked(internet);
    QCOMPARE(f.find("CB_Update")->isEnabled(), update_enabled);
    QCOMPARE(f.find("Btn_Check_Update")->isEnabled(), check_enabled);
    QCOMPARE(f.find<QCheckBox>("CB_Update")->isChecked(), update);  // a disabled box keeps its tick
}

void SoftOptionsTest::showing_copies_the_flags()
{
    Fixture f;
    // Set after the dialog was built but before it is shown, so the ticks can only be right if
    // showing copies them.
    f.app.settings.enable_internet = true;
    f.app.settings.Double_Click_Auto_Size = true;
    f.dialog.show();
    auto* tabs = f.find<QTabWidget>("PC_Options");
    // Leaves the language page, so that the check after reshow() proves each showing starts on it
    // again.
    tabs->setCurrentIndex(2);
    f.reshow();
    QCOMPARE(tabs->currentWidget(), f.find("TS_Language"));
    QVERIFY(f.find<QCheckBox>("CB_En_Con")->isChecked());
    QVERIFY(!f.find<QCheckBox>("CB_Update")->isChecked());
    // Two flags were set and two left off; checking all four would reveal boxes tied to the wrong
    // setting.
    QVERIFY(!f.find<QCheckBox>("CB_Soft_Set_Jump_Table")->isChecked());
    QVERIFY(f.find<QCheckBox>("CB_DoubleClick_Auto_Size")->isChecked());
    QVERIFY(f.find("CB_Update")->isEnabled());
    QVERIFY(!f.find("Btn_Check_Update")->isEnabled());
}

void SoftOptionsTest::ok_stores_the_flags_cancel_does_not()
{
    Fixture f;
    f.dialog.show();
    for (const char* box : {"CB_En_Con", "CB_Update", "CB_Soft_Set_Jump_Table", "CB_DoubleClick_Auto_Size"})
        f.find<QCheckBox>(QString::fromLatin1(box))->setChecked(true);
    QTest::mouseClick(f.find<QPushButton>("Btn_Cancel"), Qt::LeftButton);
    // Compares the whole structure with a default one, so Cancel may not have stored any field,
    // including ones without a box here.
    QCOMPARE(f.app.settings, Settings{});

    f.dialog.show();
    // The new showing starts from the stored flags, so the ticks from the cancelled round are
    // gone. Only the two boxes ticked now may end up in the settings, and the other two must stay
    // off.
    f.find<QCheckBox>("CB_Update")->setChecked(true);
    f.find<QCheckBox>("CB_DoubleClick_Auto_Size")->setChecked(true);
    QTest::mouseClick(f.find<QPushButton>("Btn_OK"), Qt::LeftButton);
    QVERIFY(!f.app.settings.enable_internet);
    QVERIFY(f.app.settings.enable_update);  // ticked while disabled: stored all the same
    QVERIFY(!f.app.settings.enable_jump_field_tables);
    QVERIFY(f.app.settings.Double_Click_Auto_Size);
}

void SoftOptionsTest::manual_check_shows_aLink_or_no_update()
{
    Fixture f;
    // Both flags are needed for the check button to be enabled, and they must be set before show()
    // copies them.
    f.app.settings.enable_internet = f.app.settings.enable_update = true;
    f.dialog.show();
    // The button and the result label sit on this page; while another page is in front, isVisible
    // would be false whatever the answer.
    f.find<QTabWidget>("PC_Options")->setCurrentWidget(f.find("TS_Con_Options"));
    auto* result = f.find<QLabel>("LL_Check_Update");
    QVERIFY(!result->isVisible());

    // The answer is set before the click because the request runs on another thread and may ask
    // for it at once.
    f.server.set_answer("VER. 1.002");
    QTest::mouseClick(f.find<QPushButton>("Btn_Check_Update"), Qt::LeftButton);
    QTRY_VERIFY(result->isVisible());
    QVERIFY(result->text().contains(to_qt(download_page_url())));
    // The label shows the answer as rich text with a link, so the caption has to be compared in
    // its escaped form.
    QVERIFY(result->text().contains(f.text(314).toHtmlEscaped()));
    // Proves that the fetch did not run on the thread of the windows, which a slow connection
    // would otherwise freeze.
    QVERIFY(f.server.threads()[0] != std::this_thread::get_id());

    f.server.set_answer("");  // no connection
    QTest::mouseClick(f.find<QPushButton>("Btn_Check_Update"), Qt::LeftButton);
    // The label is already visible from the first answer, so the wait is for its text and not for
    // its visibility.
    QTRY_COMPARE(result->text(), f.text(315));
    QCOMPARE(result->textFormat(), Qt::PlainText);
    QCOMPARE(f.server.calls(), 2);

    // The result belongs to one showing and is hidden at the next.
    f.reshow();
    QVERIFY(!result->isVisible());
}

void SoftOptionsTest::manual_check_answer_from_an_earlier_showing_is_dropped()
{
    Fixture f;
    f.app.settings.enable_internet = f.app.settings.enable_update = true;
    f.server.set_answer("VER. 1.002");
    // Keeps the first request waiting in the server, so the dialog can be hidden and shown again
    // while it is under way.
    f.server.hold();
    f.dialog.show();
    f.dialog.Btn_Check_UpdateClick();
    // The fetch must really have begun before reshow(); otherwise there would be no earlier
    // request whose answer could come late.
    QTRY_COMPARE(f.server.calls(), 1);
    f.reshow();
    f.server.set_answer("");
    f.server.release();
    auto* result = f.find<QLabel>("LL_Check_Update");
    // Ask again until the job takes the request (the first answer has then been delivered); the link of
    // the first answer must never show.
    // Generous waits: under the sanitizers, with other tests beside, the first job can take seconds.
    bool link_shown = false;
    // Each round first looks for the link and then asks again. The flag only ever turns true, so a
    // link seen in just one round is still remembered. The wait ends when the server counts its
    // second call.
    QTRY_VERIFY_WITH_TIMEOUT([&] {
        link_shown = link_shown || (result->isVisible() && result->textFormat() == Qt::RichText);
        f.dialog.Btn_Check_UpdateClick();
        return f.server.calls() == 2;
    }(), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(result->text(), f.text(315), 60000);
    // Checked last, once the second, empty answer is on show and the first can no longer be on its
    // way.
    QVERIFY(!link_shown);
}

QTEST_MAIN(SoftOptionsTest)
#include "soft_options_test.moc"

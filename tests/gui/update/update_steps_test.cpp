// Steps 7 (EDS File) and 8 (Update Device) pressed on the main window, with a configuration in a
// temporary program folder.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <sstream>

#include "app/update_steps.h"
#include "support/program_fixture.h"
#include "image/image_serialize.h"
#include "update/UBoot.h"

namespace fs = std::filesystem;

namespace {

const std::string version_comment = "<!--SW_VERSION = 1.001-->";
// The single read row has no SubIndex attribute, and SDO_Write is empty, so the fault to be
// reported can only be in SDO_Read, row 1. The tests that use it expect exactly that place in the
// message.
const std::string bad_sdo_server =
    "<DeviceNet_Master_to_SDO_CANopen><SDO_Read><row Index=\"0x2000\" NByte=\"1\" Address_B1=\"0\"/></SDO_Read>"
    "<SDO_Write/></DeviceNet_Master_to_SDO_CANopen>" + version_comment;

// A PDO file whose receive list holds `rows` copies of one row.
std::string receive_pdos(int rows)
{
    // The rows are identical on purpose: what matters is how many there are, not what they hold.
    std::string list;
    for (int i = 0; i < rows; ++i)
        list += "<row COB-ID=\"0x205\" Dimension=\"1\" Address_B1=\"500\" Address_B2=\"\" Address_B3=\"\" "
                "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" "
                "Mnemonic=\"\"/>";
    return "<DeviceNet_Master_to_PDO><Receive_PDO>" + list + "</Receive_PDO><Transmit_PDO/></DeviceNet_Master_to_PDO>" +
           version_comment;
}

// Counts the showings of a window and closes it at once, so that a modal exec() returns.
class Showing_Counter : public QObject {
public:
    // The window is watched but not owned, so it has to outlive the counter's use. Qt drops the
    // filter by itself when the counter is destroyed.
    explicit Showing_Counter(QWidget* window) : window_(window) { window->installEventFilter(this); }
    int showings = 0;
    int form_type_at_showing = 0;

protected:
    // Returns false for each event, so the window still handles its own show event as usual and is
    // merely observed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            ++showings;
            // Read while the window is being shown, because the tests only get control back after
            // it has closed. For a window that is not a TFBoot the cast gives null and the field
            // keeps its 0.
            if (auto* boot = qobject_cast<TFBoot*>(window_)) form_type_at_showing = boot->Form_Type();
            // A zero timer leaves the close to the event loop, so it runs once the modal loop is
            // turning rather than in the middle of the show event. The window is the timer's
            // context object, so the call is dropped if the window is destroyed first, and the
            // lambda copies the pointer so that it does not depend on the counter.
            QTimer::singleShot(0, window_, [w = window_] { w->close(); });
        }
        return false;
    }

private:
    QWidget* window_;
};

// The EDS lines without the four that carry the date and time of writing.
QStringList lines_without_times(const std::string& text)
{
    // Splitting at CR LF makes the comparison sensitive to line endings too: text with bare LF
    // would come back as one long line.
    QStringList kept;
    for (const QString& line : QString::fromStdString(text).split(QStringLiteral("\r\n")))
        if (!line.startsWith(QStringLiteral("Creation")) && !line.startsWith(QStringLiteral("Modification")))
            kept << line;
    return kept;
}

}  // namespace

// Each test runs against a fresh program folder built by init(). A test puts tables into the
// project, presses a step's button, then checks the recorded boxes, the showings of the update
// dialog and the files on disk.
class UpdateStepsTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Program> program;
    std::unique_ptr<ScriptedPrompts> boxes;
    std::unique_ptr<Showing_Counter> dialog_showings;
    // Not owned here: init() points it at the object that connect_update_steps() returns, and it
    // must not be used after cleanup().
    UpdateSteps* steps = nullptr;
    std::unique_ptr<ScriptedPaths> paths;  // paths->answer: what the save dialog answers; empty = Cancel

    fs::path project() const { return program->app.project_folder; }
    fs::path bank_bin() const { return project() / "bin" / "bank.bin"; }
    // click() emits its signal before it returns, and modal windows are answered or closed by the
    // helpers, so the outcome can be checked on the very next line.
    void press(const char* button) { program->find<QPushButton>(button)->click(); }
    void copy_demo()
    {
        // Overwriting lets the demo tables replace files already in the project. copy_file() fails
        // on a folder, so the demo folder may hold plain files only. A test that wants its own
        // version of a table must write it after this call.
        for (const auto& entry : fs::directory_iterator(fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo"))
            fs::copy_file(entry.path(), project() / entry.path().filename(), fs::copy_options::overwrite_existing);
    }

private slots:
    void init()
    {
        // The order matters: the settings and the project folder have to exist before start(), and
        // the dialog counter needs the steps to be connected. If the QVERIFY fails, the remaining
        // members stay null, which cleanup() tolerates.
        program = std::make_unique<Program>();
        program->dir.write("Velmarion.xml", settings_xml(project_xml("Plant A")));
        fs::create_directories(program->dir / "PROJECTS" / "Plant A" / "bin");
        program->start();
        QVERIFY(program->app.has_project());
        paths = std::make_unique<ScriptedPaths>();
        steps = &connect_update_steps(program->main(), program->app);
        dialog_showings = std::make_unique<Showing_Counter>(&steps->update_dialog());
        boxes = std::make_unique<ScriptedPrompts>();
    }

    void cleanup()
    {
        // Helpers go before the program, since the counter holds a plain pointer to a dialog whose
        // parent is the main window. Resetting a member that a test has already reset does
        // nothing.
        boxes.reset();
        paths.reset();
        dialog_showings.reset();
        program.reset();
    }

    void update_device_writes_the_image_and_opens_the_dialog()
    {
        copy_demo();
        press("Btn_CreateBin");
        QCOMPARE(boxes->texts(), QStringList());
        QCOMPARE(fs::file_size(bank_bin()), std::uintmax_t{Image_Size});
        QCOMPARE(dialog_showings->showings, 1);
        QCOMPARE(dialog_showings->form_type_at_showing, TFBoot::Ethernet_Mode);
        QCOMPARE(steps->update_dialog().parentWidget(), &program->main());
    }

    void bad_sdo_file_stops_before_anything_is_written()
    {
        // Written after the program has started, so the expected error also shows that the step
        // reads the tables at the press and not from an earlier load.
        program->dir.write("PROJECTS/Plant A/SDO_Server_CANopen.xml", bad_sdo_server);
        // A recognisable old content reveals even a file that was merely opened for writing and
        // truncated.
        program->dir.write("PROJECTS/Plant A/bin/bank.bin", "old image");
        press("Btn_CreateBin");
        QCOMPARE(boxes->records.size(), std::size_t{1});
        QCOMPARE(boxes->records[0].kind, BoxKind::error);
        // Named before anything starts, in the active language, with its place.
        QCOMPARE(boxes->records[0].text, QStringLiteral("The image cannot be built: attribute SubIndex is missing.\n"
                                                        "SDO_Server_CANopen.xml, SDO_Read, row 1"));
        QCOMPARE(read_all(bank_bin()), std::string("old image"));
        QCOMPARE(dialog_showings->showings, 0);
    }

    void unwritable_image_file_is_an_error_and_no_dialog()
    {
        fs::create_directories(bank_bin());  // a folder where the file should go
        press("Btn_CreateBin");
        QCOMPARE(boxes->records.size(), std::size_t{1});
        QCOMPARE(boxes->records[0].kind, BoxKind::error);
        QVERIFY(boxes->records[0].text.contains(QString::fromStdString(bank_bin().string())));
        QVERIFY(fs::is_directory(bank_bin()));
        QCOMPARE(dialog_showings->showings, 0);
        // Stays empty unless something besides the blocking folder is found in bin, such as a
        // partly written file left behind by the failed save.
        fs::path leftovers;
        for (const auto& entry : fs::directory_iterator(project() / "bin"))
            if (entry.path() != bank_bin()) leftovers = entry.path();
        QCOMPARE(leftovers, fs::path());
    }

    void rows_left_out_are_a_warning_and_the_update_goes_on()
    {
        // With 130 rows and 2 reported as left out, 128 fit into the image. The rest is dropped
        // with a warning instead of an error, so the image is still written in full size and the
        // dialog opens.
        program->dir.write("PROJECTS/Plant A/PDO_CANopen.xml", receive_pdos(130));
        press("Btn_CreateBin");
        QCOMPARE(boxes->records.size(), std::size_t{1});
        QCOMPARE(boxes->records[0].kind, BoxKind::warning);
        QVERIFY(boxes->records[0].text.contains(QStringLiteral("2 rows of Receive_PDO")));
        QCOMPARE(fs::file_size(bank_bin()), std::uintmax_t{Image_Size});
        QCOMPARE(dialog_showings->showings, 1);
    }

    void eds_is_written_where_the_user_chose()
    {
        copy_demo();
        // Typed without an extension and outside the project folder: the step has to add .eds, and
        // no file may appear under the bare name.
        paths->answer = program->dir / "out" / "converter";
        fs::create_directories(paths->answer.parent_path());
        press("Btn_CANopen_EDS");
        QCOMPARE(paths->requests.size(), std::size_t{1});
        QCOMPARE(paths->requests[0].start, project());
        QCOMPARE(boxes->texts(), QStringList());
        const fs::path written = program->dir / "out" / "converter.eds";
        QVERIFY(fs::exists(written));
        QVERIFY(!fs::exists(paths->answer));
        const QStringList expected = lines_without_times(read_all(fs::path(VELMARION_TEST_DATA) / "eds" / "demo.eds"));
        QCOMPARE(lines_without_times(read_all(written)), expected);
        // The filtered comparison cannot see a missing or extra time line. If one Creation line
        // were absent, the filtered lists would still match, but the total counts would differ by
        // one.
        const auto all_lines = [](const std::string& text) { return QString::fromStdString(text).split(QStringLiteral("\r\n")).size(); };
        QCOMPARE(all_lines(read_all(written)), all_lines(read_all(fs::path(VELMARION_TEST_DATA) / "eds" / "demo.eds")));
    }

    void eds_cancel_does_nothing()
    {
        // The scripted answer is left empty, which stands for Cancel. The search below covers the
        // whole program folder, so the demo files themselves must not include an .eds file.
        copy_demo();
        press("Btn_CANopen_EDS");
        QCOMPARE(paths->requests.size(), std::size_t{1});
        QCOMPARE(boxes->texts(), QStringList());
        for (const auto& entry : fs::recursive_directory_iterator(program->dir.path()))
            QVERIFY2(entry.path().extension() != ".eds", entry.path().c_str());
    }

    void eds_errors_are_shown_data()
    {
        QTest::addColumn<bool>("bad_file");
        QTest::newRow("SDO server file with a missing value") << true;
        QTest::newRow("target is a folder") << false;
    }
    void eds_errors_are_shown()
    {
        QFETCH(bool, bad_file);
        paths->answer = program->dir / "target.eds";
        // The two cases fail at different points: one on the content of a table, the other on
        // writing, because a folder already occupies the target name.
        if (bad_file) program->dir.write("PROJECTS/Plant A/SDO_Server_CANopen.xml", bad_sdo_server);
        else fs::create_directories(paths->answer);
        press("Btn_CANopen_EDS");
        // A row that keeps the image from being built is named first, as a warning: the EDS may not need it.
        const std::size_t first_error = bad_file ? 1 : 0;
        // Checked before indexing, since QCOMPARE leaves the test on failure. The bad file gives
        // two records, a warning at 0 and the error at 1; the folder gives one record, the error
        // at 0.
        QCOMPARE(boxes->records.size(), first_error + 1);
        if (bad_file) {
            QCOMPARE(boxes->records[0].kind, BoxKind::warning);
            QVERIFY(boxes->records[0].text.startsWith(QStringLiteral("The image cannot be built: ")));
        }
        QCOMPARE(boxes->records[first_error].kind, BoxKind::error);
        QVERIFY(!boxes->records[first_error].text.isEmpty());
        // Asks for a regular file rather than mere existence, because in the second case the
        // folder is still there under that name.
        QCOMPARE(fs::is_regular_file(paths->answer), false);
    }

    void eds_step_names_what_keeps_the_image_from_being_built_and_goes_on()
    {
        copy_demo();
        // Has to follow copy_demo(), which would overwrite a table of the same name. NByte is
        // present but empty here, and the message tells that apart from an attribute that is
        // missing.
        program->dir.write("PROJECTS/Plant A/SDO_Client_CANopen.xml",
                           "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>"
                           "<row Device_ID=\"7\" Index=\"0x2000\" SubIndex=\"1\" NByte=\"\" Poll_Time=\"100\" "
                           "Address_B1=\"1\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>"
                           "</SDO_Read></DeviceNet_Master_to_SDO_CANopen>" + version_comment);
        paths->answer = program->dir / "out.eds";
        press("Btn_CANopen_EDS");
        QCOMPARE(boxes->records.size(), std::size_t{1});
        QCOMPARE(boxes->records[0].kind, BoxKind::warning);
        // Only the first problem is spelled out and the others are counted, so "1 more" means two
        // in total.
        QCOMPARE(boxes->records[0].text,
                 QStringLiteral("The image cannot be built: attribute NByte is empty.\nSDO_Client_CANopen.xml, SDO_Read, "
                                "row 1\n\n1 more problems keep the image from being built; the Configuration Check "
                                "lists them all."));
        QVERIFY(fs::is_regular_file(paths->answer));  // the EDS does not need the SDO client table
    }

    void eds_extension_is_added_only_when_missing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("plain name") << "/p/converter" << "/p/converter.eds";
        QTest::newRow("eds already") << "/p/converter.eds" << "/p/converter.eds";
        QTest::newRow("capital EDS") << "/p/converter.EDS" << "/p/converter.EDS";
        QTest::newRow("another extension") << "/p/converter.txt" << "/p/converter.txt";
        // Only the last part of the path counts: the dot in "p.q" is no extension, so
        // "/p.q/converter" still gets .eds, while "/p/converter.txt" is kept as typed.
        QTest::newRow("dot in a folder name") << "/p.q/converter" << "/p.q/converter.eds";
    }
    void eds_extension_is_added_only_when_missing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QCOMPARE(path_to_qt(with_eds_extension(path_from_qt(typed))), saved);
    }

    void save_dialog_starts_in_the_project_folder()
    {
        paths.reset();  // the real dialog
        QString directory, filters, suffix;
        // Must be registered before choose_eds_file(), which blocks until the dialog closes. The
        // callback runs inside that call, so capturing the locals by reference is fine.
        on_next_modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            directory = dialog->directory().absolutePath();
            filters = dialog->nameFilters().join(QLatin1Char('|'));
            suffix = dialog->defaultSuffix();
            dialog->selectFile(QStringLiteral("typed"));
            // accept() is protected in QFileDialog, so it is invoked by name through the
            // meta-object. The default suffix then turns "typed" into "typed.eds".
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const fs::path answer = choose_eds_file(&program->main(), project(), program->app.lang);
        QCOMPARE(directory, path_to_qt(project()));
        QCOMPARE(filters, QStringLiteral("Electronic Data Sheet (*.eds)"));
        QCOMPARE(suffix, QStringLiteral("eds"));
        QCOMPARE(answer, project() / "typed.eds");
    }

    // The save dialog's file type comes from the language table, its buttons from Qt's translation of
    // the language (English for a language file of the user's own).
    void save_dialog_follows_the_language_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("cancel");
        QTest::newRow("English") << "English" << "Electronic Data Sheet (*.eds)" << "Cancel";
        QTest::newRow("Deutsch") << "Deutsch" << "Elektronisches Datenblatt (*.eds)" << "Abbrechen";
        QTest::newRow("Italiano") << "Italiano" << "Scheda dati elettronica (*.eds)" << "Annulla";
        QTest::newRow("own file") << "Nederlands" << "Elektronisch gegevensblad (*.eds)" << "Cancel";
    }

    void save_dialog_follows_the_language()
    {
        QFETCH(QString, language);
        QFETCH(QString, filter);
        QFETCH(QString, cancel);
        // A second program is needed because the language is taken from the settings at start(),
        // and the one made by init() is already running.
        Program other;
        const std::string name = language.toStdString();
        // This language file defines just the file type text, so the row shows a translated filter
        // beside an English Cancel button.
        if (name == "Nederlands")
            other.dir.write("LANGUAGE/Nederlands.lng", "STR1113 = Elektronisch gegevensblad\n");
        else
            other.dir.write("LANGUAGE/" + name + ".lng",
                            read_all(fs::path(VELMARION_SOURCE_DIR) / "LANGUAGE" / (name + ".lng")));
        other.dir.write("Velmarion.xml", settings_xml(language_xml(name)));
        other.start();
        QCOMPARE(other.app.settings.language, name);

        paths.reset();  // the real dialog
        QString filters, cancel_text;
        on_next_modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog);
            filters = dialog->nameFilters().join(QLatin1Char('|'));
            // The button box can be found only when Qt draws the dialog itself; otherwise the text
            // stays empty and the last comparison fails.
            if (auto* buttons = dialog->findChild<QDialogButtonBox*>())
                cancel_text = buttons->button(QDialogButtonBox::Cancel)->text();
            QMetaObject::invokeMethod(dialog, "reject");
        });
        QVERIFY(choose_eds_file(&other.main(), other.dir.path(), other.app.lang).empty());
        QCOMPARE(filters, filter);
        QCOMPARE(cancel_text, cancel);
    }

    void qt_texts_follow_a_language_change()
    {
        program->dir.write("LANGUAGE/Deutsch.lng",
                           read_all(fs::path(VELMARION_SOURCE_DIR) / "LANGUAGE" / "Deutsch.lng"));
        // A lambda, so that each call translates afresh with the translators installed at that
        // moment; a stored string would never change.
        const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
        QCOMPARE(cancel(), QStringLiteral("Cancel"));
        program->app.settings.language = "Deutsch";
        // The table is loaded first, then Change_Language() applies it to the window and to Qt's
        // own texts.
        Load_Language(program->app.lang, program->app.settings.language, program->app.language_folder);
        program->main().Change_Language();
        QCOMPARE(cancel(), QStringLiteral("Abbrechen"));
        // Going back to English shows that the German translation is also taken out again, not
        // just added.
        program->app.settings.language = "English";
        Load_Language(program->app.lang, program->app.settings.language, program->app.language_folder);
        program->main().Change_Language();
        QCOMPARE(cancel(), QStringLiteral("Cancel"));

        // Options loads the chosen texts at once and stores the name only at OK: Qt's texts follow the
        // texts loaded.
        std::string chosen = "Deutsch";
        Load_Language(program->app.lang, chosen, program->app.language_folder);
        program->main().Change_Language();
        // The stored name is still English while German texts are loaded, so a Change_Language()
        // that went by the settings would give "Cancel" below.
        QCOMPARE(program->app.settings.language, std::string("English"));
        QCOMPARE(cancel(), QStringLiteral("Abbrechen"));
    }
};

QTEST_MAIN(UpdateStepsTest)
#include "update_steps_test.moc"

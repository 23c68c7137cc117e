// The one seam for file dialogs and line prompts: what the real windows are asked to show, and what
// they give back.
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

// addColumn<PathKind> and QFETCH pass the kind through Qt's meta type system, so the type is
// declared to it at namespace scope, ahead of the class that puts it in a data table.
Q_DECLARE_METATYPE(PathKind)

class PromptsTest : public QObject {
    Q_OBJECT

private slots:
    void a_file_dialog_is_set_up_from_its_request_data()
    {
        QTest::addColumn<PathKind>("kind");
        QTest::addColumn<bool>("proposed");  // start names a file in the folder, not the folder
        // Both modes travel as int, which Qt already knows as a meta type; the test stores the
        // dialog's own modes in ints as well, so the two compare directly.
        QTest::addColumn<int>("accept_mode");
        QTest::addColumn<int>("file_mode");
        QTest::newRow("open") << PathKind::open_file << false << int(QFileDialog::AcceptOpen)
                              << int(QFileDialog::ExistingFile);
        // Saving expects AnyFile because the name picked need not exist yet, while opening expects
        // ExistingFile.
        QTest::newRow("save") << PathKind::save_file << false << int(QFileDialog::AcceptSave)
                              << int(QFileDialog::AnyFile);
        QTest::newRow("save a proposed name") << PathKind::save_file << true << int(QFileDialog::AcceptSave)
                                              << int(QFileDialog::AnyFile);
        QTest::newRow("folder") << PathKind::folder << false << int(QFileDialog::AcceptOpen)
                                << int(QFileDialog::Directory);
    }

    // The request goes in through choose_path, the callback reads back what the real dialog was
    // given and then picks a file, and the comparisons run after the dialog has closed. Both
    // directions are therefore checked in one showing per row.
    void a_file_dialog_is_set_up_from_its_request()
    {
        QFETCH(PathKind, kind);
        QFETCH(bool, proposed);
        QFETCH(int, accept_mode);
        QFETCH(int, file_mode);
        TempDir dir;
        const fs::path existing = dir.write("plant.zip", "x");
        // What the user picks: the folder, the existing file to open, or a new name to save to (an
        // existing one would raise Qt's question about replacing it).
        const fs::path pick = kind == PathKind::folder      ? dir.path()
                              : kind == PathKind::open_file ? existing
                                                            : dir.path() / "out.zip";
        QWidget owner;
        const QString filters_asked = QStringLiteral("ZIP (*.zip);;All (*)");
        // A folder request takes no filters, which is why the filter comparison further down
        // leaves that kind out.
        PathRequest base = kind == PathKind::folder    ? PathRequest::folder()
                           : kind == PathKind::open_file ? PathRequest::open(filters_asked)
                                                         : PathRequest::save(filters_asked);
        // With a proposed name the start is a file that does not exist yet: the dialog must open
        // in the temporary folder and have new.zip selected, rather than look for a folder called
        // new.zip.
        const PathRequest request = std::move(base)
                                        .titled(QStringLiteral("Import"))
                                        .starting_at(proposed ? dir.path() / "new.zip" : dir.path())
                                        .named(QStringLiteral("Chooser"));
        QString title, name, folder, filters, selected;
        // Zero is a real value of both Qt enums (AcceptOpen and AnyFile), so -1 makes the
        // comparisons fail if the callback never filled these in.
        int accept = -1, mode = -1;
        // Armed before choose_path, since that call gives back its path only once the dialog has
        // been answered. The locals captured by reference are still alive then.
        on_next_modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            // A failed check here leaves only the callback, not the test function around it.
            QVERIFY(dialog);
            title = dialog->windowTitle();
            name = dialog->objectName();
            accept = dialog->acceptMode();
            mode = dialog->fileMode();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters().join(QLatin1Char('|'));
            // Read before selectFile below, which replaces the selection; value(0) gives an empty
            // string when nothing is selected.
            selected = dialog->selectedFiles().value(0);
            dialog->selectFile(path_to_qt(pick));
            // QFileDialog makes accept() protected, so it is called by name through the meta
            // object.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        const fs::path chosen = choose_path(&owner, request);
        QCOMPARE(title, QStringLiteral("Import"));
        QCOMPARE(name, QStringLiteral("Chooser"));
        QCOMPARE(accept, accept_mode);
        QCOMPARE(mode, file_mode);
        QCOMPARE(folder, path_to_qt(dir.path()));
        // The two filters, parted by ";;" in the request, must arrive as two list entries; joining
        // them with '|' shows where one ends.
        if (kind != PathKind::folder) QCOMPARE(filters, QStringLiteral("ZIP (*.zip)|All (*)"));
        if (proposed) QCOMPARE(selected, path_to_qt(dir.path() / "new.zip"));
        // The temporary folder may be reached through a symbolic link, so both sides are resolved
        // first. The weak form is needed because out.zip does not exist, and canonical() fails on
        // a missing file.
        QCOMPARE(fs::weakly_canonical(chosen), fs::weakly_canonical(pick));
    }

    // The filter argument is an output, and cancelling must leave the caller's value as it was.
    void a_cancelled_file_dialog_gives_an_empty_path()
    {
        QWidget owner;
        on_next_modal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
        QString filter = QStringLiteral("untouched");
        QVERIFY(choose_path(&owner, PathRequest::save(QString()), &filter).empty());
        QCOMPARE(filter, QStringLiteral("untouched"));
    }

    void the_line_prompt_offers_the_proposal_and_gives_the_typed_line_or_nothing()
    {
        QWidget owner;
        QString label, offered;
        on_next_modal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QInputDialog*>(modal);
            QVERIFY(dialog);
            label = dialog->labelText();
            // Taken before setTextValue overwrites the proposal.
            offered = dialog->textValue();
            dialog->setTextValue(QStringLiteral("Plant 2"));
            dialog->accept();
        });
        QCOMPARE(ask_line(&owner, QStringLiteral("Rename"), QStringLiteral("Name"), QStringLiteral("Plant")),
                 std::optional<QString>(QStringLiteral("Plant 2")));
        QCOMPARE(label, QStringLiteral("Name"));
        QCOMPARE(offered, QStringLiteral("Plant"));

        on_next_modal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
        // Cancelling gives an optional without a value, which differs from one holding an empty
        // line.
        QCOMPARE(ask_line(&owner, QString(), QString(), QString()), std::optional<QString>());
    }

    void enter_in_a_question_gives_its_default_answer_data()
    {
        QTest::addColumn<bool>("given");  // whether the caller names a default
        QTest::addColumn<bool>("yes");    // the default named
        QTest::addColumn<bool>("answer");
        // Without a named default the "yes" column goes unused, so this row tests the default
        // argument of ask itself.
        QTest::newRow("no default given: No") << false << false << false;
        QTest::newRow("default No") << true << false << false;
        QTest::newRow("default Yes") << true << true << true;
    }
    // The same question is asked twice: first in a real message box answered with Return, then
    // under a script, which shows which default the caller passed on.
    void enter_in_a_question_gives_its_default_answer()
    {
        QFETCH(bool, given);
        QFETCH(bool, yes);
        QFETCH(bool, answer);
        QWidget owner;
        const DefaultAnswer named = yes ? DefaultAnswer::yes : DefaultAnswer::no;
        QString default_caption;
        on_next_modal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            // Copied as text because the box is no longer there to ask once the question is
            // answered. A box without a default button leaves the caption empty, and the check
            // after the call then fails.
            if (box->defaultButton()) default_caption = box->defaultButton()->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        const QString question = QStringLiteral("Set the Type to Int?");
        const bool got = given ? ask(&owner, question, named) : ask(&owner, question);
        QCOMPARE(got, answer);
        QVERIFY(!default_caption.isEmpty());

        // Created only now, so that the first question still reached a real window. In the row
        // "default Yes" Return gave true above, yet the script gives false here, and only its
        // record shows the Yes.
        ScriptedPrompts prompts;  // a script sees the default too, and still answers No unasked
        QVERIFY(!(given ? ask(&owner, question, named) : ask(&owner, question)));
        QCOMPARE(prompts.records.size(), std::size_t{1});
        QVERIFY(prompts.records[0].question);
        QCOMPARE(prompts.records[0].default_answer == DefaultAnswer::yes, answer);
    }

    // The inner braces set how long both scripts live; the real dialog can only be tested after
    // they have been destroyed.
    void scripted_answers_take_the_place_of_the_windows()
    {
        QWidget owner;
        {
            ScriptedPaths paths("/tmp/answer.csv");
            ScriptedLines lines({QStringLiteral("typed")});
            QCOMPARE(choose_path(&owner, PathRequest::open(QString()).titled(QStringLiteral("T"))),
                     fs::path("/tmp/answer.csv"));
            QCOMPARE(paths.requests.size(), std::size_t{1});
            QCOMPARE(paths.requests[0].title, QStringLiteral("T"));
            QCOMPARE(ask_line(&owner, QString(), QStringLiteral("L"), QString()), std::optional<QString>("typed"));
            // One line was scripted, so the second question gets no value, as if cancelled; it is
            // still recorded, which makes two in lines.asked.
            QCOMPARE(ask_line(&owner, QString(), QStringLiteral("L"), QString()), std::optional<QString>());
            QCOMPARE(lines.asked.size(), std::size_t{2});
        }
        // Once the script is gone the real dialog shows again.
        bool shown = false;
        on_next_modal([&](QWidget* modal) {
            // Stays false if some other kind of window opens, so the last check needs a real file
            // dialog and not just any modal one.
            shown = qobject_cast<QFileDialog*>(modal) != nullptr;
            QMetaObject::invokeMethod(modal, "reject");
        });
        QVERIFY(choose_path(&owner, {}).empty());
        QVERIFY(shown);
    }
};

QTEST_MAIN(PromptsTest)
#include "prompts_test.moc"

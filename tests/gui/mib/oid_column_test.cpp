// The OID column of the SNMP Manager editor with MIB names: typing a name, completing it, the cell's
// tooltip, "Choose OID..." with its Type offer, and a MIBS folder with a file that does not load.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCompleter>
#include <QHelpEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <algorithm>
#include <QToolTip>
#include <QUndoStack>
#include <memory>

#include "editors/USNMPManagerAccess.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "gui/qt_text.h"
#include "mib/choose_oid_dialog.h"
#include "mib/mib_names.h"
#include "mib/oid_delegate.h"
#include "support/gui_helpers.h"
#include "support/mib_fixture.h"
#include "support/widgets.h"

// Drives the SNMP Manager editor through its real grid and compares the cells stored in its table
// with what was typed or chosen. QtTest calls init and cleanup around every test, so each one gets
// its own temporary folder, application state and editor. A test first writes any MIB files it
// needs and sets up its scripted prompts, then calls open_dialog, which waits until the names are
// loaded. Modal windows are answered by callbacks that have to be armed before the call that opens
// them.
class OidColumnTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDir> folder;
    AppState app;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    GridView* view() const { return dialog->findChild<GridView*>("ACG_SNMP"); }
    // Reads the editor's table, not the view, so a test sees the value that was kept and not how
    // it is drawn.
    std::string cell(int row, int column) const { return dialog->table(0).cell(row, column); }
    // Asks the delegate directly, without a mouse. If the column had some other delegate the
    // result would be empty, the same as for a cell without a tooltip.
    QString tooltip(int row) const
    {
        auto* delegate = qobject_cast<OidDelegate*>(view()->itemDelegateForColumn(snmp_col::oid));
        return delegate ? delegate->cell_tooltip(view()->grid_model().cell_index(row, snmp_col::oid)) : QString();
    }
    // The names finish loading after the window is shown, and typed names can only be translated
    // once they are there. A failed check in here returns from this helper alone; the calling test
    // carries on.
    void open_dialog()
    {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTRY_VERIFY(dialog->mib_names().finished());
    }
    // Picks `name` in the chooser that opens next, and answers the index question after it with `index`.
    static void choose_next(const char* name, const QString& index = {})
    {
        // The callback runs after choose_next has returned, so both arguments are captured by
        // value. The name stays a bare pointer and must outlive the call, as the string literals
        // passed here do.
        on_next_modal([name, index](QWidget* modal) {
            auto* chooser = qobject_cast<ChooseOidDialog*>(modal);
            QVERIFY(chooser);
            QVERIFY(chooser->select(name));
            // The second callback is armed before the chooser is accepted, because the index
            // question follows from that. An empty index means no question is expected, as for a
            // scalar.
            if (!index.isEmpty())
                on_next_modal([index](QWidget* asked) {
                    auto* input = qobject_cast<QInputDialog*>(asked);
                    QVERIFY(input);
                    QVERIFY(input->labelText().contains("Index of"));
                    input->setTextValue(index);
                    input->accept();
                });
            chooser->accept();
        });
    }

private slots:
    // The paths are filled in before the editor is built from the state. SNMP_Manager.xml is named
    // but not written, so the tests start with empty OID cells.
    void init()
    {
        folder = std::make_unique<TempDir>();
        app = AppState{};
        Default_Language_Table(app.lang);
        app.project_folder = folder->path();
        app.data_folder = folder->path();
        app.files.SNMP_Manager = *folder / "SNMP_Manager.xml";
        dialog = std::make_unique<TFSNMPManagerAccess>(app);
    }
    // The editor goes first, so it no longer exists when its folder is removed.
    void cleanup()
    {
        dialog.reset();
        folder.reset();
    }

    void a_typed_name_is_kept_as_its_numeric_oid()
    {
        open_dialog();
        // The name becomes its number and the index stays as the last part: ifInOctets is
        // 1.3.6.1.2.1.2.2.1.10, so index 3 gives 1.3.6.1.2.1.2.2.1.10.3. A module prefix such as
        // IF-MIB:: is accepted and dropped.
        const std::pair<QString, std::string> cases[] = {
            {"sysUpTime.0", "1.3.6.1.2.1.1.3.0"},
            {"IF-MIB::ifInOctets.3", "1.3.6.1.2.1.2.2.1.10.3"},
            {"1.3.6.1.2.1.1.5.0", "1.3.6.1.2.1.1.5.0"},
            {"noSuchName.0", "noSuchName.0"},  // left for the rules' check to report
        };
        for (const auto& [typed, kept] : cases) {
            type_into_cell(view(), 1, snmp_col::oid, typed);
            QCOMPARE(cell(1, snmp_col::oid), kept);
        }
        // Each commit is one step of the history.
        view()->history().undo();
        // All four values went into the same cell, so undoing noSuchName.0 brings back the third
        // value, and the next undo the second.
        QCOMPARE(cell(1, snmp_col::oid), std::string("1.3.6.1.2.1.1.5.0"));
        view()->history().undo();
        QCOMPARE(cell(1, snmp_col::oid), std::string("1.3.6.1.2.1.2.2.1.10.3"));
    }

    void the_cell_editor_completes_names()
    {
        open_dialog();
        view()->setFocus();
        view()->set_current_cell(2, snmp_col::oid);
        QTest::keyClick(view(), Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(view()->indexWidget(view()->currentIndex()));
        QVERIFY(line);
        QVERIFY(line->completer());
        // Sent as key presses because a QLineEdit starts its completer on typed text, not on
        // setText.
        QTest::keyClicks(line, "sysUpT");
        // The completion model holds just the matches for the typed prefix, unlike the completer's
        // full source model.
        QAbstractItemModel* offered = line->completer()->completionModel();
        QStringList names;
        for (int r = 0; r < offered->rowCount(); ++r) names << offered->index(r, 0).data().toString();
        QVERIFY2(names.contains("sysUpTime"), qPrintable(names.join(',')));
        for (const QString& name : names) QVERIFY2(name.startsWith("sysUpT", Qt::CaseInsensitive), qPrintable(name));
        // The list shows its names whole, wider than the cell if need be.
        QAbstractItemView* popup = line->completer()->popup();
        int widest = 0;
        for (const QString& name : names) widest = std::max(widest, popup->fontMetrics().horizontalAdvance(name));
        // Measured in the popup's own font; the minimum has to exceed the longest name, not merely
        // equal it.
        QVERIFY2(popup->minimumWidth() > widest, qPrintable(QString::number(popup->minimumWidth())));
        // Enter takes the completion, and the commit turns it into the numeric OID.
        line->setText("sysUpTime.0");
        view()->finish_editing();
        QCOMPARE(cell(2, snmp_col::oid), std::string("1.3.6.1.2.1.1.3.0"));
    }

    void the_tooltip_tells_what_the_mibs_know()
    {
        // Written before the editor opens, so the names are loaded with the example module. The
        // folder also holds a file that does not load, and the script takes the message about it
        // in place of a real window.
        mib_fixture::write_mib_folder(*folder);
        ScriptedPrompts prompts;
        open_dialog();
        type_into_cell(view(), 1, snmp_col::oid, "1.3.6.1.2.1.1.3.0");
        const QString up_time = tooltip(1);
        for (const char* part : {"SNMPv2-MIB::sysUpTime.0", "1.3.6.1.2.1.1.3.0", "TimeTicks", "read-only", "scalar"})
            QVERIFY2(up_time.contains(part), qPrintable(up_time));
        type_into_cell(view(), 2, snmp_col::oid, "exampleTemperature.0");
        QVERIFY2(tooltip(2).contains("The cabinet temperature in degrees."), qPrintable(tooltip(2)));
        type_into_cell(view(), 3, snmp_col::oid, "noSuchName.0");
        QCOMPARE(tooltip(3), QString("Unknown OID name: noSuchName.0"));
        // Row 4 was never filled, and an empty cell has no tooltip.
        QCOMPARE(tooltip(4), QString());

        // As the mouse rests on the cell.
        const QRect rect = view()->visualRect(view()->grid_model().cell_index(1, snmp_col::oid));
        // Item views get their help events through the viewport, so the position is given in its
        // coordinates and again in global ones.
        QHelpEvent rest(QEvent::ToolTip, rect.center(), view()->viewport()->mapToGlobal(rect.center()));
        QApplication::sendEvent(view()->viewport(), &rest);
        QTRY_COMPARE(QToolTip::text(), up_time);
    }

    void choose_oid_gives_a_scalars_instance_and_offers_its_type()
    {
        open_dialog();
        ScriptedPrompts prompts;
        view()->set_current_cell(1, snmp_col::oid);
        // String does not fit TimeTicks, so the offer to change the Type comes up. This edit is a
        // history step of its own, made before the choice, so the single undo below returns to
        // String and not to the Type before it.
        view()->grid_model().setData(view()->grid_model().cell_index(1, snmp_col::type), "String");
        QMenu menu;
        dialog->fill_context_menu(menu, 0);
        QCOMPARE(menu.actions().value(0)->text(), QString("Choose OID..."));

        // Both the answer and the chooser's callback must be ready before trigger(), which runs
        // the whole exchange. A scalar needs no index question: its instance is the OID with .0
        // added.
        prompts.answers = {true};
        choose_next("sysUpTime");
        menu.actions().value(0)->trigger();
        QCOMPARE(cell(1, snmp_col::oid), std::string("1.3.6.1.2.1.1.3.0"));
        QCOMPARE(cell(1, snmp_col::type), std::string("Int"));
        QCOMPARE(last_text(prompts), QString("The syntax of sysUpTime is TimeTicks. Set the Type to Int?"));
        QVERIFY(prompts.records.back().question);
        QCOMPARE(prompts.records.back().default_answer, DefaultAnswer::yes);  // Enter takes the offer
        // One step: undo gives back both cells.
        view()->history().undo();
        QCOMPARE(cell(1, snmp_col::oid), std::string());
        QCOMPARE(cell(1, snmp_col::type), std::string("String"));

        // Declined: the Type stays as it was.
        prompts.answers = {false};
        choose_next("sysUpTime");
        dialog->choose_oid();
        QCOMPARE(cell(1, snmp_col::oid), std::string("1.3.6.1.2.1.1.3.0"));
        QCOMPARE(cell(1, snmp_col::type), std::string("String"));
    }

    // A table column has one value per row, so the OID needs an index: ifInOctets with 7 ends in
    // .10.7.
    void choose_oid_asks_a_columns_index()
    {
        open_dialog();
        ScriptedPrompts prompts;
        view()->set_current_cell(3, snmp_col::oid);
        view()->grid_model().setData(view()->grid_model().cell_index(3, snmp_col::type), "String");
        prompts.answers = {true};
        choose_next("ifInOctets", "7");
        dialog->choose_oid();
        QCOMPARE(cell(3, snmp_col::oid), std::string("1.3.6.1.2.1.2.2.1.10.7"));
        QCOMPARE(cell(3, snmp_col::type), std::string("Int"));

        // A Type that already fits is not asked about.
        const std::size_t asked = prompts.records.size();
        choose_next("ifOutOctets", "2");
        dialog->choose_oid();
        QCOMPARE(cell(3, snmp_col::oid), std::string("1.3.6.1.2.1.2.2.1.16.2"));
        QCOMPARE(prompts.records.size(), asked);
    }

    void the_chooser_searches_and_picks_with_the_keyboard()
    {
        Language lang;
        Default_Language_Table(lang);
        // Declared before the chooser, so the database is destroyed after it.
        const Loaded<MibDatabase> database = load_mib_data(builtin_mib_data_file());
        ChooseOidDialog chooser(database.value, lang);
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        auto* search = chooser.findChild<QLineEdit*>("E_Search");
        QVERIFY(search);
        QVERIFY(!chooser.chosen());
        QTest::keyClicks(search, "sysUpTi");
        // The key goes to the search field itself: the user can move into the results without
        // leaving the text being typed.
        QTest::keyClick(search, Qt::Key_Down);
        QVERIFY(chooser.chosen());
        QCOMPARE(chooser.chosen()->name, std::string("sysUpTime"));
        // The filter takes a numeric OID as well as part of a name; this one is that of
        // ifInOctets.
        chooser.set_filter("1.3.6.1.2.1.2.2.1.10");
        QVERIFY(chooser.select("ifInOctets"));
        QCOMPARE(chooser.chosen()->kind, MibKind::column);
        QVERIFY(!chooser.select("ifTable"));  // tables are not values to read
    }

    void a_mib_file_that_does_not_load_is_told_once()
    {
        mib_fixture::write_mib_folder(*folder);
        ScriptedPrompts prompts;
        open_dialog();
        // The message may arrive a little after the names are finished, so the count is waited
        // for.
        QTRY_COMPARE(prompts.records.size(), std::size_t(1));
        const QString told = last_text(prompts);
        // Only the start is compared; whatever follows the missing module's name is left open.
        QVERIFY2(told.startsWith("MIB file EXAMPLE-BROKEN-MIB.my (module EXAMPLE-BROKEN-MIB) was not loaded: Cannot "
                                 "find module (EXAMPLE-MISSING-MIB)"),
                 qPrintable(told));
        // The good file's names work, and showing the editor again tells nothing new.
        type_into_cell(view(), 1, snmp_col::oid, "examplePortLoad.4");
        QCOMPARE(cell(1, snmp_col::oid), std::string("1.3.6.1.4.1.99999.3.1.2.4"));
        // Showing the editor a second time goes through the same opening steps, and the count of
        // one proves the message was not repeated.
        dialog->hide();
        open_dialog();
        QCOMPARE(prompts.records.size(), std::size_t(1));
    }
};

QTEST_MAIN(OidColumnTest)
#include "oid_column_test.moc"

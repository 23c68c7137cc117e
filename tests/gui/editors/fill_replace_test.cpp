// Fill down, fill series and replace in a table editor, by keys on the grid and its menu: each lands
// as a paste does, with the question about used rows, refused cells listed, and one step of Undo.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "gui/grid/grid_view.h"
#include "lang/messages.h"
#include "support/gui_helpers.h"
#include "support/widgets.h"
#include "gui/editors/snmp_editor_fixture.h"

namespace {

constexpr QKeyCombination Ctrl_D = Qt::CTRL | Qt::Key_D;
constexpr QKeyCombination Ctrl_H = Qt::CTRL | Qt::Key_H;
constexpr QKeyCombination Ctrl_Z = Qt::CTRL | Qt::Key_Z;

// Reads one column from top to bottom, both included: rows 3 to 7 give five texts. The tests
// compare such strips before a change, after it and after Ctrl+Z. An empty cell gives an empty
// text, so positions in the list match the rows.
QStringList column_cells(const SnmpEditor& e, int column, int top, int bottom)
{
    QStringList cells;
    for (int r = top; r <= bottom; ++r) cells << to_qt(e.cell(r, column));
    return cells;
}

// Looks for the exact text among the menu's own entries, not in submenus, and gives null when
// there is none; the caller has to check before triggering it.
QAction* menu_action(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

}  // namespace

// The rows below rest on the fixture's table: rows 1 and 2 are in use, with Pump and Valve as
// their mnemonics, and the rows from 3 on are empty. Changing that table changes which fills ask a
// question.
class FillReplaceTest : public QObject {
    Q_OBJECT

private slots:
    void ctrl_d_fills_down_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("expected");  // rows top..bottom after the key
        QTest::addColumn<int>("questions");
        // Row 2 is the source and does not count as written over; rows 3 and 4 are empty, so
        // nothing is asked.
        QTest::newRow("into empty rows: no question")
            << int(snmp_col::community) << 2 << 4 << QList<bool>{} << QStringList{"Private", "Private", "Private"} << 0;
        // Row 1 gives "Pump". Row 2 holds "Valve", so there is one question for the whole fill,
        // not one per row.
        QTest::newRow("over a used row, Yes")
            << int(snmp_col::mnemonic) << 1 << 3 << QList<bool>{true} << QStringList{"Pump", "Pump", "Pump"} << 1;
        // No drops the whole fill: row 3 is empty and could have been filled without asking, but
        // it stays empty as well.
        QTest::newRow("over a used row, No changes nothing")
            << int(snmp_col::mnemonic) << 1 << 3 << QList<bool>{false} << QStringList{"Pump", "Valve", ""} << 1;
        QTest::newRow("a list column takes its item")
            << int(snmp_col::mode) << 2 << 3 << QList<bool>{} << QStringList{"Set", "Set"} << 0;
    }

    void ctrl_d_fills_down()
    {
        QFETCH(int, column);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, expected);
        QFETCH(int, questions);
        ScriptedPrompts prompts;
        prompts.answers.assign(answers.begin(), answers.end());
        SnmpEditor e;
        e.open();
        const QStringList before = column_cells(e, column, top, bottom);
        // The top cell of the selection is the source, and the cells below it take its text.
        e.select({top, column}, {bottom, column});
        e.key(Ctrl_D);
        QCOMPARE(column_cells(e, column, top, bottom), expected);
        // Counts questions and plain boxes together, so a 0 also means that no cell was refused.
        QCOMPARE(prompts.texts().size(), questions);
        // The whole fill is one step back.
        e.key(Ctrl_Z);
        QCOMPARE(column_cells(e, column, top, bottom), before);
    }

    void the_menu_fills_a_series_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("typed");     // into rows 3 and 4, empty before
        QTest::addColumn<QStringList>("expected");  // rows 3..7
        // The step is 14 - 10 = 4, so the three empty rows get 18, 22 and 26.
        QTest::newRow("positions by their step")
            << int(snmp_col::position) << QStringList{"10", "14"} << QStringList{"10", "14", "18", "22", "26"};
        // Only the number after the last dot counts on, here by 2 - 1 = 1; the part before it is
        // repeated unchanged.
        QTest::newRow("an OID's last arc") << int(snmp_col::oid) << QStringList{"1.3.6.1", "1.3.6.2"}
                                           << QStringList{"1.3.6.1", "1.3.6.2", "1.3.6.3", "1.3.6.4", "1.3.6.5"};
        QTest::newRow("texts that make no series stay")
            << int(snmp_col::mnemonic) << QStringList{"Pump", "Valve"} << QStringList{"Pump", "Valve", "", "", ""};
    }

    void the_menu_fills_a_series()
    {
        QFETCH(int, column);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, expected);
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        // Typed as a user does: the first key opens the cell's editor, Enter ends it.
        for (int k = 0; k < typed.size(); ++k) {
            e.view()->set_current_cell(3 + k, column);
            // For "10" the grid gets "1", which opens the editor with that character in it. The
            // editor then has the focus and gets the "0" and Enter. Sending the whole text to the
            // grid would not follow the focus.
            QTest::keyClicks(e.view(), typed[k].left(1));
            QWidget* editor = QApplication::focusWidget();
            QTest::keyClicks(editor, typed[k].mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QCOMPARE(to_qt(e.cell(3 + k, column)), typed[k]);
        }
        // The selection takes in the two typed cells, which give the step, and the three empty
        // ones to be filled.
        e.select({3, column}, {7, column});
        const QStringList before = column_cells(e, column, 3, 7);
        QMenu menu;
        // The menu is filled directly and never popped up, since an open popup would wait for the
        // user.
        e.dialog->fill_context_menu(menu, 0);
        QAction* fill = menu_action(menu, e.text(msg::fill_series));
        QVERIFY(fill);
        QCOMPARE(menu.actions().back()->text(), e.text(msg::replace_menu));  // the menu's end
        fill->trigger();
        QCOMPARE(column_cells(e, column, 3, 7), expected);
        QCOMPARE(prompts.texts(), QStringList());  // rows 5 to 7 were empty
        // A fill is one step back; one that changed nothing is no step, and Ctrl+Z takes the typing back.
        e.key(Ctrl_Z);
        // The two typed cells are separate steps. After a fill that changed nothing, Ctrl+Z takes
        // back only the later one, in row 4, so "Pump" stays in row 3 and "Valve" goes.
        const QStringList typing_undone{typed[0], "", "", "", ""};
        QCOMPARE(column_cells(e, column, 3, 7), expected != before ? before : typing_undone);
    }

    void ctrl_h_replaces_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<bool>("whole_cell");
        QTest::addColumn<bool>("in_selection");  // the selection is row 2's IP address to mnemonic
        QTest::addColumn<QStringList>("cells");  // "row,column=text" after Enter
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("boxes");
        QTest::newRow("part of the text, in the whole table")
            << "10.0.0" << "192.168.1" << false << false
            << QStringList{"1,2=192.168.1.1", "2,2=192.168.1.2"} << "2 cells replaced" << 0;
        QTest::newRow("the case kept exactly: no match for another case")
            << "public" << "plant" << false << false << QStringList{"1,4=Public"} << "0 cells replaced" << 0;
        // Both OIDs begin with 1.3.6 but go on after it, so neither is a match as a whole cell.
        QTest::newRow("whole cells only")
            << "1.3.6" << "x" << true << false << QStringList{"1,5=1.3.6.1", "2,5=1.3.6.2"} << "0 cells replaced" << 0;
        // Row 1 matches as well, but lies outside the selection and keeps its address.
        QTest::newRow("in the selection only")
            << "10.0.0" << "10.1.1" << false << true << QStringList{"1,2=10.0.0.1", "2,2=10.1.1.2"}
            << "1 cells replaced" << 0;
        // The match in row 2 is found, but "Walk" is no item of the Mode list. The cell stays, is
        // not counted as replaced, and is listed in the one box.
        QTest::newRow("a list column refuses what is none of its items")
            << "Set" << "Walk" << true << false << QStringList{"2,7=Set"} << "0 cells replaced" << 1;
    }

    void ctrl_h_replaces()
    {
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(bool, whole_cell);
        QFETCH(bool, in_selection);
        QFETCH(QStringList, cells);
        QFETCH(QString, status);
        QFETCH(int, boxes);
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        // Made for the rows without the selection box too: there the selection must not limit the
        // replace. Opening the bar and typing in it must not lose the selection either.
        e.select({2, snmp_col::ip_address}, {2, snmp_col::mnemonic});
        auto* bar = find_child<QWidget>(e.dialog.get(), "P_Replace");
        QVERIFY(!bar->isVisible());
        e.key(Ctrl_H);
        QVERIFY(bar->isVisible());
        auto* field = find_child<QLineEdit>(e.dialog.get(), "E_Replace_Find");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QTest::keyClicks(field, find);
        // Tab has to lead from the search field straight to the replacement field, so the bar can
        // be used without the mouse.
        QTest::keyClick(field, Qt::Key_Tab);
        auto* with = find_child<QLineEdit>(e.dialog.get(), "E_Replace_With");
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(with));
        QTest::keyClicks(with, replacement);
        if (whole_cell) find_child<QCheckBox>(e.dialog.get(), "CB_Whole_Cell")->setChecked(true);
        if (in_selection) find_child<QCheckBox>(e.dialog.get(), "CB_In_Selection")->setChecked(true);
        // Enter in the replacement field starts the replace, so both boxes have to be set before
        // it.
        QTest::keyClick(with, Qt::Key_Return);
        for (const QString& cell : cells) {
            const QStringList place = cell.section('=', 0, 0).split(',');
            QCOMPARE(to_qt(e.cell(place[0].toInt(), place[1].toInt())), cell.section('=', 1));
        }
        QCOMPARE(find_child<QLabel>(e.dialog.get(), "L_Replace_Status")->text(), status);
        QCOMPARE(prompts.texts().size(), boxes);  // no question about used rows: replacing is what was asked
        // Esc closes the bar, the grid has the focus again, and Ctrl+Z takes the whole replace back.
        QTest::keyClick(with, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(e.dialog->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e.view()));
        e.key(Ctrl_Z);
        // The two addresses are checked for every data row. Where they were replaced, one Ctrl+Z
        // restores both; where nothing was replaced, it must leave them alone.
        QCOMPARE(e.cell(1, snmp_col::ip_address), std::string("10.0.0.1"));
        QCOMPARE(e.cell(2, snmp_col::ip_address), std::string("10.0.0.2"));
    }

    // The replace bar's controls, once shown, each have a name of their own and their hint as
    // description, in every shipped language.
    void the_replace_bar_names_its_controls_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"English", "Deutsch", "Italiano"}) QTest::newRow(language) << language;
    }

    void the_replace_bar_names_its_controls()
    {
        QFETCH(QString, language);
        SnmpEditor e;
        std::string name = language.toStdString();
        Load_Language(e.app.lang, name, std::filesystem::path(VELMARION_TEST_DATA) / ".." / ".." / "LANGUAGE");
        QCOMPARE(to_qt(name), language);
        // The dialog already exists when the language is loaded, so the new texts reach it only
        // through this call.
        e.dialog->Set_Lang();
        e.open();
        e.key(Ctrl_H);
        QStringList names;
        for (const QWidget* control : find_child<QWidget>(e.dialog.get(), "P_Replace")->findChildren<QWidget*>()) {
            if (control->focusPolicy() == Qt::NoFocus) continue;
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!names.contains(control->accessibleName()), qPrintable(control->accessibleName()));
            // Needed beside the next comparison, which an empty hint with an empty description
            // would also pass.
            QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
            QCOMPARE(control->accessibleDescription(), control->toolTip());
            names << control->accessibleName();
        }
        // Guards against a loop that met too few controls; it changes with the number of controls
        // in the bar that take the focus.
        QCOMPARE(names.size(), 6);
    }
};

QTEST_MAIN(FillReplaceTest)
#include "fill_replace_test.moc"

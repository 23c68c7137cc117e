// The table editors used like a spreadsheet, by keys on the grid and through the real clipboard:
// selections copied as tab-separated text, paste with its question and its refused cells, cut, Delete,
// undo and redo of every kind of change, and the find bar.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>
#include <filesystem>
#include <functional>
#include <memory>

#include "editors/USNMPManagerAccess.h"
#include "editors/USet_PDO_Access.h"
#include "gui/grid/grid_find_bar.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "lang/messages.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"
#include "support/widgets.h"
#include "gui/editors/snmp_editor_fixture.h"

namespace {

constexpr QKeyCombination Ctrl_C = Qt::CTRL | Qt::Key_C;
constexpr QKeyCombination Ctrl_X = Qt::CTRL | Qt::Key_X;
constexpr QKeyCombination Ctrl_V = Qt::CTRL | Qt::Key_V;
constexpr QKeyCombination Ctrl_Z = Qt::CTRL | Qt::Key_Z;
constexpr QKeyCombination Ctrl_Y = Qt::CTRL | Qt::Key_Y;
constexpr QKeyCombination Ctrl_Shift_Z = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
// Without modifiers this key empties cells; with Ctrl+Shift it deletes the row, as
// undo_and_redo_every_change does. The two must stay apart.
constexpr QKeyCombination Delete{Qt::NoModifier, Qt::Key_Delete};

// The clipboard outlives the editor of a test, so a test that compares it first puts a known text
// there.
QString clipboard_text() { return QGuiApplication::clipboard()->text(); }

}  // namespace

// Qt Test runs a private slot as a test, once per row of the slot with the same name plus _data.
// The tests build their own dialog or window, so table and history start fresh; the clipboard
// alone carries over from one test to the next.
class CellKeysTest : public QObject {
    Q_OBJECT

private slots:
    void copy_puts_the_selection_on_the_clipboard_data()
    {
        // A case number of the switch in the test below, which makes the selection. A new row
        // needs a case there, or nothing new is selected before Ctrl+C.
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("expected");
        // Selected by keys from the first to the second cell.
        QTest::newRow("one cell") << 0 << "10.0.0.1\n";
        // Columns 1 to 3 of rows 1 to 3. Tabs stand between cells and a line end follows the last
        // row too; the empty cells of row 3 keep their tabs, so a paste would find its columns
        // again.
        QTest::newRow("a range with check boxes as Y/N")
            << 1 << "Y\t10.0.0.1\t2\nN\t10.0.0.2\t1\nY\t\t\n";  // an empty rule is enabled
        // Fifteen cells, columns 1 to 15: the row number in column 0 is not copied, so the text
        // can be pasted starting at column 1.
        QTest::newRow("a whole row by its number")
            << 2 << "N\t10.0.0.2\t1\tPrivate\t1.3.6.2\tString\tSet\tY\tN\tN\t500\t20\t8\tFloat\tValve\n";
        QTest::newRow("two rows by their numbers, Shift to extend")
            << 3
            << "Y\t10.0.0.1\t2\tPublic\t1.3.6.1\tInt\tGet\tN\tN\tY\t1000\t10\t4\tNone\tPump\n"
               "N\t10.0.0.2\t1\tPrivate\t1.3.6.2\tString\tSet\tY\tN\tN\t500\t20\t8\tFloat\tValve\n";
        // Row 2 lies between the picked rows and leaves no blank line. The unused row 3 still
        // gives fifteen cells, with its check boxes as Y or N and the others empty.
        QTest::newRow("rows picked apart with Ctrl, only those")
            << 4
            << "Y\t10.0.0.1\t2\tPublic\t1.3.6.1\tInt\tGet\tN\tN\tY\t1000\t10\t4\tNone\tPump\n"
               "Y\t\t\t\t\t\t\tN\tN\tN\t\t\t\t\t\n";
    }

    void copy_puts_the_selection_on_the_clipboard()
    {
        QFETCH(int, how);
        QFETCH(QString, expected);
        // Declared before the editor, so it is destroyed after it and is still there while the
        // dialog closes.
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        // A text that no row expects: if Ctrl+C did nothing, the comparison would meet "old" and
        // fail, not a leftover from the row before.
        QGuiApplication::clipboard()->setText("old");
        switch (how) {
        case 0: e.select({1, snmp_col::ip_address}, {1, snmp_col::ip_address}); break;
        case 1: e.select({1, snmp_col::enable}, {3, snmp_col::version}); break;
        case 2: e.click_row_number(2); break;
        case 3:
            e.click_row_number(1);
            e.click_row_number(2, Qt::ShiftModifier);
            break;
        case 4:
            e.click_row_number(1);
            e.click_row_number(3, Qt::ControlModifier);
            break;
        }
        e.key(Ctrl_C);
        QCOMPARE(clipboard_text(), expected);
        // Copying changes nothing and asks nothing; the cells stay selected.
        QCOMPARE(e.cell(1, snmp_col::ip_address), std::string("10.0.0.1"));
        QCOMPARE(prompts.texts(), QStringList());
        QVERIFY(!e.view()->selectionModel()->selectedIndexes().isEmpty());
    }

    void paste_lays_the_clipboard_over_the_grid_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        // True is Yes, false is No, in the order of the questions. The list is empty where no
        // question may come.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<QStringList>("expected_cells");  // "row,column=text"
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("refused");  // the refused-cells box, empty for none

        // The lines end in \r\n, and the \r must not stay in the last cell: "private" and "plant"
        // are expected without it. Starting at row 4, column 2, the block covers rows 4 and 5,
        // columns 2 to 4.
        QTest::newRow("two lines into empty rows, as another program writes them")
            << "10.0.0.7\t2\tprivate\r\n10.0.0.8\t3\tplant\r\n" << 4 << int(snmp_col::ip_address) << QList<bool>{}
            << QStringList{"4,2=10.0.0.7", "4,3=2", "4,4=private", "5,2=10.0.0.8", "5,3=3", "5,4=plant"} << 0
            << QString();
        // The two escapes are a check mark and an empty box. "yes", the mark and "X" become Y;
        // "0", the empty box and "No" become N. The fourth value, 1000, runs past the check boxes
        // into column 11 and stays a number.
        QTest::newRow("check boxes take their many spellings")
            << QString::fromUtf8("yes\t\u2714\tX\t1000\n0\t\u2610\tNo\n") << 4 << int(snmp_col::on_change)
            << QList<bool>{} << QStringList{"4,8=Y", "4,9=Y", "4,10=Y", "4,11=1000", "5,8=N", "5,9=N", "5,10=N"}
            << 0 << QString();
        QTest::newRow("a used row is asked about; Yes pastes")
            << "10.0.0.9\n" << 1 << int(snmp_col::ip_address) << QList<bool>{true} << QStringList{"1,2=10.0.0.9"}
            << 1 << QString();
        QTest::newRow("a used row is asked about; No keeps it")
            << "10.0.0.9\n10.0.0.10\n" << 2 << int(snmp_col::ip_address) << QList<bool>{false}
            << QStringList{"2,2=10.0.0.2", "3,2="} << 1 << QString();
        // A refused cell does not stop its neighbours: "string" lands in row 5 and takes the list
        // item's own spelling, "String", while "maybe" beside it is refused. The four refusals
        // share one box, in reading order.
        QTest::newRow("refused cells stay and are listed once")
            << "Walk\tInt\tTrap\nstring\tmaybe\n" << 4 << int(snmp_col::type) << QList<bool>{}
            << QStringList{"4,6=", "4,7=", "4,8=", "5,6=String", "5,7="} << 0
            << QString("row 4, Type: \"Walk\"; row 4, Mode: \"Int\"; row 4, OnChange: \"Trap\"; "
                       "row 5, Mode: \"maybe\"");
        // The paste starts in the last row, one column before the last. "a" is refused by the list
        // column 14, "b" lands in column 15, "c" has no column left and the second line no row;
        // what falls outside is dropped without being listed.
        QTest::newRow("never past the last row and column")
            << "a\tb\tc\nd\te\tf\n" << 512 << int(snmp_col::conversion) << QList<bool>{}
            << QStringList{"512,15=b"} << 0 << QString("row 512, Convertion: \"a\"");
    }

    void paste_lays_the_clipboard_over_the_grid()
    {
        QFETCH(QString, clipboard);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QList<bool>, answers);
        QFETCH(QStringList, expected_cells);
        QFETCH(int, questions);
        QFETCH(QString, refused);
        ScriptedPrompts prompts;
        prompts.answers.assign(answers.begin(), answers.end());
        SnmpEditor e;
        e.open();
        QGuiApplication::clipboard()->setText(clipboard);
        e.view()->set_current_cell(row, column);
        // Taken just before the key, as the state that one Ctrl+Z must bring back at the end.
        const Grid before = e.grid();
        e.key(Ctrl_V);
        for (const QString& expected : expected_cells) {
            const QStringList place = expected.section('=', 0, 0).split(',');
            QCOMPARE(to_qt(e.cell(place[0].toInt(), place[1].toInt())), expected.section('=', 1));
        }
        // Questions and plain boxes are told apart by the record's flag. A question must be the
        // one about used rows, so another question fails here even if the count would fit.
        int asked = 0;
        for (const prompts::Record& r : prompts.records)
            if (r.question) {
                QCOMPARE(r.text, e.text(Message_Row_Used));
                ++asked;
            }
        QCOMPARE(asked, questions);
        QStringList boxes;
        for (const prompts::Record& r : prompts.records)
            if (!r.question) boxes << r.text;
        // The whole list is compared, so a box per refused cell would fail as well as a wrong
        // text. With nothing refused there must be no box.
        QCOMPARE(boxes, refused.isEmpty() ? QStringList() : QStringList{"These cells were left as they were: " + refused});
        // Column 0 keeps the row numbers, and the current cell stays where the paste began.
        for (int r = 1; r <= e.grid().rows(); ++r) QCOMPARE(e.cell(r, 0), std::to_string(r));
        QCOMPARE(e.view()->current_row(), row);
        QCOMPARE(e.view()->current_column(), column);
        // One Ctrl+Z takes the whole paste back.
        e.key(Ctrl_Z);
        // Holds for the No row too: the table never changed there, and Ctrl+Z must leave it so.
        QVERIFY(e.grid() == before);
    }

    // Ctrl+Shift+V stays the Paste Row button's key: it pastes the program's row copy, not the clipboard.
    void the_row_keys_do_not_touch_the_clipboard()
    {
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        QGuiApplication::clipboard()->setText("from the clipboard\n");
        e.view()->set_current_cell(4, snmp_col::ip_address);
        // This comes before any row is copied, so the program has no row copy and says so,
        // although the clipboard holds text. After the Ctrl+Shift+C further down there would be a
        // row to paste.
        e.key(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
        QCOMPARE(e.cell(4, snmp_col::ip_address), std::string());
        QCOMPARE(prompts.texts(), QStringList{e.text(Message_No_Valid_Copy)});
        e.view()->set_current_cell(1, snmp_col::ip_address);
        e.key(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
        // Copying a row fills the program's own row copy only; the clipboard text from the start
        // is still there.
        QCOMPARE(clipboard_text(), QString("from the clipboard\n"));
    }

    void cut_and_delete_empty_the_selected_cells_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("Ctrl+X") << true;
        QTest::newRow("Delete") << false;
    }

    void cut_and_delete_empty_the_selected_cells()
    {
        QFETCH(bool, cut);
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        // Tells the two keys apart: a cut replaces this text, Delete must leave it.
        QGuiApplication::clipboard()->setText("old");
        const Grid before = e.grid();
        // Columns 5 to 7 of rows 1 and 2, six cells. The cells checked afterwards, community and
        // on_change, lie directly left and right of the block.
        e.select({1, snmp_col::oid}, {2, snmp_col::mode});
        e.key(cut ? Ctrl_X : Delete);
        QCOMPARE(clipboard_text(), cut ? QString("1.3.6.1\tInt\tGet\n1.3.6.2\tString\tSet\n") : QString("old"));
        for (int r : {1, 2})
            for (int c : {int(snmp_col::oid), int(snmp_col::type), int(snmp_col::mode)}) QCOMPARE(e.cell(r, c), std::string());
        // The cells around stay, and nothing is asked.
        QCOMPARE(e.cell(1, snmp_col::community), std::string("Public"));
        QCOMPARE(e.cell(2, snmp_col::on_change), std::string("Y"));
        // Both rows are in use, but emptying cells asks no question; the one about used rows
        // belongs to writing over them.
        QCOMPARE(prompts.texts(), QStringList());
        e.key(Ctrl_Z);
        QVERIFY(e.grid() == before);
        // The cut cells paste back where they came from, over rows still in use after a Yes.
        if (cut) {
            // Undo did not touch the clipboard, which still holds the cut text. Redo empties the
            // six cells again, and the paste fills them from the clipboard. Rows 1 and 2 still
            // hold their other cells, so the paste asks, and this is the Yes.
            prompts.answers = {true};
            e.key(Ctrl_Y);
            e.view()->set_current_cell(1, snmp_col::oid);
            e.key(Ctrl_V);
            QVERIFY(e.grid() == before);
        }
    }

    // Every kind of change goes back with Ctrl+Z and comes again with Ctrl+Y or Ctrl+Shift+Z, down to
    // the table the dialog opened with.
    void undo_and_redo_every_change_data()
    {
        QTest::addColumn<int>("change");
        // The position in this list is the case number in the test's switch: "typing" is 0, "whole
        // table replaced" is 8. A name put in the middle shifts the ones after it, so the cases
        // must move with it.
        const char* const names[] = {"typing",    "ticking a check box", "paste", "cut", "Delete",
                                     "Delete Row", "Insert Row",          "Paste Row", "whole table replaced"};
        for (int i = 0; i < static_cast<int>(std::size(names)); ++i) QTest::newRow(names[i]) << i;
    }

    void undo_and_redo_every_change()
    {
        QFETCH(int, change);
        ScriptedPrompts prompts;
        // Yes for the changes that write over used rows, such as the pastes into row 2. How many
        // questions come is not checked here.
        prompts.answers = {true, true, true};
        SnmpEditor e;
        e.open();
        GridView* view = e.view();
        // Three states are kept: opened, before (with "first" typed in row 3) and after (with the
        // tested change on top). Undo and redo must move between exactly these.
        const Grid opened = e.grid();
        // A first change, so that undo must stop at the opened table and not before.
        type_into_cell(view, 3, snmp_col::mnemonic, "first");
        // Typing works in a cell's own editor; the focus goes back to the grid for the keys that
        // follow.
        view->setFocus();
        const Grid before = e.grid();
        switch (change) {
        case 0: type_into_cell(view, 1, snmp_col::oid, "9.9"); break;
        case 1:
            // Space toggles the current cell, so the current cell must be in a check box column
            // first. In row 1 it turns OnChange from N to Y.
            view->set_current_cell(1, snmp_col::on_change);
            QTest::keyClick(view, Qt::Key_Space);
            break;
        case 2:
            // Two lines of OID and type over rows 2 and 3. Both rows are in use, row 3 through the
            // "first" typed above, so the paste needs a Yes.
            QGuiApplication::clipboard()->setText("1.3.6.1.2.1.1.5.0\tInt\n1.3.6.1.2.1.1.6.0\tString\n");
            view->set_current_cell(2, snmp_col::oid);
            e.key(Ctrl_V);
            break;
        case 3:
            e.select({1, snmp_col::ip_address}, {2, snmp_col::ip_address});
            e.key(Ctrl_X);
            break;
        case 4:
            // Covers row 2 from the first column to the last, so the row is emptied but stays in
            // its place, unlike Delete Row in the next case.
            e.select({2, snmp_col::enable}, {2, snmp_col::mnemonic});
            e.key(Delete);
            break;
        case 5:
            view->set_current_cell(1, 1);
            e.key(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete);
            break;
        case 6:
            view->set_current_cell(1, 1);
            e.key(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert);
            break;
        case 7:
            // The row keys work on the row of the current cell, so it moves between copy and
            // paste: row 1 is copied and then laid over row 2.
            view->set_current_cell(1, 1);
            e.key(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
            view->set_current_cell(2, 1);
            e.key(Qt::CTRL | Qt::SHIFT | Qt::Key_V);
            break;
        case 8: {
            // A separate table of the same kind with one text in row 7. Replacing the table
            // through the view must count as one step of undo, like a change made by keys.
            Grid other(SNMP_Grid);
            other.set_cell(7, snmp_col::mnemonic, "imported");
            view->replace_all(other);
            break;
        }
        }
        view->setFocus();
        const Grid after = e.grid();
        // A change that did nothing would make the undo and redo checks below pass without testing
        // anything.
        QVERIFY(!(after == before));
        // A round goes back one step and forward again, so it ends in the state it began with, and
        // the second redo key meets the same history as the first. A change stored as two steps
        // would fail at the first Ctrl+Z.
        for (const QKeyCombination redo : {Ctrl_Y, Ctrl_Shift_Z}) {
            e.key(Ctrl_Z);
            QVERIFY(e.grid() == before);
            e.key(redo);
            QVERIFY(e.grid() == after);
        }
        // The first takes back the tested change, the second the "first" typed in row 3.
        e.key(Ctrl_Z);
        e.key(Ctrl_Z);
        QVERIFY(e.grid() == opened);
        // Nothing before the opened table: a further Ctrl+Z changes nothing.
        e.key(Ctrl_Z);
        QVERIFY(e.grid() == opened);
    }

    // Undo makes the changed cell current, so the user sees what came back.
    void undo_shows_the_changed_cell()
    {
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        type_into_cell(e.view(), 40, snmp_col::oid, "far down");
        e.view()->setFocus();
        // Typing left the current cell in row 40. It moves away first, so that only the undo can
        // bring it back.
        e.view()->set_current_cell(1, 1);
        e.key(Ctrl_Z);
        QCOMPARE(e.view()->current_row(), 40);
        QCOMPARE(e.view()->current_column(), int(snmp_col::oid));
    }

    // Each showing reloads the file and starts a fresh history; Cancel still discards everything.
    void each_showing_starts_a_fresh_history()
    {
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        const Grid opened = e.grid();
        type_into_cell(e.view(), 1, snmp_col::oid, "changed");
        // Cancel hides the dialog without destroying it, so the second open() shows the same
        // object again. That is why its history has to be emptied along with the reload.
        QTest::mouseClick(find_child<QPushButton>(e.dialog.get(), "Btn_Cancel"), Qt::LeftButton);
        QVERIFY(!e.dialog->isVisible());
        e.open();
        QVERIFY(e.grid() == opened);
        QVERIFY(!e.view()->history().canUndo());
        // A step left over from the first showing would be applied here to the reloaded table and
        // change it.
        e.key(Ctrl_Z);
        QVERIFY(e.grid() == opened);
    }

    // A two-page dialog keeps a history per grid; the keys act on the page shown.
    void each_page_has_its_own_history()
    {
        ScriptedPrompts prompts;
        TempDir folder;
        AppState app;
        Default_Language_Table(app.lang);
        // The project folder and the PDO file both point into the temporary folder. It is declared
        // before the dialog, so it is still there while the dialog is destroyed.
        app.project_folder = folder.path();
        app.files.PDO = folder / "PDO_CANopen.xml";
        TFSet_PDO_Access dialog(app);
        dialog.show();
        // A widget gets the keyboard focus only in an active window, and typing into cells depends
        // on the focus.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        type_into_cell(dialog.grid_view(0), 1, pdo_receive_col::mnemonic, "receive");
        auto* pages = find_child<QTabWidget>(&dialog, "PageControl1");
        // The second page must be shown before its grid is typed into: a widget on a hidden page
        // cannot take the focus.
        pages->setCurrentIndex(1);
        type_into_cell(dialog.grid_view(1), 1, pdo_transmit_col::mnemonic, "transmit");
        dialog.grid_view(1)->setFocus();
        QTest::keyClick(dialog.grid_view(1), Qt::Key_Z, Qt::ControlModifier);
        // Undo on the second page takes back "transmit"; the text typed on the first page stays,
        // although that page is now hidden.
        QCOMPARE(dialog.table(1).cell(1, pdo_transmit_col::mnemonic), std::string());
        QCOMPARE(dialog.table(0).cell(1, pdo_receive_col::mnemonic), std::string("receive"));
    }

    void find_moves_the_current_cell_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("match_case");
        // The three lists run in step, one entry per key press. The test takes its length from
        // keys, so the other two must be at least as long.
        QTest::addColumn<QList<int>>("keys");       // 1: F3, -1: Shift+F3, 0: Enter in the field
        QTest::addColumn<QList<int>>("found_rows");  // after each key; 0: not found, the cell stays
        QTest::addColumn<QList<int>>("found_columns");
        QTest::newRow("Enter, then F3 round the table")
            << "10.0.0" << false << QList<int>{0, 1, 1} << QList<int>{1, 2, 1}
            << QList<int>{int(snmp_col::ip_address), int(snmp_col::ip_address), int(snmp_col::ip_address)};
        QTest::newRow("Shift+F3 goes back")
            << "1.3.6" << false << QList<int>{1, 1, -1} << QList<int>{1, 2, 1}
            << QList<int>{int(snmp_col::oid), int(snmp_col::oid), int(snmp_col::oid)};
        QTest::newRow("case ignored unless asked")
            << "VALVE" << false << QList<int>{0} << QList<int>{2} << QList<int>{int(snmp_col::mnemonic)};
        // The table holds "Valve", which differs in case, so nothing is found; the same text
        // without the box ticked finds row 2 in the row above.
        QTest::newRow("match case")
            << "VALVE" << true << QList<int>{0} << QList<int>{0} << QList<int>{0};
        // Copying gives a ticked box as Y, but the search does not see that letter, so it reports
        // nothing found.
        QTest::newRow("check boxes hold nothing to find")
            << "Y" << true << QList<int>{0} << QList<int>{0} << QList<int>{0};
    }

    void find_moves_the_current_cell()
    {
        QFETCH(QString, text);
        QFETCH(bool, match_case);
        QFETCH(QList<int>, keys);
        QFETCH(QList<int>, found_rows);
        QFETCH(QList<int>, found_columns);
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        e.view()->set_current_cell(1, 1);
        auto* bar = find_child<QWidget>(e.dialog.get(), "P_Find");
        auto* field = find_child<QLineEdit>(e.dialog.get(), "E_Find");
        auto* status = find_child<QLabel>(e.dialog.get(), "L_Find_Status");
        QVERIFY(!bar->isVisible());
        e.key(Qt::CTRL | Qt::Key_F);
        QVERIFY(bar->isVisible());
        // The clear button is made when the bar is first shown, so it can be expected only after
        // Ctrl+F.
        QVERIFY(field->isClearButtonEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        QVERIFY(!find_child<QCheckBox>(e.dialog.get(), "CB_Match_Case")->isChecked());
        if (match_case) find_child<QCheckBox>(e.dialog.get(), "CB_Match_Case")->setChecked(true);
        QTest::keyClicks(field, text);
        for (qsizetype k = 0; k < keys.size(); ++k) {
            const int before_row = e.view()->current_row();
            const int before_column = e.view()->current_column();
            // Enter is sent to the field and F3 to the grid, so the text in the bar must serve a
            // search started from either place.
            if (keys[k] == 0) QTest::keyClick(field, Qt::Key_Return);
            else QTest::keyClick(e.view(), Qt::Key_F3, keys[k] < 0 ? Qt::ShiftModifier : Qt::NoModifier);
            // Rows count from 1, so 0 is free to mean "not found". The cell is then compared with
            // its place before this key, not with the start of the test.
            if (found_rows[k] == 0) {
                QCOMPARE(status->text(), QString("Not found"));
                QCOMPARE(e.view()->current_row(), before_row);
                QCOMPARE(e.view()->current_column(), before_column);
            } else {
                // A hit also clears the status, so that an earlier "Not found" does not stay
                // beside a found cell.
                QCOMPARE(status->text(), QString());
                QCOMPARE(e.view()->current_row(), found_rows[k]);
                QCOMPARE(e.view()->current_column(), found_columns[k]);
            }
        }
        // Esc closes the bar, gives the grid the focus back, and leaves the dialog open.
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(e.dialog->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(e.view()));
        QCOMPARE(prompts.texts(), QStringList());
    }

    // The find bar's controls, once shown, each have a name of their own and their hint as description,
    // in every shipped language.
    void the_find_bar_names_its_controls_data()
    {
        QTest::addColumn<QString>("language");
        for (const char* language : {"English", "Deutsch", "Italiano"}) QTest::newRow(language) << language;
    }

    void the_find_bar_names_its_controls()
    {
        QFETCH(QString, language);
        SnmpEditor e;
        std::string name = language.toStdString();
        Load_Language(e.app.lang, name, std::filesystem::path(VELMARION_TEST_DATA) / ".." / ".." / "LANGUAGE");
        // The loader is given the name as a variable. It must still hold the requested language
        // afterwards, or the checks below would run on another one.
        QCOMPARE(to_qt(name), language);
        // The dialog was built together with the fixture, before this language was loaded, so its
        // texts have to be set again.
        e.dialog->Set_Lang();
        e.open();
        e.key(Qt::CTRL | Qt::Key_F);
        QStringList names;
        for (const QWidget* control : find_child<QWidget>(e.dialog.get(), "P_Find")->findChildren<QWidget*>()) {
            // Only controls that can take the focus need a name of their own; labels and other
            // passive children are passed over.
            if (control->focusPolicy() == Qt::NoFocus) continue;
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            QVERIFY2(!names.contains(control->accessibleName()), qPrintable(control->accessibleName()));
            QCOMPARE(control->accessibleDescription(), control->toolTip());
            names << control->accessibleName();
        }
        // Keeps the loop from passing on an empty or shortened list. A control added to the bar or
        // taken from it changes this number.
        QCOMPARE(names.size(), 5);
    }

    // The field gets its clear button only when the bar is first shown; shown, the bar looks as it would
    // with the button from the start, empty or with a text to clear.
    void the_find_bar_looks_the_same_with_its_clear_button_made_late_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("with a text") << QString("VALVE");
    }

    void the_find_bar_looks_the_same_with_its_clear_button_made_late()
    {
        QFETCH(QString, text);
        Language lang;
        Default_Language_Table(lang);
        // looks[0] has the button made by open(), looks[1] has it from before the bar is shown.
        QImage looks[2];
        for (int early = 0; early < 2; ++early) {
            QWidget window;
            // The bar asks this function for its grid; there is none here, since the bar is only
            // opened and typed into, never used to search. The window owns the bar and destroys it
            // at the end of each round.
            auto* bar = new GridFindBar([] { return nullptr; }, &window);
            bar->Set_Lang(lang);
            auto* field = find_child<QLineEdit>(bar, "E_Find");
            QVERIFY(!field->isClearButtonEnabled());
            if (early) field->setClearButtonEnabled(true);
            // Both rounds use the same fixed size, so the pictures can be compared pixel by pixel.
            bar->setGeometry(0, 0, 700, 40);
            window.resize(700, 40);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            bar->open();
            QVERIFY(field->isClearButtonEnabled());
            QTest::keyClicks(field, text);
            auto* clear = field->findChild<QToolButton*>();
            QVERIFY(clear);
            // The button fades in with the text: the pictures are taken once it has.
            QTRY_COMPARE(clear->property("opacity").toReal(), text.isEmpty() ? 0.0 : 1.0);
            looks[early] = bar->grab().toImage();
        }
        // Two null images compare equal, so a failed grab in both rounds would otherwise pass.
        QVERIFY(!looks[0].isNull());
        QVERIFY(looks[0] == looks[1]);
    }

    // F3 with nothing to look for opens the bar instead.
    void f3_without_text_opens_the_bar()
    {
        SnmpEditor e;
        e.open();
        e.key(QKeyCombination(Qt::Key_F3));
        QVERIFY(find_child<QWidget>(e.dialog.get(), "P_Find")->isVisible());
        // The field has the focus at once, so the text to look for can be typed without a click.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(find_child<QLineEdit>(e.dialog.get(), "E_Find")));
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
QTEST_MAIN(CellKeysTest)
#include "cell_keys_test.moc"

// What a technician types stays as typed: rows after an emptied row are offered to be moved up before
// OK saves, an editor opens at the top of a configuration it has not shown, a community keeps its case,
// keys typed right after a click reach the cell, names pasted into the OID column become numeric OIDs,
// a paste lands at the selection's top left, and an imported table's empty rules are enabled.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "editors/USet_SDO_Server_Access.h"
#include "editing/snmp_file.h"
#include "editing/table_files.h"
#include "lang/messages.h"
#include "mib/mib_names.h"
#include "support/gui_helpers.h"
#include "support/widgets.h"
#include "gui/editors/snmp_editor_fixture.h"
#include "gui/editors/two_table_fixture.h"

namespace {

constexpr QKeyCombination Ctrl_V = Qt::CTRL | Qt::Key_V;

// QVERIFY in a helper returns from the helper only: when the button is not found the failure is
// recorded, but the calling test runs on to its next line.
void press_ok(QDialog* dialog)
{
    auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("Btn_OK"));
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

// Reads the file back through the program's own loader, so a test compares what the next opening
// would find and not the XML text. Grid rows count from 1, hence the loop from 1 up to and
// including filled_rows.
std::vector<std::string> saved_ips(const std::filesystem::path& file)
{
    const Loaded<SnmpTable> loaded = Load_SNMP_File(file);
    std::vector<std::string> ips;
    for (int r = 1; r <= filled_rows(loaded.value.rules); ++r) ips.push_back(loaded.value.rules.cell(r, snmp_col::ip_address));
    return ips;
}

// Types as the keyboard does: each key goes to the widget that has the focus at that moment (the grid
// for the first key, the cell editor it opens for the others).
void type_keys(const QString& text)
{
    // The focus is asked for again at each key because the first one may open an editor that takes
    // it. toLatin1 turns a character outside Latin-1 into a null one, so the texts passed here
    // have to stay within that set.
    for (const QChar ch : text) QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

// The point is in viewport coordinates, so clicks with it go to view->viewport() and not to the
// view. Scrolling comes first: the rectangle of a cell out of view lies outside the viewport, and
// a click there would miss it.
QPoint cell_centre(GridView* view, int row, int column)
{
    view->scrollTo(view->grid_model().cell_index(row, column));
    return view->visualRect(view->grid_model().cell_index(row, column)).center();
}

}  // namespace

// Each test builds its own editor on a temporary folder, so no table or file carries over to the
// next one; the clipboard is shared, and each test that pastes sets it first. The scripted prompts
// are declared before the editor and so outlive it, and their answers have to be in place before
// the key or click that raises the question.
class TypedRowsTest : public QObject {
    Q_OBJECT

private slots:
    void ok_offers_to_move_up_the_rows_after_an_emptied_row_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("Yes moves them up and saves") << true;
        QTest::newRow("No goes back to the empty row") << false;
    }

    void ok_offers_to_move_up_the_rows_after_an_emptied_row()
    {
        QFETCH(bool, answer);
        ScriptedPrompts prompts;
        prompts.answers = {answer};
        SnmpEditor e;
        e.open();
        // Rule 1 emptied as a user does it: its row number clicked, then Delete.
        e.click_row_number(1);
        e.key(QKeyCombination(Qt::Key_Delete));
        // Taken before OK, so that the No case can show that the file kept its exact text.
        const std::string before = read_all(e.app.files.SNMP_Manager);
        press_ok(e.dialog.get());

        // value(0) gives an empty string when no question was asked, so the comparison fails
        // cleanly where an index would run out of range. The fixture fills rows 1 and 2; with row
        // 1 emptied only row 2 follows the gap, hence "2 to 2".
        QCOMPARE(prompts.texts().value(0),
                 QString("Rows 2 to 2 come after the empty row 1 and would not be saved. Move them up?"));
        if (answer) {
            QVERIFY(!e.dialog->isVisible());
            QCOMPARE(saved_ips(e.app.files.SNMP_Manager), std::vector<std::string>{"10.0.0.2"});
        } else {
            QVERIFY(e.dialog->isVisible());
            QCOMPARE(read_all(e.app.files.SNMP_Manager), before);
            QCOMPARE(e.view()->current_row(), 1);
            // The cast is needed because QCOMPARE wants the same type on both sides, and
            // current_column() gives an int.
            QCOMPARE(e.view()->current_column(), int(snmp_col::ip_address));
            QCOMPARE(e.cell(2, snmp_col::ip_address), std::string("10.0.0.2"));
        }
    }

    void moving_rows_up_is_one_undo_step()
    {
        ScriptedPrompts prompts;
        prompts.answers = {true};
        SnmpEditor e;
        e.open();
        type_into_cell(e.view(), 4, snmp_col::ip_address, "10.0.0.4");
        // A failing check keeps the dialog open after the rows moved.
        type_into_cell(e.view(), 4, snmp_col::oid, "1..3");
        press_ok(e.dialog.get());
        QVERIFY(e.dialog->isVisible());
        QCOMPARE(e.cell(3, snmp_col::ip_address), std::string("10.0.0.4"));
        QCOMPARE(e.cell(4, snmp_col::ip_address), std::string());
        // A single Ctrl+Z has to bring back both rows: row 3 empty and row 4 filled. Were the move
        // recorded in several steps, one undo would leave it half done.
        e.key(Qt::CTRL | Qt::Key_Z);
        QCOMPARE(e.cell(3, snmp_col::ip_address), std::string());
        QCOMPARE(e.cell(4, snmp_col::ip_address), std::string("10.0.0.4"));
    }

    void the_sdo_server_keeps_the_rows_after_a_cleared_index()
    {
        ScriptedPrompts prompts;
        prompts.answers = {true};
        TwoTableFixture<TFSet_SDO_Server_Access> f(&ProjectFiles::SDO_Server, "SDO_Server_CANopen.xml");
        // The dialog exists already but reads its table when it is shown, so the file only has to
        // be written before open().
        f.folder.write("SDO_Server_CANopen.xml",
                       "<SDO_Server><SDO_Read>"
                       "<row Index=\"0x2000\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"0\" Address_B2=\"\" "
                       "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"a\"/>"
                       "<row Index=\"0x2001\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"1\" Address_B2=\"\" "
                       "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"b\"/>"
                       "</SDO_Read><SDO_Write/></SDO_Server>");
        f.open();
        f.view(0)->setFocus();
        f.view(0)->set_current_cell(1, sdo_server_col::index);
        // Only the Index cell is cleared; the row keeps its SubIndex, NByte, address and mnemonic.
        // It still counts as empty, which is why the question names row 1.
        QTest::keyClick(f.view(0), Qt::Key_Delete);
        f.click("Btn_OK");
        QCOMPARE(prompts.texts().value(0),
                 QString("Rows 2 to 2 come after the empty row 1 and would not be saved. Move them up?"));
        const Loaded<SdoServerTables> saved = Load_SDO_Server_File(f.app.files.SDO_Server);
        QCOMPARE(filled_rows(saved.value.read), 1);
        // The second entry has taken the place of the first: 0x2001 is now in row 1, and the
        // remains of the cleared row are not saved.
        QCOMPARE(saved.value.read.cell(1, sdo_server_col::index), std::string("0x2001"));
    }

    // Another program (a table import) wrote the file while the editor was open: OK says so instead of
    // overwriting it; No keeps the other program's file, Yes saves the window's tables.
    void ok_asks_before_replacing_a_file_changed_meanwhile()
    {
        ScriptedPrompts prompts;
        prompts.answers = {false, true};
        TwoTableFixture<TFSet_SDO_Server_Access> f(&ProjectFiles::SDO_Server, "SDO_Server_CANopen.xml");
        f.open();
        f.type_row(0, 1, {"0x2000", "0", "1", "0"});
        const std::string other = "<DeviceNet_Master_to_SDO_CANopen><SDO_Read><row Index=\"0x2100\" SubIndex=\"0\" "
                                  "NByte=\"1\" Address_B1=\"5\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
                                  "Mnemonic=\"other\"/></SDO_Read><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>";
        // Written after open(), so the file differs from what the window found when it was shown.
        f.folder.write("SDO_Server_CANopen.xml", other);
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(), QStringList{"SDO_Server_CANopen.xml was changed by another program after this window "
                                              "opened it. Replace it with what this window shows?"});
        QCOMPARE(read_all(f.app.files.SDO_Server), other);
        QVERIFY(f.dialog->isVisible());
        // The refusal did not settle the matter: the second OK asks again and takes the second
        // answer, Yes.
        f.click("Btn_OK");
        QCOMPARE(prompts.texts().size(), 2);
        QVERIFY(read_all(f.app.files.SDO_Server).find("0x2000") != std::string::npos);
        QVERIFY(!f.dialog->isVisible());
    }

    void a_configuration_not_shown_before_opens_at_the_first_row()
    {
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        e.view()->set_current_cell(4, snmp_col::oid);
        // reject() hides the dialog without destroying it, so the next open() shows the same
        // object with the place it remembers.
        e.dialog->reject();
        // The same configuration again: the editor keeps its place.
        e.open();
        QCOMPARE(e.view()->current_row(), 4);
        e.dialog->reject();

        // The new folder holds no SNMP file, so the same dialog now opens on an empty table and
        // has to give up row 4.
        TempDir other;
        e.app.project_folder = other.path();
        e.app.files.SNMP_Manager = other / "SNMP_Manager.xml";
        e.open();
        QCOMPARE(e.view()->current_row(), 1);
        QCOMPARE(e.view()->current_column(), 1);
        // A rule typed where the editor opened is the table's first and is saved.
        e.view()->set_current_cell(1, snmp_col::ip_address);
        for (const auto& [column, text] : std::vector<std::pair<int, QString>>{
                 {snmp_col::ip_address, "10.0.0.9"}, {snmp_col::oid, "1.3.6.1"}, {snmp_col::number_bytes, "4"}})
            type_into_cell(e.view(), 1, column, text);
        e.grid().set_cell(1, snmp_col::conversion, "None");
        press_ok(e.dialog.get());
        // No question and no message: the rule went into row 1, so there is no gap before it, and
        // its values pass the checks made by OK.
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(saved_ips(e.app.files.SNMP_Manager), std::vector<std::string>{"10.0.0.9"});
    }

    void a_community_keeps_its_case_data()
    {
        // The number selects the case in the test's switch, so the two have to be changed
        // together.
        QTest::addColumn<int>("how");
        QTest::newRow("pasted into one cell") << 0;
        QTest::newRow("typed over a filled cell") << 1;
        QTest::newRow("the drop-down opened with Alt+Down and closed") << 2;
    }

    void a_community_keeps_its_case()
    {
        QFETCH(int, how);
        ScriptedPrompts prompts;
        prompts.answers = {true};
        SnmpEditor e;
        e.open();
        // The cell starts with the same word in another case, so a match that ignored case would
        // show up as "Public" in the final comparison.
        e.view()->set_current_cell(1, snmp_col::community);  // "Public"
        switch (how) {
        case 0:
            QGuiApplication::clipboard()->setText("public");
            e.key(Ctrl_V);
            break;
        case 1:
            type_keys("public");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        case 2: {
            // Set directly in the grid, so that opening and closing the list is the only thing
            // that could change the text.
            e.grid().set_cell(1, snmp_col::community, "public");
            e.key(QKeyCombination(Qt::Key_F2));
            auto* combo = qobject_cast<QComboBox*>(e.view()->indexWidget(e.view()->currentIndex()));
            QVERIFY(combo);
            QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
            QTRY_VERIFY(combo->view()->isVisible());
            // Escape goes to the list and closes it; Return then goes to whichever widget has the
            // focus, to end the edit.
            QTest::keyClick(combo->view(), Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            break;
        }
        }
        // Closes an editor that may still be open, so the comparison reads the cell's final text
        // in all three cases.
        e.view()->finish_editing();
        QCOMPARE(e.cell(1, snmp_col::community), std::string("public"));
    }

    void keys_typed_right_after_a_click_on_the_current_cell_reach_it_data()
    {
        QTest::addColumn<int>("pause");  // ms between the click and the first key
        QTest::newRow("at once") << 0;
        QTest::newRow("after 100 ms") << 100;
        QTest::newRow("after 250 ms") << 250;
    }

    void keys_typed_right_after_a_click_on_the_current_cell_reach_it()
    {
        QFETCH(int, pause);
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        // The cell is made current first, because a click on the current cell is the one that
        // opens an editor by itself, and that edit could collide with the typed keys.
        e.view()->set_current_cell(1, snmp_col::time);
        QTest::mouseClick(e.view()->viewport(), Qt::LeftButton, {}, cell_centre(e.view(), 1, snmp_col::time));
        if (pause > 0) QTest::qWait(pause);
        type_keys("0x3000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Past any edit the click could still start.
        QTest::qWait(2 * QApplication::doubleClickInterval());
        QCOMPARE(e.cell(1, snmp_col::time), std::string("0x3000"));
        QVERIFY(!e.view()->is_editing());
    }

    void a_click_on_the_current_cell_still_opens_its_editor()
    {
        SnmpEditor e;
        e.open();
        e.view()->set_current_cell(1, snmp_col::time);
        QTest::mouseClick(e.view()->viewport(), Qt::LeftButton, {}, cell_centre(e.view(), 1, snmp_col::time));
        // Polled, since the editor may open some time after the click.
        QTRY_VERIFY(e.view()->is_editing());
    }

    void names_pasted_into_the_oid_column_become_numeric_oids()
    {
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        // The names are waited for, since sysName can only be resolved once they are there.
        QTRY_VERIFY(e.dialog->mib_names().finished());
        e.view()->set_current_cell(4, snmp_col::oid);
        // One line for each row from 4 on; the line break at the end adds no row. The unknown name
        // leaves row 5 empty and is reported by row and column, without stopping row 6, whose
        // numeric OID stays as it is.
        QGuiApplication::clipboard()->setText("sysName.0\nnoSuchObjectAnywhere.0\n1.3.6.1.2\n");
        e.key(Ctrl_V);
        QCOMPARE(e.cell(4, snmp_col::oid), std::string("1.3.6.1.2.1.1.5.0"));
        QCOMPARE(e.cell(5, snmp_col::oid), std::string());
        QCOMPARE(e.cell(6, snmp_col::oid), std::string("1.3.6.1.2"));
        QVERIFY2(last_text(prompts).contains("row 5, OID: \"noSuchObjectAnywhere.0\""), qPrintable(last_text(prompts)));
    }

    void a_paste_lands_at_the_top_left_of_the_selection()
    {
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        // select() presses Shift+Down 12 - 9 = 3 times and no Shift+Right, as both corners share a
        // column.
        e.select({9, snmp_col::mnemonic}, {12, snmp_col::mnemonic});  // the current cell is row 12
        QCOMPARE(e.view()->current_row(), 12);
        QGuiApplication::clipboard()->setText("first\nsecond\n");
        e.key(Ctrl_V);
        QCOMPARE(e.cell(9, snmp_col::mnemonic), std::string("first"));
        QCOMPARE(e.cell(10, snmp_col::mnemonic), std::string("second"));
        // Rows 12 and 13 are where the two lines would have gone if the paste had started at the
        // current cell.
        QCOMPARE(e.cell(12, snmp_col::mnemonic), std::string());
        QCOMPARE(e.cell(13, snmp_col::mnemonic), std::string());
    }

    void an_imported_table_has_enabled_empty_rules()
    {
        ScriptedPrompts prompts;
        SnmpEditor e;
        e.open();
        e.folder.write("rules.csv", "IP_Address,Mnemonic\r\n10.0.0.5,Pump\r\n");
        ScriptedPaths paths(e.folder / "rules.csv");
        e.dialog->import_csv(0);
        QCOMPARE(e.cell(1, snmp_col::ip_address), std::string("10.0.0.5"));
        // Every empty rule reads as a new one does, whatever brought it.
        const Grid empty = empty_snmp_rules();
        // Row 2 held a rule before the import, row 3 did not; both have to equal a new empty rule
        // in every cell, not just in the two imported columns.
        for (const int row : {2, 3, 512}) QCOMPARE(e.grid().row_cells(row), empty.row_cells(row));
        e.key(Qt::CTRL | Qt::Key_Z);
        // Row 2 is left out here because the undo brings its old rule back.
        for (const int row : {3, 512}) QCOMPARE(e.grid().row_cells(row), empty.row_cells(row));
    }
};

// Supplies main() with the application object the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TypedRowsTest)
#include "typed_rows_test.moc"

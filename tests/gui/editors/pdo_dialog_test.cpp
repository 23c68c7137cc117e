// The Set PDO Access dialog driven as a user drives it: its window, typed PDOs checked by their
// Dimension and saved, failures of the check and of the file, its own Insert Row and Delete Row, and
// copies that stay on their page.
#include <QHeaderView>
#include <algorithm>

#include "editors/USet_PDO_Access.h"
#include "gui/editors/two_table_fixture.h"
#include "gui/qt_text.h"

namespace {
namespace rc = pdo_receive_col;
namespace tc = pdo_transmit_col;

// Binds the shared two-table fixture to this dialog: the pointer to member tells it which path of
// ProjectFiles to use, and the name is that of the file in the test folder.
struct PdoFixture : TwoTableFixture<TFSet_PDO_Access> {
    PdoFixture() : TwoTableFixture(&ProjectFiles::PDO, "PDO_CANopen.xml") {}
    const std::filesystem::path& file() const { return app.files.PDO; }
};
}  // namespace

// Tests the dialog through a PdoFixture that each test creates for itself, so nothing carries over
// between them. Table 0 is the receive page and table 1 the transmit page in all fixture calls,
// and rows and data columns count from 1. A test usually opens the dialog, types rows, clicks a
// button, and then compares the messages collected by ScriptedPrompts, the grid cells and the
// saved file. Tests of reading write the XML file before opening.
class PdoDialogTest : public QObject {
    Q_OBJECT

private slots:
    void window_tabs_and_headers()
    {
        PdoFixture f;
        // Checked before open(), so the size and the titles must already be set by the
        // constructor.
        QCOMPARE(f.dialog->size(), QSize(798, 337));
        QCOMPARE(f.dialog->windowTitle(), QString("Set PDO Access"));
        QCOMPARE(f.label("L_SW_Desc"), QString("Set PDO Access"));
        f.open();
        QCOMPARE(f.pages()->widget(0)->objectName(), QString("TS_Receive_PDO"));
        QCOMPARE(f.pages()->widget(1)->objectName(), QString("TS_Transmit_PDO"));
        QCOMPARE(f.pages()->tabText(0), QString("Receive PDO"));
        QCOMPARE(f.pages()->tabText(1), QString("Transmit PDO"));
        QCOMPARE(f.dialog->findChild<QPushButton*>("Btn_DelRow")->toolTip(),
                 QString("Delete the selected Row in the table (Ctrl+Shift+Del)"));

        GridModel& receive = f.view(0)->grid_model();
        GridModel& transmit = f.view(1)->grid_model();
        QCOMPARE(receive.rowCount(), 30);
        QCOMPARE(transmit.rowCount(), 30);
        // Column 0 holds the row number, followed by 12 saved attributes on the receive page and
        // 13 on the transmit page, which has On_Change in addition.
        QCOMPARE(receive.columnCount(), 13);
        QCOMPARE(transmit.columnCount(), 14);
        QCOMPARE(receive.headerData(rc::time_out, Qt::Horizontal).toString(), QString("TimeOut"));
        QCOMPARE(transmit.headerData(tc::send_time, Qt::Horizontal).toString(), QString("Send Time"));
        // The eight address columns are adjacent, so address_b1 + 3 is the column of the fourth
        // byte.
        QCOMPARE(receive.headerData(rc::address_b1 + 3, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the Index of Byte where put the FOurth byte of Receive PDO"));
        QCOMPARE(transmit.headerData(tc::on_change, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Enable/Disable the send of Transmit PDO if a byte change value"));
        // The defined width, or wider where the header text needs more.
        QCOMPARE(f.view(0)->columnWidth(rc::address_b8),
                 std::max(45, f.view(0)->horizontalHeader()->sectionSizeHint(rc::address_b8)));
        QCOMPARE(f.view(0)->columnWidth(rc::mnemonic), 168);
        QCOMPARE(f.view(1)->columnWidth(tc::mnemonic), 105);
        QCOMPARE(receive.data(receive.cell_index(1, rc::time_out), Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(168, 255, 168));
        QVERIFY(transmit.flags(transmit.cell_index(1, tc::on_change)).testFlag(Qt::ItemIsUserCheckable));
    }

    void typed_pdos_are_checked_by_their_dimension_and_saved_exactly_as_typed()
    {
        PdoFixture f;
        ScriptedPrompts prompts;
        f.open();
        // With Dimension 3 only the first three address bytes are checked. The words "four" and
        // "z" in bytes 4 and 8 are therefore no error, and they are saved just as typed.
        f.type_row(0, 1, {"0x181", "3", "0", "1", "2", "four", "", "", "", "z", "0", "rx"});
        f.show_page(1);
        // Twelve values serve thirteen columns because On_Change is a check box that type_row
        // passes over; the last value lands in Mnemonic. Byte 8 at 1499 is the highest address
        // allowed.
        f.type_row(1, 1, {"0x7FF", "8", "1", "2", "3", "4", "5", "6", "7", "1499", "100000000", "tx"});
        // 385 is 0x181 in decimal, the COB-ID already typed on the receive page. The same number
        // in both tables raises no message, and each spelling is kept.
        f.type_row(1, 2, {"385", "1", "9", "", "", "", "", "", "", "", "0", ""});
        f.tick(1, 2, tc::on_change);
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(), QStringList());
        QVERIFY(!f.dialog->isVisible());
        // The whole text is compared, so attribute order, empty attributes and the closing version
        // comment are all fixed here. A ticked On_Change is written as "Y", an unticked one as an
        // empty string.
        QCOMPARE(to_qt(read_all(f.file())),
                 QString("<DeviceNet_Master_to_PDO><Receive_PDO>"
                         "<row COB-ID=\"0x181\" Dimension=\"3\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" "
                         "Address_B4=\"four\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"z\" "
                         "TimeOut=\"0\" Mnemonic=\"rx\"/>"
                         "</Receive_PDO><Transmit_PDO>"
                         "<row COB-ID=\"0x7FF\" Dimension=\"8\" Address_B1=\"1\" Address_B2=\"2\" Address_B3=\"3\" "
                         "Address_B4=\"4\" Address_B5=\"5\" Address_B6=\"6\" Address_B7=\"7\" Address_B8=\"1499\" "
                         "Send_Time=\"100000000\" On_Change=\"\" Mnemonic=\"tx\"/>"
                         "<row COB-ID=\"385\" Dimension=\"1\" Address_B1=\"9\" Address_B2=\"\" Address_B3=\"\" "
                         "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                         "Send_Time=\"0\" On_Change=\"Y\" Mnemonic=\"\"/>"
                         "</Transmit_PDO></DeviceNet_Master_to_PDO><!--SW_VERSION = 1.001-->"));
    }

    void an_error_in_the_transmit_table_leaves_the_receive_page_shown()
    {
        PdoFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {"0x181", "1", "0", "", "", "", "", "", "", "", "0"});
        f.show_page(1);
        f.type_row(1, 1, {"0x201", "1", "0", "", "", "", "", "", "", "", "0"});
        // The first transmit row is valid, so the error must name row 2: its Dimension of 8 brings
        // byte 8 into the check, and 1500 is one above the limit.
        f.type_row(1, 2, {"0x202", "8", "0", "1", "2", "3", "4", "5", "6", "1500", "0"});
        f.show_page(0);
        // Parks the cursor in a column unrelated to the error, so that any jump of page or cell
        // caused by the failed check would show.
        f.view(0)->set_current_cell(1, rc::mnemonic);
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(),
                 QStringList{"Error row 2!! [Transmit PDO] Address Byte8 must be between 0 and 1499"});
        QCOMPARE(f.pages()->currentIndex(), 0);
        QCOMPARE(f.view(0)->current_column(), int(rc::mnemonic));
        QVERIFY(f.dialog->isVisible());
        // The receive table was valid, yet nothing is written: one bad row in either table stops
        // the whole save.
        QVERIFY(!std::filesystem::exists(f.file()));
    }

    void a_cob_id_of_blanks_ends_the_table()
    {
        PdoFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {"0x181", "1", "0", "", "", "", "", "", "", "", "0"});
        // A COB-ID of two blanks counts as no COB-ID. The Dimension 9 beside it is neither
        // reported nor saved, and the row before it is still written.
        f.type_row(0, 2, {"  ", "9"});
        f.type_row(0, 3, {"", "7"});  // no COB-ID: not asked about, not saved
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(), QStringList());
        const std::string saved = read_all(f.file());
        QVERIFY(saved.find("0x181") != std::string::npos);
        QVERIFY(saved.find("Dimension=\"7\"") == std::string::npos);
        QVERIFY(saved.find("Dimension=\"9\"") == std::string::npos);
    }

    void insert_on_row_1_of_a_full_table_moves_every_row_down_and_loses_the_last()
    {
        PdoFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.fill_everything();
        f.show_page(1);
        f.view(1)->set_current_cell(1, tc::dimension);
        f.click("Btn_InsRow");
        // Inserting asks nothing, even in a full table where the content of row 30 is pushed out
        // and lost.
        QCOMPARE(prompts.texts(), QStringList());
        // Starts at column 1 because column 0 carries the row number, which an inserted row keeps.
        for (int column = 1; column <= tc::mnemonic; ++column) QVERIFY(f.cell(1, 1, column).empty());
        GridModel& transmit = f.view(1)->grid_model();
        QCOMPARE(transmit.data(transmit.cell_index(1, tc::on_change), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // fill_everything names each cell after its original place, so "r1c1" in row 2 and
        // "r29c13" in row 30 show that every text moved down by one.
        QCOMPARE(f.cell(1, 2, tc::cob_id), std::string("r1c1"));
        QCOMPARE(f.cell(1, 30, tc::mnemonic), std::string("r29c13"));
        // The row numbers do not travel with the contents: row 30 still says 30 although its texts
        // came from row 29.
        QCOMPARE(f.cell(1, 30, 0), std::string("30"));
        QCOMPARE(transmit.data(transmit.cell_index(30, tc::cob_id)).toString(), QString("r29c1"));
        QCOMPARE(f.cell(0, 1, rc::cob_id), std::string("r1c1"));
    }

    void delete_on_the_last_row_empties_it_after_the_question()
    {
        PdoFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.fill_everything();
        f.view(0)->set_current_cell(30, rc::cob_id);
        prompts.answers = {true};
        f.click("Btn_DelRow");
        QCOMPARE(prompts.texts(), QStringList{"Are you sure to delete the Row number 30"});
        // Nothing lies below the last row to move up, so deleting it only clears it, and row 29
        // must stay untouched.
        QVERIFY(f.cell(0, 30, rc::cob_id).empty());
        QCOMPARE(f.cell(0, 29, rc::cob_id), std::string("r29c1"));
    }

    void the_dialog_row_operations_match_the_shared_ones()
    {
        PdoFixture f;
        f.open();
        f.fill_everything();
        // The leading :: picks the shared free functions, while the calls on f.dialog use the
        // dialog's own versions. Both grids start from the same filled table and must be equal
        // after each step.
        Grid shared = f.grid(1);
        Grid own = f.grid(1);
        ::Insert_Row(4, shared);
        f.dialog->Insert_Row(4, own);
        QVERIFY(own == shared);
        ::Delete_Row(7, shared);
        // Works on the result of the insert: row 7 now holds what was row 6, so the two operations
        // are also compared in sequence.
        f.dialog->Delete_Row(7, own);
        QVERIFY(own == shared);
    }

    void a_copy_on_the_receive_page_is_refused_on_the_transmit_page()
    {
        PdoFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {"0x181", "1", "0"});
        f.click("Btn_CopyRow");
        f.show_page(1);
        f.view(1)->set_current_cell(1, 1);
        f.click("Btn_PasteRow");
        // A copied row belongs to the table it came from. Pasting it on the other page is answered
        // as if nothing had been copied, and the target row stays empty.
        QCOMPARE(prompts.texts(), QStringList{"Error!!! Copy a valid row before Paste it"});
        QVERIFY(f.cell(1, 1, tc::cob_id).empty());
        f.show_page(0);
        f.view(0)->set_current_cell(2, 1);
        f.click("Btn_PasteRow");
        // Still one message: the refused paste did not discard the copy, so it can be pasted on
        // its own page without copying again.
        QCOMPARE(int(prompts.records.size()), 1);
        QCOMPARE(f.cell(0, 2, rc::cob_id), std::string("0x181"));
    }

    void a_row_lacking_an_attribute_shows_the_reader_text_and_what_was_read()
    {
        PdoFixture f;
        ScriptedPrompts prompts;
        f.folder.write("PDO_CANopen.xml",
                       "<DeviceNet_Master_to_PDO><Receive_PDO>"
                       "<row COB-ID=\"0x181\" Dimension=\"2\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" "
                       "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"\"/>"
                       "</Receive_PDO><Transmit_PDO>"
                       "<row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" "
                       "Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" "
                       "Send_Time=\"0\" On_Change=\"Y\" Mnemonic=\"\"/></Transmit_PDO></DeviceNet_Master_to_PDO>");
        f.open();
        // Polls because the message may come only after the window is shown.
        QTRY_COMPARE(int(prompts.records.size()), 1);
        QCOMPARE(last_text(prompts), to_qt(Load_PDO_File(f.file()).error));
        // Guards the comparison above, which would also hold if both texts were empty or spoke of
        // something else.
        QVERIFY(last_text(prompts).contains("Address_B4"));
        // Reading stops at the missing Address_B4. Byte 2, which precedes it, is kept; TimeOut
        // stays empty although the file has it, and the transmit table is never reached, so its
        // valid row does not appear.
        QCOMPARE(f.cell(0, 1, rc::address_b1 + 1), std::string("1"));
        QVERIFY(f.cell(0, 1, rc::time_out).empty());
        QVERIFY(f.cell(1, 1, tc::cob_id).empty());
        QVERIFY(f.dialog->isVisible());
    }
};

// Defines a second main(), so this test cannot be linked into the same program as another file
// that uses QTEST_MAIN.
QTEST_MAIN(PdoDialogTest)
#include "pdo_dialog_test.moc"

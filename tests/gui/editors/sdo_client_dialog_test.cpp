// The Set SDO Client Access dialog driven as a user drives it: its window, typed rows with the On Change
// box checked and saved, failures of the check and of the file, and copies that stay on their page.
#include <QAction>
#include <QMenu>
#include <QTest>

#include "editors/USet_SDO_Client_Access.h"
#include "gui/editors/two_table_fixture.h"
#include "gui/grid/grid_view.h"
#include "gui/qt_text.h"
#include "lang/messages.h"
#include "support/gui_helpers.h"

namespace {
namespace rc = sdo_client_read_col;
namespace wc = sdo_client_write_col;

// Hands the base class the path member and file name of the SDO client table. file() reads that
// same member, so a test compares the very file the dialog saves to.
struct ClientFixture : TwoTableFixture<TFSet_SDO_Client_Access> {
    ClientFixture() : TwoTableFixture(&ProjectFiles::SDO_Client, "SDO_Client_CANopen.xml") {}
    const std::filesystem::path& file() const { return app.files.SDO_Client; }
};
}  // namespace

// Each test builds its own fixture, so no rows, copies or saved files pass from one to the next.
// Page 0 is the read table and page 1 the write table, whose columns differ by On Change; that is
// why cells are addressed through rc on one page and wc on the other.
class SdoClientDialogTest : public QObject {
    Q_OBJECT

private slots:
    void window_tabs_headers_and_the_on_change_column()
    {
        ClientFixture f;
        // Size, title and labels are compared before open(), so they have to be in place once the
        // dialog is constructed, not first when it is shown.
        QCOMPARE(f.dialog->size(), QSize(798, 337));
        QCOMPARE(f.dialog->windowTitle(), QString("Set SDO Client Access"));
        QCOMPARE(f.label("L_SW_Desc"), QString("Set SDO Client Access"));
        QCOMPARE(f.label("L_SW_Code"), QString("KS84Q13"));
        f.open();
        QCOMPARE(f.pages()->widget(0)->objectName(), QString("TS_SDO_Read"));
        QCOMPARE(f.pages()->widget(1)->objectName(), QString("TS_SDO_Write"));
        QCOMPARE(f.pages()->tabText(0), QString("SDO Read"));
        QCOMPARE(f.pages()->tabText(1), QString("SDO Write"));
        QCOMPARE(f.dialog->findChild<QPushButton*>("Btn_Cancel")->toolTip(),
                 QString("Exit without save the SDO Client List"));

        GridModel& read = f.view(0)->grid_model();
        GridModel& write = f.view(1)->grid_model();
        QCOMPARE(read.rowCount(), 256);
        // A read row has ten fields, Device ID to Mnemonic, and the model one column besides; On
        // Change makes it 12 on the write page.
        QCOMPARE(read.columnCount(), 11);
        QCOMPARE(write.columnCount(), 12);
        QCOMPARE(write.headerData(wc::on_change, Qt::Horizontal).toString(), QString("On Change"));
        QCOMPARE(write.headerData(wc::on_change, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Enable/Disable the possibility to send the SDO Request On Data Change"));
        QCOMPARE(read.headerData(rc::poll_time, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the Time in milliseconds to send the SDO Request"));
        QCOMPARE(f.view(0)->columnWidth(rc::mnemonic), 163);
        QCOMPARE(f.view(1)->columnWidth(wc::mnemonic), 95);
        QCOMPARE(write.data(write.cell_index(1, wc::on_change), Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(168, 255, 168));
        QVERIFY(write.flags(write.cell_index(1, wc::on_change)).testFlag(Qt::ItemIsUserCheckable));
        // The box of an untouched row shows as unchecked, though its cell holds no "N"; the saving
        // test below tells the two apart.
        QCOMPARE(write.data(write.cell_index(1, wc::on_change), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // Mixes decimal, 0x and $ numbers at the ends of their ranges and compares the whole file, so
    // any rewriting of a value, such as $1000 to 4096, fails the test.
    void typed_rows_and_on_change_boxes_are_saved_exactly_as_typed()
    {
        ClientFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {"1", "0x1000", "0", "4", "1", "0", "1", "2", "3", "a"});
        f.show_page(1);
        // type_row skips the On Change column: "0" is the Poll Time and "1499" after it is Address
        // Byte1. The row sits on upper limits (127, 65535, 255, 1499), and Poll Time 0 is accepted
        // here though the read page refuses it. The "x" in Address Byte2 passes because a size of
        // 1 uses the first address alone.
        f.type_row(1, 1, {"127", "65535", "255", "1", "0", "1499", "x", "", "", "never touched"});
        f.type_row(1, 2, {"0x7F", "$1000", "1", "2", "100000000", "10", "11", "", "", "ticked"});
        f.type_row(1, 3, {"2", "4096", "2", "1", "5", "20", "", "", "", "ticked twice"});
        // On Change has three stored values: row 1 is never ticked and stays empty, row 2 is
        // ticked once and becomes "Y", row 3 is ticked and cleared and becomes "N" rather than
        // empty again.
        f.tick(1, 2, wc::on_change);
        f.tick(1, 3, wc::on_change);
        f.tick(1, 3, wc::on_change);
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(), QStringList());
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(to_qt(read_all(f.file())),
                 QString("<DeviceNet_Master_to_SDO_CANopen><SDO_Read>"
                         "<row Device_ID=\"1\" Index=\"0x1000\" SubIndex=\"0\" NByte=\"4\" Poll_Time=\"1\" "
                         "Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"2\" Address_B4=\"3\" Mnemonic=\"a\"/>"
                         "</SDO_Read><SDO_Write>"
                         "<row Device_ID=\"127\" Index=\"65535\" SubIndex=\"255\" NByte=\"1\" Poll_Time=\"0\" "
                         "On_Change=\"\" Address_B1=\"1499\" Address_B2=\"x\" Address_B3=\"\" Address_B4=\"\" "
                         "Mnemonic=\"never touched\"/>"
                         "<row Device_ID=\"0x7F\" Index=\"$1000\" SubIndex=\"1\" NByte=\"2\" Poll_Time=\"100000000\" "
                         "On_Change=\"Y\" Address_B1=\"10\" Address_B2=\"11\" Address_B3=\"\" Address_B4=\"\" "
                         "Mnemonic=\"ticked\"/>"
                         "<row Device_ID=\"2\" Index=\"4096\" SubIndex=\"2\" NByte=\"1\" Poll_Time=\"5\" "
                         "On_Change=\"N\" Address_B1=\"20\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
                         "Mnemonic=\"ticked twice\"/>"
                         "</SDO_Write></DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 1.001-->"));

        // Opening again loads the file just saved: "Y" comes back as a checked box, and the empty
        // value of row 1 stays empty instead of turning into "N".
        f.open();
        GridModel& write = f.view(1)->grid_model();
        QCOMPARE(write.data(write.cell_index(2, wc::on_change), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(f.cell(1, 1, wc::on_change).empty());
    }

    void an_error_in_the_write_table_leaves_the_read_page_shown()
    {
        ClientFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {"1", "0x1000", "0", "1", "100", "0"});
        f.show_page(1);
        // 128 is one above the highest Device ID. The read row typed before is valid, so the check
        // has to pass the first table and go on to the second to find the error.
        f.type_row(1, 1, {"128", "0x1000", "0", "1", "100", "0"});
        f.show_page(0);
        // Puts the current cell away from the first column, so the comparison after OK would
        // notice if the failed check had moved it or switched the page.
        f.view(0)->set_current_cell(1, rc::poll_time);
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(), QStringList{"Error row 1!! [SDO Write] Device ID must be between 1 and 127"});
        QCOMPARE(f.pages()->currentIndex(), 0);
        QCOMPARE(f.view(0)->current_column(), int(rc::poll_time));
        QVERIFY(f.dialog->isVisible());
        // Both tables are checked before anything is written: the valid read row is not saved on
        // its own.
        QVERIFY(!std::filesystem::exists(f.file()));
    }

    void a_read_row_checks_its_poll_time_and_only_the_addresses_of_its_size()
    {
        ClientFixture f;
        ScriptedPrompts prompts;
        f.open();
        // Size 2 brings Address Byte1 and Byte2 into the check, but Poll Time 0 is reported first,
        // and one box is shown for each press of OK.
        f.type_row(0, 1, {"1", "0x1000", "0", "2", "0", "0", "1"});
        f.click("Btn_OK");
        QCOMPARE(last_text(prompts), QString("Error row 1!! [SDO Read] Poll Time must be between 1 and 100000000"));
        f.type_cell(0, 1, rc::poll_time, "1");
        // 1500 is one above the highest address, and it counts because the size is still 2.
        f.type_cell(0, 1, rc::address_b2, "1500");
        f.click("Btn_OK");
        QCOMPARE(last_text(prompts), QString("Error row 1!! [SDO Read] Address Byte2 must be between 0 and 1499"));
        // With size 1 the 1500 left in Address Byte2 is no longer looked at, so OK closes the
        // dialog and the box count stays at 2.
        f.type_cell(0, 1, rc::n_byte, "1");
        f.click("Btn_OK");
        QCOMPARE(int(prompts.records.size()), 2);
        QVERIFY(!f.dialog->isVisible());
    }

    void a_row_without_device_id_ends_the_table()
    {
        ClientFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {"1", "0x1000", "0", "1", "10", "0"});
        // The SubIndex "bad" would be an error in a row that counts; with the Device ID empty the
        // check stops before it, and neither this row nor the next is saved.
        f.type_row(0, 2, {"", "0x2000", "bad"});
        f.type_row(0, 3, {"", "0x3000", "0", "1", "10", "0"});  // no Device ID either: not asked about
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(), QStringList());
        const std::string saved = read_all(f.file());
        QVERIFY(saved.find("0x1000") != std::string::npos);
        QVERIFY(saved.find("0x2000") == std::string::npos);
        QVERIFY(saved.find("0x3000") == std::string::npos);
    }

    void a_copy_can_be_pasted_only_on_its_own_page()
    {
        ClientFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {"5", "0x1000", "0", "1", "10", "0"});
        f.view(0)->set_current_cell(1, 1);
        f.click("Btn_CopyRow");
        f.show_page(1);
        f.view(1)->set_current_cell(1, 1);
        f.click("Btn_PasteRow");
        QCOMPARE(prompts.texts(), QStringList{"Error!!! Copy a valid row before Paste it"});
        QVERIFY(f.cell(1, 1, wc::device_id).empty());

        // Two fields are enough for a row to be copied; the copy does not ask for a complete row.
        f.type_row(1, 2, {"6", "0x1001"});
        f.view(1)->set_current_cell(2, 1);
        f.click("Btn_CopyRow");
        f.show_page(0);
        f.view(0)->set_current_cell(4, 1);
        // The row copied earlier on this page is gone too: the dialog keeps one copy, and copying
        // on page 1 replaced it. Were there one for each page, 0x1000 would land in row 4 here.
        f.click("Btn_PasteRow");
        QCOMPARE(int(prompts.records.size()), 2);
        QCOMPARE(last_text(prompts), QString("Error!!! Copy a valid row before Paste it"));
        QVERIFY(f.cell(0, 4, rc::device_id).empty());

        // The refused paste and the change of page leave the copy intact. It fills the row from
        // its own columns, wherever in the row the current cell is.
        f.show_page(1);
        f.view(1)->set_current_cell(7, 3);
        f.click("Btn_PasteRow");
        QCOMPARE(int(prompts.records.size()), 2);
        QCOMPARE(f.cell(1, 7, wc::index), std::string("0x1001"));
    }

    void a_row_lacking_an_attribute_shows_the_reader_text_and_what_was_read()
    {
        ClientFixture f;
        ScriptedPrompts prompts;
        // Written after the dialog is constructed but before open(), which is when the table is
        // loaded. The row lacks On_Change, which stands between Poll_Time and Address_B1.
        f.folder.write("SDO_Client_CANopen.xml",
                       "<DeviceNet_Master_to_SDO_CANopen><SDO_Read/><SDO_Write>"
                       "<row Device_ID=\"3\" Index=\"0x1000\" SubIndex=\"0\" NByte=\"1\" Poll_Time=\"10\" "
                       "Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>"
                       "</SDO_Write></DeviceNet_Master_to_SDO_CANopen>");
        f.open();
        // The box may come up after open() has returned, so the count is polled while events are
        // processed.
        QTRY_COMPARE(int(prompts.records.size()), 1);
        QCOMPARE(last_text(prompts), to_qt(Load_SDO_Client_File(f.file()).error));
        QVERIFY(last_text(prompts).contains("On_Change"));
        // Fields are taken in column order up to the missing one: Poll Time "10" is in the grid,
        // while Address Byte1 stays empty although the file gives "0".
        QCOMPARE(f.cell(1, 1, wc::poll_time), std::string("10"));
        QVERIFY(f.cell(1, 1, wc::address_b1).empty());
        QVERIFY(f.dialog->isVisible());
    }

    // "Add from EDS..." at the end of a grid's menu: the node's file, its node ID (the DCF's proposed) and
    // the objects; the requests land after the table's end on bytes nobody uses, unsaved rows counted,
    // as one step of Undo, and what cannot be requested is told.
    void add_from_eds_appends_requests_for_the_node()
    {
        ClientFixture f;
        f.open();
        ScriptedPrompts prompts;
        f.type_row(0, 1, {"5", "0x6000", "1", "1", "100", "0"});  // byte 0, not saved yet
        // The file offers three objects: Count with data type 5 (UNSIGNED8, 1 byte), Vendor Id
        // with 7 (UNSIGNED32, 4 bytes) and Name with 9 (VISIBLE_STRING), which has no fixed size
        // and must be left out.
        const std::filesystem::path dcf = f.folder.write(
            "node.dcf", "[DeviceComissioning]\nNodeID=12\n[OptionalObjects]\nSupportedObjects=2\n1=0x1018\n2=0x1008\n"
                        "[1018]\nSubNumber=2\nParameterName=Identity\nObjectType=9\n"
                        "[1018sub0]\nParameterName=Count\nDataType=5\nAccessType=ro\n"
                        "[1018sub1]\nParameterName=Vendor Id\nDataType=7\nAccessType=ro\n"
                        "[1008]\nParameterName=Name\nDataType=9\nAccessType=const\n");
        ScriptedPaths paths(dcf);
        ScriptedLines lines({QString("12"), QString()});  // every object
        QMenu menu;
        // The menu is filled and its action triggered directly; it is never popped up, which would
        // block the test.
        f.dialog->fill_context_menu(menu, 0);
        QCOMPARE(menu.actions().back()->text(), to_qt(f.app.lang.text(msg::add_from_eds)));
        menu.actions().back()->trigger();
        QCOMPARE(paths.requests.size(), std::size_t{1});
        QCOMPARE(lines.asked.size(), std::size_t{2});
        QCOMPARE(lines.asked[0].proposed, QString("12"));
        // Byte 0 is taken by the typed row, so Count gets byte 1 and Vendor Id the next four, 2 to
        // 5. Poll Time 1000 comes from neither the file nor the answers.
        const QStringList expected[] = {{"12", "0x1018", "0", "1", "1000", "1", "", "", "", "Count"},
                                        {"12", "0x1018", "1", "4", "1000", "2", "3", "4", "5", "Vendor Id"}};
        for (int k = 0; k < 2; ++k) {
            QStringList cells;
            for (int c = rc::device_id; c <= rc::mnemonic; ++c) cells << to_qt(f.cell(0, 2 + k, c));
            QCOMPARE(cells, expected[k]);
        }
        QCOMPARE(f.cell(0, 4, rc::device_id), std::string());
        QCOMPARE(last_text(prompts), QString("These objects were left out: 0x1008:0 Name: VISIBLE_STRING has no fixed "
                                             "size of 1, 2 or 4 bytes"));
        // The key goes to the grid, so it gets the focus first. One Ctrl+Z removes both added
        // rows, and the row typed before them stays.
        f.view(0)->setFocus();
        QTest::keyClick(f.view(0), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.cell(0, 2, rc::device_id), std::string());
        QCOMPARE(f.cell(0, 3, rc::device_id), std::string());
        QCOMPARE(f.cell(0, 1, rc::device_id), std::string("5"));
    }
};

QTEST_MAIN(SdoClientDialogTest)
#include "sdo_client_dialog_test.moc"

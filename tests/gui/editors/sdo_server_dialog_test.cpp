// The Set SDO Server Access dialog driven as a user drives it: its window, showing and loading, typed
// rows checked and saved, failures of the check, the file and the write, and the row buttons.
#include <QHeaderView>
#include <QScreen>

#include "editors/USet_SDO_Server_Access.h"
#include "gui/editors/two_table_fixture.h"
#include "gui/qt_text.h"

namespace {
namespace c = sdo_server_col;

// The same arrangement as for the client dialog, bound to the SDO server file. Because file()
// reads app.files at each call, a test can point the dialog and itself at another path by changing
// that one member.
struct ServerFixture : TwoTableFixture<TFSet_SDO_Server_Access> {
    ServerFixture() : TwoTableFixture(&ProjectFiles::SDO_Server, "SDO_Server_CANopen.xml") {}
    const std::filesystem::path& file() const { return app.files.SDO_Server; }
};

// The second read row lacks its Mnemonic. The complete read row after it and the complete write
// row are there to show how far loading gets: neither may appear in the tables once the fault has
// been met.
const std::string two_read_rows_file =
    "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>"
    "<row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"0\" Address_B2=\"1\" Address_B3=\"\" "
    "Address_B4=\"\" Mnemonic=\"first\"/>"
    "<row Index=\"0x2001\" SubIndex=\"2\" NByte=\"1\" Address_B1=\"5\" Address_B2=\"\" Address_B3=\"\" "
    "Address_B4=\"\"/>"
    "<row Index=\"0x2002\" SubIndex=\"3\" NByte=\"1\" Address_B1=\"6\" Address_B2=\"\" Address_B3=\"\" "
    "Address_B4=\"\" Mnemonic=\"third\"/>"
    "</SDO_Read><SDO_Write><row Index=\"0x3000\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"9\" Address_B2=\"\" "
    "Address_B3=\"\" Address_B4=\"\" Mnemonic=\"w\"/></SDO_Write></DeviceNet_Master_to_SDO_CANopen>";
}  // namespace

class SdoServerDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Fixed places and sizes are compared as exact numbers, so a change to the layout has to be
    // made here as well. The geometry is read after open(), when the window has its frame and its
    // place on the screen.
    void window_bands_tabs_buttons_and_headers_are_in_place()
    {
        ServerFixture f;
        QCOMPARE(f.dialog->size(), QSize(798, 337));
        QCOMPARE(f.dialog->windowTitle(), QString("Set SDO Server Access"));
        QCOMPARE(f.label("L_SW_Code"), QString("KS84Q13"));
        QCOMPARE(f.label("L_SW_Desc"), QString("Set SDO Server Access"));
        f.open();
        // Centred on the screen; the offscreen screen is barely wider than the window with its frame,
        // which the platform keeps from starting left of the screen.
        const QPoint centre = f.dialog->screen()->availableGeometry().center();
        QCOMPARE(f.dialog->frameGeometry().center().y(), centre.y());
        QVERIFY(std::abs(f.dialog->frameGeometry().center().x() - centre.x()) <= 2);
        QCOMPARE(f.pages()->y(), 69);
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1. With a height
        // of 337 the pages end at 296, and 337 - 296 - 1 leaves a band of 40 below them for the
        // buttons.
        QCOMPARE(f.dialog->height() - f.pages()->geometry().bottom() - 1, 40);
        QCOMPARE(f.pages()->count(), 2);
        QCOMPARE(f.pages()->widget(0)->objectName(), QString("TS_SDO_Read"));
        QCOMPARE(f.pages()->widget(1)->objectName(), QString("TS_SDO_Write"));
        QCOMPARE(f.pages()->tabText(0), QString("SDO in Read"));
        QCOMPARE(f.pages()->tabText(1), QString("SDO in Write"));
        QCOMPARE(f.view(0)->objectName(), QString("sga"));
        QCOMPARE(f.view(1)->objectName(), QString("sgb"));
        QVERIFY(f.pages()->widget(1)->isAncestorOf(f.view(1)));

        const char* names[] = {"Btn_OK", "Btn_Cancel", "Btn_DelRow", "Btn_InsRow", "Btn_CopyRow", "Btn_PasteRow"};
        const char* captions[] = {"OK", "Cancel", "Delete Row", "Insert Row", "Copy Row", "Paste Row"};
        // The names are listed from left to right, and each button must start further right than
        // the one before. Starting from -1 lets the first one stand at 0.
        int left = -1;
        for (int i = 0; i < 6; ++i) {
            auto* button = f.dialog->findChild<QPushButton*>(names[i]);
            QVERIFY2(button, names[i]);
            QCOMPARE(button->text(), QString(captions[i]));
            QVERIFY(button->x() > left);
            left = button->x();
        }
        QCOMPARE(f.dialog->findChild<QPushButton*>("Btn_OK")->toolTip(), QString("Confirm and save the SDO Server List"));
        QCOMPARE(f.dialog->findChild<QPushButton*>("Btn_PasteRow")->toolTip(),
                 QString("Paste the Copied Fields in the Selected Row (Ctrl+Shift+V)"));

        GridModel& read = f.view(0)->grid_model();
        GridModel& write = f.view(1)->grid_model();
        QCOMPARE(read.rowCount(), 500);
        QCOMPARE(write.rowCount(), 500);
        // Header sections count from 0 and rows from 1, so section 499 is labelled 500.
        // cell_index() below takes the row number, where 1 is the first row.
        QCOMPARE(read.headerData(499, Qt::Vertical).toString(), QString("500"));
        QCOMPARE(read.headerData(c::address_b1, Qt::Horizontal).toString(), QString("Add Byte1"));
        // The same column has a different hint in each table, so comparing both shows that neither
        // table was given the texts of the other.
        QCOMPARE(read.headerData(c::address_b4, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the Index of Byte to insert in the Fourth byte of SDO"));
        QCOMPARE(write.headerData(c::address_b4, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QString("Insert the Index of Byte where put the Fourth byte of SDO"));
        QCOMPARE(f.view(0)->columnWidth(c::mnemonic), 225);
        QCOMPARE(f.view(1)->columnWidth(c::index), 65);
        QCOMPARE(read.data(read.cell_index(1, c::sub_index), Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(224, 250, 254));
        QCOMPARE(write.data(write.cell_index(1, c::address_b2), Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(252, 214, 244));
        QVERIFY(f.view(0)->verticalHeader()->isVisible());
        QCOMPARE(f.view(0)->verticalHeader()->defaultSectionSize(), 21);
    }

    // Index and SubIndex are accepted in several notations (0x, $, x and plain decimal), and a
    // space in front does no harm; all of it is saved as typed. No file exists before the first
    // save, and opening without one raises no box.
    void typed_rows_pass_the_check_and_are_saved_exactly_as_typed()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {" 0x2000", "0", "4", "0", "1", "2", "1499", "motor & speed"});
        // NByte is 1, so the text in Address_B2 is not checked but is still saved. In the write
        // row below, the 7 in Address_B3 is kept in the same way beyond its NByte of 2.
        f.type_row(0, 2, {"$2001", "0xFF", "1", "10", "not a number", "", "", "<spare>"});
        f.show_page(1);
        f.type_row(1, 1, {"8192", "x10", "2", "1498", "0", "7", "", ""});
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(), QStringList());
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        // Escaping is the one change made to the text: & becomes &amp; and < becomes &lt;, while >
        // is left as it is. The whole file is compared, so the order of the attributes and the
        // closing version comment count as well.
        QCOMPARE(to_qt(read_all(f.file())),
                 QString("<DeviceNet_Master_to_SDO_CANopen><SDO_Read>"
                             "<row Index=\" 0x2000\" SubIndex=\"0\" NByte=\"4\" Address_B1=\"0\" Address_B2=\"1\" "
                             "Address_B3=\"2\" Address_B4=\"1499\" Mnemonic=\"motor &amp; speed\"/>"
                             "<row Index=\"$2001\" SubIndex=\"0xFF\" NByte=\"1\" Address_B1=\"10\" "
                             "Address_B2=\"not a number\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"&lt;spare>\"/>"
                             "</SDO_Read><SDO_Write>"
                             "<row Index=\"8192\" SubIndex=\"x10\" NByte=\"2\" Address_B1=\"1498\" Address_B2=\"0\" "
                             "Address_B3=\"7\" Address_B4=\"\" Mnemonic=\"\"/>"
                             "</SDO_Write></DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 1.001-->"));
    }

    // With no rows to save, OK still writes the file, and both section elements stay in it, empty,
    // instead of being left out.
    void both_tables_empty_give_both_sections_empty()
    {
        ServerFixture f;
        f.open();
        f.click("Btn_OK");
        QCOMPARE(read_all(f.file()), std::string("<DeviceNet_Master_to_SDO_CANopen><SDO_Read/><SDO_Write/>"
                                                 "</DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 1.001-->"));
    }

    // The fault sits in row 2 of the page not shown: 1500 is one above the highest address. The
    // row number in the message counts within its own table, and the page name in brackets tells
    // the user where to look, since the dialog does not switch to it.
    void an_error_in_the_write_table_leaves_the_read_page_focus_and_cell_alone()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.show_page(1);
        f.type_row(1, 1, {"0x2100", "0", "1", "0"});
        f.type_row(1, 2, {"0x2101", "0", "1", "1500"});
        f.show_page(0);
        f.type_row(0, 1, {"0x2000", "0", "1", "3"});
        f.view(0)->set_current_cell(1, c::mnemonic);
        // Taken before the click, so the comparison further down catches both a button that takes
        // the focus and an error path that moves it.
        QWidget* focused = QApplication::focusWidget();
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(),
                 QStringList{"Error row 2!! [SDO in Write] Address Byte1 must be between 0 and 1499"});
        QCOMPARE(prompts.records.back().kind, BoxKind::error);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.pages()->currentIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(f.view(0)->current_row(), 1);
        QCOMPARE(f.view(0)->current_column(), int(c::mnemonic));
        QVERIFY(!std::filesystem::exists(f.file()));
    }

    // An Index of blanks counts as none, so row 3 ends the table although its other fields are
    // valid. Row 4 would fail on several fields if it were checked, and the empty message list
    // shows that it is not.
    void the_first_row_without_index_ends_the_table()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {"0x2000", "0", "1", "0"});
        f.type_row(0, 2, {"0x2001", "0", "1", "1"});
        f.type_row(0, 3, {"   ", "0", "1", "2"});
        f.type_row(0, 4, {"", "bad", "3", "9999"});  // no Index: not asked about, not saved
        f.click("Btn_OK");
        QCOMPARE(prompts.texts(), QStringList());
        const std::string saved = read_all(f.file());
        QVERIFY(saved.find("0x2001") != std::string::npos);
        QVERIFY(saved.find("9999") == std::string::npos);
        QVERIFY(saved.find("bad") == std::string::npos);

        // Row 3 was typed with SubIndex 0. Finding that cell empty now shows that the tables are
        // cleared and filled again from the file, and do not keep what was typed before.
        f.open();
        QCOMPARE(f.cell(0, 2, c::index), std::string("0x2001"));
        for (int row : {3, 4, 5}) QVERIFY(f.cell(0, row, c::sub_index).empty());
    }

    // Loading stops at the first fault and keeps what came before it. Row 2 shows its Address_B1
    // of 5 though its Mnemonic is missing, while row 3 and the whole write table stay empty.
    void a_row_lacking_an_attribute_shows_the_reader_text_and_what_was_read()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        f.folder.write("SDO_Server_CANopen.xml", two_read_rows_file);
        f.open();
        QTRY_COMPARE(int(prompts.records.size()), 1);
        QCOMPARE(prompts.records[0].kind, BoxKind::error);
        QCOMPARE(last_text(prompts), to_qt(Load_SDO_Server_File(f.file()).error));
        QVERIFY(last_text(prompts).contains("Mnemonic"));
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(f.cell(0, 1, c::mnemonic), std::string("first"));
        QCOMPARE(f.cell(0, 2, c::address_b1), std::string("5"));
        QVERIFY(f.cell(0, 3, c::index).empty());
        QVERIFY(f.cell(1, 1, c::index).empty());
    }

    // The file breaks off inside the first row. Its Index is complete, yet nothing is shown:
    // unlike a missing attribute, a file the parser rejects fills no cell at all.
    void a_file_that_is_not_well_formed_shows_the_parser_text_and_empty_tables()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        f.folder.write("SDO_Server_CANopen.xml", "<DeviceNet_Master_to_SDO_CANopen><SDO_Read><row Index=\"0x2000\"");
        f.open();
        QTRY_COMPARE(int(prompts.records.size()), 1);
        QCOMPARE(last_text(prompts), to_qt(Load_SDO_Server_File(f.file()).error));
        QVERIFY(f.cell(0, 1, c::index).empty());
        QVERIFY(f.dialog->isVisible());
    }

    // The table holds 500 rows, so rows 501 to 600 are dropped on loading, and saving then writes
    // a file without them. SubIndex is the row number modulo 256, which keeps it within a byte and
    // makes row 500 recognisable: 500 % 256 is 244.
    void a_file_of_600_rows_shows_and_saves_500()
    {
        ServerFixture f;
        std::string file = "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>";
        for (int r = 1; r <= 600; ++r)
            file += "<row Index=\"0x2000\" SubIndex=\"" + std::to_string(r % 256) +
                    "\" NByte=\"1\" Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>";
        f.folder.write("SDO_Server_CANopen.xml", file + "</SDO_Read><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>");
        f.open();
        QCOMPARE(f.cell(0, 500, c::sub_index), std::to_string(500 % 256));
        f.click("Btn_OK");
        QVERIFY(!f.dialog->isVisible());
        const std::string saved = read_all(f.file());
        std::size_t rows = 0;
        // Counts the row elements by their opening text; the space after the name keeps other tags
        // out, and searching on from at + 1 steps past the match just found.
        for (std::size_t at = saved.find("<row "); at != std::string::npos; at = saved.find("<row ", at + 1)) ++rows;
        QCOMPARE(rows, std::size_t(500));
    }

    void a_failed_write_shows_its_text_and_the_dialog_stays_open()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        // The folder gone does not exist, so the file cannot be created. The path is set before
        // open(), and loading from it raises no box: the single one counted below comes from the
        // save.
        f.app.files.SDO_Server = f.folder / "gone" / "SDO_Server_CANopen.xml";
        f.open();
        f.type_row(0, 1, {"0x2000", "0", "1", "0"});
        f.click("Btn_OK");
        QCOMPARE(int(prompts.records.size()), 1);
        QVERIFY(!last_text(prompts).isEmpty());
        QVERIFY(f.dialog->isVisible());
        // The typed row is still there, so the user can press OK again once the cause is removed
        // and loses no work.
        QCOMPARE(f.cell(0, 1, c::index), std::string("0x2000"));
    }

    void cancel_and_the_close_box_write_nothing_and_the_next_showing_reloads()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        f.folder.write("SDO_Server_CANopen.xml", "<DeviceNet_Master_to_SDO_CANopen><SDO_Read/><SDO_Write/>"
                                                 "</DeviceNet_Master_to_SDO_CANopen>");
        const std::string before = read_all(f.file());
        f.open();
        f.type_row(0, 1, {"0x2000", "0", "1", "0"});
        f.show_page(1);
        f.click("Btn_Cancel");
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));

        f.open();
        QCOMPARE(f.pages()->currentIndex(), 0);
        QVERIFY(f.cell(0, 1, c::index).empty());
        f.type_row(0, 1, {"0x2000", "0", "1", "0"});
        // The close box asks first when typed rows would be lost; Yes closes without writing.
        prompts.answers = {true};
        f.dialog->close();
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(prompts.texts(), QStringList{QStringLiteral("Do you want to exit without saving changes?")});
        QCOMPARE(read_all(f.file()), before);
    }

    // Both tables have the same columns here, so one copy serves both pages. The current cells are
    // in different columns on purpose: the row is copied and pasted whole, whichever of its cells
    // is current.
    void a_row_copied_on_one_page_is_pasted_on_the_other()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 2, {"0x2002", "3", "4", "10", "11", "12", "13", "copied"});
        f.view(0)->set_current_cell(2, c::n_byte);
        f.click("Btn_CopyRow");
        f.show_page(1);
        f.view(1)->set_current_cell(5, c::index);
        f.click("Btn_PasteRow");
        QCOMPARE(prompts.texts(), QStringList());
        QCOMPARE(f.grid(1).row_cells(5), f.grid(0).row_cells(2));
        // Asks the model as well as the grid, since the model is what the view draws from.
        QCOMPARE(f.view(1)->grid_model().data(f.view(1)->grid_model().cell_index(5, c::mnemonic)).toString(),
                 QString("copied"));
    }

    // The copy does not outlive the showing it was made in: after Cancel and a new open(), pasting
    // gives the same message as if nothing had been copied, and row 3 stays empty.
    void paste_needs_a_copy_made_in_the_same_showing()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.type_row(0, 1, {"0x2000", "0", "1", "0"});
        f.click("Btn_CopyRow");
        f.click("Btn_Cancel");
        f.open();
        f.view(0)->set_current_cell(3, 1);
        f.click("Btn_PasteRow");
        QCOMPARE(prompts.texts(), QStringList{"Error!!! Copy a valid row before Paste it"});
        QVERIFY(f.cell(0, 3, c::index).empty());
    }

    // Inserting at row 1 moves 0x2000 to row 2 and 0x2001 to row 3. The question shows the number
    // of the current row, so the user can tell which one is about to go.
    void delete_asks_with_the_row_number_and_insert_does_not_ask()
    {
        ServerFixture f;
        ScriptedPrompts prompts;
        f.open();
        f.show_page(1);
        f.type_row(1, 1, {"0x2000"});
        f.type_row(1, 2, {"0x2001"});
        f.view(1)->set_current_cell(1, c::sub_index);
        f.click("Btn_InsRow");
        QCOMPARE(prompts.texts(), QStringList());
        QVERIFY(f.cell(1, 1, c::index).empty());
        QCOMPARE(f.cell(1, 3, c::index), std::string("0x2001"));

        f.view(1)->set_current_cell(2, c::sub_index);
        // Each question takes the next answer. The first click gets No and leaves 0x2000 in row 2;
        // the second gets Yes, and 0x2001 moves up from row 3 into its place.
        prompts.answers = {false, true};
        f.click("Btn_DelRow");
        QCOMPARE(last_text(prompts), QString("Are you sure to delete the Row number 2"));
        QCOMPARE(f.cell(1, 2, c::index), std::string("0x2000"));
        f.click("Btn_DelRow");
        QCOMPARE(f.cell(1, 2, c::index), std::string("0x2001"));
        // The read table must stay as it was, since row buttons act on the page shown.
        QVERIFY(f.cell(0, 2, c::index).empty());
    }
};

QTEST_MAIN(SdoServerDialogTest)
#include "sdo_server_dialog_test.moc"

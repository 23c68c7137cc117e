// The Configuration Check window as a user reaches it: the check button (or F7) of the main window,
// the findings with their rows, the map of the data area, and a finding's row opening its editor.
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>

#include "analysis/config_check_dialog.h"
#include "lang/messages.h"
#include "report/report.h"
#include "report/report_export.h"
#include "support/temp_dir.h"
#include "gui/grid/grid_view.h"
#include "editors/table_dialog.h"
#include "update/UBoot.h"
#include "support/program_fixture.h"

namespace {

// Two PDOs on COB-ID 0x185 that both move byte 7; one receive PDO writes it, nobody else does.
void write_colliding_pdos(Program& p)
{
    // The attributes that stay the same in the three rows. With Dimension 1 a PDO moves one byte,
    // so only Address_B1 is filled and the other seven addresses stay empty.
    const std::string bytes = "Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" "
                              "Address_B7=\"\" Address_B8=\"\" Mnemonic=\"\"";
    // The transmit PDO on 0x201 stands before the one on 0x185, so the colliding transmit PDO is
    // row 2 of its list; the tests that open an editor from it rely on that row. The same 0x201
    // row gives byte 9 a reader and no writer, which the map test uses.
    p.dir.write("PROJECTS/Plant/PDO_CANopen.xml",
                "<DeviceNet_Master_to_PDO><Receive_PDO>"
                "<row COB-ID=\"0x185\" Dimension=\"1\" Address_B1=\"7\" " + bytes + " TimeOut=\"0\"/>"
                "</Receive_PDO><Transmit_PDO>"
                "<row COB-ID=\"0x201\" Dimension=\"1\" Address_B1=\"9\" " + bytes + " Send_Time=\"10\" On_Change=\"N\"/>"
                "<row COB-ID=\"0x185\" Dimension=\"1\" Address_B1=\"7\" " + bytes + " Send_Time=\"10\" On_Change=\"N\"/>"
                "</Transmit_PDO></DeviceNet_Master_to_PDO>");
}

// The demo configuration as the active "Plant".
void copy_demo(Program& p)
{
    // Call this after start_with_project, as the Plant folder must exist. Files of the same name
    // are overwritten, and files the demo does not have stay as they were. Without the recursive
    // option, a subdirectory of the demo would be skipped.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VELMARION_SOURCE_DIR) / "examples" / "demo"))
        std::filesystem::copy(entry.path(), p.dir / "PROJECTS" / "Plant" / entry.path().filename(),
                              std::filesystem::copy_options::overwrite_existing);
}

// A PDO file of `receive` receive and `transmit` transmit PDOs, each moving the one byte of its row
// number (receive PDOs from byte 0, transmit PDOs from byte 1000).
void write_pdos(Program& p, int receive, int transmit)
{
    // Row r gets COB-ID r + 1, written in decimal, and the byte first_byte + r. So rows(3, 1000,
    // ...) gives COB-IDs 1, 2 and 3 on bytes 1000, 1001 and 1002. The tail carries the attributes
    // that only one of the two kinds of PDO has.
    const auto rows = [](int count, int first_byte, const char* tail) {
        std::string out;
        for (int r = 0; r < count; ++r)
            out += "<row COB-ID=\"" + std::to_string(r + 1) + "\" Dimension=\"1\" Address_B1=\"" +
                   std::to_string(first_byte + r) +
                   "\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" "
                   "Address_B8=\"\" " + tail + " Mnemonic=\"\"/>";
        return out;
    };
    // Both lists count their COB-IDs from 1, so the same numbers occur in each. The bytes of the
    // two lists stay apart as long as there are at most 1000 receive PDOs.
    p.dir.write("PROJECTS/Plant/PDO_CANopen.xml", "<DeviceNet_Master_to_PDO><Receive_PDO>" +
                                                      rows(receive, 0, "TimeOut=\"0\"") + "</Receive_PDO><Transmit_PDO>" +
                                                      rows(transmit, 1000, "Send_Time=\"10\" On_Change=\"N\"") +
                                                      "</Transmit_PDO></DeviceNet_Master_to_PDO>");
}

// Looks only at the top rows, not at the rows below a finding, and returns the first whose text
// contains the words, with case counted. Gives null when none does, so callers check the result
// before using it.
QTreeWidgetItem* finding_with(QTreeWidget* list, const QString& words)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0).contains(words)) return list->topLevelItem(i);
    return nullptr;
}

// Notes the page and the current row (counted from 1, as the grid's rows are) of the table editor that
// opens next, and closes it.
void note_next_editor(int& page, int& row)
{
    // The lambda keeps references to the caller's variables, so these must live until the editor
    // has opened. A failed QVERIFY2 leaves only this lambda: page and row then keep the values the
    // caller gave them, and the caller's own comparisons fail too.
    on_next_modal([&page, &row](QWidget* editor) {
        auto* dialog = qobject_cast<TableEditorDialog*>(editor);
        QVERIFY2(dialog, qPrintable(QString(editor->metaObject()->className()) + " " + editor->windowTitle()));
        page = dialog->active_page();
        // Without a current row currentIndex().row() is -1, which gives 0 here, a number no grid
        // row has.
        row = dialog->grid_view(page)->currentIndex().row() + 1;
        dialog->reject();
    });
}

}  // namespace

// Each test registers its work on the window with on_next_modal before the click or key that opens
// it, because that click returns only after the window has closed. The lambda fills locals of the
// test, which are compared afterwards. A QVERIFY or QCOMPARE that fails in the lambda leaves only
// the lambda, so the locals start with values that cannot pass, such as -1, false or an empty
// text.
class ConfigCheckTest : public QObject {
    Q_OBJECT

private slots:
    void the_check_button_shows_the_findings_and_a_row_opens_its_editor()
    {
        Program p;
        start_with_project(p);
        // Written after the project was started and before the button is pressed: the findings
        // must come from the files as they are when the window opens.
        write_colliding_pdos(p);
        QString first_finding;
        QString row_text;
        int page = -1;
        int current_row = -1;
        bool check_stayed_open = false;
        on_next_modal([&](QWidget* modal) {
            auto* list = modal->findChild<QTreeWidget*>("LV_Findings");
            QVERIFY(list);
            first_finding = list->topLevelItem(0)->text(0);
            // Found by its words and not by its place, so that the steps below do not depend on
            // the order of the findings; the order is checked on its own through first_finding.
            QTreeWidgetItem* collision = finding_with(list, "COB-ID 0x185");
            QVERIFY(collision);
            // One row for each PDO on the COB-ID, the receive PDO first, so child(1) below is the
            // transmit PDO.
            QCOMPARE(collision->childCount(), 2);
            row_text = collision->child(1)->text(0);
            // Must come before the Return key: the editor opens inside keyClick, which comes back
            // only when the editor has been closed again.
            note_next_editor(page, current_row);
            list->setCurrentItem(collision->child(1));
            QTest::keyClick(list, Qt::Key_Return);
            // The editor has closed; the Check window stays for the next finding.
            check_stayed_open = modal->isVisible();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        QVERIFY2(first_finding.startsWith("COB-ID 0x185 is used by 2 PDOs"), qPrintable(first_finding));
        QCOMPARE(row_text, QString("Set PDO Access, Transmit PDO, row 2"));
        // The editor's pages count from 0, with Receive PDO as 0 and Transmit PDO as 1. The row is
        // 2 because the transmit PDO on 0x201 comes before the colliding one.
        QCOMPARE(page, 1);
        QCOMPARE(current_row, 2);
        QVERIFY(check_stayed_open);
    }

    // The wiring page: each used range of the demo with where it comes from and goes to, a range that
    // lacks one marked, and an end opening its editor at its row.
    void the_wiring_page_follows_each_range_and_an_end_opens_its_editor()
    {
        Program p;
        start_with_project(p);
        copy_demo(p);
        QStringList tops;
        QStringList first_ends;
        QStringList byte_102;
        // Two flags, so that a mark on all ranges fails as surely as a mark on none: byte 102 must
        // have an icon and the first range must not.
        bool marked = false;
        bool unmarked = false;
        QString tab;
        int page = -1;
        int current_row = -1;
        on_next_modal([&](QWidget* modal) {
            auto* list = modal->findChild<QTreeWidget*>("LV_Wiring");
            QVERIFY(list);
            auto* pages = modal->findChild<QTabWidget*>("PageControl1");
            // The tree is itself the page of the tab widget, so its index also gives the title of
            // its tab.
            tab = pages->tabText(pages->indexOf(list));
            // The page's rows are made when it first shows.
            QCOMPARE(list->topLevelItemCount(), 0);
            pages->setCurrentWidget(list);
            QTreeWidgetItem* rpdo = nullptr;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem* item = list->topLevelItem(i);
                tops << item->text(0);
                if (i == 0)
                    for (int c = 0; c < item->childCount(); ++c) first_ends << item->child(c)->text(0);
                // The demo has a row that writes byte 102 and none that reads it, which makes it
                // the range to find marked.
                if (item->text(0) == "Byte 102") {
                    for (int c = 0; c < item->childCount(); ++c) byte_102 << item->child(c)->text(0);
                    marked = !item->icon(0).isNull();
                }
                if (i == 0) unmarked = item->icon(0).isNull();
                // The first end of this range is the receive PDO in row 1 of its list, so Return
                // on it must lead to page 0, row 1. If the range is not there, rpdo stays null and
                // the QVERIFY after the loop stops the lambda before the list is given a null
                // item.
                if (item->text(0) == "Bytes 500 to 501") rpdo = item->child(0);
            }
            QVERIFY(rpdo);
            note_next_editor(page, current_row);
            list->setCurrentItem(rpdo);
            QTest::keyClick(list, Qt::Key_Return);
            modal->close();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        QCOMPARE(tab, QString("Wiring"));
        // Bytes that follow one another still make separate ranges when different rows move them:
        // SNMP rule 1 fills bytes 0 to 3 and rule 2 fills bytes 4 to 5, so these are not joined
        // into 0 to 5.
        QCOMPARE(tops, (QStringList{"Bytes 0 to 3", "Bytes 4 to 5", "Bytes 100 to 101", "Byte 102", "Byte 200",
                                    "Bytes 201 to 215", "Byte 300", "Bytes 302 to 303", "Byte 400", "Bytes 402 to 403",
                                    "Bytes 500 to 501", "Bytes 510 to 517"}));
        // Two ways of counting meet here. The range is named by data area addresses, which start
        // at 0, while the brackets count the bytes within the row's own value from 1, so data area
        // bytes 0 to 3 are "bytes 1-4" of the rule. The writer comes first, then the readers.
        QCOMPARE(first_ends,
                 (QStringList{"From SNMP_Manager.xml:SNMP_Agent_Access:1 SNMP Get 192.168.10.50 1.3.6.1.2.1.1.3.0 "
                              "(bytes 1-4) \"UPS uptime\"",
                              "To SDO_Server_CANopen.xml:SDO_Read:1 SDO server read 0x2000:1 (bytes 1-4) \"UPS uptime\"",
                              "To PDO_CANopen.xml:Transmit_PDO:1 TPDO COB-ID 0x185 (bytes 1-4) \"UPS uptime\""}));
        // A missing end has a line of its own, in the place where the readers would be listed.
        QCOMPARE(byte_102, (QStringList{"From SDO_Server_CANopen.xml:SDO_Write:2 SDO server write 0x2100:2 (byte 1) "
                                        "\"Command byte\"",
                                        "No row reads these bytes"}));
        QVERIFY(marked);
        QVERIFY(unmarked);
        QCOMPARE(page, 0);
        QCOMPARE(current_row, 1);
    }

    // The PDO bytes page: each PDO of the demo as its frame, a box per byte telling the data-area byte
    // and the rows at its other end, the bytes past the Dimension not sent; Enter on a PDO opens the
    // editor at its row.
    void the_pdo_bytes_page_pictures_each_frame_and_a_pdo_opens_its_editor()
    {
        Program p;
        start_with_project(p);
        copy_demo(p);
        QString tab;
        QString name;
        int frames = 0;
        QStringList headings;
        QStringList tips;
        QString shown_tip;
        QString described;
        int page = -1;
        int current_row = -1;
        on_next_modal([&](QWidget* modal) {
            // The view numbers its frames through both lists, receive PDOs first. With two of each
            // in the demo, frames 0 and 1 are receive PDOs and frames 2 and 3 are transmit PDOs.
            auto* view = modal->findChild<PdoFramesView*>("I_PDO_Bytes");
            QVERIFY(view);
            auto* pages = modal->findChild<QTabWidget*>("PageControl1");
            auto* area = modal->findChild<QScrollArea*>("TS_PDO_Bytes");
            tab = pages->tabText(pages->indexOf(area));
            pages->setCurrentWidget(area);
            name = view->accessibleName();
            frames = view->frame_count();
            // Byte -1 asks for the text of the frame as a whole: the PDO's place in the tables,
            // its COB-ID and its mnemonic.
            for (int f = 0; f < frames; ++f) headings << view->tooltip_text(f, -1);
            // TPDO 0x185 fed by a rule; TPDO 0x285 with a byte nobody writes and bytes past its
            // Dimension; RPDO 0x205 with a byte nobody reads.
            tips << view->tooltip_text(2, 0) << view->tooltip_text(3, 2) << view->tooltip_text(3, 5)
                 << view->tooltip_text(0, 1);
            // The pointer over a box shows the same text.
            const QPoint box = view->box_rect(2, 0).center();
            // The help event is sent by hand, as a real one would come only after the pointer has
            // rested on the box for a while. sendEvent handles it before it returns, so the
            // tooltip's text can be read on the next line.
            QHelpEvent help(QEvent::ToolTip, box, view->mapToGlobal(box));
            QApplication::sendEvent(view, &help);
            shown_tip = QToolTip::text();
            // Registered here, but the editor opens only at the Return key further down; the arrow
            // keys in between must not open a window.
            note_next_editor(page, current_row);
            view->setFocus();
            // The selection starts at byte 0 of frame 0. Three times Down leads to frame 3, the
            // second transmit PDO, and Right then goes to its byte 1.
            for (int k = 0; k < 3; ++k) QTest::keyClick(view, Qt::Key_Down);
            QTest::keyClick(view, Qt::Key_Right);
            // Read after the keys, since the description follows the selected box and so tells a
            // screen reader what the tooltip tells the pointer.
            described = view->accessibleDescription();
            // Saves a picture of the window only when the environment variable names a file for
            // it. In a run without the variable this block is skipped, and the checks do not
            // depend on it.
            if (const QByteArray picture = qgetenv("VELMARION_PICTURE"); !picture.isEmpty()) {
                // The scroll bars come and go through the event loop; the focus frame needs the window active.
                QApplication::setActiveWindow(modal);
                QApplication::processEvents();
                QVERIFY(modal->grab().save(QString::fromLocal8Bit(picture), "PNG"));
            }
            QTest::keyClick(view, Qt::Key_Return);
            QVERIFY(modal->isVisible());
            modal->close();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        QCOMPARE(tab, QString("PDO Bytes"));
        QCOMPARE(name, QString("PDO Bytes"));
        QCOMPARE(frames, 4);
        QCOMPARE(headings, (QStringList{"Set PDO Access, Receive PDO, row 1: RPDO COB-ID 0x205 \"Commands\"",
                                        "Set PDO Access, Receive PDO, row 2: RPDO COB-ID 0x305 \"Setpoints\"",
                                        "Set PDO Access, Transmit PDO, row 1: TPDO COB-ID 0x185 \"UPS uptime\"",
                                        "Set PDO Access, Transmit PDO, row 2: TPDO COB-ID 0x285 \"Battery and trap\""}));
        // The boxes count from 0 and the byte of the source row from 1, so byte 0 of the frame
        // comes from "byte 1" of the SNMP rule. The PDO on 0x285 has Dimension 3, so its boxes 0
        // to 2 are sent; box 5 lies past them and has no data area byte to tell.
        QCOMPARE(tips, (QStringList{"Byte 0 of TPDO COB-ID 0x185 \"UPS uptime\", data area byte 0\n"
                                    "From SNMP_Manager.xml:SNMP_Agent_Access:1 SNMP Get 192.168.10.50 "
                                    "1.3.6.1.2.1.1.3.0 (byte 1) \"UPS uptime\"",
                                    "Byte 2 of TPDO COB-ID 0x285 \"Battery and trap\", data area byte 200\n"
                                    "No row writes this byte",
                                    "Byte 5 of TPDO COB-ID 0x285 \"Battery and trap\": not sent, the PDO carries 3 bytes",
                                    "Byte 1 of RPDO COB-ID 0x205 \"Commands\", data area byte 501\n"
                                    "No row reads this byte"}));
        QCOMPARE(shown_tip, tips[0]);
        // Byte 1 of this frame is data area byte 5. SNMP rule 2 starts at byte 4, which makes it
        // the second byte of that rule.
        QCOMPARE(described, QString("Byte 1 of TPDO COB-ID 0x285 \"Battery and trap\", data area byte 5\n"
                                    "From SNMP_Manager.xml:SNMP_Agent_Access:2 SNMP Get 192.168.10.50 "
                                    "1.3.6.1.2.1.33.1.2.4.0 (byte 2) \"Battery charge\""));
        // Frame 3 less the two receive PDOs is index 1 of the transmit list, so the editor must
        // show page 1 with row 2, counted from 1.
        QCOMPARE(page, 1);
        QCOMPARE(current_row, 2);
    }

    // As many PDOs as the image holds: every one pictured, and the keys reach the last, scrolled into view.
    void the_pdo_bytes_page_holds_every_pdo_the_image_holds()
    {
        Program p;
        start_with_project(p);
        // The capacity of the receive table is used for both lists, so the view must picture twice
        // that many frames. Taking it from the table keeps the test at the limit if the capacity
        // changes.
        const int per_list = static_cast<int>(CAN_Table_Capacity[static_cast<std::size_t>(CanTable::RX_PDO)]);
        write_pdos(p, per_list, per_list);
        int frames = 0;
        QString last;
        bool last_in_view = false;
        on_next_modal([&](QWidget* modal) {
            auto* view = modal->findChild<PdoFramesView*>("I_PDO_Bytes");
            auto* area = modal->findChild<QScrollArea*>("TS_PDO_Bytes");
            modal->findChild<QTabWidget*>("PageControl1")->setCurrentWidget(area);
            frames = view->frame_count();
            view->setFocus();
            // End goes straight to the last frame, which lies far below the part first shown, so
            // the view has to make the scroll area follow the selection.
            QTest::keyClick(view, Qt::Key_End);
            last = view->tooltip_text(view->current_frame(), -1);
            // The part of the view now in sight, in the view's own coordinates: with the scroll
            // bar at 300 and a viewport 400 high it covers y 300 to 699. The left edge is taken as
            // 0, that is, not scrolled sideways.
            const QRect shown(QPoint(0, area->verticalScrollBar()->value()), area->viewport()->size());
            // contains() asks for the whole frame, so one cut off at the lower edge does not count
            // as in view.
            last_in_view = shown.contains(view->frame_rect(frames - 1));
            modal->close();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        QCOMPARE(frames, 2 * per_list);
        // The file has the COB-ID as the decimal row number, and the window shows it in capital
        // hexadecimal with at least three digits: row 32 would read 0x020.
        QCOMPARE(last, QString("Set PDO Access, Transmit PDO, row %1: TPDO COB-ID 0x%2")
                           .arg(per_list)
                           .arg(QString::number(per_list, 16).toUpper().rightJustified(3, '0')));
        QVERIFY(last_in_view);
    }

    void what_keeps_the_image_from_being_built_comes_first_with_its_rows()
    {
        Program p;
        start_with_project(p);
        // One file with two faults: a Dimension that is not a number, and no Transmit_PDO list at
        // all. Both must be reported, so reading may not stop at the first.
        p.dir.write("PROJECTS/Plant/PDO_CANopen.xml",
                    "<DeviceNet_Master_to_PDO><Receive_PDO><row COB-ID=\"0x205\" Dimension=\"x\"/></Receive_PDO>"
                    "</DeviceNet_Master_to_PDO>");
        QStringList tops;
        QStringList places;
        QString tooltip;
        on_next_modal([&](QWidget* modal) {
            auto* list = modal->findChild<QTreeWidget*>("LV_Findings");
            QVERIFY(list);
            // Only the first two findings are collected, as other findings may follow them. The
            // bound on the count keeps a shorter list from giving a null item; the comparison
            // after the click then fails instead.
            for (int i = 0; i < 2 && i < list->topLevelItemCount(); ++i) {
                tops << list->topLevelItem(i)->text(0);
                if (list->topLevelItem(i)->childCount() > 0) places << list->topLevelItem(i)->child(0)->text(0);
            }
            tooltip = list->topLevelItem(0)->toolTip(0);
            modal->close();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        QCOMPARE(tops, (QStringList{"The image cannot be built: attribute Dimension = \"x\" is not an integer.",
                                    "The image cannot be built: the list is missing."}));
        // The bad attribute is placed at its row. A list that is missing has no row to name, so
        // its place ends with the name of the page.
        QCOMPARE(places, (QStringList{"Set PDO Access, Receive PDO, row 1", "Set PDO Access, Transmit PDO"}));
        // The tooltip gives the severity of the finding and its fixed identifier, which the text
        // in the list does not show.
        QCOMPARE(tooltip, QString("Error: image-not-buildable"));
    }

    void f7_opens_it_and_the_map_colours_each_byte()
    {
        Program p;
        start_with_project(p);
        write_colliding_pdos(p);
        bool shown = false;
        on_next_modal([&](QWidget* modal) {
            auto* check = qobject_cast<ConfigCheckDialog*>(modal);
            QVERIFY(check);
            shown = true;
            auto* map = check->findChild<MemoryMapView*>("MM_Bytes");
            QVERIFY(map);
            const ConfigurationAnalysis& analysis = check->analysis();
            // Byte 7 is written by the receive PDO and read by the transmit PDO on 0x185, byte 9
            // is only read, by the one on 0x201, and no row touches byte 8. "Read" and "written"
            // are as seen from the data area.
            QCOMPARE(analysis.state_of(7), ByteState::read_and_written);
            QCOMPARE(analysis.state_of(9), ByteState::read);
            QCOMPARE(analysis.state_of(8), ByteState::free);
            // Goes from a byte to its cell and back again, which shows that drawing and pointer
            // lookup use the same layout.
            QCOMPARE(map->byte_at(map->cell_rect(1234).center()), 1234);
            const QImage picture = map->grab().toImage();
            const QPoint centre = map->cell_rect(7).center();
            // Cell positions are in logical pixels and the grabbed image is in device pixels. At a
            // ratio of 2 the point (10, 6) is pixel (20, 12), so without the factor a wrong cell
            // would be read on a scaled screen.
            QCOMPARE(picture.pixelColor(centre * picture.devicePixelRatio()),
                     MemoryMapView::state_colour(ByteState::read_and_written));
        });
        // The window must be shown before its windowHandle() is used, and active before the key is
        // sent. The key goes to the window and not to one widget, so that it takes the way of a
        // shortcut.
        p.main().show();
        QApplication::setActiveWindow(&p.main());
        QVERIFY(QTest::qWaitForWindowActive(&p.main()));
        QTest::keyClick(p.main().windowHandle(), Qt::Key_F7);
        // If F7 opened nothing, the lambda and all its checks would not run; this flag makes that
        // a failure.
        QVERIFY(shown);
    }

    void update_device_says_how_many_warnings_without_stopping_and_links_to_the_check()
    {
        Program p;
        start_with_project(p);
        write_colliding_pdos(p);
        QString line;
        bool update_enabled = false;
        QString opened;
        on_next_modal([&](QWidget* modal) {
            auto* boot = qobject_cast<TFBoot*>(modal);
            QVERIFY(boot);
            QLabel* label = boot->check_warnings_label();
            QVERIFY(label->isVisible());
            line = label->accessibleName();
            update_enabled = boot->findChild<QPushButton*>("Btn_Update")->isEnabled();
            // Registered inside the first lambda, because the Check window opens on top of the
            // update dialog while that one is still open.
            on_next_modal([&](QWidget* check) { opened = check->objectName(); });
            // The signal is sent directly, so the test does not need to know where in the label
            // the link is drawn.
            emit label->linkActivated(QStringLiteral("#"));
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_CreateBin"), Qt::LeftButton);
        // The count is 1 although the file also has byte 9, which a transmit PDO reads and nobody
        // writes.
        QCOMPARE(line, QString("Warnings of the configuration check: 1. Show"));
        QVERIFY(update_enabled);
        QCOMPARE(opened, QString("FConfigCheck"));
    }

    void without_warnings_the_update_dialog_has_no_line()
    {
        Program p;
        start_with_project(p);
        // Starts as true, so that the test fails if the dialog does not open and the lambda never
        // sets it.
        bool visible = true;
        on_next_modal([&](QWidget* modal) {
            auto* boot = qobject_cast<TFBoot*>(modal);
            QVERIFY(boot);
            visible = boot->check_warnings_label()->isVisible();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_CreateBin"), Qt::LeftButton);
        QVERIFY(!visible);
    }

    void without_warnings_it_says_so_and_follows_the_language()
    {
        Program p;
        start_with_project(p);
        QString first;
        QString tab;
        // A new configuration has information findings only (bytes nobody reads), and no warnings.
        p.app.lang.texts[1041] = "Nessun avviso";
        p.app.lang.texts[1151] = "Risultati";
        // The texts are changed in the table directly, so the main window has to be told. This
        // comes before the click, and the Check window opened afterwards must show the new texts.
        p.main().Change_Language();
        on_next_modal([&](QWidget* modal) {
            // With no warnings the first row is the message that says so, and it stands above the
            // information findings.
            first = modal->findChild<QTreeWidget*>("LV_Findings")->topLevelItem(0)->text(0);
            tab = modal->findChild<QTabWidget*>("PageControl1")->tabText(0);
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        QCOMPARE(first, QString("Nessun avviso"));
        // Only two entries of the table were replaced, so the button's tooltip must still be the
        // English one, with its shortcut.
        QCOMPARE(p.find<QPushButton>("Btn_Check")->toolTip(),
                 QString("Check the whole configuration across its tables (F7)"));
        QCOMPARE(tab, QString("Risultati"));
    }

    // "Export Report..." writes the report of the active configuration, in the window's language, in
    // the format of the file's extension; the window stays usable meanwhile.
    void export_report_writes_the_chosen_format()
    {
        Program p;
        start_with_project(p);
        copy_demo(p);
        const std::filesystem::path file = p.dir / "plant.md";
        bool written = false;
        on_next_modal([&](QWidget* modal) {
            auto* check = qobject_cast<ConfigCheckDialog*>(modal);
            QVERIFY(check);
            // Answers the request for a file name with this path in place of a dialog. It has to
            // stay in scope until the last click on the export button, since each export asks
            // again.
            ScriptedPaths paths(file);
            QSignalSpy finished(&check->report_export(), &ReportExport::finished);
            QTest::mouseClick(check->findChild<QPushButton*>("Btn_Export_Report"), Qt::LeftButton);
            // The export ends through the event loop, after the click has returned. QTRY_COMPARE
            // keeps that loop running while it waits; a plain QCOMPARE here would see 0.
            QTRY_COMPARE(finished.count(), 1);
            QCOMPARE(finished.at(0).at(1).toString(), QString());
            // The main window's status line tells the file written.
            QCOMPARE(p.find<QLabel>("L_Name_Conf")->toolTip(), QStringLiteral("Written: ") + path_to_qt(file));
            written = true;
            // Cancelled before its result comes back (results arrive through the event loop), an
            // export writes nothing.
            std::filesystem::remove(file);
            QSignalSpy cancelled(&check->report_export(), &ReportExport::cancelled);
            QTest::mouseClick(check->findChild<QPushButton*>("Btn_Export_Report"), Qt::LeftButton);
            // Follows the click with no event handling in between, so the result cannot have been
            // delivered yet, however fast the export was.
            check->report_export().cancel();
            QTRY_COMPARE(cancelled.count(), 1);
            // Still the one from the first export: a cancelled export reports cancelled and not
            // finished as well.
            QCOMPARE(finished.count(), 1);
            QVERIFY(!std::filesystem::exists(file));
            QVERIFY(check->findChild<QPushButton*>("Btn_Export_Report")->isEnabled());
            QTest::mouseClick(check->findChild<QPushButton*>("Btn_Export_Report"), Qt::LeftButton);
            // A third export shows that a cancel leaves the exporter usable. It also writes the
            // file again, which was removed above and is read after the window has closed.
            QTRY_COMPARE(finished.count(), 2);
            check->accept();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        QVERIFY(written);
        // Builds the report a second time, straight from the same folder and language, and expects
        // the exported file to be equal to its Markdown form character for character.
        const Loaded<Report> report = make_report(p.dir / "PROJECTS" / "Plant", ReportOptions{&p.app.lang, {}});
        QCOMPARE(read_all(file), report_markdown(report.value));
    }

    // A PDF is drawn off the window thread with a progress box (steps, not a busy bar) whose Cancel stops
    // it, with nothing written.
    void export_report_as_pdf_has_progress_and_a_working_cancel()
    {
        Program p;
        start_with_project(p);
        copy_demo(p);
        std::string rules = "<SNMP_Agent_Access>";
        // 512 rules of 4 bytes each, placed end to end: rule 0 starts at byte 0 and rule 511 at
        // 2044, so together they fill bytes 0 to 2047 without overlap. So many rows give the PDF
        // far more to draw than the demo does.
        for (int i = 0; i < 512; ++i)
            rules += "<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"2\" Community_String=\"public\" "
                     "OID=\"1.3.6.1.2.1.1.3.0\" Type=\"Int\" Mode=\"Get\" On_Change=\"N\" On_Command=\"N\" "
                     "On_Timer=\"Y\" Time=\"1000\" Position=\"" + std::to_string(i * 4) +
                     "\" Number_Bytes=\"4\" ConvertFrom=\"None\" Mnemonic=\"Rule " + std::to_string(i) + "\"/>";
        // Replaces the demo's SNMP table, so this must come after copy_demo, which would otherwise
        // overwrite it.
        p.dir.write("PROJECTS/Plant/SNMP_Manager.xml", rules + "</SNMP_Agent_Access>");
        const std::filesystem::path file = p.dir / "plant.pdf";
        bool checked = false;
        on_next_modal([&](QWidget* modal) {
            auto* check = qobject_cast<ConfigCheckDialog*>(modal);
            QVERIFY(check);
            ScriptedPaths paths(file);
            QSignalSpy finished(&check->report_export(), &ReportExport::finished);
            QSignalSpy cancelled(&check->report_export(), &ReportExport::cancelled);
            QTest::mouseClick(check->findChild<QPushButton*>("Btn_Export_Report"), Qt::LeftButton);
            auto* progress = check->findChild<QProgressDialog*>("report_progress");
            QVERIFY(progress);
            // In Qt a maximum of 0 makes a busy bar, so a maximum of 100 shows that the box counts
            // steps.
            QCOMPARE(progress->maximum(), 100);
            QTRY_COMPARE(finished.count(), 1);
            QCOMPARE(finished.at(0).at(1).toString(), QString());
            QVERIFY(read_all(file).starts_with("%PDF-"));
            QVERIFY(!progress->isVisible());

            std::filesystem::remove(file);
            QTest::mouseClick(check->findChild<QPushButton*>("Btn_Export_Report"), Qt::LeftButton);
            // The box's Cancel button (the box itself shows only after half a second).
            QVERIFY(progress->findChild<QPushButton*>());
            // click() works on a button that is not on the screen, which matters as the box is
            // probably still hidden at this moment.
            progress->findChild<QPushButton*>()->click();
            QTRY_COMPARE(cancelled.count(), 1);
            QCOMPARE(finished.count(), 1);
            QVERIFY(!std::filesystem::exists(file));
            QVERIFY(!progress->isVisible());
            checked = true;
            check->accept();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        QVERIFY(checked);
    }

    // "Compare With..." lists the differences with another configuration; a row's opens its editor there.
    void compare_with_lists_the_differences_and_opens_a_row()
    {
        Program p;
        start_with_project(p);
        copy_demo(p);
        const std::filesystem::path other = p.dir / "PROJECTS" / "Other";
        // Copied after the demo was put into Plant, so the two folders hold the same tables until
        // the one change below.
        std::filesystem::copy(p.dir / "PROJECTS" / "Plant", other);
        const std::string pdo = read_all(other / "PDO_CANopen.xml");
        // COB-ID="0x285" has 14 characters. The text must be in the demo's file: find() would
        // otherwise give npos, and replace() would throw std::out_of_range.
        p.dir.write("PROJECTS/Other/PDO_CANopen.xml",
                    std::string(pdo).replace(pdo.find("COB-ID=\"0x285\""), 14, "COB-ID=\"0x286\""));
        QStringList lines;
        QString none;
        int page = -1, current_row = -1;
        std::filesystem::path start;
        on_next_modal([&](QWidget* modal) {
            auto* check = qobject_cast<ConfigCheckDialog*>(modal);
            QVERIFY(check);
            auto* list = check->findChild<QTreeWidget*>("LV_Differences");
            // The first answer is the active configuration itself, so the comparison must come out
            // empty.
            ScriptedPaths paths(p.dir / "PROJECTS" / "Plant");
            QTest::mouseClick(check->findChild<QPushButton*>("Btn_Compare"), Qt::LeftButton);
            QCOMPARE(paths.requests.size(), std::size_t{1});
            QCOMPARE(paths.requests[0].kind, PathKind::folder);
            start = paths.requests[0].start;
            // Row 0 names the configuration compared with, so the message that there are no
            // differences is in row 1, where a first difference would be.
            none = list->topLevelItem(1)->text(0);
            // The same object answers the second click, now with the changed copy; the new
            // comparison must replace the rows of the first.
            paths.answer = other;
            QTest::mouseClick(check->findChild<QPushButton*>("Btn_Compare"), Qt::LeftButton);
            QCOMPARE(check->findChild<QTabWidget*>("PageControl1")->currentWidget(), list);
            // hasFocus() is true only while the window is active. focusWidget() also holds in an
            // inactive window, so the test does not depend on the desktop giving it the focus.
            QVERIFY(list->hasFocus() || check->focusWidget() == list);
            for (int i = 0; i < list->topLevelItemCount(); ++i) lines << list->topLevelItem(i)->text(0);
            note_next_editor(page, current_row);
            QCOMPARE(list->currentItem(), list->topLevelItem(1));  // the first difference, for Enter
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(check->isVisible());
            check->accept();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        // The folder request starts in the folder that holds the projects, so the other
        // configurations are right at hand.
        QCOMPARE(start, p.app.projects_folder);
        QCOMPARE(none, p.text(msg::no_differences));
        // Exactly two rows, the heading and the one changed field: the rest of the two
        // configurations is equal and adds nothing. The old value is the active configuration's
        // and the new one the other's.
        QCOMPARE(lines, (QStringList{"Compared with " + path_to_qt(other),
                                     "Set PDO Access, Transmit PDO, row 2: changed: CobID: 0x285 -> 0x286"}));
        QCOMPARE(page, 1);
        QCOMPARE(current_row, 2);
    }

    // A difference longer than the list is wide wraps: its row grows to the lines it needs in a narrow
    // window and shrinks back to one line in a wide one, its item holding the whole text throughout.
    void a_long_difference_wraps_at_the_width_of_the_list()
    {
        Program p;
        start_with_project(p);
        copy_demo(p);
        const std::filesystem::path other = p.dir / "PROJECTS" / "Other";
        std::filesystem::copy(p.dir / "PROJECTS" / "Plant", other);
        const std::string mnemonic =
            "Battery charge, trap status and the station's name, as the monitoring station reads them every second";
        const std::string pdo = read_all(other / "PDO_CANopen.xml");
        // "Battery and trap" has 16 characters; the far longer mnemonic put in its place makes the
        // line that has to wrap.
        p.dir.write("PROJECTS/Other/PDO_CANopen.xml",
                    std::string(pdo).replace(pdo.find("Battery and trap"), 16, mnemonic));
        QString text;
        int line = 0;
        int narrow = 0;
        int wide = 0;
        int narrow_again = 0;
        on_next_modal([&](QWidget* modal) {
            auto* check = qobject_cast<ConfigCheckDialog*>(modal);
            QVERIFY(check);
            auto* list = check->findChild<QTreeWidget*>("LV_Differences");
            ScriptedPaths paths(other);
            QTest::mouseClick(check->findChild<QPushButton*>("Btn_Compare"), Qt::LeftButton);
            QTreeWidgetItem* item = list->topLevelItem(1);
            QVERIFY(item);
            text = item->text(0);
            line = list->fontMetrics().height();
            // Asks the list again at each call, because the row gets its new height only when the
            // resize has been laid out. The QTRY_VERIFY lines below call it until the height fits
            // or the time is up.
            const auto height = [&] { return list->visualItemRect(item).height(); };
            check->resize(check->minimumSizeHint().width(), 500);
            QTRY_VERIFY(height() >= 2 * line);
            narrow = height();
            check->resize(3000, 500);
            // Less than two lines and not exactly one, since a row may be somewhat higher than its
            // text.
            QTRY_VERIFY(height() < 2 * line);
            wide = height();
            check->resize(check->minimumSizeHint().width(), 500);
            QTRY_VERIFY(height() >= 2 * line);
            narrow_again = height();
            // Makes sure that the text does not fit the narrow list on one line, so the greater
            // height does come from wrapping.
            QVERIFY(list->fontMetrics().horizontalAdvance(text) > list->viewport()->width());
            check->accept();
        });
        QTest::mouseClick(p.find<QPushButton>("Btn_Check"), Qt::LeftButton);
        QCOMPARE(text, QString::fromStdString(
                           "Set PDO Access, Transmit PDO, row 2: changed: Mnemonic: Battery and trap -> " + mnemonic));
        // If the lambda stops early all three numbers are 0, and wide < 2 * line is then 0 < 0, so
        // the test fails as it should.
        QVERIFY2(narrow >= 2 * line && wide < 2 * line,
                 qPrintable(QString("narrow %1, wide %2, line %3").arg(narrow).arg(wide).arg(line)));
        // Back at the same width, the row must have the same height as before, with nothing left
        // over from the wide layout.
        QCOMPARE(narrow_again, narrow);
    }
};

// Makes the main function with a QApplication, which the widgets need, and runs the private slots
// as tests. The .moc file is included below because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(ConfigCheckTest)
#include "config_check_test.moc"

// The table editors mark the cells that take part in a warning of the configuration check, with the
// finding as their tooltip: when the dialog opens, and again after each edit.
#include <QTest>

#include "editors/USNMPManagerAccess.h"
#include "editors/USet_PDO_Access.h"
#include "gui/editors/two_table_fixture.h"

namespace {
namespace rc = pdo_receive_col;
namespace tc = pdo_transmit_col;

// Page 0 is the receive table and page 1 the transmit table, in both note and the calls to
// type_cell.
struct PdoFixture : TwoTableFixture<TFSet_PDO_Access> {
    PdoFixture() : TwoTableFixture(&ProjectFiles::PDO, "PDO_CANopen.xml") {}
    // Asks the model, not the view, so the page need not be the shown one. A cell without a mark
    // gives an invalid QVariant.
    QVariant note(int page, int row, int column) const
    {
        const GridModel& model = view(page)->grid_model();
        return model.data(model.cell_index(row, column), GridModel::Note_Role);
    }
};

// One row in each table with the same COB-ID; the byte addresses 7 and 8 differ, so the identifier
// is what the two rows have in common.
const char* const colliding_pdos =
    "<DeviceNet_Master_to_PDO><Receive_PDO>"
    "<row COB-ID=\"0x185\" Dimension=\"1\" Address_B1=\"7\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
    "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" TimeOut=\"0\" Mnemonic=\"\"/>"
    "</Receive_PDO><Transmit_PDO>"
    "<row COB-ID=\"0x185\" Dimension=\"1\" Address_B1=\"8\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" "
    "Address_B5=\"\" Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"10\" On_Change=\"N\" Mnemonic=\"\"/>"
    "</Transmit_PDO></DeviceNet_Master_to_PDO>";
}  // namespace

// The tests read the marks through the model's note role and change cells through the view.
class CheckMarksTest : public QObject {
    Q_OBJECT

private slots:
    void a_warning_marks_its_cells_when_the_dialog_opens_and_an_edit_clears_it()
    {
        PdoFixture f;
        // The file must exist before the dialog opens, as the first marks come from the loaded
        // tables.
        f.folder.write("PDO_CANopen.xml", colliding_pdos);
        f.open();
        const QString sentence = "COB-ID 0x185 is used by 2 PDOs; their messages collide on the bus.";
        QCOMPARE(f.note(0, 1, rc::cob_id).toString(), sentence);
        QCOMPARE(f.note(1, 1, tc::cob_id).toString(), sentence);
        // The tooltip a user sees must carry the same sentence as the note.
        const GridModel& transmit = f.view(1)->grid_model();
        QCOMPARE(transmit.data(transmit.cell_index(1, tc::cob_id), Qt::ToolTipRole).toString(), sentence);
        // Only the cells the finding is about.
        QVERIFY(!f.note(0, 1, rc::dimension).isValid());
        QVERIFY(!f.note(0, 2, rc::cob_id).isValid());

        // The transmit page must be in front before its cell is typed into.
        f.show_page(1);
        f.type_cell(1, 1, tc::cob_id, "0x285");
        // The mark may go some time after the edit, so this polls. Once it is gone, the partner's
        // mark on page 0 must be gone too, without further waiting.
        QTRY_VERIFY(!f.note(1, 1, tc::cob_id).isValid());
        QVERIFY(!f.note(0, 1, rc::cob_id).isValid());
        // An edit that makes a new mistake is marked too: the node's own NMT identifier.
        f.type_cell(1, 1, tc::cob_id, "0x000");
        QTRY_VERIFY(f.note(1, 1, tc::cob_id).toString().contains("NMT"));
    }

    void a_cell_being_typed_that_is_no_number_yet_leaves_no_stale_mark()
    {
        PdoFixture f;
        f.folder.write("PDO_CANopen.xml", colliding_pdos);
        f.open();
        QVERIFY(f.note(0, 1, rc::cob_id).isValid());
        // G is no hexadecimal digit, so the cell holds no identifier and the transmit row has
        // nothing left to collide with.
        f.type_cell(0, 1, rc::cob_id, "0x1G");
        QTRY_VERIFY(!f.note(0, 1, rc::cob_id).isValid());
    }

    void snmp_rules_past_the_data_area_are_marked_on_position_and_size()
    {
        TwoTableFixture<TFSNMPManagerAccess> f(&ProjectFiles::SNMP_Manager, "SNMP_Manager.xml");
        // Four bytes from position 1998 reach up to 2001.
        f.folder.write("SNMP_Manager.xml",
                       "<SNMP_Agent_Access><row Enable=\"Y\" IP_Address=\"10.0.0.1\" Mode=\"Get\" "
                       "Position=\"1998\" Number_Bytes=\"4\" On_Timer=\"Y\"/></SNMP_Agent_Access>");
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        const GridModel& model = f.view(0)->grid_model();
        // Position and size together cause the overrun, so both cells carry the finding, and the
        // address checked below does not.
        for (const int column : {snmp_col::position, snmp_col::number_bytes})
            QVERIFY(model.data(model.cell_index(1, column), GridModel::Note_Role).toString().contains("1998"));
        QVERIFY(!model.data(model.cell_index(1, snmp_col::ip_address), GridModel::Note_Role).isValid());
    }
};

// The dialogs are widgets, so this main has to create a QApplication.
QTEST_MAIN(CheckMarksTest)
#include "check_marks_test.moc"

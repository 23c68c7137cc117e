// "Publish on CAN..." in the SNMP editor's context menu: the selected rules' PDOs or SDO objects shown
// before anything is written, and written by OK.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "editing/table_files.h"
#include "editors/USNMPManagerAccess.h"
#include "gui/grid/grid_view.h"
#include "snmp/publish_on_can_dialog.h"
#include "support/gui_helpers.h"
#include "support/temp_dir.h"
#include "support/widgets.h"

namespace {
std::string rule_xml(const char* position, const char* bytes, const char* mode)
{
    return std::string("<row Enable=\"Y\" IP_Address=\"10.0.0.1\" Version=\"2\" Community_String=\"public\" "
                       "OID=\"1.3.6.1.2.1.1.3.0\" Type=\"Int\" Mode=\"") + mode + "\" On_Change=\"N\" On_Command=\"N\" "
           "On_Timer=\"Y\" Time=\"1000\" Position=\"" + position + "\" Number_Bytes=\"" + bytes +
           "\" ConvertFrom=\"None\" Mnemonic=\"m\"/>";
}
}  // namespace

class PublishOnCanDialogTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDir> folder;
    AppState app;
    std::unique_ptr<TFSNMPManagerAccess> dialog;

    PublishOnCanDialog* open_window(int first, int last)
    {
        auto* view = dialog->findChild<GridView*>("ACG_SNMP");
        view->set_current_cell(first, snmp_col::oid);
        view->select_range({first, snmp_col::ip_address, last, snmp_col::oid});
        QMenu menu;
        dialog->fill_context_menu(menu, 0);
        auto* action = menu.findChild<QAction*>("Act_PublishOnCan");
        if (!action || action->text() != "Publish on CAN...") return nullptr;
        action->trigger();
        return dialog->findChild<PublishOnCanDialog*>("FPublishOnCan");
    }

private slots:
    void init()
    {
        folder = std::make_unique<TempDir>();
        app = AppState{};
        Default_Language_Table(app.lang);
        app.project_folder = folder->path();
        app.files = project_files_in(folder->path());
        folder->write("SNMP_Manager.xml", "<SNMP_Agent_Access>" + rule_xml("0", "4", "Get") + rule_xml("4", "2", "Set") +
                                              rule_xml("6", "4", "Get") + "</SNMP_Agent_Access>");
        dialog = std::make_unique<TFSNMPManagerAccess>(app);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    void cleanup()
    {
        dialog.reset();
        folder.reset();
    }

    void previews_then_writes_the_pdos()
    {
        std::vector<TableRow> opened;
        dialog->set_row_opener([&](const TableRow& row) { opened.push_back(row); });
        PublishOnCanDialog* window = open_window(1, 2);
        QVERIFY(window);
        auto* preview = window->findChild<QTreeWidget*>("LV_Preview");
        // Node 0 without ParGen.xml: 0x180 is reserved, so the transmit PDO takes 0x280.
        QCOMPARE(preview->topLevelItemCount(), 2);
        QCOMPARE(preview->topLevelItem(0)->text(2), QString("0x280"));
        QCOMPARE(preview->topLevelItem(0)->text(3), QString("0,1,2,3"));
        QCOMPARE(preview->topLevelItem(1)->text(2), QString("0x200"));
        QCOMPARE(preview->topLevelItem(1)->text(3), QString("4,5"));
        QVERIFY(!std::filesystem::exists(app.files.PDO));

        window->findChild<QRadioButton*>("RB_SDO")->setChecked(true);
        QCOMPARE(preview->topLevelItemCount(), 2);
        QCOMPARE(preview->topLevelItem(0)->text(2), QString("0x2000:1"));
        window->findChild<QRadioButton*>("RB_PDO")->setChecked(true);
        window->findChild<QPushButton*>("Btn_OK")->click();
        QVERIFY(!window->isVisible());
        const Loaded<PdoTables> pdo = Load_PDO_File(app.files.PDO);
        QCOMPARE(pdo.value.transmit.cell(1, pdo_transmit_col::cob_id), std::string("0x280"));
        QCOMPARE(pdo.value.receive.cell(1, pdo_receive_col::address_b1 + 1), std::string("5"));
        QVERIFY(!std::filesystem::exists(app.files.SDO_Server));
        // Then the PDO editor opens at the first row added.
        QTRY_COMPARE(opened.size(), std::size_t{1});
        QCOMPARE(opened[0].table, ProjectTable::pdo_transmit);
        QCOMPARE(opened[0].row, 1);
    }

    void a_refused_plan_cannot_be_written()
    {
        auto* view = dialog->findChild<GridView*>("ACG_SNMP");
        view->apply_change(3, 3, {3, snmp_col::position}, [](Grid& grid) { grid.set_cell(3, snmp_col::position, "1498"); });
        PublishOnCanDialog* window = open_window(3, 3);
        QVERIFY(window);
        QVERIFY(!window->findChild<QPushButton*>("Btn_OK")->isEnabled());
        QVERIFY(window->findChild<QLabel*>("L_Problem")->text().contains("1499"));
        window->findChild<QPushButton*>("Btn_Cancel")->click();
        QVERIFY(!std::filesystem::exists(app.files.PDO));
    }
};

QTEST_MAIN(PublishOnCanDialogTest)
#include "publish_on_can_dialog_test.moc"

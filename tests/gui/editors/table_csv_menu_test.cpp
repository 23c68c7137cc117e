// A table goes to a CSV file and comes back from one through the editor, as from its context menu.
#include <QMenu>
#include <QProcess>
#include <QTest>

#include "editors/USet_PDO_Access.h"
#include "gui/qt_text.h"
#include "lang/messages.h"
#include "report/dbc.h"
#include "gui/editors/two_table_fixture.h"
#include "support/gui_helpers.h"

namespace {
// Runs the CSV and CAN database commands of a two-page PDO editor, with page 0 holding the receive
// table and page 1 the transmit table. File choosers are replaced by callbacks that return a path,
// so they must be set before the command that asks for one. Results are read back from the grid
// cells, the written files and the recorded prompts. Each test builds its own fixture, and any
// project file it needs is written before open().
struct PdoFixture : TwoTableFixture<TFSet_PDO_Access> {
    PdoFixture() : TwoTableFixture(&ProjectFiles::PDO, "PDO_CANopen.xml") {}
};
}  // namespace

class TableCsvMenuTest : public QObject {
    Q_OBJECT

private slots:
    void export_then_import_into_the_other_page_and_undo_it()
    {
        PdoFixture f;
        f.open();
        ScriptedPrompts prompts;
        f.type_row(0, 1, {"0x205", "1", "7"});
        const std::filesystem::path csv = f.folder / "receive.csv";
        ScriptedPaths paths(csv);
        f.dialog->export_csv(0);
        const std::string text = read_all(csv);
        QVERIFY2(text.rfind("COB-ID,Dimension,Address_B1,", 0) == 0, text.c_str());
        QVERIFY(text.find("\r\n0x205,1,7,") != std::string::npos);

        // The transmit table has Send_Time and On_Change where the receive table has TimeOut.
        f.folder.write("transmit.csv", "COB-ID;Dimension;Address_B1;Send_Time;On_Change\r\n0x185;1;9;100;yes\r\n");
        paths.answer = f.folder / "transmit.csv";
        f.show_page(1);
        f.dialog->import_csv(1);
        QCOMPARE(f.cell(1, 1, pdo_transmit_col::cob_id), std::string("0x185"));
        QCOMPARE(f.cell(1, 1, pdo_transmit_col::on_change), std::string("Y"));
        f.view(1)->setFocus();
        QTest::keyClick(f.view(1), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.cell(1, 1, pdo_transmit_col::cob_id), std::string());
    }

    // The file dialogs start in the configuration's folder, a file to write proposed by the
    // configuration's and the table's names; the written file is told where the main window says so.
    void csv_dialogs_start_in_the_configuration_folder_and_the_file_is_confirmed()
    {
        PdoFixture f;
        f.open();
        std::vector<std::filesystem::path> confirmed;
        f.app.file_written = [&confirmed](const std::filesystem::path& file) { confirmed.push_back(file); };
        const std::filesystem::path name = f.folder.path().filename();
        const std::filesystem::path csv = f.folder / "out.csv";
        ScriptedPaths paths(csv);
        struct Case {
            int page;
            const char* key;
        };
        for (const Case c : {Case{0, "pdo-receive"}, Case{1, "pdo-transmit"}}) {
            paths.requests.clear();
            confirmed.clear();
            f.dialog->export_csv(c.page);
            QCOMPARE(paths.requests.size(), std::size_t{1});
            QCOMPARE(paths.requests[0].kind, PathKind::save_file);
            QCOMPARE(paths.requests[0].start, f.folder.path() / (name.string() + "-" + c.key + ".csv"));
            QCOMPARE(confirmed, std::vector<std::filesystem::path>{csv});
        }
        paths.requests.clear();
        f.dialog->import_csv(1);
        QCOMPARE(paths.requests.size(), std::size_t{1});
        QCOMPARE(paths.requests[0].start, f.folder.path());
    }

    void a_refused_cell_changes_nothing_and_is_told()
    {
        PdoFixture f;
        f.open();
        ScriptedPrompts prompts;
        f.folder.write("bad.csv", "COB-ID,On_Change\r\n0x185,maybe\r\n");
        ScriptedPaths paths(f.folder / "bad.csv");
        f.dialog->import_csv(1);
        QCOMPARE(f.cell(1, 1, pdo_transmit_col::cob_id), std::string());
        QVERIFY(last_text(prompts).contains("maybe"));
        QVERIFY(last_text(prompts).startsWith(to_qt(f.app.lang.text(msg::csv_nothing_imported)) + "\n"));
    }

    // "Export CAN Database..." comes first in the PDO grids' menus and writes the tables as they stand,
    // unsaved rows included, with the station name of ParGen.xml as the converter's node.
    void the_pdo_menu_exports_a_can_database()
    {
        PdoFixture f;
        f.app.files.ParGen = f.folder / "ParGen.xml";
        f.folder.write("ParGen.xml", "<Par_Gen><SNMP_Name_of_Station>Pump 7</SNMP_Name_of_Station></Par_Gen>");
        f.open();
        f.type_row(0, 1, {"0x205", "1", "7"});
        f.show_page(1);
        f.type_row(1, 1, {"0x185", "2", "9", "10"});
        for (const int page : {0, 1}) {
            QMenu menu;
            f.dialog->fill_context_menu(menu, page);
            QVERIFY(!menu.actions().isEmpty());
            QCOMPARE(menu.actions().front()->text(), to_qt(f.app.lang.text(msg::export_can_database)));
        }
        const std::filesystem::path dbc = f.folder / "pdo";  // the extension is added
        ScriptedPaths paths(dbc);
        QMenu menu;
        f.dialog->fill_context_menu(menu, 1);
        menu.actions().front()->trigger();
        const std::string text = read_all(f.folder / "pdo.dbc");
        QCOMPARE(text, dbc_text(f.dialog->tables(), "Pump 7").value);
        QVERIFY2(text.find("BO_ 517 RPDO_1: 1 Network") != std::string::npos, text.c_str());
        QVERIFY2(text.find("BO_ 389 TPDO_1: 2 Pump_7") != std::string::npos, text.c_str());
        // The bus tools' reader finds the same messages and signals.
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(VELMARION_SOURCE_DIR "/tests/core/report/dbc_listing.py"),
                      path_to_qt(f.folder / "pdo.dbc")});
        QVERIFY(reader.waitForFinished(60000));
        QCOMPARE(reader.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(reader.readAllStandardOutput()),
                 QStringLiteral("BO 517 RPDO_1 1 Network\n"
                                " SG RPDO_1_B1 0 8 Pump_7 memory address 7\n"
                                "BO 389 TPDO_1 2 Pump_7\n"
                                " SG TPDO_1_B1 0 8 Network memory address 9\n"
                                " SG TPDO_1_B2 8 8 Network memory address 10\n"));
    }
};

QTEST_MAIN(TableCsvMenuTest)
#include "table_csv_menu_test.moc"

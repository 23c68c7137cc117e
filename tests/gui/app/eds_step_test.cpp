// Step 7 (EDS File) on a configuration whose EDS would hold a section twice: the step shows the
// core's error, naming the rows, and writes nothing.
#include <QPushButton>
#include <QtTest>

#include "app/update_steps.h"
#include "support/program_fixture.h"

namespace fs = std::filesystem;

// Checks, with one data-driven test, that pressing the EDS button is refused when rows of the SDO
// server file lead to the same EDS section. Each data row supplies the rows to put into that file
// and the line the error must hold; the test writes the project, starts the program, clicks the
// button and looks at the recorded box and the disk.
class EdsStepTest : public QObject {
    Q_OBJECT
private slots:
    void rows_that_repeat_a_section_are_shown_and_nothing_is_written_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("line");
        QTest::newRow("the same Index and SubIndex in SDO_Read and SDO_Write")
            << "<SDO_Read><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"0\" Address_B2=\"0\"/></SDO_Read>"
               "<SDO_Write><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"2\" Address_B1=\"0\" Address_B2=\"0\"/></SDO_Write>"
            << "\n[2000sub1]: SDO_Read row 1, SDO_Write row 1";
        // Rows are counted from 1 within their own list, so the 0x1018 entry, second in SDO_Write,
        // is reported as row 2.
        QTest::newRow("the identity object")
            << "<SDO_Read/><SDO_Write><row Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Address_B1=\"0\" Address_B2=\"0\"/>"
               "<row Index=\"0x1018\" SubIndex=\"0\" NByte=\"1\" Address_B1=\"0\" Address_B2=\"0\"/></SDO_Write>"
            << "\n[1018]: a fixed communication object, SDO_Write row 2\n";
    }
    void rows_that_repeat_a_section_are_shown_and_nothing_is_written()
    {
        QFETCH(QString, rows);
        QFETCH(QString, line);
        Program program;
        program.dir.write("Velmarion.xml", settings_xml(project_xml("Plant A")));
        program.dir.write("PROJECTS/Plant A/SDO_Server_CANopen.xml",
                          "<DeviceNet_Master_to_SDO_CANopen>" + rows.toStdString() +
                              "</DeviceNet_Master_to_SDO_CANopen><!--SW_VERSION = 1.001-->");
        program.start();
        QVERIFY(program.app.has_project());
        const fs::path chosen = program.dir / "converter.eds";
        connect_update_steps(program.main(), program.app);
        // A path is ready for the file dialog, so a missing file at the end comes from the refusal
        // and not from a cancelled dialog.
        ScriptedPaths paths(chosen);
        ScriptedPrompts boxes;
        program.find<QPushButton>("Btn_CANopen_EDS")->click();
        QCOMPARE(boxes.records.size(), std::size_t{1});
        QCOMPARE(boxes.records[0].kind, BoxKind::error);
        QVERIFY2(boxes.records[0].text.contains(line), qPrintable(boxes.records[0].text));
        QVERIFY(boxes.records[0].text.contains(QStringLiteral("SDO_Server_CANopen.xml: these sections would appear twice")));
        // The error alone is not enough: a partly written file must not be left either.
        QVERIFY(!fs::exists(chosen));
    }
};

QTEST_MAIN(EdsStepTest)
#include "eds_step_test.moc"

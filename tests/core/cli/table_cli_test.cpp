/*
 * Runs the table command's export and import on a copy of the demo project and compares exit code,
 * output, messages and the files on disk with what they should be. Tests that need a project make
 * their own DemoCopy, so an import in one test is not seen by another. Expected data mostly comes
 * from the program's own load, export and check functions, which ties the command to the same
 * results. Failures run from one table of cases: filled() puts real paths into the arguments, and
 * project_bytes() is taken before and after the run to show that nothing was written.
 */
#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/demo_copy.h"
#include "table_csv/project_tables.h"

namespace fs = std::filesystem;

namespace {

// Leaving FILE out and giving "-" must both send the CSV to standard output. The expected text
// comes from the same load and export functions, so the check of the first column names at the end
// is what catches an export that is wrong or empty on both sides.
TEST(CliTable, ExportPrintsTheTableAsCsv)
{
    DemoCopy demo;
    const Loaded<TableFile> file = load_table_file(project_files_in(demo.project), ProjectTable::pdo_transmit);
    const std::string expected = export_table_csv(table_grid(file.value));
    for (const Args& args : {Args{"table", "export", demo.project.string(), "pdo-transmit"},
                             Args{"table", "export", demo.project.string(), "pdo-transmit", "-"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, "");
    }
    EXPECT_TRUE(expected.starts_with("COB-ID,Dimension,Address_B1,")) << expected;
}

TEST(CliTable, ExportWritesTheFile)
{
    DemoCopy demo;
    const fs::path csv = demo.dir / "rules.csv";
    const CliRun r = run({"table", "export", demo.project.string(), "snmp", csv.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");  // the message goes with the messages, not with the data
    EXPECT_EQ(r.err, "wrote " + csv.string() + "\n");
    // A second export without FILE gives the expected bytes, so the file and standard output can't
    // drift apart.
    EXPECT_EQ(read_all(csv), run({"table", "export", demo.project.string(), "snmp"}).out);
}

TEST(CliTable, ImportWritesTheCheckedFile)
{
    DemoCopy demo;
    // No option names the separator: it has to be found from the header, here semicolons. The
    // header has five names, but the row splits into six cells, the last one being " speed".
    const fs::path csv = demo.dir.write("in.csv", "COB-ID;Dimension;Address_B1;TimeOut;Mnemonic\r\n"
                                                  "0x201;1;300;100;Fan \"A\"; speed\r\n");
    const fs::path pdo = demo.project / "PDO_CANopen.xml";
    const CliRun r = run({"table", "import", demo.project.string(), "pdo-receive", csv.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // an unquoted quote is a character; the unquoted "; speed" made a cell no column names
    EXPECT_EQ(r.err, "velmarion-cli table: warning: cells after the header's last column are ignored, in 1 row from row 1\n"
                     "wrote " + pdo.string() + " (1 rows in pdo-receive)\n");
    // Reads the file back from disk. A count of 1 means that the receive table holds just the
    // imported row, whatever the demo had there before.
    const Loaded<PdoTables> saved = Load_PDO_File(pdo);
    EXPECT_EQ(filled_rows(saved.value.receive), 1);
    EXPECT_EQ(saved.value.receive.cell(1, pdo_receive_col::mnemonic), "Fan \"A\"");
}

TEST(CliTable, ImportTurnsMibNamesIntoNumericOidsAndRefusesUnknownOnes)
{
    DemoCopy demo;
    const std::string header = "Enable,IP_Address,Version,Community_String,OID,Type,Mode,Time,Number_Bytes,ConvertFrom\r\n";
    const fs::path good = demo.dir.write("good.csv", header + "Y,10.0.0.1,2,public,sysName.0,String,Get,,8,None\r\n");
    const CliRun r = run({"table", "import", demo.project.string(), "snmp", good.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const Loaded<SnmpTable> saved = Load_SNMP_File(demo.project / "SNMP_Manager.xml");
    EXPECT_EQ(saved.value.rules.cell(1, snmp_col::oid), "1.3.6.1.2.1.1.5.0");
    EXPECT_EQ(saved.value.rules.cell(1, snmp_col::community), "public");

    // This import runs on the project the first one changed, so the numeric OID of sysName.0 must
    // still be in row 1 after the refusal.
    const fs::path bad = demo.dir.write("bad.csv", header + "Y,10.0.0.1,2,public,noSuchName.0,String,Get,,8,None\r\n");
    const CliRun refused = run({"table", "import", demo.project.string(), "snmp", bad.string()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("row 1, OID: \"noSuchName.0\""), std::string::npos) << refused.err;
    EXPECT_EQ(Load_SNMP_File(demo.project / "SNMP_Manager.xml").value.rules.cell(1, snmp_col::oid), "1.3.6.1.2.1.1.5.0");
}

// A command line that must fail, and what it must say; the project's files stay as they are.
struct FailCase {
    // Shown by SCOPED_TRACE when the case fails.
    const char* what;
    std::vector<std::string> args;  // PROJECT for the demo's folder, CSV for the written CSV file
    // Written to in.csv for every case, also where the arguments don't use it.
    std::string_view csv;
    // 2 for usage errors and for inputs that can't be read, 1 for an output that can't be written
    // or a CSV whose content is refused.
    int code;
    // Searched for anywhere in the messages, so it needs to hold only the part that tells this
    // failure from others.
    std::string_view err_part;
};
// The content cases are built to break one rule each. The pdo-transmit CSV has 31 data rows, one
// more than the table's 30. In "keyed rows after an empty one" row 2 has no Index, so row 3 with
// 0x2001 comes after an empty row and would be lost; the import must refuse instead of dropping
// it.
const FailCase fail_cases[] = {
    // usage errors
    {"no action", {"table"}, "", 2, "the action is missing: export or import"},
    {"an unknown action", {"table", "merge", "PROJECT", "snmp"}, "", 2, "unknown action 'merge'"},
    {"an unknown table", {"table", "export", "PROJECT", "sdo"}, "", 2, "sdo"},
    {"import without FILE", {"table", "import", "PROJECT", "snmp"}, "", 2, "FILE"},
    {"an argument too many", {"table", "export", "PROJECT", "snmp", "a.csv", "b.csv"}, "", 2, "b.csv"},
    // inputs that cannot be read
    {"no such folder", {"table", "export", "PROJECT/missing", "snmp"}, "", 2, "is not a folder"},
    {"no such CSV file", {"table", "import", "PROJECT", "snmp", "PROJECT/none.csv"}, "", 2, "none.csv"},
    {"an empty CSV file", {"table", "import", "PROJECT", "snmp", "CSV"}, "", 2, "no header"},
    {"a quote left open", {"table", "import", "PROJECT", "snmp", "CSV"}, "IP_Address\r\n\"10.0.0.1\r\n", 2, "not closed"},
    // an output that cannot be written
    {"FILE is a folder", {"table", "export", "PROJECT", "snmp", "PROJECT"}, "", 1, "velmarion-cli table: "},
    {"the folder of FILE is missing", {"table", "export", "PROJECT", "snmp", "PROJECT/no/out.csv"}, "", 1, "out.csv"},
    // CSV that does not go into the table
    {"more rows than the table holds", {"table", "import", "PROJECT", "pdo-transmit", "CSV"},
     "COB-ID\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11\r\n12\r\n13\r\n14\r\n15\r\n16\r\n17\r\n18\r\n19\r\n"
     "20\r\n21\r\n22\r\n23\r\n24\r\n25\r\n26\r\n27\r\n28\r\n29\r\n30\r\n31\r\n",
     1, "at most 30"},
    {"a refused list item", {"table", "import", "PROJECT", "snmp", "CSV"},
     "IP_Address,Version,OID,Type,Mode,Position,Number_Bytes\r\n10.0.0.1,2,1.3.6.1.2.1.1.3.0,Int,Walk,0,4\r\n", 1,
     "row 1, Mode: \"Walk\" is not one of Get, Set, Trap"},
    {"a refused check box", {"table", "import", "PROJECT", "sdo-client-write", "CSV"},
     "Device_ID,Index,SubIndex,NByte,Poll_Time,On_Change,Address_B1\r\n5,0x2000,1,1,100,maybe,0\r\n", 1,
     "row 1, On_Change"},
    {"the CSV of another table", {"table", "import", "PROJECT", "snmp", "CSV"},
     "COB-ID,Dimension,Address_B1,Address_B2,TimeOut\r\n0x205,1,500,,0\r\n", 1, "no IP_Address column"},
    {"keyed rows after an empty one", {"table", "import", "PROJECT", "sdo-server-read", "CSV"},
     "Index,SubIndex,NByte,Address_B1\r\n0x2000,1,1,1\r\n,1,1,2\r\n0x2001,1,1,3\r\n", 1, "would be dropped"},
    // the editor's check, as the check command prints it
    {"a failing check", {"table", "import", "PROJECT", "sdo-server-read", "CSV"},
     "Index,SubIndex,NByte,Address_B1\r\n0x2000,1,1,1500\r\n", 1, "Error row 1"},
};

// The arguments with PROJECT and CSV put in.
std::vector<std::string> filled(const std::vector<std::string>& args, const DemoCopy& demo, const fs::path& csv)
{
    std::vector<std::string> out;
    for (std::string arg : args) {
        // CSV must be the whole argument, while PROJECT may start a longer path; 7 is the length
        // of "PROJECT". "PROJECT/none.csv" becomes the project folder followed by "/none.csv", and
        // plain "PROJECT" adds an empty rest.
        if (arg == "CSV") arg = csv.string();
        if (arg.starts_with("PROJECT")) arg = demo.project.string() + arg.substr(7);
        out.push_back(arg);
    }
    return out;
}

// The content of each table's file in the order of Project_Tables. Tables that share a file give
// its bytes more than once, which doesn't matter for a comparison of before and after.
std::vector<std::string> project_bytes(const fs::path& project)
{
    std::vector<std::string> bytes;
    for (const ProjectTable table : Project_Tables) bytes.push_back(read_all(project / table_file_name(table)));
    return bytes;
}

TEST(CliTable, FailuresExitWithTheirCodeAndWriteNothing)
{
    for (const FailCase& c : fail_cases) {
        SCOPED_TRACE(c.what);
        DemoCopy demo;
        // The CSV goes beside the project folder, not into it, so it doesn't count among the
        // project's entries.
        const fs::path csv = demo.dir.write("in.csv", c.csv);
        const std::vector<std::string> before = project_bytes(demo.project);
        const std::size_t entries = entries_in(demo.project);
        const CliRun r = run(filled(c.args, demo, csv));
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.err_part), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(project_bytes(demo.project), before);
        // The bytes cover only the known table files; the count also catches an extra file left in
        // the folder.
        EXPECT_EQ(entries_in(demo.project), entries);
    }
}

// The expected line is built by doing the same import in memory and composing its check result in
// the default language. Loading the project after the failed run works because that run left the
// file as it was.
TEST(CliTable, AFailingCheckPrintsTheEditorsMessage)
{
    DemoCopy demo;
    const fs::path csv = demo.dir.write("in.csv", "Index,SubIndex,NByte,Address_B1\r\n0x2000,1,1,1500\r\n");
    const fs::path server = demo.project / "SDO_Server_CANopen.xml";
    const CliRun r = run({"table", "import", demo.project.string(), "sdo-server-read", csv.string()});
    ASSERT_EQ(r.code, 1);
    // the check command prints the same line for the file the import would have written
    Loaded<TableFile> file = load_table_file(project_files_in(demo.project), ProjectTable::sdo_server_read);
    // Changes only the tables in memory; nothing here saves them.
    const TableFileImport unsaved = import_into_table_file(file.value, read_all(csv));
    ASSERT_TRUE(unsaved.check.has_value());
    Language lang;
    Default_Language_Table(lang);
    EXPECT_NE(r.err.find(compose(*unsaved.check, lang) + "\n"), std::string::npos) << r.err;
}

// The import needs the old file too, because PDO_CANopen.xml holds both the receive and the
// transmit table and only one of them is replaced. If it can't be read, the import must stop with
// 2 and leave the broken text as it is, not write a new file over it.
TEST(CliTable, AnUnreadableProjectFileIsAnInputError)
{
    DemoCopy demo;
    demo.dir.write("demo/PDO_CANopen.xml", "<DeviceNet_Master_to_PDO><Receive_PDO>");
    const fs::path csv = demo.dir.write("in.csv", "COB-ID\r\n0x201\r\n");
    EXPECT_EQ(run({"table", "export", demo.project.string(), "pdo-receive"}).code, 2);
    EXPECT_EQ(run({"table", "import", demo.project.string(), "pdo-receive", csv.string()}).code, 2);
    EXPECT_EQ(read_all(demo.project / "PDO_CANopen.xml"), "<DeviceNet_Master_to_PDO><Receive_PDO>");
}

TEST(CliTable, HelpShowsBothActions)
{
    const CliRun r = run({"table", "--help"});
    EXPECT_EQ(r.code, 0);
    // FILE is in brackets for export only, since export can fall back to standard output and
    // import has nothing else to read.
    EXPECT_NE(r.out.find("table export PROJECT_DIR TABLE [FILE]"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("table import PROJECT_DIR TABLE FILE"), std::string::npos) << r.out;
    EXPECT_NE(run({"--help"}).out.find("table export|import ..."), std::string::npos);
}

}  // namespace

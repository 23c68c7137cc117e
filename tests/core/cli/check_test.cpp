/*
 * Runs the check command on configuration folders built in temporary directories and compares its
 * exit code, output and error text. ValidProject writes five files that pass, and FailingProject
 * starts from it and overwrites two of them with bad values. A test usually takes one of the two,
 * spoils or replaces a file and runs the command. In these tests exit code 0 means that everything
 * passed, 1 that a check failed, and 2 that the input or the command line could not be used.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_run.h"
#include "editing/checks.h"
#include "support/temp_dir.h"

namespace {

// Expected messages are put together from this table by text number, so rewording a built-in text
// needs no change in the tests that use it.
Language built_in()
{
    Language lang;
    Default_Language_Table(lang);
    return lang;
}

// A configuration folder whose five files all pass their checks.
struct ValidProject {
    TempDir dir;
    // A constructor cannot use the ASSERT macros, because they return from the function. A failed
    // save is therefore reported, but construction goes on and the test runs on an incomplete
    // folder.
    ValidProject()
    {
        EXPECT_TRUE(Save_ParGen_File(dir / "ParGen.xml", Communication_Parameters{}));
        SnmpTable snmp;
        const std::vector<std::string> rule = {"Y", "10.0.0.1", "1", "Public", "1.3.6", "Int", "Get", "N",
                                               "N", "N", "", "0", "4", "None", ""};
        snmp.rules.set_row_cells(1, rule);
        EXPECT_TRUE(Save_SNMP_File(dir / "SNMP_Manager.xml", snmp));
        EXPECT_TRUE(Save_SDO_Server_File(dir / "SDO_Server_CANopen.xml", server()));
        SdoClientTables client;
        const std::vector<std::string> request = {"1", "0x1000", "0", "1", "100", "0", "", "", "", ""};
        client.read.set_row_cells(1, request);
        EXPECT_TRUE(Save_SDO_Client_File(dir / "SDO_Client_CANopen.xml", client));
        PdoTables pdo;
        const std::vector<std::string> receive = {"0x181", "1", "0", "", "", "", "", "", "", "", "0", ""};
        pdo.receive.set_row_cells(1, receive);
        EXPECT_TRUE(Save_PDO_File(dir / "PDO_CANopen.xml", pdo));
    }
    // One row in the Read table, with only the address left to the caller. "0" passes; "1500" and
    // "-1" are refused, because the highest address the message allows is 1499. It is static so
    // that tests can write a spoilt file over the one the constructor saved.
    static SdoServerTables server(const std::string& address = "0")
    {
        SdoServerTables tables;
        const std::vector<std::string> object = {"0x2000", "0", "1", address, "", "", "", ""};
        // Rows count from 1, and the failure message repeats this number: the "1" after text 748
        // is this row.
        tables.read.set_row_cells(1, object);
        return tables;
    }
    std::string path() const { return dir.path().string(); }
};

TEST(CliCheck, AValidConfigurationIsOK)
{
    ValidProject project;
    const CliRun r = run({"check", project.path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "OK\n");
    EXPECT_EQ(r.err, "");
}

// Files that are absent are no error as long as the folder itself exists. A folder that does not
// exist exits with 2, see UsageErrors.
TEST(CliCheck, AnEmptyFolderHasTheEditorsDefaults)
{
    TempDir dir;
    const CliRun r = run({"check", dir.path().string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "OK\n");
}

TEST(CliCheck, PrintsTheFirstFailureAsTheDialogShowsIt)
{
    ValidProject project;
    EXPECT_TRUE(Save_SDO_Server_File(project.dir / "SDO_Server_CANopen.xml", ValidProject::server("1500")));
    const CliRun r = run({"check", project.path()});
    EXPECT_EQ(r.code, 1);
    const Language lang = built_in();
    // The line is text 748, the row, text 753 and the highest address, so 1500 is the first value
    // too large.
    EXPECT_EQ(r.out, lang.text(748) + "1" + lang.text(753) + "1499\n");
}

// The bad SDO server file is saved before the bad ParGen.xml, yet only the ParGen failure is
// printed: the order comes from the command, not from when the files were written.
TEST(CliCheck, EditorsAreCheckedInOrder)
{
    ValidProject project;
    EXPECT_TRUE(Save_SDO_Server_File(project.dir / "SDO_Server_CANopen.xml", ValidProject::server("1500")));
    Communication_Parameters bad;
    bad.CAN_ID_DEV = "0";
    EXPECT_TRUE(Save_ParGen_File(project.dir / "ParGen.xml", bad));
    const CliRun r = run({"check", project.path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, built_in().text(501) + "\n");
}

TEST(CliCheck, LanguageFileAppliedFirst)
{
    ValidProject project;
    EXPECT_TRUE(Save_SDO_Server_File(project.dir / "SDO_Server_CANopen.xml", ValidProject::server("-1")));
    // The bytes C2 B6 are the UTF-8 pilcrow sign. It ends each text and does not show in the
    // output, while the space before it is kept: "Errore riga " is followed directly by the row
    // number 1.
    const auto language = project.dir.write("Italiano.lng", "STR 748 = Errore riga \xC2\xB6\n"
                                                            "STR 753 = !! Indirizzo fra 0 e \xC2\xB6\n");
    const CliRun r = run({"check", project.path(), "--language", language.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "Errore riga 1!! Indirizzo fra 0 e 1499\n");
}

TEST(CliCheck, AnUnreadableFileIsAnInputError)
{
    ValidProject project;
    // The XML breaks off with both elements still open, so parsing itself fails.
    project.dir.write("PDO_CANopen.xml", "<DeviceNet_Master_to_PDO><Receive_PDO>");
    const CliRun broken = run({"check", project.path()});
    EXPECT_EQ(broken.code, 2);
    EXPECT_EQ(broken.out, "");
    EXPECT_NE(broken.err.find("PDO_CANopen.xml"), std::string::npos);

    // This XML is well formed, but its row has no Dimension attribute. That is also an input error
    // with code 2, not a failed check with code 1.
    project.dir.write("PDO_CANopen.xml", R"(<R><Receive_PDO><row COB-ID="1"/></Receive_PDO></R>)");
    const CliRun missing = run({"check", project.path()});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("Dimension"), std::string::npos);
}

// A configuration with two bad communication parameters and a bad address in row 1 of the SDO server's
// Read table.
struct FailingProject : ValidProject {
    // The base constructor has already written all five good files when this body runs, so the
    // three files not overwritten here stay valid. CAN_SDO_TIMEOUT is set first, but the failure
    // of CAN_ID_DEV is reported first.
    FailingProject()
    {
        Communication_Parameters bad;
        bad.CAN_SDO_TIMEOUT = "0";
        bad.CAN_ID_DEV = "0";
        EXPECT_TRUE(Save_ParGen_File(dir / "ParGen.xml", bad));
        EXPECT_TRUE(Save_SDO_Server_File(dir / "SDO_Server_CANopen.xml", ValidProject::server("1500")));
    }
};

// The same folder gives one line without --all and three with it, and the exit code is 1 both
// times. Failures go to standard output, so the error stream stays empty.
TEST(CliCheck, AllPrintsEveryFailureInFileOrder)
{
    FailingProject project;
    const Language lang = built_in();
    const CliRun first = run({"check", project.path()});
    EXPECT_EQ(first.code, 1);
    EXPECT_EQ(first.out, lang.text(501) + "\n");
    const CliRun all = run({"check", project.path(), "--all"});
    EXPECT_EQ(all.code, 1);
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(all.out, lang.text(501) + "\n" + lang.text(503) + "\n" + lang.text(748) + "1" + lang.text(753) + "1499\n");
}

TEST(CliCheck, JsonNamesFileTableRowAndColumn)
{
    FailingProject project;
    const Language lang = built_in();
    const CliRun r = run({"check", project.path(), "--json"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "");
    // The communication parameters are not rows of a list and carry row 0, while the SDO table's
    // row counts from 1. The texts are inserted unescaped, so this expectation holds only while
    // they contain no character that JSON must escape.
    EXPECT_EQ(r.out, "[\n"
                     "  {\"file\": \"ParGen.xml\", \"table\": \"Par_Gen\", \"row\": 0, \"column\": \"CAN_ID_DEV\", "
                     "\"message\": \"" + lang.text(501) + "\"},\n"
                     "  {\"file\": \"ParGen.xml\", \"table\": \"Par_Gen\", \"row\": 0, \"column\": \"CAN_SDO_TIMEOUT\", "
                     "\"message\": \"" + lang.text(503) + "\"},\n"
                     "  {\"file\": \"SDO_Server_CANopen.xml\", \"table\": \"SDO_Read\", \"row\": 1, "
                     "\"column\": \"Address_B1\", \"message\": \"" + lang.text(748) + "1" + lang.text(753) + "1499\"}\n"
                     "]\n");
}

TEST(CliCheck, JsonEscapesTheMessages)
{
    ValidProject project;
    EXPECT_TRUE(Save_SDO_Server_File(project.dir / "SDO_Server_CANopen.xml", ValidProject::server("-1")));
    const auto language = project.dir.write("Odd.lng", "STR 748 = Row \"q\" \\ b\tc \xC2\xB6\n");
    const CliRun r = run({"check", project.path(), "--json", "--language", language.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("\"message\": \"Row \\\"q\\\" \\\\ b\\tc 1!!"), std::string::npos) << r.out;
}

struct PassCase {
    const char* option;
    const char* out;
};

TEST(CliCheck, AllAndJsonWhenEverythingPasses)
{
    ValidProject project;
    // With nothing to report, --json prints an empty array instead of OK, so the output can still
    // be parsed.
    const PassCase cases[] = {{"--all", "OK\n"}, {"--json", "[]\n"}};
    for (const PassCase& c : cases) {
        const CliRun r = run({"check", project.path(), c.option});
        EXPECT_EQ(r.code, 0) << c.option;
        EXPECT_EQ(r.out, c.out) << c.option;
    }
}

// The folder also has three failed checks, but the unreadable file decides the result: code 2, and
// none of those failures is printed.
TEST(CliCheck, AllStillStopsAtAnUnreadableFile)
{
    FailingProject project;
    project.dir.write("PDO_CANopen.xml", "<DeviceNet_Master_to_PDO><Receive_PDO>");
    for (const char* option : {"--all", "--json"}) {
        const CliRun r = run({"check", project.path(), option});
        EXPECT_EQ(r.code, 2) << option;
        // --json stays JSON: the error as an object.
        if (std::string_view(option) == "--json")
            EXPECT_EQ(r.out.rfind("{\"error\": \"" + project.path() + "/PDO_CANopen.xml: ", 0), 0u) << r.out;
        else
            EXPECT_EQ(r.out, "") << option;
        EXPECT_NE(r.err.find("PDO_CANopen.xml"), std::string::npos) << r.err;
    }
}

TEST(CliCheck, UsageErrors)
{
    TempDir dir;
    EXPECT_EQ(run({"check"}).code, 2);
    EXPECT_EQ(run({"check", (dir / "nowhere").string()}).code, 2);
    EXPECT_EQ(run({"check", dir.path().string(), "--language"}).code, 2);
    EXPECT_EQ(run({"check", dir.path().string(), "--language", (dir / "none.lng").string()}).code, 2);
    EXPECT_EQ(run({"check", dir.path().string(), "--frobnicate"}).code, 2);
    // The first folder is empty and would pass alone, so the 2 comes from "second". Since check
    // accepts several folders, this is one more folder, relative to the working directory, and
    // must not exist there.
    EXPECT_EQ(run({"check", dir.path().string(), "second"}).code, 2);
    const CliRun help = run({"check", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("check PROJECT_DIR [--all] [--json] [--language FILE]"), std::string::npos);
}

}  // namespace

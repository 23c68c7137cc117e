// Every command reads a configuration as the editors do: a table ends at its first row with a blank key,
// and what keeps the image from being built is named, row by row, wherever the configuration is read.
#include <gtest/gtest.h>

#include <fstream>

#include "support/cli_run.h"
#include "support/demo_copy.h"

namespace {

const std::string Demo_Transmit_End = "</Transmit_PDO>";

std::string read_text(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The demo's PDO file with `rows` added at the end of the transmit list.
void add_transmit_rows(DemoCopy& demo, const std::string& rows)
{
    std::string text = read_text(demo.project / "PDO_CANopen.xml");
    text.insert(text.find(Demo_Transmit_End), rows);
    demo.dir.write("demo/PDO_CANopen.xml", text);
}

std::string transmit_row(const std::string& cob_id)
{
    return "<row COB-ID=\"" + cob_id +
           "\" Dimension=\"1\" Address_B1=\"40\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Address_B5=\"\" "
           "Address_B6=\"\" Address_B7=\"\" Address_B8=\"\" Send_Time=\"100\" On_Change=\"N\" Mnemonic=\"\"/>";
}

int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(OneReading, AnEmptyCobIdEndsTheTransmitListForEveryCommand)
{
    DemoCopy demo;
    add_transmit_rows(demo, transmit_row("") + transmit_row("0x386"));
    const std::string dir = demo.project.string();

    EXPECT_EQ(run({"check", dir}).out, "OK\n");
    const CliRun image = run({"build-image", dir});
    EXPECT_EQ(image.code, 0) << image.err;
    const CliRun dump = run({"dump-image", (demo.project / "bin" / "bank.bin").string()});
    EXPECT_NE(dump.out.find("\"TX_PDO_Rows\": 2"), std::string::npos) << dump.out.substr(0, 3000);

    const CliRun eds = run({"eds", dir, "-", "--time", "2026-01-01 12:00"});
    EXPECT_EQ(eds.code, 0) << eds.err;
    EXPECT_NE(eds.out.find("NrOfTXPDO=2"), std::string::npos);
    EXPECT_EQ(eds.out.find("[1802]"), std::string::npos);

    const CliRun dbc = run({"dbc", dir});
    EXPECT_EQ(dbc.code, 0) << dbc.err;
    EXPECT_EQ(dbc.out.find("0x386"), std::string::npos);
    EXPECT_EQ(dbc.out.find(std::to_string(0x386)), std::string::npos);

    const CliRun exported = run({"table", "export", dir, "pdo-transmit"});
    EXPECT_EQ(count_of(exported.out, "\n"), 3) << exported.out;  // header and two rows

    // lint sees what the others do, and says what lies after the end.
    const CliRun lint = run({"lint", dir});
    EXPECT_EQ(lint.code, 1) << lint.out << lint.err;
    EXPECT_NE(lint.out.find("warning rows-past-end PDO_CANopen.xml:Transmit_PDO:4 Rows 4 to 4 come after the empty "
                            "row 3"),
              std::string::npos)
        << lint.out;
    EXPECT_EQ(lint.out.find("error "), std::string::npos) << lint.out;
}

// Problems that keep the image from being built are findings of their own, each with its row; the check
// of the editors (which sees none of them) still passes, and the report is still written.
TEST(OneReading, WhatKeepsTheImageFromBeingBuiltIsAnErrorFindingPerRow)
{
    DemoCopy demo;
    demo.dir.write("demo/SDO_Client_CANopen.xml",
                   "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>"
                   "<row Device_ID=\"7\" Index=\"0x2000\" SubIndex=\"1\" NByte=\"1\" Poll_Time=\"100\" "
                   "Address_B1=\"900\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>"
                   "<row Device_ID=\"7\" Index=\"0x2000\" SubIndex=\"2\" NByte=\"1\" Poll_Time=\"zz\" "
                   "Address_B1=\"901\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/>"
                   "</SDO_Read></DeviceNet_Master_to_SDO_CANopen>");
    const std::string dir = demo.project.string();

    const CliRun image = run({"build-image", dir});
    EXPECT_EQ(image.code, 1);

    const CliRun lint = run({"lint", dir});
    EXPECT_EQ(lint.code, 1) << lint.err;
    EXPECT_TRUE(lint.err.empty()) << lint.err;
    EXPECT_EQ(lint.out.rfind("error image-not-buildable SDO_Client_CANopen.xml:SDO_Read:2 The image cannot be built: "
                             "attribute Poll_Time = \"zz\" is not an integer.\n"
                             "error image-not-buildable SDO_Client_CANopen.xml:SDO_Write:0 The image cannot be "
                             "built: the list is missing.\n",
                             0),
              0u)
        << lint.out;
    // The rows that could be read are still analysed, under their own numbers.
    EXPECT_NE(lint.out.find("SDO_Client_CANopen.xml:SDO_Read:1"), std::string::npos) << lint.out;

    const CliRun json = run({"lint", "--json", dir});
    EXPECT_EQ(json.code, 1);
    EXPECT_EQ(json.out.rfind("[\n  {\"severity\": \"error\", \"code\": \"image-not-buildable\"", 0), 0u) << json.out;

    const CliRun report = run({"report", dir, "--format", "md", "--output", "-"});
    EXPECT_EQ(report.code, 0) << report.err;
    // Once among the findings and once where bank.bin would stand (Markdown escapes the underscore).
    EXPECT_EQ(count_of(report.out, "The image cannot be built: attribute Poll\\_Time = \"zz\" is not an integer."), 2)
        << report.out;
    EXPECT_NE(report.out.find("(Set SDO Client, SDO Write)"), std::string::npos);
}

TEST(OneReading, PdosBeyondThirtyAreWarnedByLintAndDbc)
{
    DemoCopy demo;
    std::string rows;
    for (int k = 3; k <= 31; ++k) {
        char cob_id[8];
        std::snprintf(cob_id, sizeof cob_id, "0x%03X", 0x400 + k);
        rows += transmit_row(cob_id);
    }
    add_transmit_rows(demo, rows);
    const std::string dir = demo.project.string();

    const CliRun lint = run({"lint", dir});
    EXPECT_NE(lint.out.find("warning pdo-not-described PDO_CANopen.xml:Transmit_PDO:31 PDO rows 31 to 31 lie beyond "
                            "the 30 that the EDS and the DBC describe"),
              std::string::npos)
        << lint.out;
    const CliRun dbc = run({"dbc", dir});
    EXPECT_EQ(dbc.code, 0);
    EXPECT_NE(dbc.err.find("velmarion-cli dbc: warning: "), std::string::npos) << dbc.err;
    EXPECT_NE(dbc.err.find("1 PDO rows beyond the 30 of each list were left out"), std::string::npos) << dbc.err;
    const CliRun eds = run({"eds", dir, "-"});
    EXPECT_NE(eds.err.find("1 PDO rows beyond the 30 of each list were left out"), std::string::npos) << eds.err;
}

}  // namespace

/*
 * Checks how objects of an EDS file become SDO client request rows, first in memory and then
 * through the add-sdo-requests command. The in-memory planning test hands plan_sdo_requests a grid
 * and a map of free bytes, applies the cell changes it returns and reads the rows back. The
 * command tests run on a DemoCopy, where new rows land in SDO_Client_CANopen.xml, so the bytes one
 * run takes are gone for the next.
 */
#include <gtest/gtest.h>

#include "analysis/sdo_requests.h"
#include "core/image/image_fixture.h"
#include "format/grid_columns.h"
#include "support/cli_run.h"
#include "support/demo_copy.h"

namespace fs = std::filesystem;

namespace {

// By the CANopen type codes, 5, 6, 7 and 2 are UNSIGNED8, UNSIGNED16, UNSIGNED32 and INTEGER8,
// which gives the sizes 1, 2, 4 and 1 in the expected rows; DataType 9 is VISIBLE_STRING, with no
// fixed size. Access ro bars a write, wo bars a read.
const char* const node_eds =
    "[OptionalObjects]\nSupportedObjects=4\n1=0x1018\n2=0x6000\n3=0x1008\n4=0x6200\n"
    "[1018]\nSubNumber=2\nParameterName=Identity\nObjectType=9\n"
    "[1018sub0]\nParameterName=Count\nDataType=5\nAccessType=ro\n"
    "[1018sub1]\nParameterName=Vendor Id\nDataType=7\nAccessType=ro\n"
    "[6000]\nParameterName=Inputs\nDataType=6\nAccessType=ro\n"
    "[1008]\nParameterName=Name\nDataType=9\nAccessType=const\n"
    "[6200]\nParameterName=Outputs\nDataType=2\nAccessType=wo\n";

struct RequestCase {
    const char* what;
    bool read;
    // An empty second member asks for every sub-object of the index, a number for that one alone.
    std::vector<SdoRequestChoice> chosen;
    int free_from;                                // bytes free from here to 1499
    std::vector<std::vector<std::string>> rows;   // data cells of the new rows
    std::vector<std::string> refused;
};

TEST(SdoRequests, RowsForTheChosenObjects)
{
    // With bytes free from 100, 0x1018:0 takes 100, the 4-byte 0x1018:1 takes 101 to 104 and
    // 0x6000 takes 105 and 106. A write row has one cell more than a read row: On Change, before
    // the addresses. In the last case only byte 1499 is free, one short of the two needed.
    const RequestCase cases[] = {
        {"every sub-object of a record, then one variable, each on the next free bytes",
         true,
         {{0x1018, {}}, {0x6000, 0}},
         100,
         {{"9", "0x1018", "0", "1", "1000", "100", "", "", "", "Count"},
          {"9", "0x1018", "1", "4", "1000", "101", "102", "103", "104", "Vendor Id"},
          {"9", "0x6000", "0", "2", "1000", "105", "106", "", "", "Inputs"}},
         {}},
        {"objects that cannot be read this way, with the reasons",
         true,
         {{0x1008, {}}, {0x6200, {}}, {0x7000, {}}, {0x1018, 7}},
         0,
         {},
         {"0x1008:0 Name: VISIBLE_STRING has no fixed size of 1, 2 or 4 bytes", "0x6200:0 Outputs: it is write-only",
          "0x7000: the file holds no such object", "0x1018:7: the file holds no such object"}},
        {"a write: On Change off, read-only objects left out",
         false,
         {{0x6200, {}}, {0x6000, {}}},
         1498,
         {{"9", "0x6200", "0", "1", "1000", "N", "1498", "", "", "", "Outputs"}},
         {"0x6000:0 Inputs: it is read-only (ro)"}},
        {"no free bytes left",
         true,
         {{0x6000, {}}},
         1499,
         {},
         {"0x6000:0 Inputs: the data area has no 2 free bytes left for it"}},
    };
    const Loaded<EdsDictionary> objects = parse_eds_objects(node_eds);
    ASSERT_TRUE(objects) << objects.error;
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grid table(c.read ? SDO_Client_Read_Grid : SDO_Client_Write_Grid);
        table.set_cell(1, 1, "5");  // one row in use already: the new ones come after it
        std::vector<bool> free_bytes(1500, false);
        for (int b = c.free_from; b < 1500; ++b) free_bytes[static_cast<std::size_t>(b)] = true;
        const SdoRequestRows rows = plan_sdo_requests(table, c.read, objects.value, 9, c.chosen, free_bytes);
        EXPECT_EQ(rows.refused, c.refused);
        EXPECT_EQ(rows.first_row, 2);
        // With nothing planned, last_row is 1, one below first_row, so the count comes out as 0.
        EXPECT_EQ(rows.last_row - rows.first_row + 1, static_cast<int>(c.rows.size()));
        for (const CellChange& cell : rows.cells) table.set_cell(cell.row, cell.column, cell.text);
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            EXPECT_EQ(table.row_cells(2 + static_cast<int>(k)), c.rows[k]);
        }
    }
}

TEST(SdoRequests, FreeBytesAreThoseNoRowUses)
{
    AnalysisInput input;
    Reset_Device_Image(input.image);
    Image_SNMP_Row& rule = input.image.SNMP_Rows[input.image.General.SNMP_Row_Count++];
    rule.Position = 2;
    rule.Byte_Count = 3;
    input.snmp_file_rows.push_back(1);
    // The rule covers bytes 2 to 4 (position 2, count 3), so those are false; the 8 sets how many
    // bytes the answer covers.
    const std::vector<bool> free_bytes = free_request_bytes(analyse_configuration(input), 8);
    EXPECT_EQ(free_bytes, (std::vector<bool>{true, true, false, false, false, true, true, true}));
}

TEST(CliAddSdoRequests, SavesTheRowsWhenTheCheckPasses)
{
    DemoCopy demo;
    const fs::path eds = demo.dir.write("node.eds", node_eds);
    const CliRun r = run({"add-sdo-requests", demo.project.string(), "--eds", eds.string(), "--node", "12", "--read",
                          "0x1018:1", "0x6000"});
    ASSERT_EQ(r.code, 0) << r.err;
    // Two read rows are there already, hence row 3. The 4-byte 0x1018:1 gets bytes 6 to 9, the
    // 2-byte 0x6000 gets 10 and 11.
    EXPECT_EQ(r.out, "row 3 12,0x1018,1,4,1000,6,7,8,9,Vendor Id\nrow 4 12,0x6000,0,2,1000,10,11,,,Inputs\n");
    const std::string saved = read_all(demo.project / "SDO_Client_CANopen.xml");
    EXPECT_NE(saved.find("<row Device_ID=\"12\" Index=\"0x6000\" SubIndex=\"0\" NByte=\"2\" Poll_Time=\"1000\" "
                         "Address_B1=\"10\" Address_B2=\"11\""),
              std::string::npos)
        << saved;
    // The same bytes are no longer free: the next request takes the ones after them.
    const CliRun again = run({"add-sdo-requests", demo.project.string(), "--eds", eds.string(), "--node", "12",
                              "--write", "0x6200", "0x6000"});
    // A partly refused request still yields the row it can: the row goes to standard output, the
    // refusal to standard error, and the exit code is 1.
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.out, "row 3 12,0x6200,0,1,1000,N,12,,,,Outputs\n");
    EXPECT_EQ(again.err, "velmarion-cli add-sdo-requests: left out 0x6000:0 Inputs: it is read-only (ro)\n");
}

struct UsageCase {
    std::vector<std::string> args;
    int code;
    const char* err;  // part of the message
};

TEST(CliAddSdoRequests, RefusesWhatItCannotDo)
{
    DemoCopy demo;
    const fs::path eds = demo.dir.write("node.eds", node_eds);
    const std::string before = read_all(demo.project / "SDO_Client_CANopen.xml");
    const std::string p = demo.project.string();
    // Code 2 stands for arguments or an EDS file that cannot be used, code 1 for a well-formed
    // request that yields no row, as with the string object 0x1008. Node 128 is one past the
    // highest CANopen node ID.
    const UsageCase cases[] = {
        {{"--eds", eds.string(), "--node", "12", "0x6000"}, 2, "--read or --write is required"},
        {{"--eds", eds.string(), "--node", "12", "--read", "sixty"}, 2, "'sixty' is no INDEX or INDEX:SUB"},
        {{"--eds", (demo.dir / "none.eds").string(), "--node", "12", "--read", "0x6000"}, 2, "none.eds"},
        {{"--eds", eds.string(), "--node", "12", "--read", "0x1008"}, 1, "no row to add"},
        {{"--eds", eds.string(), "--node", "128", "--read", "0x6000"}, 2, "--node"},
    };
    for (const UsageCase& c : cases) {
        SCOPED_TRACE(c.err);
        Args args{"add-sdo-requests", p};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // Compared after each case, since all of them share one project and a change should be
        // reported under the case that made it.
        EXPECT_EQ(read_all(demo.project / "SDO_Client_CANopen.xml"), before);
    }
}

}  // namespace

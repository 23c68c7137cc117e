// The SDO server, SDO client and PDO files: saved byte for byte, and the reading rules they share.
#include <gtest/gtest.h>

#include <string>

#include "core/editing/grid_fixtures.h"
#include "editing/table_files.h"
#include "support/temp_dir.h"

namespace {

const std::filesystem::path data_dir = std::filesystem::path(VELMARION_TEST_DATA) / "editors";

// Every column has its attribute, even when empty, because in these files a missing attribute is
// an error and not a fallback.
const std::string server_row =
    R"(<row Index="0x2000" SubIndex="0" NByte="1" Address_B1="0" Address_B2="" Address_B3="" Address_B4="" )"
    R"(Mnemonic=""/>)";

// Row 3 is left empty on purpose, so row 4 stands after a gap and is not saved. "junk" lies in an
// address past the one byte of NByte and must still be written as it is. The mnemonic of row 2
// starts with a two-byte UTF-8 letter, and the write table stays empty to cover a section without
// rows.
SdoServerTables known_server()
{
    SdoServerTables t;
    set_row(t.read, 1, {"0x2000", "0", "1", "0", "junk", "", "", "Temp"});
    set_row(t.read, 2, {" $2001", "0xFF", "4", "1499", "10", "11", "12", "\xC3\x9C count"});
    set_row(t.read, 4, {"0x2004", "0", "1", "0", "", "", "", "after the gap"});
    return t;
}

// Write rows have one cell more than read rows, the sixth, here "Y" or empty, so the two lists
// cannot be swapped. The third write row has only a blank in its first cell, which ends the table
// although the other cells are filled.
SdoClientTables known_client()
{
    SdoClientTables t;
    set_row(t.read, 1, {"1", "0x1000", "0", "2", "100", "0", "1", "", "", "Rd"});
    set_row(t.write, 1, {"127", "0xFFFF", "255", "4", "0", "Y", "1496", "1497", "1498", "1499", "Wr1"});
    set_row(t.write, 2, {"0x7F", "4096", "1", "1", "100000000", "", "5", "", "", "", ""});
    set_row(t.write, 3, {" ", "4096", "1", "1", "1", "Y", "5", "", "", "", "ends the table"});
    return t;
}

// The transmit row has a Dimension of 3 but "x" in the fourth and fifth addresses; these have to
// survive saving and loading unchanged. Transmit rows have 13 cells and receive rows 12.
PdoTables known_pdo()
{
    PdoTables t;
    set_row(t.receive, 1, {"0x201", "8", "10", "11", "12", "13", "14", "15", "16", "17", "500", "Rx"});
    set_row(t.transmit, 1, {"0x181", "3", "0", "1", "2", "x", "x", "", "", "", "0", "N", "Tx"});
    return t;
}

// A change to any of the known tables above needs the matching stored file changed too, as the
// whole text is compared, the order of attributes included.
TEST(TableFiles, SavedByteForByte)
{
    TempDir dir;
    ASSERT_TRUE(Save_SDO_Server_File(dir / "a.xml", known_server()));
    EXPECT_EQ(read_all(dir / "a.xml"), read_all(data_dir / "SDO_Server_CANopen.xml"));
    ASSERT_TRUE(Save_SDO_Client_File(dir / "b.xml", known_client()));
    EXPECT_EQ(read_all(dir / "b.xml"), read_all(data_dir / "SDO_Client_CANopen.xml"));
    ASSERT_TRUE(Save_PDO_File(dir / "c.xml", known_pdo()));
    EXPECT_EQ(read_all(dir / "c.xml"), read_all(data_dir / "PDO_CANopen.xml"));
}

TEST(TableFiles, ReadBackWhatWasSaved)
{
    const Loaded<SdoServerTables> server = Load_SDO_Server_File(data_dir / "SDO_Server_CANopen.xml");
    ASSERT_TRUE(server) << server.error;
    SdoServerTables expected_server = known_server();
    // Only the row after the gap has to be cleared here. These grids have no default such as the
    // "Y" of the SNMP rules, so a cleared row equals a new one.
    expected_server.read.clear_row(4);
    EXPECT_EQ(server.value.read, expected_server.read);
    EXPECT_EQ(server.value.write, Grid(SDO_Server_Write_Grid));

    const Loaded<SdoClientTables> client = Load_SDO_Client_File(data_dir / "SDO_Client_CANopen.xml");
    ASSERT_TRUE(client) << client.error;
    SdoClientTables expected_client = known_client();
    // The row with the blank first cell was not saved, so its other cells are gone as well.
    expected_client.write.clear_row(3);
    EXPECT_EQ(client.value.read, expected_client.read);
    EXPECT_EQ(client.value.write, expected_client.write);

    const Loaded<PdoTables> pdo = Load_PDO_File(data_dir / "PDO_CANopen.xml");
    ASSERT_TRUE(pdo) << pdo.error;
    // The PDO tables have neither a gap nor a blank first cell, so they come back exactly as they
    // were.
    EXPECT_EQ(pdo.value.receive, known_pdo().receive);
    EXPECT_EQ(pdo.value.transmit, known_pdo().transmit);
}

// Both section elements are written even when they have no rows, and the version comment follows
// the closed root.
TEST(TableFiles, EmptyTablesWriteBothSections)
{
    EXPECT_EQ(sdo_server_file_text(SdoServerTables{}),
              "<DeviceNet_Master_to_SDO_CANopen><SDO_Read/><SDO_Write/></DeviceNet_Master_to_SDO_CANopen>"
              "<!--SW_VERSION = 1.001-->");
    EXPECT_EQ(pdo_file_text(PdoTables{}),
              "<DeviceNet_Master_to_PDO><Receive_PDO/><Transmit_PDO/></DeviceNet_Master_to_PDO>"
              "<!--SW_VERSION = 1.001-->");
}

// As with the SNMP file, a file that is not there is no error; the grids are compared with new
// ones of the same layout.
TEST(TableFiles, MissingFileGivesEmptyTables)
{
    TempDir dir;
    const Loaded<SdoClientTables> loaded = Load_SDO_Client_File(dir / "SDO_Client_CANopen.xml");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loaded.value.read, Grid(SDO_Client_Read_Grid));
    EXPECT_EQ(loaded.value.write, Grid(SDO_Client_Write_Grid));
}

// Cells are filled in column order, not in the order of the text. Row 2 lacks NByte, the third
// column, so Index and SubIndex are kept, while its Address_B1="5" is not taken although the text
// has it.
TEST(TableFiles, AMissingAttributeStopsTheReadingThere)
{
    TempDir dir;
    const auto file = dir.write("SDO_Server_CANopen.xml",
                                "<R><SDO_Read>" + server_row +
                                R"(<row Index="0x2001" SubIndex="1" Address_B1="5"/>)" + server_row +
                                "</SDO_Read><SDO_Write>" + server_row + "</SDO_Write></R>");
    const Loaded<SdoServerTables> loaded = Load_SDO_Server_File(file);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("NByte"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("cannot be converted to text"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("row 2"), std::string::npos) << loaded.error;
    // Row 1 and the cells of row 2 before the missing attribute stay; nothing after it is read.
    EXPECT_EQ(loaded.value.read.cell(1, sdo_server_col::index), "0x2000");
    EXPECT_EQ(loaded.value.read.cell(2, sdo_server_col::index), "0x2001");
    EXPECT_EQ(loaded.value.read.cell(2, sdo_server_col::sub_index), "1");
    EXPECT_EQ(loaded.value.read.cell(2, sdo_server_col::address_b1), "");
    // The third row is complete, but reading has already stopped, and the second section is not
    // read either.
    EXPECT_EQ(loaded.value.read.cell(3, sdo_server_col::index), "");
    EXPECT_EQ(loaded.value.write, Grid(SDO_Server_Write_Grid));
}

// The first section is empty and passes. The error has to name the section as well as the
// attribute, since both sections have an Address_B1.
TEST(TableFiles, AMissingAttributeInTheSecondSection)
{
    TempDir dir;
    const auto file = dir.write("PDO_CANopen.xml",
                                R"(<R><Receive_PDO/><Transmit_PDO><row COB-ID="1" Dimension="1"/></Transmit_PDO></R>)");
    const Loaded<PdoTables> loaded = Load_PDO_File(file);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("Address_B1"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("Transmit_PDO"), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.value.transmit.cell(1, pdo_transmit_col::dimension), "1");
}

// The receive grid holds 30 rows. Row 31 is complete and is dropped silently; the bare row after
// it would raise the missing attribute error if the reader went on past the grid.
TEST(TableFiles, RowsPastTheGridAreDropped)
{
    std::string xml = "<R><Receive_PDO>";
    for (int i = 1; i <= 31; ++i)
        xml += R"(<row COB-ID=")" + std::to_string(i) +
               R"(" Dimension="1" Address_B1="0" Address_B2="" Address_B3="" Address_B4="" Address_B5="" )"
               R"(Address_B6="" Address_B7="" Address_B8="" TimeOut="0" Mnemonic=""/>)";
    xml += "<row/></Receive_PDO></R>";  // the 32nd row lacks everything, but is never read
    TempDir dir;
    const Loaded<PdoTables> loaded = Load_PDO_File(dir.write("PDO_CANopen.xml", xml));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value.receive.cell(30, pdo_receive_col::cob_id), "30");
    EXPECT_EQ(filled_rows(loaded.value.receive), 30);
    // Saving the loaded tables again shows that row 31 is really gone and not merely hidden from
    // the grid.
    EXPECT_EQ(pdo_file_text(loaded.value).find("COB-ID=\"31\""), std::string::npos);
}

// An unknown element is passed over and an absent section leaves its grid empty without an error,
// unlike an absent attribute. The line breaks and blanks between the elements must not count as
// rows.
TEST(TableFiles, SectionsAreFoundByNameAndMayBeMissing)
{
    TempDir dir;
    const Loaded<SdoServerTables> only_write =
        Load_SDO_Server_File(dir.write("a.xml", "<Root>\n  <Other/>\n  <SDO_Write>\n    " + server_row +
                                                    "\n  </SDO_Write>\n</Root>\n"));
    ASSERT_TRUE(only_write) << only_write.error;
    EXPECT_EQ(only_write.value.read, Grid(SDO_Server_Read_Grid));
    EXPECT_EQ(only_write.value.write.cell(1, sdo_server_col::index), "0x2000");
}

// The comment is the first node and so stands in for the root. It has no sections, which is
// allowed, and the rows of the real root are not read.
TEST(TableFiles, ACommentBeforeTheRootIsTheRoot)
{
    TempDir dir;
    const Loaded<SdoServerTables> loaded = Load_SDO_Server_File(
        dir.write("a.xml", "<!-- x --><R><SDO_Read>" + server_row + "</SDO_Read><SDO_Write/></R>"));
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value.read, Grid(SDO_Server_Read_Grid));
}

// The row tag is never closed, so the parser rejects the text as a whole; the error must name the
// file for the user.
TEST(TableFiles, NotWellFormedGivesTheParserTextAndEmptyTables)
{
    TempDir dir;
    const Loaded<SdoClientTables> loaded =
        Load_SDO_Client_File(dir.write("SDO_Client_CANopen.xml", "<R><SDO_Read><row Device_ID=\"1\"</SDO_Read></R>"));
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("SDO_Client_CANopen.xml"), std::string::npos);
    EXPECT_EQ(loaded.value.read, Grid(SDO_Client_Read_Grid));
}

TEST(TableFiles, EachCellIsTheRowsFirstAttributeOfItsNameInEitherReader)
{
    // Rows in the editors' order, reordered, and with a name repeated before or after the place the
    // editors give it. A text with an entity is read by pugixml, the others by the fast reader: both
    // must give each cell the row's first attribute of its column's name.
    struct Case {
        const char* attributes;
        std::vector<std::string> cells;  // Index, SubIndex, NByte, Address_B1
    };
    // The four columns that the cases do not vary, given once so that no case fails for a missing
    // attribute.
    const std::string rest = R"( Address_B2="" Address_B3="" Address_B4="" Mnemonic="m")";
    // The fourth case is the telling one: SubIndex="9" comes first and SubIndex="1" stands where
    // the editors put it. The cell must be "9", so a reader that trusts the usual position without
    // looking for an earlier attribute of that name would give "1".
    const Case cases[] = {
        {R"(Index="0x2000" SubIndex="1" NByte="2" Address_B1="7")", {"0x2000", "1", "2", "7"}},
        {R"(NByte="2" Address_B1="7" SubIndex="1" Index="0x2000")", {"0x2000", "1", "2", "7"}},
        {R"(Index="0x2000" SubIndex="1" NByte="2" Address_B1="7" SubIndex="9")", {"0x2000", "1", "2", "7"}},
        {R"(SubIndex="9" Index="0x2000" SubIndex="1" NByte="2" Address_B1="7")", {"0x2000", "9", "2", "7"}},
        {R"(Index="0x2000" NByte="4" SubIndex="1" NByte="2" Address_B1="7")", {"0x2000", "1", "4", "7"}},
    };
    for (const Case& c : cases) {
        // Each case is loaded twice, and the extra Note attribute differs only in bringing in the
        // entity that decides which reader is used.
        for (const std::string mnemonic_tail : {"", " Note=\"&amp;\""}) {
            TempDir dir;
            const std::string xml = "<R><SDO_Read><row " + std::string(c.attributes) + rest + mnemonic_tail +
                                    "/></SDO_Read><SDO_Write/></R>";
            const Loaded<SdoServerTables> loaded = Load_SDO_Server_File(dir.write("SDO_Server_CANopen.xml", xml));
            ASSERT_TRUE(loaded) << loaded.error << "\n" << xml;
            const Grid& read = loaded.value.read;
            EXPECT_EQ((std::vector<std::string>{read.cell(1, sdo_server_col::index), read.cell(1, sdo_server_col::sub_index),
                                                read.cell(1, sdo_server_col::n_byte), read.cell(1, sdo_server_col::address_b1)}),
                      c.cells)
                << xml;
            // Mnemonic comes after the repeated names, so this shows that a repeat does not shift
            // the columns behind it.
            EXPECT_EQ(read.cell(1, sdo_server_col::mnemonic), "m") << xml;
        }
    }
}

// The two saves fail in different ways: one target is a folder, the other lies in a folder that
// does not exist.
TEST(TableFiles, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    TempDir dir;
    const auto file = dir.write("PDO_CANopen.xml", "old");
    std::filesystem::create_directory(dir / "taken");
    EXPECT_FALSE(Save_PDO_File(dir / "taken", known_pdo()));
    EXPECT_FALSE(Save_SDO_Server_File(dir / "missing" / "x.xml", known_server()));
    EXPECT_EQ(read_all(file), "old");
    // The folder should hold just the old file and the folder "taken". A temporary file left by a
    // failed save would make it three, as would a "missing" folder created on the way.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 2);
}

TEST(TableFiles, SavingReplacesTheOldFileWhole)
{
    TempDir dir;
    // The filler makes the old file long, so any of it left behind the new text would break the
    // byte comparison.
    const auto file = dir.write("SDO_Client_CANopen.xml", std::string(5000, 'x'));
    ASSERT_TRUE(Save_SDO_Client_File(file, known_client()));
    EXPECT_EQ(read_all(file), read_all(data_dir / "SDO_Client_CANopen.xml"));
}

}  // namespace

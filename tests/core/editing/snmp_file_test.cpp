/*
 * Saves and loads the SNMP rule grid as XML and checks the file text, the cells and the errors.
 * One stored file anchors both directions: saving known_table must give its bytes, and loading it
 * must give known_table without the rows the save leaves out. The other tests hand short XML texts
 * to load_text, or make a save fail, to pin how odd, incomplete and broken files are treated.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/editing/grid_fixtures.h"
#include "editing/snmp_file.h"
#include "support/temp_dir.h"

namespace {

const std::filesystem::path data_dir = std::filesystem::path(VELMARION_TEST_DATA) / "editors";

const std::string full_row =
    R"(<row Enable="Y" IP_Address="1.2.3.4" Version="1" Community_String="Public" OID="1.3" Type="Int" )"
    R"(Mode="Get" On_Change="N" On_Command="N" On_Timer="N" Time="" Position="0" Number_Bytes="1" )"
    R"(ConvertFrom="None" Mnemonic="m"/>)";

// The name of the file matters: a test below looks for it in the error text.
Loaded<SnmpTable> load_text(const std::string& xml)
{
    TempDir dir;
    return Load_SNMP_File(dir.write("SNMP_Manager.xml", xml));
}

// The values are picked to be awkward for a round trip: an empty Enable, an address with a leading
// blank, a hexadecimal time, and a mnemonic with quotes, an ampersand and angle brackets that XML
// must escape. Changing a cell in rows 1 to 3 means changing the stored file as well.
SnmpTable known_table()
{
    SnmpTable table;
    Grid& g = table.rules;
    set_row(g, 1, {"Y", "192.168.1.10", "2", "Public", "1.3.6.1.2.1.1.5.0", "String", "Get", "N", "N", "Y", "1000",
                   "0", "16", "None", "Name"});
    set_row(g, 2, {"", "10.0.0.1", "1", "Priv8", "1.3.6.1.2.1.1.3.0", "Int", "Set", "Y", "N", "N", "", "1999", "4",
                   "Float * 10", ""});
    set_row(g, 3, {"Y", " 10.0.0.2", "3", "Public", "1.3", "Int", "Trap", "N", "Y", "N", "0x10", "20", "2", "Float",
                   "say \"hi\" & <bye>"});
    // A blank address ends the rules: row 4 and everything after it is not saved.
    set_row(g, 4, {"Y", "   ", "1", "Public", "1.3", "Int", "Get", "N", "N", "N", "", "0", "1", "None", "lost"});
    set_row(g, 5, {"Y", "10.0.0.5", "1", "Public", "1.3", "Int", "Get", "N", "N", "N", "", "0", "1", "None", "lost"});
    return table;
}

// The last row is looked at to show that the default "Y" reaches the end of the grid.
TEST(SnmpFile, EmptyRulesHaveEnableChecked)
{
    const SnmpTable table;
    EXPECT_EQ(table.rules.rows(), 512);
    EXPECT_EQ(table.rules.cell(512, snmp_col::enable), "Y");
    EXPECT_EQ(table.rules.cell(512, snmp_col::on_change), "");
    EXPECT_EQ(table.rules.cell(512, snmp_col::conversion), "");
}

// A file that does not exist counts as success, not as an error, and gives the same grid as a new
// one.
TEST(SnmpFile, MissingFileGivesEmptyRules)
{
    TempDir dir;
    const Loaded<SnmpTable> loaded = Load_SNMP_File(dir / "SNMP_Manager.xml");
    EXPECT_TRUE(loaded);
    EXPECT_EQ(loaded.value.rules, empty_snmp_rules());
}

TEST(SnmpFile, SavesByteForByteUpToTheFirstBlankAddress)
{
    TempDir dir;
    const auto file = dir / "SNMP_Manager.xml";
    ASSERT_TRUE(Save_SNMP_File(file, known_table()));
    EXPECT_EQ(read_all(file), read_all(data_dir / "SNMP_Manager.xml"));
}

TEST(SnmpFile, ReadsBackWhatItSaved)
{
    const Loaded<SnmpTable> loaded = Load_SNMP_File(data_dir / "SNMP_Manager.xml");
    ASSERT_TRUE(loaded) << loaded.error;
    SnmpTable expected = known_table();
    // Rows 4 and 5 never reached the file, so the loaded grid has them as new rows. Enable must be
    // set after clear_row, because a new row holds "Y" there.
    expected.rules.clear_row(4);
    expected.rules.clear_row(5);
    expected.rules.set_cell(4, snmp_col::enable, "Y");
    expected.rules.set_cell(5, snmp_col::enable, "Y");
    EXPECT_EQ(loaded.value.rules, expected.rules);
    // The inserted row's empty Enable reads back unchecked.
    EXPECT_EQ(loaded.value.rules.cell(2, snmp_col::enable), "");
}

// A file larger than the readers take could never be opened again: such a save is refused and the file
// on disk stays as it was.
TEST(SnmpFile, ASaveTheReadersCouldNotTakeIsRefused)
{
    TempDir dir;
    const auto file = dir.write("SNMP_Manager.xml", "<SNMP_Agent_Access/>");
    SnmpTable table{empty_snmp_rules()};
    // Without an address row 1 would end the rules, nothing of it would be written and the text
    // would stay small.
    table.rules.set_cell(1, snmp_col::ip_address, "10.0.0.1");
    // Each & becomes the five bytes of &amp;, so 4 MiB of them grow to 20 MiB. The limit thus has
    // to apply to the escaped text, not to the cells.
    table.rules.set_cell(1, snmp_col::mnemonic, std::string(4u << 20, '&'));  // 20 MiB once escaped
    const Status saved = Save_SNMP_File(file, table);
    EXPECT_FALSE(saved);
    EXPECT_NE(saved.error.find("not saved: its text would be 20 MiB, more than the 16 MiB"), std::string::npos)
        << saved.error;
    EXPECT_EQ(read_all(file), "<SNMP_Agent_Access/>");
}

TEST(SnmpFile, NoRulesWritesTheRootAlone)
{
    EXPECT_EQ(snmp_file_text(SnmpTable{}), "<SNMP_Agent_Access/><!--SW_VERSION = 1.001-->");
}

// Fallbacks apply only to attributes that are absent: Enable becomes "Y", the three On_ cells "N"
// and the conversion "None". An attribute that is present but empty stays empty, as the stored
// file shows for Enable in row 2.
TEST(SnmpFile, MissingAttributesTakeTheColumnFallbacks)
{
    const Loaded<SnmpTable> loaded =
        load_text(R"(<SNMP_Agent_Access><row IP_Address="1.2.3.4"/></SNMP_Agent_Access>)");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(row_of(loaded.value.rules, 1),
              (std::vector<std::string>{"Y", "1.2.3.4", "", "", "", "", "", "N", "N", "N", "", "", "", "None", ""}));
}

TEST(SnmpFile, ARepeatedAttributeGivesItsFirstValueInEitherReader)
{
    // The second text holds an entity, which the fast reader leaves to pugixml.
    for (const std::string tail : {"", " Note=\"&lt;\""}) {
        const Loaded<SnmpTable> loaded = load_text(R"(<S><row OID="1.3.9" IP_Address="1.2.3.4" OID="1.3.6" Version="2")" +
                                                   tail + "/></S>");
        ASSERT_TRUE(loaded) << loaded.error;
        EXPECT_EQ(loaded.value.rules.cell(1, snmp_col::oid), "1.3.9") << tail;
        EXPECT_EQ(loaded.value.rules.cell(1, snmp_col::version), "2") << tail;
        // Type is the column after OID and has no attribute here, so the second OID must not slip
        // into it.
        EXPECT_EQ(loaded.value.rules.cell(1, snmp_col::type), "") << tail;
    }
}

TEST(SnmpFile, RowsAreTheRootsChildElementsByPosition)
{
    // Indentation, comments between rows and any element name: the elements are rules 1, 2, 3.
    const Loaded<SnmpTable> loaded = load_text("<Any>\n  <row IP_Address=\"a\"/>\n  <!-- note -->\n"
                                                "  <rule IP_Address=\"b\"/><row IP_Address=\"c\"/>\n</Any>\n");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value.rules.cell(1, snmp_col::ip_address), "a");
    EXPECT_EQ(loaded.value.rules.cell(2, snmp_col::ip_address), "b");
    EXPECT_EQ(loaded.value.rules.cell(3, snmp_col::ip_address), "c");
    EXPECT_EQ(loaded.value.rules.cell(4, snmp_col::ip_address), "");
}

// Rows 513 to 515 are dropped without an error. The addresses are plain numbers, which loading
// accepts, since judging an address is no part of it.
TEST(SnmpFile, MoreThan512RowsKeepTheFirst512)
{
    std::string xml = "<SNMP_Agent_Access>";
    for (int i = 1; i <= 515; ++i) xml += "<row IP_Address=\"" + std::to_string(i) + "\"/>";
    xml += "</SNMP_Agent_Access>";
    const Loaded<SnmpTable> loaded = load_text(xml);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value.rules.cell(512, snmp_col::ip_address), "512");
    EXPECT_EQ(filled_rows(loaded.value.rules), 512);
    const std::string saved = snmp_file_text(loaded.value);
    EXPECT_NE(saved.find("IP_Address=\"512\""), std::string::npos);
    EXPECT_EQ(saved.find("IP_Address=\"513\""), std::string::npos);
}

// The first node of the document is taken as the root whatever its kind. A comment has no child
// elements, so the result is empty rules and no error.
TEST(SnmpFile, ACommentBeforeTheRootIsTheRoot)
{
    const Loaded<SnmpTable> loaded =
        load_text("<!-- hand made --><SNMP_Agent_Access>" + full_row + "</SNMP_Agent_Access>");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value.rules, empty_snmp_rules());
}

// The first row is complete and only the second is cut off, yet nothing is kept: a text that does
// not parse gives no partial grid.
TEST(SnmpFile, NotWellFormedGivesTheParserTextAndEmptyRules)
{
    const Loaded<SnmpTable> loaded = load_text("<SNMP_Agent_Access>" + full_row + "<row");
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("SNMP_Manager.xml"), std::string::npos);
    EXPECT_EQ(loaded.value.rules, empty_snmp_rules());
}

TEST(SnmpFile, AFailedSaveLeavesTheOldFile)
{
    TempDir dir;
    const auto file = dir.write("SNMP_Manager.xml", "old");
    // Two ways to fail: here the folder of the target does not exist, and below the target is
    // itself a folder, which a file cannot replace.
    EXPECT_FALSE(Save_SNMP_File(dir / "missing" / "SNMP_Manager.xml", known_table()));
    std::filesystem::create_directory(dir / "taken");
    EXPECT_FALSE(Save_SNMP_File(dir / "taken", known_table()));
    EXPECT_EQ(read_all(file), "old");
}

}  // namespace

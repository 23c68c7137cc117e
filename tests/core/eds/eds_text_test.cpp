/*
 * Feeds small PDO and SDO server tables to eds_text(), Write_EDS_File() and eds_identity_lines()
 * and compares what comes back with lines spelled out here. An EdsProject supplies a directory in
 * which neither XML file exists yet; a test writes the tables it needs, then picks sections out of
 * the text with section() and has_line(). The text of eds_text() is the yardstick for the other
 * two: a written file has to equal it, and the identity lines have to be the ones filtered out of
 * it. The time is passed in, so no result depends on the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/eds/eds_fixture.h"
#include "core/image/image_fixture.h"
#include "eds/eds.h"

namespace fs = std::filesystem;

namespace {

// dir has to stay the first member: the two paths are built from it, and members are initialised
// in the order of their declaration. The paths name files that do not exist until a test writes
// them, and a missing file counts as an empty table.
struct EdsProject {
    TempDir dir;
    fs::path pdo_file = dir / "PDO_CANopen.xml";
    fs::path sdo_file = dir / "SDO_Server_CANopen.xml";

    // Uses EXPECT because ASSERT cannot stand in a function that returns a value. After an error
    // the caller still gets lines, those of an empty text, so its own checks fail as well.
    Lines lines(const LocalDateTime& when = noon) const
    {
        const Loaded<EdsContent> content = eds_text(pdo_file, sdo_file, when);
        EXPECT_TRUE(content) << content.error;
        return content.value.lines();
    }
};

// The lines of one section, from its name to the line before the next blank line.
Lines section(const Lines& lines, const std::string& name)
{
    const auto start = std::find(lines.begin(), lines.end(), name);
    // Empty means the section is absent, since a section that is present has at least its name
    // line. Tests rely on this to show that an object was not written.
    if (start == lines.end()) return {};
    return Lines(start, std::find(start, lines.end(), std::string()));
}

// Compares whole lines, so "NrOfRXPDO=1" is not satisfied by "NrOfRXPDO=10".
bool has_line(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(EdsLines, OneReceivePdo)
{
    EdsProject p;
    p.dir.write(p.pdo_file.filename().string(), pdo_xml({pdo("0x201", "2")}));
    const Lines lines = p.lines();
    const Lines device = section(lines, "[DeviceInfo]");
    EXPECT_TRUE(has_line(device, "NrOfRXPDO=1"));
    EXPECT_TRUE(has_line(device, "NrOfTXPDO=0"));
    // Eight fixed objects plus three for the PDO: its communication parameters at 0x1400, its
    // mapping at 0x1600 and its data at 0x7000.
    EXPECT_EQ(section(lines, "[OptionalObjects]"),
              (Lines{"[OptionalObjects]", "SupportedObjects=11", "1=0x1005", "2=0x1006", "3=0x1008", "4=0x1014",
                     "5=0x1016", "6=0x1017", "7=0x1029", "8=0x1280", "9=0x1400", "10=0x1600", "11=0x7000"}));
    EXPECT_TRUE(has_line(section(lines, "[1400sub1]"), "DefaultValue=0x00000201"));
    // SubNumber counts sub 0 too: two mapping entries give 3, while sub 0 itself holds the number
    // of entries, 2.
    EXPECT_EQ(section(lines, "[1600]"),
              (Lines{"[1600]", "SubNumber=3", "ParameterName=Receive PDO Mapping Parameter", "ObjectType=0x09"}));
    EXPECT_TRUE(has_line(section(lines, "[1600sub0]"), "DefaultValue=0x02"));
    // A mapping value packs index, sub-index and length in bits: 0x7000, 02 and 08 give
    // 0x70000208, the second byte of the PDO's data object.
    EXPECT_EQ(section(lines, "[1600sub2]"),
              (Lines{"[1600sub2]", "ParameterName=Mapping Entry 2", "ObjectType=0x07", "DataType=0x0007",
                     "AccessType=ro", "DefaultValue=0x70000208", "PDOMapping=0"}));
    EXPECT_TRUE(has_line(section(lines, "[7000]"), "ParameterName=RPDO1"));
    EXPECT_EQ(section(lines, "[7000sub1]"),
              (Lines{"[7000sub1]", "ParameterName=b1", "ObjectType=0x07", "DataType=0x0005", "AccessType=rww",
                     "DefaultValue=0x00", "PDOMapping=1"}));
    EXPECT_TRUE(has_line(section(lines, "[7000sub2]"), "ParameterName=b2"));
    // A Dimension of 2 gives two data bytes, so there is no sub 3, and without a transmit row
    // there is no 0x1800.
    EXPECT_TRUE(section(lines, "[7000sub3]").empty());
    EXPECT_TRUE(section(lines, "[1800]").empty());
}

TEST(EdsLines, TransmitPdosAndTheirNames)
{
    EdsProject p;
    // Eleven rows reach index offset 0x0A, where a decimal and a hexadecimal section name differ:
    // the last PDO is 0x1800 + 10 = 0x180A. Its COB-ID of -1 tests how a negative number is
    // written.
    std::vector<Attributes> tx(11, pdo("0x181", "1"));
    tx[10] = pdo("-1", "1");
    p.dir.write(p.pdo_file.filename().string(), pdo_xml({}, tx));
    const Lines lines = p.lines();
    EXPECT_EQ(section(lines, "[1800]"), (Lines{"[1800]", "SubNumber=4",
                                               "ParameterName=Transmit PDO Communication Parameter 1", "ObjectType=0x09"}));
    EXPECT_TRUE(has_line(section(lines, "[180Asub1]"), "DefaultValue=0xFFFFFFFF"));  // two's complement
    EXPECT_TRUE(has_line(section(lines, "[1A00]"), "ParameterName=Transmit PDO Mapping Parameter 1"));
    EXPECT_TRUE(has_line(section(lines, "[1A00sub1]"), "DefaultValue=0x70500108"));
    EXPECT_TRUE(has_line(section(lines, "[7050]"), "ParameterName=TPDO1"));
    EXPECT_TRUE(has_line(section(lines, "[7050sub0]"), "AccessType=rw"));
    EXPECT_TRUE(has_line(section(lines, "[7050sub1]"), "AccessType=rwr"));
    EXPECT_TRUE(has_line(section(lines, "[7050sub1]"), "ParameterName=l1"));
    EXPECT_TRUE(has_line(section(lines, "[705Asub1]"), "ParameterName=ca1"));
    // Three objects for each PDO on top of the eight fixed ones: 8 + 11 * 3 = 41.
    EXPECT_TRUE(has_line(section(lines, "[OptionalObjects]"), "SupportedObjects=41"));
}

TEST(EdsLines, ManufacturerObjectsFromTheSdoServerTable)
{
    EdsProject p;
    // Index 0x2000 is split over both tables, sub 2 to read and sub 1 to write, and has to come
    // out as one object. Rows of the read table become ro, rows of the write table rw.
    p.dir.write(p.sdo_file.filename().string(),
                sdo_server_xml({sdo("0x2000", "2", "1"), sdo("0x2100", "0", "2")}, {sdo("0x2000", "1", "4")}));
    const Lines lines = p.lines();
    EXPECT_EQ(section(lines, "[ManufacturerObjects]"),
              (Lines{"[ManufacturerObjects]", "SupportedObjects=2", "1=0x2000", "2=0x2100"}));
    EXPECT_EQ(section(lines, "[2000]"), (Lines{"[2000]", "SubNumber=3", "ParameterName=App Vars", "ObjectType=0x9"}));
    // No row gives sub 0 of 0x2000, so one is added. It holds the highest sub-index, 2, and raises
    // SubNumber to 3.
    EXPECT_EQ(section(lines, "[2000sub0]"),
              (Lines{"[2000sub0]", "ParameterName=Largest Sub-Index supported", "ObjectType=0x7", "DataType=0x0005",
                     "AccessType=ro", "DefaultValue=0x02", "PDOMapping=0"}));
    EXPECT_EQ(section(lines, "[2000sub1]"),
              (Lines{"[2000sub1]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0007",
                     "LowLimit=0x00000000", "HighLimit=0xFFFFFFFF", "DefaultValue=0x00000000", "AccessType=rw",
                     "PDOMapping=0"}));
    // The byte count sets the data type and the width of the limits: one byte gives 0x0005 and two
    // hexadecimal digits, two bytes 0x0006 and four, four bytes 0x0007 and eight.
    EXPECT_EQ(section(lines, "[2000sub2]"),
              (Lines{"[2000sub2]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0005",
                     "LowLimit=0x00", "HighLimit=0xFF", "DefaultValue=0x00", "AccessType=ro", "PDOMapping=0"}));
    // sub 1 comes before sub 2 in the file
    EXPECT_LT(std::find(lines.begin(), lines.end(), "[2000sub1]"), std::find(lines.begin(), lines.end(), "[2000sub2]"));
    // Here a row gives sub 0 itself, so it is written as a variable like the others and no sub 0
    // with the highest sub-index is added.
    EXPECT_TRUE(has_line(section(lines, "[2100]"), "SubNumber=1"));
    EXPECT_EQ(section(lines, "[2100sub0]"),
              (Lines{"[2100sub0]", "ParameterName=Application Variable", "ObjectType=0x7", "DataType=0x0006",
                     "LowLimit=0x0000", "HighLimit=0xFFFF", "DefaultValue=0x0000", "AccessType=ro",
                     "PDOMapping=0"}));
}

TEST(EdsLines, SubIndexTenIsWrittenInHexadecimal)
{
    EdsProject p;
    // The higher sub-index comes first, so sub 0 has to take the maximum and not the last row. It
    // holds 10 = 0x0A, the highest sub-index, not the number of rows, which is 2.
    p.dir.write(p.sdo_file.filename().string(), sdo_server_xml({sdo("0x2000", "10", "1"), sdo("0x2000", "3", "1")}));
    const Lines lines = p.lines();
    EXPECT_FALSE(section(lines, "[2000subA]").empty());
    EXPECT_TRUE(has_line(section(lines, "[2000sub0]"), "DefaultValue=0x0A"));
    EXPECT_TRUE(section(lines, "[2000sub10]").empty());
}

struct CreationCase {
    int hour;
    int minute;
    const char* time;
};

TEST(EdsLines, CreationAndModificationTimes)
{
    // The edges of the 12-hour clock: hour 12 stays 12 and is PM, hour 0 becomes 12 and is AM, and
    // 23 becomes 23 - 12 = 11 PM. The minute 5 shows the leading zero.
    const CreationCase cases[] = {{12, 0, "12:00PM"}, {0, 5, "12:05AM"}, {23, 59, "11:59PM"}};
    EdsProject p;
    for (const CreationCase& c : cases) {
        // The 29th cannot be a month, so the expected 02-29-2024 settles that the month is written
        // before the day.
        const Lines info = section(p.lines({2024, 2, 29, c.hour, c.minute}), "[FileInfo]");
        EXPECT_TRUE(has_line(info, std::string("CreationTime=") + c.time)) << c.time;
        EXPECT_TRUE(has_line(info, std::string("ModificationTime=") + c.time)) << c.time;
        EXPECT_TRUE(has_line(info, "CreationDate=02-29-2024"));
        EXPECT_TRUE(has_line(info, "ModificationDate=02-29-2024"));
    }
}

TEST(EdsLines, WithoutProjectFilesOnlyTheFixedBlocks)
{
    EdsProject p;
    const Lines lines = p.lines();
    // 69 lines of information, 180 of communication objects, the closing blank line
    ASSERT_EQ(lines.size(), 250u);
    EXPECT_EQ(lines.front(), "[FileInfo]");
    EXPECT_TRUE(has_line(section(lines, "[DeviceInfo]"), "NrOfRXPDO=0"));
    EXPECT_TRUE(has_line(section(lines, "[OptionalObjects]"), "SupportedObjects=8"));
    EXPECT_EQ(section(lines, "[ManufacturerObjects]"), (Lines{"[ManufacturerObjects]", "SupportedObjects=0"}));
    // The last fixed section has no blank line of its own: the single one at the end is the blank
    // line that closes the file.
    EXPECT_EQ(Lines(lines.end() - 7, lines.end()),
              (Lines{"[1280sub3]", "ParameterName=Node ID of the SDO Server", "ObjectType=0x07", "DataType=0x0005",
                     "AccessType=rw", "PDOMapping=0", ""}));
    EXPECT_EQ(section(lines, "[1018sub1]"), (Lines{"[1018sub1]", "ParameterName=Vendor Id", "ObjectType=0x07",
                                                   "DataType=0x0007", "AccessType=ro", "PDOMapping=0"}));
}

TEST(EdsLines, PdoObjectsFollowTheLastCommunicationObjectDirectly)
{
    EdsProject p;
    p.dir.write(p.pdo_file.filename().string(), pdo_xml({pdo("0x201", "1")}));
    const Lines lines = p.lines();
    const auto last = std::find(lines.begin(), lines.end(), "[1280sub3]");
    ASSERT_NE(last, lines.end());
    // The name and its five keys fill places 0 to 5, so [1400] comes next with no blank line
    // between. section() called for [1280sub3] would therefore run on into [1400] in a file that
    // has PDOs.
    EXPECT_EQ(*(last + 6), "[1400]");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(*(lines.end() - 2), "");  // the last object's blank line, then the closing one
}

TEST(EdsLines, ErrorsComeBackWithoutLines)
{
    EdsProject p;
    // The row is spelled out by hand to leave out SubIndex, which the error then has to name.
    p.dir.write(p.sdo_file.filename().string(), sdo_server_xml({{{"Index", "0x2000"}, {"NByte", "1"}}}));
    const Loaded<EdsContent> content = eds_text(p.pdo_file, p.sdo_file, noon);
    EXPECT_FALSE(content);
    EXPECT_NE(content.error.find("SubIndex"), std::string::npos);
    EXPECT_TRUE(content.value.text.empty());
}

TEST(EdsContent, LinesSplitAtCrLf)
{
    // Three line ends give three lines: the blank one counts, but nothing is added after the last
    // CR LF.
    const EdsContent content{"[A]\r\nB=1\r\n\r\n", ""};
    EXPECT_EQ(content.lines(), (Lines{"[A]", "B=1", ""}));
    EXPECT_TRUE(EdsContent{}.lines().empty());
}

TEST(WriteEdsFile, WritesAsciiWithCrLfAndTheClosingBlankLine)
{
    EdsProject p;
    p.dir.write(p.pdo_file.filename().string(), pdo_xml({pdo("0x201", "8")}, {pdo("0x181", "8")}));
    const fs::path target = p.dir / "out.eds";
    const EDS_Write_Result written = Write_EDS_File(target, p.pdo_file, p.sdo_file, noon);
    ASSERT_TRUE(written) << written.error;
    EXPECT_TRUE(written.warning.empty());
    const std::string text = read_all(target);
    // Where char is signed, bytes from 0x80 up are negative and fail c > 0; where it is unsigned,
    // they fail the upper bound. Either way the text must be plain ASCII without NUL or DEL.
    EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c > 0 && c < 0x7F; }));
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') continue;
        ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
    }
    // "PDOMapping=1" has 12 characters and the three line ends have 6, which makes 18: the end of
    // the last key, the blank line of its object and the closing one.
    EXPECT_EQ(text.substr(text.size() - 18), "PDOMapping=1\r\n\r\n\r\n");
    const Loaded<EdsContent> content = eds_text(p.pdo_file, p.sdo_file, noon);
    // The same time has to go into both calls, because the text contains it.
    EXPECT_EQ(text, content.value.text);
}

TEST(WriteEdsFile, AnErrorCreatesNoFileAndKeepsAnOldOne)
{
    EdsProject p;
    p.dir.write(p.pdo_file.filename().string(), pdo_xml({{{"COB-ID", "1"}}}));
    EDS_Write_Result written = Write_EDS_File(p.dir / "new.eds", p.pdo_file, p.sdo_file, noon);
    EXPECT_FALSE(written);
    EXPECT_NE(written.error.find("Dimension"), std::string::npos);
    EXPECT_FALSE(fs::exists(p.dir / "new.eds"));

    // The same faulty table again, now with a target that exists: its content has to survive the
    // failure.
    const fs::path old = p.dir.write("old.eds", "old");
    written = Write_EDS_File(old, p.pdo_file, p.sdo_file, noon);
    EXPECT_FALSE(written);
    EXPECT_EQ(read_all(old), "old");
}

TEST(WriteEdsFile, AWriteFailureIsReported)
{
    EdsProject p;
    // The target is a directory with something in it, so it can be neither opened as a file nor
    // removed like an empty one.
    fs::create_directories(p.dir / "taken.eds" / "inside");
    const EDS_Write_Result written = Write_EDS_File(p.dir / "taken.eds", p.pdo_file, p.sdo_file, noon);
    EXPECT_FALSE(written);
    EXPECT_NE(written.error.find("taken.eds"), std::string::npos);
    // The parent directory does not exist, and the writer has to fail instead of creating it.
    EXPECT_FALSE(Write_EDS_File(p.dir / "missing" / "a.eds", p.pdo_file, p.sdo_file, noon));
}

TEST(WriteEdsFile, ExtraPdoRowsAreLeftOutWithAWarning)
{
    EdsProject p;
    // One row more than the 30 that are written. The equal COB-IDs do no harm, because sections
    // are named by the row's position and not by its COB-ID.
    p.dir.write(p.pdo_file.filename().string(), pdo_xml(std::vector<Attributes>(31, pdo("0x201", "1"))));
    const EDS_Write_Result written = Write_EDS_File(p.dir / "a.eds", p.pdo_file, p.sdo_file, noon);
    ASSERT_TRUE(written);
    // Leaving rows out is a warning and not an error: the file is written with the first 30, and
    // the count in the message is 31 - 30 = 1.
    EXPECT_NE(written.warning.find("1 PDO rows beyond the 30"), std::string::npos) << written.warning;
    EXPECT_NE(read_all(p.dir / "a.eds").find("NrOfRXPDO=30\r\n"), std::string::npos);
}

// The demo configuration's file, read through line by line when it was made, kept byte for byte.
TEST(WriteEdsFile, DemoConfigurationMatchesTheKeptFile)
{
    const fs::path demo = fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo";
    TempDir dir;
    // The time has to be the one in the kept file, whose creation and modification lines contain
    // it. An intended change to the text needs the kept file renewed as well.
    const EDS_Write_Result written =
        Write_EDS_File(dir / "demo.eds", demo / "PDO_CANopen.xml", demo / "SDO_Server_CANopen.xml", {2016, 3, 7, 15, 30});
    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(read_all(dir / "demo.eds"), read_all(fs::path(VELMARION_TEST_DATA) / "eds" / "demo.eds"));
}

}  // namespace

namespace {

// The unnamed namespace keeps this type apart from the IdentityCase of eds_readers_test.cpp, which
// has other members; with both linked into one program, two such types of one name would break the
// one-definition rule.
struct IdentityCase {
    const char* what;
    std::vector<Attributes> receive, transmit, sdo_read;
    EdsIdentity identity;
};

// The table does not say which cases fail, because the test only asks that both functions agree.
// The case at 0x706D is one to accept: that index belongs to the 30th transmit PDO, and no
// transmit row is given.
const IdentityCase identity_cases[] = {
    {"no files", {}, {}, {}, {}},
    {"two receive PDOs and one transmit PDO", {pdo("0x201", "2"), pdo("0x301", "8")}, {pdo("0x181", "1")}, {}, {}},
    {"the maker's numbers", {pdo("0x201", "2")}, {}, {sdo("0x2000", "1", "2")}, {0x1234, 0xAB, 7, 2, 3}},
    // failures: a row the reader refuses, a section written twice
    {"a Dimension past 8", {pdo("0x201", "9")}, {}, {}, {}},
    {"an SDO row without NByte", {}, {}, {{{"Index", "0x2000"}, {"SubIndex", "1"}}}, {}},
    {"an SDO object over a fixed one", {}, {}, {sdo("0x1018", "1", "4")}, {}},
    {"an SDO object over a PDO's", {pdo("0x201", "2")}, {}, {sdo("0x7000", "1", "1")}, {}},
    {"a sub-index twice in one SDO object", {}, {}, {sdo("0x2000", "1", "1"), sdo("0x2000", "1", "2")}, {}},
    {"an SDO object where a PDO the lists lack would be", {pdo("0x201", "2")}, {}, {sdo("0x706D", "1", "1")}, {}},
    {"SDO objects beside the fixed ones", {}, {}, {sdo("0x1019", "0", "1"), sdo("0x2000", "3", "4")}, {}},
};

}  // namespace

TEST(EdsIdentityLines, AreTheIdentityLinesOfTheTextOrItsError)
{
    for (const IdentityCase& c : identity_cases) {
        SCOPED_TRACE(c.what);
        EdsProject p;
        // A file is written only when it has rows, so "no files" really runs without them.
        if (!c.receive.empty() || !c.transmit.empty())
            p.dir.write(p.pdo_file.filename().string(), pdo_xml(c.receive, c.transmit));
        if (!c.sdo_read.empty()) p.dir.write(p.sdo_file.filename().string(), sdo_server_xml(c.sdo_read));
        const Loaded<EdsContent> content = eds_text(p.pdo_file, p.sdo_file, noon, c.identity);
        const Loaded<std::vector<EdsLine>> identity = eds_identity_lines(p.pdo_file, p.sdo_file, c.identity);
        // Also holds on success, where both errors are empty. After a failure the text is empty,
        // so the expected list stays empty too.
        EXPECT_EQ(identity.error, content.error);
        std::vector<EdsLine> expected;
        for (const std::string& line : content.value.lines()) {
            const auto equals = line.find('=');
            if (equals == std::string::npos) continue;
            const std::string key = line.substr(0, equals);
            // Lines whose key is not in Eds_Identity_Keys are passed over. The rest keep the order
            // of the text, so the comparison below checks order as well as values.
            if (std::ranges::find(Eds_Identity_Keys, key) != std::end(Eds_Identity_Keys))
                expected.push_back({key, line.substr(equals + 1)});
        }
        EXPECT_EQ(identity.value, expected);
        // Guards against both sides lacking the same key, which the comparison above would not
        // notice: on success there is one line for each key, after an error none.
        EXPECT_EQ(identity.value.size(), content ? std::size(Eds_Identity_Keys) : 0u);
    }
}

TEST(EdsIdentityLines, NameThePdosAndTheMaker)
{
    EdsProject p;
    p.dir.write(p.pdo_file.filename().string(), pdo_xml({pdo("0x201", "2")}, {pdo("0x181", "1"), pdo("0x182", "1")}));
    // The product number is left empty and has to come out as 0x0. One receive and two transmit
    // rows make the two counts differ, so swapping them would be noticed.
    const Loaded<std::vector<EdsLine>> identity = eds_identity_lines(p.pdo_file, p.sdo_file, {0x1234, {}, 7});
    ASSERT_TRUE(identity) << identity.error;
    const std::vector<EdsLine> expected{{"VendorName", "Korvex"},
                                        {"VendorNumber", "0x1234"},
                                        {"ProductName", "Converter CANopen / SNMP Manager"},
                                        {"ProductNumber", "0x0"},
                                        {"RevisionNumber", "0x7"},
                                        {"OrderCode", "KD84Q13"},
                                        {"NrOfRXPDO", "1"},
                                        {"NrOfTXPDO", "2"}};
    EXPECT_EQ(identity.value, expected);
}

// What readers of the EDS rely on: every number key holds a number, every section name is written
// once, and a configuration that would break that is refused with the rows to change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "../bench/maximal_configuration.h"
#include "core/eds/eds_fixture.h"
#include "core/image/image_fixture.h"
#include "eds/eds.h"

namespace fs = std::filesystem;

namespace {

// std::ranges::all_of is true for an empty range, so the emptiness test is what refuses a key
// without a value. Signs, blanks and dots are refused too, since nothing but the digits 0 to 9
// passes.
bool is_decimal(std::string_view text)
{
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// At least one digit must follow the prefix: "0x" has size 2 and fails, "0x0" passes. The x must
// be small, while the digits may be in either case. The cast is needed because std::isxdigit is
// undefined for negative values, which a plain char can hold.
bool is_hexadecimal(std::string_view text)
{
    return text.size() > 2 && text.starts_with("0x") &&
           std::ranges::all_of(text.substr(2), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The keys of the two sections that hold text; every other key holds a number.
const std::set<std::string> text_keys = {"FileName",         "Description",      "CreationTime", "CreationDate",
                                         "CreatedBy",        "ModificationTime", "ModificationDate",
                                         "ModifiedBy",       "VendorName",       "ProductName",  "OrderCode"};

// key -> value of one section's lines.
std::map<std::string, std::string> keys_of(const Lines& lines, const std::string& name)
{
    // One entry per key: a key written twice in a section counts once, with its last value.
    std::map<std::string, std::string> keys;
    auto line = std::find(lines.begin(), lines.end(), name);
    // An absent section gives an empty map, which expect_readable() reports as a failure.
    if (line == lines.end()) return keys;
    for (++line; line != lines.end() && !line->empty(); ++line) {
        const std::size_t equals = line->find('=');
        // A line without '=' is kept under its whole text with an empty value, because substr(0,
        // npos) takes the entire line. A stray "abc" is therefore counted and refused as a number
        // key instead of being passed over.
        keys[line->substr(0, equals)] = equals == std::string::npos ? "" : line->substr(equals + 1);
    }
    return keys;
}

// ASSERT_FALSE leaves through a plain return, so this function has to be void. It ends only this
// function: the calling test carries on after the call.
void expect_readable(const Lines& lines)
{
    // Counted so that a key that disappears is noticed as well as one with a bad value: 3 + 3 + 8
    // + 6 + 2 = 22. A new number key in either section needs the total below raised.
    std::size_t number_keys = 0;
    for (const char* section : {"[FileInfo]", "[DeviceInfo]"}) {
        const auto keys = keys_of(lines, section);
        ASSERT_FALSE(keys.empty()) << section;
        for (const auto& [key, value] : keys) {
            if (text_keys.contains(key)) continue;
            ++number_keys;
            const bool version = key == "EDSVersion" && value.find('.') != std::string::npos;
            // A version such as "4.0" is joined to "40" and tested as a decimal number. Just the
            // first dot is dropped, so "4.0.1" becomes "40.1" and fails, and a dot in the value of
            // another number key fails as well.
            const std::string digits = version ? value.substr(0, value.find('.')) + value.substr(value.find('.') + 1)
                                               : value;
            EXPECT_TRUE(is_decimal(digits) || is_hexadecimal(value)) << section << " " << key << "=" << value;
        }
    }
    // FileVersion, FileRevision, EDSVersion; the vendor, product and revision numbers, eight bit rates,
    // six flags and the two PDO counts
    EXPECT_EQ(number_keys, 22u);

    // Names are compared as whole lines, so [1400] and [1400sub1] differ. insert().second is false
    // for a name already in the set, however far apart the two lines are.
    std::set<std::string> seen;
    for (const std::string& line : lines)
        if (line.starts_with('[')) {
            EXPECT_TRUE(seen.insert(line).second) << line << " written twice";
        }
    // Without this floor a text with few or no sections would pass the loop above, having nothing
    // to compare.
    EXPECT_GT(seen.size(), 40u);
}

TEST(EdsReaders, DemoConfigurationIsReadable)
{
    const fs::path demo = fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo";
    const Loaded<EdsContent> content = eds_text(demo / "PDO_CANopen.xml", demo / "SDO_Server_CANopen.xml", noon);
    ASSERT_TRUE(content) << content.error;
    expect_readable(content.value.lines());
}

TEST(EdsReaders, MaximalConfigurationIsReadable)
{
    const ProjectFiles& files = Maximal_Configuration::get().files();
    const Loaded<EdsContent> content = eds_text(files.PDO, files.SDO_Server, noon);
    ASSERT_TRUE(content) << content.error;
    const Lines lines = content.value.lines();
    expect_readable(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "NrOfRXPDO=30"), lines.end());
    // Transmit data objects start at 0x7050, one for each PDO, so 0x7050 + 29 = 0x706D belongs to
    // the 30th and sub 8 is its eighth byte. Finding it shows that the transmit side is full, as
    // NrOfRXPDO=30 does for the receive side.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[706Dsub8]"), lines.end());
}

TEST(EdsReaders, GivenIdentityIsReadable)
{
    const fs::path demo = fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo";
    // The fields run vendor, product, revision, file version, file revision. The values include
    // the largest 32-bit number and a zero that is given, not left out.
    const EdsIdentity identity{0xFFFFFFFF, 0x84013, 0, 255, 7};
    const Loaded<EdsContent> content =
        eds_text(demo / "PDO_CANopen.xml", demo / "SDO_Server_CANopen.xml", noon, identity);
    ASSERT_TRUE(content) << content.error;
    expect_readable(content.value.lines());
}

struct IdentityCase {
    const char* what;
    EdsIdentity identity;
    Lines expected;  // the five lines, in file order
};

TEST(EdsIdentity, NumbersInFileAndDeviceInfo)
{
    // An empty field means "not given", which differs from zero: the vendor number is 0x00 when
    // not given and 0x0 when 0 is given. For the product and revision numbers both cases read 0x0.
    const IdentityCase cases[] = {
        // nothing given: the placeholders, each of them a number
        {"defaults", {}, {"FileVersion=1", "FileRevision=0", "VendorNumber=0x00", "ProductNumber=0x0", "RevisionNumber=0x0"}},
        // given numbers: 0x and upper-case hexadecimal, the file's version and revision in decimal
        {"given", {0x2AB, 0xFFFFFFFF, 0x10002, 12, 3},
         {"FileVersion=12", "FileRevision=3", "VendorNumber=0x2AB", "ProductNumber=0xFFFFFFFF", "RevisionNumber=0x10002"}},
        {"zeros", {0, 0, 0, 0, 0},
         {"FileVersion=0", "FileRevision=0", "VendorNumber=0x0", "ProductNumber=0x0", "RevisionNumber=0x0"}},
        {"largest file numbers", {{}, 5, {}, 255, 255},
         {"FileVersion=255", "FileRevision=255", "VendorNumber=0x00", "ProductNumber=0x5", "RevisionNumber=0x0"}},
    };
    // Neither XML file is written here. eds_text() accepts missing files as empty tables, so the
    // identity alone decides the lines compared below.
    TempDir dir;
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded<EdsContent> content = eds_text(dir / "PDO_CANopen.xml", dir / "SDO_Server_CANopen.xml", noon,
                                                     c.identity);
        ASSERT_TRUE(content) << content.error;
        // Lines are gathered in the order of the text, so the comparison fails on a changed order,
        // a missing line or a line written twice, not only on a wrong number.
        Lines found;
        for (const std::string& line : content.value.lines())
            for (const char* key : {"FileVersion=", "FileRevision=", "VendorNumber=", "ProductNumber=", "RevisionNumber="})
                if (line.starts_with(key)) found.push_back(line);
        EXPECT_EQ(found, c.expected);
    }
}

// Rows of the two files that would give the EDS one section name twice.
struct RepeatCase {
    const char* what;
    std::vector<Attributes> receive, transmit;  // PDO_CANopen.xml
    std::vector<Attributes> read, write;        // SDO_Server_CANopen.xml
    const char* line;                           // the error's line for the first such section; empty = no error
};

const std::vector<RepeatCase>& repeat_cases()
{
    // Repeats are found by number, not by spelling: 8192 and 0x2000 are one index, and so are
    // $2001 and 0x2001. Row numbers start at 1 and count within their own table. PDO objects
    // follow the row's position: the second transmit row takes 0x1A00 + 1 = 0x1A01, so the error
    // names row 2, and with a single receive row 0x1401 stays free.
    static const std::vector<RepeatCase> cases = {
        // two rows of the SDO server table
        {"same Index and SubIndex twice in SDO_Read", {}, {},
         {sdo("0x2000", "1", "1"), sdo("0x2000", "2", "1"), sdo("8192", "1", "2")}, {},
         "\n[2000sub1]: SDO_Read row 1, SDO_Read row 3"},
        {"once in SDO_Read and once in SDO_Write", {}, {},
         {sdo("0x2000", "2", "1"), sdo("0x2001", "1", "1")}, {sdo("$2001", "1", "4")},
         "\n[2001sub1]: SDO_Read row 2, SDO_Write row 1"},
        // an SDO object on an object the file writes for a PDO
        {"0x7000 with one receive PDO", {pdo("0x201", "2")}, {}, {sdo("0x7000", "1", "1")}, {},
         "\n[7000]: PDO_CANopen.xml Receive_PDO row 1, SDO_Read row 1\n"},
        {"0x7050 with a transmit PDO", {}, {pdo("0x181", "1")}, {}, {sdo("0x7050", "0", "1")},
         "\n[7050]: PDO_CANopen.xml Transmit_PDO row 1, SDO_Write row 1\n"},
        {"0x1400 with a receive PDO", {pdo("0x201", "1")}, {}, {sdo("0x2000", "1", "1"), sdo("0x1400", "1", "1")}, {},
         "\n[1400]: PDO_CANopen.xml Receive_PDO row 1, SDO_Read row 2\n"},
        {"0x1A01 with two transmit PDOs", {}, {pdo("0x181", "1"), pdo("0x182", "1")}, {}, {sdo("0x1A01", "1", "4")},
         "\n[1A01]: PDO_CANopen.xml Transmit_PDO row 2, SDO_Write row 1\n"},
        // an SDO object on a fixed communication object
        {"0x1018", {}, {}, {}, {sdo("0x1018", "2", "4"), sdo("0x1018", "5", "4")},
         "\n[1018]: a fixed communication object, SDO_Write row 1, SDO_Write row 2\n"},
        {"0x1280 sub 3 only", {}, {}, {sdo("0x1280", "3", "1")}, {}, "\n[1280sub3]: a fixed communication object, SDO_Read row 1"},
        // objects the file does not write are free
        {"0x7000 with no receive PDO", {}, {pdo("0x181", "1")}, {sdo("0x7000", "1", "1")}, {}, ""},
        {"0x1401 with one receive PDO", {pdo("0x201", "1")}, {}, {sdo("0x1401", "1", "1")}, {}, ""},
        {"0x1002, between fixed objects", {}, {}, {sdo("0x1002", "0", "4")}, {}, ""},
        {"same SubIndex under two Indexes", {}, {}, {sdo("0x2000", "1", "1")}, {sdo("0x2001", "1", "1")}, ""},
    };
    return cases;
}

TEST(EdsRepeatedSections, RefusedWithTheRowsAndNothingWritten)
{
    for (const RepeatCase& c : repeat_cases()) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, because the check that out.eds does not exist would be
        // spoiled by a file left from an earlier case.
        TempDir dir;
        const fs::path pdo_file = dir.write("PDO_CANopen.xml", pdo_xml(c.receive, c.transmit));
        const fs::path sdo_file = dir.write("SDO_Server_CANopen.xml", sdo_server_xml(c.read, c.write));
        const Loaded<EdsContent> content = eds_text(pdo_file, sdo_file, noon);
        const EDS_Write_Result written = Write_EDS_File(dir / "out.eds", pdo_file, sdo_file, noon);
        // line is a const char*, so it is wrapped to test its text instead of the pointer.
        if (std::string_view(c.line).empty()) {
            EXPECT_TRUE(content) << content.error;
            EXPECT_TRUE(written) << written.error;
            EXPECT_TRUE(fs::exists(dir / "out.eds"));
            continue;
        }
        EXPECT_FALSE(content);
        EXPECT_TRUE(content.value.text.empty());
        // The error opens with the path of the SDO server file even when the other row stands in
        // the PDO file.
        EXPECT_TRUE(content.error.starts_with(sdo_file.string() + ": these sections would appear twice")) << content.error;
        EXPECT_NE(content.error.find(c.line), std::string::npos) << content.error;
        EXPECT_FALSE(written);
        // The writer has to hand on the error of eds_text() unchanged.
        EXPECT_EQ(written.error, content.error);
        EXPECT_FALSE(fs::exists(dir / "out.eds"));
    }
}

TEST(EdsRepeatedSections, AnExistingFileIsKept)
{
    TempDir dir;
    const fs::path old = dir.write("converter.eds", "old");
    const fs::path sdo_file = dir.write("SDO_Server_CANopen.xml", sdo_server_xml({sdo("0x1000", "0", "4")}));
    // The refusal has to come before the target is opened for writing, since that would already
    // empty the old file.
    EXPECT_FALSE(Write_EDS_File(old, dir / "PDO_CANopen.xml", sdo_file, noon));
    EXPECT_EQ(read_all(old), "old");
}

// Every section is named from the object the row gives, so the sub-sections of an object written
// twice are listed too, in file order, and a long list is cut.
TEST(EdsRepeatedSections, EverySectionInFileOrderAndALongListCut)
{
    TempDir dir;
    const fs::path sdo_file = dir.write("SDO_Server_CANopen.xml",
                                        sdo_server_xml({sdo("0x1016", "1", "4"), sdo("0x1016", "2", "4")}));
    // Both rows bring the object's own section and its sub 0, so these two name both rows, while
    // sub 1 and sub 2 each name the one row that gives them.
    Loaded<EdsContent> content = eds_text(dir / "PDO_CANopen.xml", sdo_file, noon);
    EXPECT_TRUE(content.error.ends_with(
        "\n[1016]: a fixed communication object, SDO_Read row 1, SDO_Read row 2"
        "\n[1016sub0]: a fixed communication object, SDO_Read row 1, SDO_Read row 2"
        "\n[1016sub1]: a fixed communication object, SDO_Read row 1"
        "\n[1016sub2]: a fixed communication object, SDO_Read row 2"))
        << content.error;

    // Twelve sub-indexes given in both tables repeat as sub1 to subC, the names being hexadecimal.
    // The list stops after subA, the tenth, and "and 2 more" stands for subB and subC.
    std::vector<Attributes> rows;
    for (int sub = 1; sub <= 12; ++sub) rows.push_back(sdo("0x3000", std::to_string(sub), "1"));
    // Written under the same name in the same directory, so sdo_file now leads to the new table.
    dir.write("SDO_Server_CANopen.xml", sdo_server_xml(rows, rows));
    content = eds_text(dir / "PDO_CANopen.xml", sdo_file, noon);
    EXPECT_NE(content.error.find("\n[3000sub1]: SDO_Read row 1, SDO_Write row 1\n"), std::string::npos);
    EXPECT_NE(content.error.find("\n[3000subA]: SDO_Read row 10, SDO_Write row 10\nand 2 more"), std::string::npos)
        << content.error;
    EXPECT_TRUE(content.error.ends_with("and 2 more"));
}

}  // namespace

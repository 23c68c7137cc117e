// Large hostile project files: sixteen megabytes of comment, a million rows. Every reader gets through
// them in bounded time and memory and reads what the file holds, or names the first row it cannot use.
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "core/hostile/project_readers.h"
#include "support/temp_dir.h"

namespace {

using namespace hostile;

std::string demo(std::string_view file)
{
    return read_all(fs::path(VELMARION_SOURCE_DIR) / "examples" / "demo" / file);
}

// Runs every reader of `file` over a project folder that holds it alone, written once.
template <class Check>
void for_each_reader_of(std::string_view file, const std::string& bytes, Check check)
{
    TempDir dir;
    dir.write("project/" + std::string(file), bytes);
    for (const Reader& reader : readers) {
        if (reader.file != file) continue;
        SCOPED_TRACE(std::string(reader.name) + " reading " + reader.file);
        check(reader, reader.read(dir / "project"));
    }
}

Outcome plain_outcome(const Reader& reader)
{
    TempDir dir;
    dir.write("project/" + std::string(reader.file), demo(reader.file));
    return reader.read(dir / "project");
}

constexpr const char* project_files[] = {"ParGen.xml", "SNMP_Manager.xml", "SDO_Server_CANopen.xml",
                                         "SDO_Client_CANopen.xml", "PDO_CANopen.xml"};

// As large as a file that is read may be (larger ones are refused before they are read).
TEST(HostileLargeFiles, ACommentUpToTheSizeLimitReadsAsTheFileWithout)
{
    for (const char* file : project_files) {
        std::string bytes = demo(file);
        const std::string comment = "<!--" + std::string(Read_Size_Limit - bytes.size() - 7, 'c') + "-->";
        bytes.insert(bytes.find('>') + 1, comment);
        ASSERT_EQ(bytes.size(), Read_Size_Limit);
        for_each_reader_of(file, bytes, [](const Reader& reader, const Outcome& outcome) {
            const Outcome plain = plain_outcome(reader);
            EXPECT_EQ(outcome.error, plain.error);
            EXPECT_EQ(outcome.warning, plain.warning);
            EXPECT_TRUE(outcome.content == plain.content);
        });
    }
}

// What each reader makes of a list that goes on with a million rows without values.
enum class Expect { same, error, warning };

struct MillionCase {
    const char* reader;
    const char* file;
    Expect expect;
};

constexpr MillionCase million_cases[] = {
    // Elements in ParGen.xml that it does not look for change nothing.
    {"ParGen editor", "ParGen.xml", Expect::same},
    {"image builder", "ParGen.xml", Expect::same},
    // A rule without an address ends the rules, for the editor and the image builder alike.
    {"SNMP editor", "SNMP_Manager.xml", Expect::same},
    {"image builder", "SNMP_Manager.xml", Expect::same},
    // A row of the other tables must have its values: the first row without them stops the reading.
    {"SDO server editor", "SDO_Server_CANopen.xml", Expect::error},
    {"SDO client editor", "SDO_Client_CANopen.xml", Expect::error},
    {"PDO editor", "PDO_CANopen.xml", Expect::error},
    {"image builder", "SDO_Server_CANopen.xml", Expect::error},
    {"image builder", "SDO_Client_CANopen.xml", Expect::error},
    {"image builder", "PDO_CANopen.xml", Expect::error},
    {"EDS", "PDO_CANopen.xml", Expect::error},
    {"EDS", "SDO_Server_CANopen.xml", Expect::error},
};

const MillionCase& million_case(const Reader& reader)
{
    for (const MillionCase& c : million_cases)
        if (std::string_view(c.reader) == reader.name && std::string_view(c.file) == reader.file) return c;
    throw std::logic_error("no case for a reader");
}

TEST(HostileLargeFiles, AMillionRowsAtTheEndOfTheFirstList)
{
    std::string rows;
    rows.reserve(6u << 20);
    for (int i = 0; i < 1000000; ++i) rows += "<row/>";
    for (const char* file : project_files) {
        std::string bytes = demo(file);
        for (const char* end : {"</SDO_Read>", "</Receive_PDO>", "</SNMP_Agent_Access>", "</Par_Gen>"}) {
            if (const std::size_t at = bytes.find(end); at != std::string::npos) {
                bytes.insert(at, rows);
                break;
            }
        }
        for_each_reader_of(file, bytes, [](const Reader& reader, const Outcome& outcome) {
            switch (million_case(reader).expect) {
            case Expect::same:
                EXPECT_EQ(outcome.error, "");
                EXPECT_EQ(outcome.warning, "");
                if (reader.read != read_snmp) {
                    EXPECT_TRUE(outcome.content == plain_outcome(reader).content);
                }
                break;
            case Expect::warning:
                EXPECT_EQ(outcome.error, "");
                EXPECT_NE(outcome.warning.find("left out"), std::string::npos) << outcome.warning;
                break;
            case Expect::error:
                EXPECT_NE(outcome.error.find(reader.file), std::string::npos) << outcome.error;
                EXPECT_NE(outcome.error.find("row"), std::string::npos) << outcome.error;
                break;
            }
        });
    }
}

// Each row a new object: the EDS looks every row's object up among those before, so it takes no more
// rows than the SDO server table holds. (The write rows take sub-index 2, so that no row repeats
// another's, which the EDS refuses.)
TEST(HostileLargeFiles, TheEdsDescribesNoMoreSdoRowsThanTheTableHolds)
{
    const auto rows = [](const char* sub) {
        std::string rows;
        for (int i = 0; i < 100000; ++i)
            rows += "<row Index=\"" + std::to_string(i % 65536) + "\" SubIndex=\"" + sub + "\" NByte=\"2\"/>";
        return rows;
    };
    TempDir dir;
    const fs::path file = dir.write("SDO_Server_CANopen.xml", "<DeviceNet_Master_to_SDO_CANopen><SDO_Read>" + rows("1") +
                                                                  "</SDO_Read><SDO_Write>" + rows("2") +
                                                                  "</SDO_Write></DeviceNet_Master_to_SDO_CANopen>");
    std::vector<SDO_Index> objects;
    std::size_t left_out = 0;
    ASSERT_TRUE(Collect_SDO_Objects(file, objects, &left_out));
    EXPECT_EQ(objects.size(), SDO_List_Capacity);
    EXPECT_EQ(left_out, 2 * (100000 - SDO_List_Capacity));

    const Loaded<EdsContent> eds = eds_text(dir / "PDO_CANopen.xml", file, LocalDateTime{});
    ASSERT_TRUE(eds) << eds.error;
    EXPECT_EQ(eds.value.warning, file.string() + ": 198976 SDO rows beyond the 512 of each list were left out");
    EXPECT_NE(eds.value.text.find("SupportedObjects=512\r\n"), std::string::npos);
}

}  // namespace

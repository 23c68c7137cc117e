// FilesReadOnce: inside one, a file the fast reader takes is read once, and every later reading on the
// thread sees that state of it; outside, and for texts pugixml reads, each reading reads the file.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "editing/snmp_file.h"
#include "format/loader_document.h"
#include "support/temp_dir.h"

namespace {

std::string rules_with(const std::string& address, const std::string& extra = {})
{
    return "<SNMP_Agent_Access><row IP_Address=\"" + address + "\"" + extra + "/></SNMP_Agent_Access>";
}

std::string first_address(const std::filesystem::path& file)
{
    const Loaded<SnmpTable> loaded = Load_SNMP_File(file);
    EXPECT_TRUE(loaded) << loaded.error;
    return loaded.value.rules.cell(1, snmp_col::ip_address);
}

TEST(FilesReadOnce, LaterReadingsSeeTheFirstStateOfAFile)
{
    TempDir dir;
    const auto file = dir.write("SNMP_Manager.xml", rules_with("10.0.0.1"));
    {
        const FilesReadOnce once;
        EXPECT_EQ(first_address(file), "10.0.0.1");
        dir.write("SNMP_Manager.xml", rules_with("10.0.0.2"));
        EXPECT_EQ(first_address(file), "10.0.0.1");
        // Another thread has no such scope and reads the file as it is now.
        std::string seen;
        std::thread([&] { seen = first_address(file); }).join();
        EXPECT_EQ(seen, "10.0.0.2");
    }
    EXPECT_EQ(first_address(file), "10.0.0.2");
}

TEST(FilesReadOnce, TextsForPugixmlAreReadEachTime)
{
    TempDir dir;
    const auto file = dir.write("SNMP_Manager.xml", rules_with("10.0.0.1", " Note=\"&amp;\""));
    const FilesReadOnce once;
    EXPECT_EQ(first_address(file), "10.0.0.1");
    dir.write("SNMP_Manager.xml", rules_with("10.0.0.3", " Note=\"&amp;\""));
    EXPECT_EQ(first_address(file), "10.0.0.3");
}

TEST(FilesReadOnce, AFileThatWentAwayIsMissing)
{
    TempDir dir;
    const auto file = dir.write("SNMP_Manager.xml", rules_with("10.0.0.1"));
    const FilesReadOnce once;
    EXPECT_EQ(first_address(file), "10.0.0.1");
    std::filesystem::remove(file);
    EXPECT_EQ(first_address(file), "");
}

}  // namespace

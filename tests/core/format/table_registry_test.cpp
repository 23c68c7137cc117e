// The table registry: one description per table, and the words that name a table and its rows.
#include <gtest/gtest.h>

#include <set>

#include "format/table_registry.h"
#include "lang/language.h"

namespace {

TEST(TableRegistry, EveryTableOnceWithItsFileAndShape)
{
    std::set<std::string_view> keys;
    for (const ProjectTable table : Project_Tables) {
        const TableInfo& info = table_info(table);
        EXPECT_EQ(info.table, table);
        EXPECT_TRUE(keys.insert(info.key).second) << info.key;
        EXPECT_NE(info.shape, nullptr);
        // The file a table is read from is the one ProjectFiles names for it.
        EXPECT_EQ(project_files_in("p").*info.file, std::filesystem::path("p") / info.file_name) << info.key;
    }
    EXPECT_EQ(keys.size(), 7u);
}

TEST(TableRegistry, RowWordsInTheActiveLanguage)
{
    Language lang;
    Default_Language_Table(lang);
    struct Case {
        TableRow row;
        std::string words;
    };
    const std::vector<Case> cases = {
        {{ProjectTable::snmp, 4}, "SNMP Manager, row 4"},
        {{ProjectTable::sdo_server_read, 3}, "Set SDO Server, SDO in Read, row 3"},
        {{ProjectTable::sdo_client_write, 1}, "Set SDO Client, SDO Write, row 1"},
        {{ProjectTable::pdo_transmit, 0}, "Set PDO Access, Transmit PDO"},
    };
    for (const Case& c : cases) EXPECT_EQ(row_words(lang, c.row), c.words);
}

}  // namespace

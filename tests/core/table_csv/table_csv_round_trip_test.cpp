// Export then import of every table gives the file its editor saved, byte for byte.
#include <gtest/gtest.h>

#include "support/demo_copy.h"
#include "table_csv/project_tables.h"

namespace fs = std::filesystem;

namespace {

// Exports `table` from the project, imports the CSV back into the same file and returns the result.
TableFileImport export_and_import(const fs::path& project, ProjectTable table, char separator)
{
    const ProjectFiles files = project_files_in(project);
    Loaded<TableFile> file = load_table_file(files, table);
    EXPECT_TRUE(file) << file.error;
    const std::string csv = export_table_csv(table_grid(file.value), separator);
    // A second load makes the import start from the file's own state, not from the object the CSV
    // was made of. The separator is not passed on, so the import has to find it in the text.
    Loaded<TableFile> again = load_table_file(files, table);
    return import_into_table_file(again.value, csv);
}

void expect_round_trip(const fs::path& project)
{
    for (const ProjectTable table : Project_Tables) {
        for (const char separator : {',', ';'}) {
            SCOPED_TRACE(std::string(table_key(table)) + " separated by " + separator);
            const fs::path path = project / table_file_name(table);
            // Read anew on each pass, because the pass before has rewritten the file.
            const std::string before = read_all(path);
            const TableFileImport result = export_and_import(project, table, separator);
            // Without this check an import that saved nothing would leave the bytes equal and
            // pass.
            EXPECT_TRUE(result.written) << result.csv.error << result.save_error;
            EXPECT_EQ(result.csv.warnings, std::vector<std::string>{});
            EXPECT_EQ(read_all(path), before);
        }
    }
}

TEST(TableCsvRoundTrip, TheDemoComesBackByteForByte)
{
    DemoCopy demo;  // its files are as the editors save them
    expect_round_trip(demo.project);
}

TEST(TableCsvRoundTrip, QuotesSeparatorsAndNonAsciiTextComeBack)
{
    DemoCopy demo;
    // The texts cover both separators, quotes at the edges and inside, a tab, outer blanks and
    // UTF-8. The first literal is split after \x9F because the following "e" would otherwise be
    // read as part of the hex escape.
    const std::string awkward[] = {
        "Pump \"A\", stage 1; \xC3\xA8 Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC",
        "\"quoted\"",
        "semi;colon,comma",
        "tab\there",
        " padded ",
    };
    for (const ProjectTable table : Project_Tables) {
        Loaded<TableFile> file = load_table_file(project_files_in(demo.project), table);
        ASSERT_TRUE(file) << file.error;
        Grid& grid = table_grid(file.value);
        const int mnemonic = grid.column_count() - 1;  // the description is every table's last column
        ASSERT_EQ(grid.column(mnemonic).attribute, "Mnemonic");
        // Rows count from 1 and the array from 0: rows 1 to 5 take the five texts in turn, and row
        // 6 starts again with the first.
        for (int r = 1; r <= filled_rows(grid); ++r)
            grid.set_cell(r, mnemonic, awkward[static_cast<std::size_t>(r - 1) % std::size(awkward)]);
        // The files must be saved with these texts first, since the round trip compares against
        // what is on disk.
        ASSERT_TRUE(save_table_file(file.value));
    }
    expect_round_trip(demo.project);
}

TEST(TableCsvImportIntoFile, TheOtherTableOfTheFileStays)
{
    DemoCopy demo;
    const ProjectFiles files = project_files_in(demo.project);
    const Loaded<TableFile> before = load_table_file(files, ProjectTable::sdo_server_write);
    Loaded<TableFile> file = load_table_file(files, ProjectTable::sdo_server_read);
    const TableFileImport result =
        import_into_table_file(file.value, "Index,SubIndex,NByte,Address_B1\r\n0x2222,1,1,1400\r\n");
    ASSERT_TRUE(result.written) << result.csv.error << result.save_error;
    const Loaded<SdoServerTables> saved = Load_SDO_Server_File(files.SDO_Server);
    // The CSV replaces the read table; earlier rows are not kept beside the new one.
    EXPECT_EQ(filled_rows(saved.value.read), 1);
    EXPECT_EQ(saved.value.read.cell(1, sdo_server_col::index), "0x2222");
    // Both tables share one file, so saving the read table writes the other one too, and it must
    // come out unchanged.
    EXPECT_EQ(saved.value.write, std::get<SdoServerTables>(before.value.tables).write);
}

TEST(TableCsvImportIntoFile, AFailedCheckOrARefusedCellSavesNothing)
{
    DemoCopy demo;
    const ProjectFiles files = project_files_in(demo.project);
    const std::string before = read_all(files.SNMP_Manager);
    Loaded<TableFile> file = load_table_file(files, ProjectTable::snmp);
    // an OID that is none: the editor's check refuses the rule
    const TableFileImport failed = import_into_table_file(
        file.value, "IP_Address,Version,OID,Type,Mode,Position,Number_Bytes\r\n10.0.0.1,2,not an oid,Int,Get,0,2\r\n");
    // The CSV itself is accepted; it is the check on the finished rows that stops the save.
    EXPECT_TRUE(failed.csv);
    ASSERT_TRUE(failed.check.has_value());
    EXPECT_EQ(failed.check->row, 1);
    EXPECT_FALSE(failed.written);
    const TableFileImport refused = import_into_table_file(file.value, "IP_Address,Mode\r\n10.0.0.1,Walk\r\n");
    EXPECT_EQ(refused.csv.refused.size(), 1u);
    // A refused cell ends the import before the check runs, so there is no check result at all.
    EXPECT_FALSE(refused.check.has_value());
    EXPECT_FALSE(refused.written);
    EXPECT_EQ(read_all(files.SNMP_Manager), before);
}

}  // namespace

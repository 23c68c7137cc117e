/*
 * Checks the CSV form of the project tables in both directions. export_table_csv turns a Grid into
 * text, and import_table_csv turns text into a new grid plus what went wrong. An import has three
 * kinds of result: an error leaves the empty table, refused cells are listed one by one and also
 * make the import count as failed, and warnings leave it successful. Many tests run a table of
 * cases through one loop, and the tests on text forms export the imported grid again so that
 * different inputs can be compared with one normal form.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "format/grid_columns.h"
#include "table_csv/project_tables.h"
#include "table_csv/table_csv.h"

namespace {

// The line end is included, so the expected rows can be appended directly.
constexpr std::string_view Server_Header = "Index,SubIndex,NByte,Address_B1,Address_B2,Address_B3,Address_B4,Mnemonic\r\n";

TEST(TableCsvExport, HeaderOfAttributesThenTheRowsUpToTheTablesEnd)
{
    Grid grid(SDO_Server_Read_Grid);
    // A cell holding the separator or a quote is quoted as a whole and its inner quotes are
    // doubled. Rows count from 1, and the first cell given is the Index.
    grid.set_row_cells(1, std::vector<std::string>{"0x2000", "1", "2", "0", "1", "", "", "say \"hi\", ok"});
    // A line feed inside a cell is kept as a single byte between the quotes, whereas rows end in
    // CR and LF.
    grid.set_row_cells(2, std::vector<std::string>{"0x2001", "0", "1", "7", "", "", "", "two\nlines; \xC3\xA8"});
    // row 3 has no Index: the table ends there, and row 4 is not part of it
    grid.set_row_cells(4, std::vector<std::string>{"0x2002", "0", "1", "9", "", "", "", "after the end"});
    EXPECT_EQ(export_table_csv(grid), std::string(Server_Header) +
                                          "0x2000,1,2,0,1,,,\"say \"\"hi\"\", ok\"\r\n"
                                          "0x2001,0,1,7,,,,\"two\nlines; \xC3\xA8\"\r\n");
    // A table without rows still gives its header, here with the other separator.
    EXPECT_EQ(export_table_csv(Grid(SDO_Server_Read_Grid), ';'),
              "Index;SubIndex;NByte;Address_B1;Address_B2;Address_B3;Address_B4;Mnemonic\r\n");
}

TEST(TableCsvExport, EveryTableHeadsItsColumnsWithTheFilesAttributes)
{
    const std::pair<ProjectTable, std::string_view> headers[] = {
        {ProjectTable::snmp, "Enable,IP_Address,Version,Community_String,OID,Type,Mode,On_Change,On_Command,"
                             "On_Timer,Time,Position,Number_Bytes,ConvertFrom,Mnemonic\r\n"},
        {ProjectTable::sdo_client_write,
         "Device_ID,Index,SubIndex,NByte,Poll_Time,On_Change,Address_B1,Address_B2,Address_B3,Address_B4,Mnemonic\r\n"},
        {ProjectTable::pdo_receive, "COB-ID,Dimension,Address_B1,Address_B2,Address_B3,Address_B4,Address_B5,"
                                    "Address_B6,Address_B7,Address_B8,TimeOut,Mnemonic\r\n"},
    };
    for (const auto& [table, header] : headers) {
        SCOPED_TRACE(table_key(table));
        // An empty table has no row with a key, so the header line is all that comes out.
        EXPECT_EQ(export_table_csv(empty_table_grid(table)), header);
    }
}

// How the CSV's form is read: separators, byte order mark, line ends, column order and names.
struct FormCase {
    // Names the case in the trace when a check fails.
    const char* what;
    std::string_view csv;
    std::string_view expected;  // the table exported again, without its header line
};
// Cells are placed by header name, not by position: "M,5,1,3,0x2000" under
// "Mnemonic,Address_B1,NByte,SubIndex,Index" becomes "0x2000,3,1,5,,,,M". Columns the CSV lacks
// stay empty. Blanks are trimmed from header names but not from text cells, so "0x2000 " keeps its
// blank. A line of separators only counts as blank, just like an empty one.
const FormCase form_cases[] = {
    {"comma and CRLF", "Index,SubIndex,NByte,Address_B1,Address_B2,Address_B3,Address_B4,Mnemonic\r\n"
                       "0x2000,1,1,0,,,,A\r\n",
     "0x2000,1,1,0,,,,A\r\n"},
    {"LF only, no line end at the end", "Index,SubIndex,NByte,Address_B1,Address_B2,Address_B3,Address_B4,Mnemonic\n"
                                        "0x2000,1,1,0,,,,A\n0x2001,2,1,1,,,,B",
     "0x2000,1,1,0,,,,A\r\n0x2001,2,1,1,,,,B\r\n"},
    {"semicolons, a comma inside a cell", "Index;SubIndex;NByte;Address_B1;Address_B2;Address_B3;Address_B4;Mnemonic\r\n"
                                          "0x2000;1;1;0;;;;a,b\r\n",
     "0x2000,1,1,0,,,,\"a,b\"\r\n"},
    {"a byte order mark", "\xEF\xBB\xBFIndex,SubIndex,NByte,Address_B1,Address_B2,Address_B3,Address_B4,Mnemonic\r\n"
                          "0x2000,1,1,0,,,,\xC3\xA8\r\n",
     "0x2000,1,1,0,,,,\xC3\xA8\r\n"},
    {"columns in another order, some missing", "Mnemonic,Address_B1,NByte,SubIndex,Index\r\nM,5,1,3,0x2000\r\n",
     "0x2000,3,1,5,,,,M\r\n"},
    {"header names in any case, with blanks", " index ,SUBINDEX,nbyte,address_b1\r\n0x2000,1,1,0\r\n",
     "0x2000,1,1,0,,,,\r\n"},
    {"a line shorter than the header", "Index,SubIndex,NByte,Address_B1,Mnemonic\r\n0x2000,1\r\n",
     "0x2000,1,,,,,,\r\n"},
    {"quoted cells keep separators, quotes and line ends",
     "Index,Mnemonic\r\n0x2000,\"say \"\"hi\"\"; a,b\r\nnext\"\r\n", "0x2000,,,,,,,\"say \"\"hi\"\"; a,b\r\nnext\"\r\n"},
    {"blank lines at the end are dropped", "Index,Mnemonic\r\n0x2000,A\r\n,\r\n\r\n", "0x2000,,,,,,,A\r\n"},
    {"text cells are kept as they are, blanks included", "Index,Mnemonic\r\n0x2000 , a  \r\n", "0x2000 ,,,,,,, a  \r\n"},
    {"only a header empties the table", "Index,Mnemonic\r\n", ""},
};

TEST(TableCsvImport, ReadsEveryFormOfTheText)
{
    for (const FormCase& c : form_cases) {
        SCOPED_TRACE(c.what);
        const TableImport imported = import_table_csv(c.csv, SDO_Server_Read_Grid);
        EXPECT_TRUE(imported) << imported.error;
        // Missing columns, short lines and dropped blank lines are ordinary input and must not
        // raise a warning.
        EXPECT_EQ(imported.warnings, std::vector<std::string>{});
        // Export always uses a comma and CRLF here, whatever the input used. That is why a cell
        // a,b that needed no quotes between semicolons comes back quoted.
        EXPECT_EQ(export_table_csv(imported.grid), std::string(Server_Header) + std::string(c.expected));
    }
}

TEST(TableCsvImport, UnknownColumnsAreIgnoredAndNamedInAWarning)
{
    const TableImport imported =
        import_table_csv("Row,Index,Comment,Mnemonic,Address\r\n1,0x2000,x,M,7\r\n", SDO_Server_Read_Grid);
    EXPECT_TRUE(imported);
    // The names are listed in header order. "Address" is unknown although columns such as
    // Address_B1 begin with it: a name has to match in full.
    EXPECT_EQ(imported.unknown_columns, (std::vector<std::string>{"Row", "Comment", "Address"}));
    // One warning covers all unknown columns together.
    ASSERT_EQ(imported.warnings.size(), 1u);
    for (const char* name : {"Row", "Comment", "Address"})
        EXPECT_NE(imported.warnings[0].find(name), std::string::npos) << imported.warnings[0];
    EXPECT_EQ(imported.grid.row_cells(1), (std::vector<std::string>{"0x2000", "", "", "", "", "", "", "M"}));
}

TEST(TableCsvImport, MissingColumnsTakeTheColumnsFallback)
{
    // The CSV supplies just the key and the Mode. The other cells are filled from the columns:
    // Enable becomes "Y", the On_ columns "N", ConvertFrom "None", and the rest stay empty.
    const TableImport imported = import_table_csv("IP_Address,Mode\r\n10.0.0.1,Get\r\n", empty_snmp_rules());
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported.grid.row_cells(1), (std::vector<std::string>{"Y", "10.0.0.1", "", "", "", "", "Get", "N", "N",
                                                                   "N", "", "", "", "None", ""}));
    // rows past the CSV's stay as the empty table has them
    EXPECT_EQ(imported.grid.row_cells(2), empty_snmp_rules().row_cells(2));
}

TEST(TableCsvImport, CellsPastTheHeadersColumnsAreIgnoredWithAWarning)
{
    // The trailing comma of the first row only makes an empty extra cell, which is not worth a
    // warning. The next two rows carry text beyond the header, "extra" and "more", hence 2 rows
    // from row 2. The header is not counted as a row.
    const TableImport imported = import_table_csv("Index,Mnemonic\r\n0x2000,A,\r\n0x2001,B,extra\r\n0x2002,C,,more\r\n",
                                                  SDO_Server_Read_Grid);
    EXPECT_TRUE(imported);
    EXPECT_EQ(imported.warnings, std::vector<std::string>{"cells after the header's last column are ignored, in 2 rows from row 2"});
    EXPECT_EQ(imported.grid.cell(2, sdo_server_col::mnemonic), "B");
}

// What spreadsheets save: UTF-16 with its byte order mark, or their Windows code page; the table holds
// UTF-8. A NUL in a cell would cut it short in the file: refused.
TEST(TableCsvImport, EncodingsBecomeUtf8AndANulIsRefused)
{
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL bytes, at the first of which a plain literal would be
    // cut short. Digits that follow a \0 are written as hex escapes, since \0 and a 2 together
    // would be read as one octal escape; the 0 that opens the second literal is kept apart by the
    // literal boundary.
    const std::string utf16 = "\xFF\xFEI\0n\0d\0e\0x\0,\0M\0n\0e\0m\0o\0n\0i\0c\0\n\0"
                              "0\0x\0\x32\0\x30\0\x30\0\x30\0,\0\xE8\0\n\0"s;
    const TableImport wide = import_table_csv(utf16, SDO_Server_Read_Grid);
    ASSERT_TRUE(wide) << wide.error;
    EXPECT_EQ(wide.grid.cell(1, sdo_server_col::index), "0x2000");
    EXPECT_EQ(wide.grid.cell(1, sdo_server_col::mnemonic), "\xC3\xA8");  // è

    // The lone bytes E0 and 80 are not valid UTF-8, so the text is taken as the Windows code page,
    // in which 80 is the euro sign.
    const TableImport latin = import_table_csv("Index,Mnemonic\r\n0x2000,Pompe \xE0 chaleur \x80\r\n", SDO_Server_Read_Grid);
    ASSERT_TRUE(latin) << latin.error;
    EXPECT_EQ(latin.grid.cell(1, sdo_server_col::mnemonic), "Pompe \xC3\xA0 chaleur \xE2\x82\xAC");

    // A UTF-8 mark before Windows text: the mark is dropped and the text converted, never kept raw.
    const TableImport marked =
        import_table_csv("\xEF\xBB\xBFIndex,Mnemonic\r\n0x2000,Temp\xE9rature\r\n", SDO_Server_Read_Grid);
    ASSERT_TRUE(marked) << marked.error;
    EXPECT_EQ(marked.grid.cell(1, sdo_server_col::mnemonic), "Temp\xC3\xA9rature");
    // The counterpart with the same mark but valid UTF-8: its two bytes for é must not be
    // converted a second time.
    const TableImport utf8 = import_table_csv("\xEF\xBB\xBFIndex,Mnemonic\r\n0x2000,Temp\xC3\xA9rature\r\n", SDO_Server_Read_Grid);
    ASSERT_TRUE(utf8) << utf8.error;
    EXPECT_EQ(utf8.grid.cell(1, sdo_server_col::mnemonic), "Temp\xC3\xA9rature");

    const TableImport nul = import_table_csv("Index,Mnemonic\r\n0x2000,UP\0S\r\n"s, SDO_Server_Read_Grid);
    EXPECT_FALSE(nul);
    ASSERT_EQ(nul.refused.size(), 1u);
    // The refused value holds all four bytes, including the NUL and what follows it, and so does
    // the message below.
    EXPECT_EQ(nul.refused[0].value, "UP\0S"s);
    EXPECT_EQ(refused_cell_text(nul.refused[0], SDO_Server_Read_Grid),
              "row 1, Mnemonic: \"UP\0S\" is not taken: it holds a NUL character"s);
}

TEST(TableCsvImport, ACellLongerThanTheLimitIsRefused)
{
    // One character over the limit. The length follows Cell_Text_Limit while the expected message
    // spells out 255, so the two have to be changed together.
    const std::string csv = "Index,Mnemonic\r\n0x2000," + std::string(Cell_Text_Limit + 1, '&') + "\r\n";
    const TableImport imported = import_table_csv(csv, SDO_Server_Read_Grid);
    EXPECT_FALSE(imported);
    ASSERT_EQ(imported.refused.size(), 1u);
    EXPECT_NE(refused_cell_text(imported.refused[0], SDO_Server_Read_Grid).find("is not taken: it is longer than 255 characters"),
              std::string::npos);
}

TEST(TableCsvImport, RowsWithoutAKeyAfterTheTablesEndAreDroppedQuietly)
{
    // The second row has no Index, so the table ends after the first. Nothing with a key follows,
    // which makes this harmless; a keyed row after the gap would be an error instead.
    const TableImport imported = import_table_csv("Index,Mnemonic\r\n0x2000,A\r\n,B\r\n,C\r\n", SDO_Server_Read_Grid);
    EXPECT_TRUE(imported) << imported.error;
    EXPECT_TRUE(imported.warnings.empty());
    EXPECT_EQ(filled_rows(imported.grid), 1);
}

TEST(TableCsvImport, AFilterHasTheLastWordOnEachCell)
{
    // Upper case for the Mnemonic, "bad" refused; other columns pass.
    const CellFilter filter = [](int column, std::string_view text) -> std::optional<std::string> {
        if (column != sdo_server_col::mnemonic) return std::string(text);
        if (text == "bad") return std::nullopt;
        std::string upper(text);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes above 7F can be in a plain char.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return upper;
    };
    const TableImport imported =
        import_table_csv("Index,Mnemonic\n0x2000,pump\n0x2001,bad\n", SDO_Server_Read_Grid, filter);
    EXPECT_EQ(imported.grid.cell(1, sdo_server_col::mnemonic), "PUMP");
    EXPECT_EQ(imported.grid.cell(1, sdo_server_col::index), "0x2000");
    // A refusal records the row, the column's attribute and the text as it stood, and does not
    // keep the other row from being imported.
    EXPECT_EQ(imported.refused, (std::vector<RefusedCell>{{2, "Mnemonic", "bad"}}));
}

// One CSV that must be rejected as a whole, with a part of the message expected.
struct ErrorCase {
    const char* what;
    std::string_view csv;
    const GridShape* shape;
    std::string_view error_part;
    // True when the text could not be read as a CSV with a header, false when it was read but does
    // not fit the table.
    bool unreadable;
};
// Has to be defined before error_cases: globals in one source file are initialised in order, and
// the table's string_view refers to this string's characters. It has 31 rows, one more than the
// receive table holds.
const std::string too_many_pdo_rows = [] {
    std::string csv = "COB-ID\r\n";
    for (int r = 1; r <= 31; ++r) csv += std::to_string(0x200 + r) + "\r\n";
    return csv;
}();
// Exactly 30 rows, the most that fit, so the blank lines at the end would push it over the limit
// if they were counted.
const std::string all_pdo_rows = [] {
    std::string csv = "COB-ID\r\n";
    for (int r = 1; r <= 30; ++r) csv += std::to_string(0x200 + r) + "\r\n";
    return csv + ",\r\n\r\n";  // blank lines after the last row do not count
}();
// Row numbers in the messages count data rows: in the last case row 1 is A, row 2 has no Index,
// and the keyed rows 3 and 4 behind it would be lost. INDEX counts as a repeat of Index because
// header names ignore case.
const ErrorCase error_cases[] = {
    {"empty text", "", &SDO_Server_Read_Grid, "no header", true},
    {"only a byte order mark", "\xEF\xBB\xBF", &SDO_Server_Read_Grid, "no header", true},
    {"a quote left open", "Index,Mnemonic\r\n0x2000,\"open\r\n", &SDO_Server_Read_Grid, "not closed", true},
    {"a column named twice", "Index,Mnemonic,INDEX\r\n", &SDO_Server_Read_Grid, "Index is named twice", false},
    {"more rows than the table holds", too_many_pdo_rows, &PDO_Receive_Grid, "at most 30", false},
    // Nothing of what follows would reach the file: the import would only empty the table.
    {"the CSV of another table", "COB-ID,Dimension,Address_B1\r\n0x181,1,0\r\n", &SNMP_Grid,
     "the header has no IP_Address column, which every row of this table has", false},
    {"a header only, of another table", "COB-ID,Dimension\r\n", &SNMP_Grid, "no IP_Address column", false},
    {"keyed rows after an empty one", "Index,Mnemonic\r\n0x2000,A\r\n,B\r\n0x2001,C\r\n0x2002,D\r\n",
     &SDO_Server_Read_Grid, "rows 3 to 4 come after the empty row 2 (no Index) and would be dropped; nothing was imported",
     false},
};

TEST(TableCsvImport, ErrorsLeaveTheEmptyTable)
{
    for (const ErrorCase& c : error_cases) {
        SCOPED_TRACE(c.what);
        const TableImport imported = import_table_csv(c.csv, *c.shape);
        EXPECT_FALSE(imported);
        EXPECT_NE(imported.error.find(c.error_part), std::string::npos) << imported.error;
        EXPECT_EQ(imported.unreadable, c.unreadable);
        // Not even the good rows ahead of the fault may remain in the grid.
        EXPECT_EQ(imported.grid, Grid(*c.shape));
    }
    const TableImport full = import_table_csv(all_pdo_rows, PDO_Receive_Grid);
    EXPECT_TRUE(full) << full.error;
    EXPECT_EQ(filled_rows(full.grid), 30);
}

// What a check-box column makes of a cell.
struct CheckBoxCase {
    std::string_view cell;
    std::string_view stored;  // "?" for a refused cell
};
// Blanks around a word are trimmed and case is ignored, so " yes " is stored as "Y". A blank
// within is not removed, so "Y N" matches nothing.
constexpr CheckBoxCase check_box_cases[] = {
    // the file's own spellings, in any case
    {"Y", "Y"}, {"N", "N"}, {"y", "Y"}, {"n", "N"},
    // a spreadsheet's and a person's
    {"1", "Y"}, {"0", "N"}, {"TRUE", "Y"}, {"false", "N"}, {"Yes", "Y"}, {"no", "N"}, {"x", "Y"}, {"X", "Y"},
    {" yes ", "Y"},
    // an empty cell shows unchecked and stays empty
    {"", ""},
    // anything else is refused
    {"2", "?"}, {"on", "?"}, {"ja", "?"}, {"Y N", "?"}, {"-", "?"},
};

TEST(TableCsvImport, CheckBoxSpellings)
{
    for (const CheckBoxCase& c : check_box_cases) {
        SCOPED_TRACE(c.cell);
        // The Device_ID gives the row its key, so it counts as part of the table.
        const std::string csv = "Device_ID,On_Change\r\n5,\"" + std::string(c.cell) + "\"\r\n";
        const TableImport imported = import_table_csv(csv, SDO_Client_Write_Grid);
        // A refused cell is not an error of the whole import: the error text stays empty and the
        // cell appears in the refused list only.
        EXPECT_EQ(imported.error, "");
        if (c.stored == "?") {
            EXPECT_EQ(imported.refused,
                      (std::vector<RefusedCell>{{1, "On_Change", std::string(c.cell)}}));
        } else {
            EXPECT_EQ(imported.refused, std::vector<RefusedCell>{});
            EXPECT_EQ(imported.grid.cell(1, sdo_client_write_col::on_change), c.stored);
        }
    }
}

// What a list column of the SNMP rules makes of a cell.
struct ListCase {
    std::string_view column;
    std::string_view cell;
    std::string_view stored;  // "?" for a refused cell
};
// Items are compared as text, not as numbers: "007" is refused although 7 lies within the range of
// Position. Case and outer blanks are forgiven, but blanks inside an item count, so "Float*10" is
// not an item while "float * 100" is.
constexpr ListCase list_cases[] = {
    // an item, in any case, is stored as the item is spelt
    {"Mode", "Get", "Get"}, {"Mode", "trap", "Trap"}, {"Mode", " SET ", "Set"},
    {"Type", "int", "Int"}, {"Version", "3", "3"}, {"ConvertFrom", "float * 100", "Float * 100"},
    {"Position", "0", "0"}, {"Position", "1999", "1999"},
    // an empty cell is kept (the check says whether the row may be so)
    {"Mode", "", ""},
    // nothing else is
    {"Mode", "Walk", "?"}, {"Version", "2c", "?"}, {"Type", "Integer", "?"}, {"ConvertFrom", "Float*10", "?"},
    {"Position", "2000", "?"}, {"Position", "007", "?"}, {"Position", "-1", "?"},
    // an editable list takes any text as it is
    {"Community_String", "public", "public"}, {"Community_String", "s3cret", "s3cret"},
};

TEST(TableCsvImport, ListColumnsTakeOnlyTheirItems)
{
    for (const ListCase& c : list_cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + std::string(c.cell));
        const std::string csv = "IP_Address," + std::string(c.column) + "\r\n10.0.0.1," + std::string(c.cell) + "\r\n";
        const TableImport imported = import_table_csv(csv, empty_snmp_rules());
        int column = 0;
        // The search starts at 1 because the table's own columns are numbered from there; column
        // stays 0 if no attribute matches.
        for (int k = 1; k < imported.grid.column_count(); ++k)
            if (imported.grid.column(k).attribute == c.column) column = k;
        if (c.stored == "?") {
            // Fatal, because the first entry is read right after it.
            ASSERT_EQ(imported.refused.size(), 1u);
            EXPECT_EQ(imported.refused[0], (RefusedCell{1, imported.grid.column(column).attribute, std::string(c.cell)}));
            EXPECT_FALSE(imported);
        } else {
            EXPECT_TRUE(imported);
            EXPECT_EQ(imported.grid.cell(1, column), c.stored);
        }
    }
}

TEST(TableCsvImport, EveryRefusedCellIsCollectedInRowOrder)
{
    const TableImport imported = import_table_csv("Mode,IP_Address,On_Timer,Version\r\n"
                                                  "Walk,10.0.0.1,Y,2\r\n"
                                                  "Get,10.0.0.2,maybe,7\r\n",
                                                  empty_snmp_rules());
    // Within a row the order is that of the CSV's header: On_Timer comes before Version here,
    // although the table itself has Version first.
    const std::vector<RefusedCell> expected = {{1, "Mode", "Walk"}, {2, "On_Timer", "maybe"}, {2, "Version", "7"}};
    EXPECT_EQ(imported.refused, expected);
    EXPECT_EQ(refused_cell_text(expected[0], SNMP_Grid), "row 1, Mode: \"Walk\" is not one of Get, Set, Trap");
    EXPECT_NE(refused_cell_text(expected[1], SNMP_Grid).find("check box"), std::string::npos);
    // The message is built from the entry and the table's shape alone, so no import is needed. A
    // long list of numbers is shortened to its ends.
    EXPECT_EQ(refused_cell_text({4, "Position", "2000"}, SNMP_Grid), "row 4, Position: \"2000\" is not one of 0 ... 1999");
}

TEST(ProjectTables, KeysNameTheSevenTables)
{
    // Turning a table into its key and back must give the same table, which also means that no two
    // tables share a key.
    for (const ProjectTable table : Project_Tables) EXPECT_EQ(table_from_key(table_key(table)), table);
    EXPECT_EQ(table_from_key("SNMP"), std::nullopt);
    EXPECT_EQ(table_from_key("pdo"), std::nullopt);
    // Compares addresses: the function has to return the shared shape object itself, not an equal
    // copy.
    EXPECT_EQ(&table_shape(ProjectTable::sdo_client_read), &SDO_Client_Read_Grid);
}

}  // namespace

// The windows word the import's refusals in the active language; the command line keeps English.
TEST(TableCsvImport, RefusalsSpeakTheLanguageGiven)
{
    Language german;
    // The built-in table is loaded first and the German file is then read into the same object.
    Default_Language_Table(german);
    // The real language file of the source tree is used, so rewording one of these texts there
    // means changing the expected strings below.
    ASSERT_TRUE(Read_Language_File(german, std::filesystem::path(VELMARION_SOURCE_DIR) / "LANGUAGE" / "Deutsch.lng"));
    const std::string pdo = "COB-ID,Dimension\r\n0x185,1\r\n";
    EXPECT_EQ(import_table_csv(pdo, SNMP_Grid).error,
              "the header has no IP_Address column, which every row of this table has: the CSV is not of this table; "
              "nothing was imported");
    // The empty braces stand for no filter, which is needed to reach the language parameter behind
    // it.
    EXPECT_EQ(import_table_csv(pdo, SNMP_Grid, {}, german).error,
              "die Kopfzeile hat keine Spalte IP_Address, die jede Zeile dieser Tabelle hat: die CSV-Datei gehört "
              "nicht zu dieser Tabelle; es wurde nichts importiert");
    EXPECT_EQ(import_table_csv("", SNMP_Grid, {}, german).error, "die CSV-Datei hat keine Kopfzeile");
    // Only the sentence is translated; the column name and the items stay as they are spelt in the
    // table.
    EXPECT_EQ(refused_cell_text({1, "Mode", "Walk"}, SNMP_Grid, german),
              "Zeile 1, Mode: \"Walk\" ist nicht einer von Get, Set, Trap");
    // Warnings follow the language too, not just errors and refusals.
    const TableImport extra = import_table_csv("IP_Address,Colour\r\n10.0.0.1,red\r\n", SNMP_Grid, {}, german);
    ASSERT_EQ(extra.warnings.size(), 1u);
    EXPECT_EQ(extra.warnings[0], "Spalten übergangen, die Tabelle hat keine dieses Namens: \"Colour\"");
}

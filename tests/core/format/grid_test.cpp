/*
 * Checks the in-memory table grid and the fixed column descriptions it is built from. A Grid takes
 * its size from a GridShape constant; rows count from 1, column 0 shows the row number, and data
 * starts at column 1. The first tests cover reading, writing and clearing cells, then how a blank
 * key cell ends a table and how close_gaps moves later rows up. The rest pin texts a cell accepts,
 * check box words, and the sizes, widths, tints, fallbacks and message numbers of the columns.
 * Those values are written out as literals, so changing a column table means changing the
 * expectation here too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "format/grid_columns.h"
#include "core/editing/grid_fixtures.h"

namespace {

// Column 0 counts in column_count but not in data_columns, hence 13 against 12. Its text comes
// from the row itself, without any set_cell.
TEST(Grid, RowNumbersAndEmptyDataCells)
{
    const Grid grid(PDO_Receive_Grid);
    EXPECT_EQ(grid.rows(), 30);
    EXPECT_EQ(grid.column_count(), 13);
    EXPECT_EQ(grid.data_columns(), 12);
    EXPECT_EQ(grid.cell(1, 0), "1");
    EXPECT_EQ(grid.cell(30, 0), "30");
    for (int c = 1; c < grid.column_count(); ++c) EXPECT_EQ(grid.cell(30, c), "");
}

TEST(Grid, OutsideIndexesAndColumnZeroAreNeverWritten)
{
    Grid grid(SDO_Server_Read_Grid);
    // One index pair for each way out of the data area: the numbering column, row 0, row 501 of
    // 500, and column 9 where the last is 8. Both write functions must ignore them.
    for (const auto& [row, column] : {std::pair{3, 0}, {0, 1}, {501, 1}, {1, 9}}) {
        grid.set_cell(row, column, "x");
        grid.assign_cell(row, column, std::string_view("x"));
    }
    EXPECT_EQ(grid.cell(3, 0), "3");
    EXPECT_EQ(grid.cell(0, 1), "");
    EXPECT_EQ(grid.cell(501, 1), "");
    EXPECT_EQ(grid.cell(1, 9), "");
    // Comparing with a new grid would also reveal a write that had landed in some other cell.
    EXPECT_EQ(grid, Grid(SDO_Server_Read_Grid));
}

TEST(Grid, RowCellsRoundTripAndClear)
{
    Grid grid(SDO_Server_Read_Grid);
    // The list starts at column 1, so its eight values fill columns 1 to 8 and "m" ends up in
    // column 8.
    set_row(grid, 2, {"0x2000", "1", "4", "0", "1", "2", "3", "m"});
    EXPECT_EQ(row_of(grid, 2), (std::vector<std::string>{"0x2000", "1", "4", "0", "1", "2", "3", "m"}));
    set_row(grid, 2, {"a"});  // a shorter list leaves the rest
    EXPECT_EQ(grid.cell(2, 1), "a");
    EXPECT_EQ(grid.cell(2, 8), "m");
    grid.clear();
    EXPECT_EQ(grid, Grid(SDO_Server_Read_Grid));
    EXPECT_EQ(grid.cell(2, 0), "2");
}

// filled_rows counts the rows before the first blank key cell, not the keyed rows: "0x2000", "",
// "0x2002" gives 1, although two rows have a key.
TEST(FilledRows, EndAtTheFirstBlankKeyCell)
{
    struct Case { const char* what; std::vector<std::string> keys; int expected; };
    const Case cases[] = {
        {"empty table", {}, 0},
        {"two rows", {"0x2000", "0x2001"}, 2},
        {"a gap ends the table", {"0x2000", "", "0x2002"}, 1},
        {"blanks only count as empty", {"0x2000", "   ", "0x2002"}, 1},
        {"a tab counts as blank", {"\t"}, 0},
        {"text with blanks around is filled", {" x "}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid(SDO_Server_Read_Grid);
        for (std::size_t i = 0; i < c.keys.size(); ++i) grid.set_cell(static_cast<int>(i) + 1, 1, c.keys[i]);
        // Row 10 has text but no key, so it must not change the count, even for the empty table.
        grid.set_cell(10, 2, "data below does not count");
        EXPECT_EQ(filled_rows(grid), c.expected);
    }
}

// RowsAfterEnd holds the first blank row, then the first and the last keyed row below it: keys
// "a", "", "c", "d" give 2, 3, 4. Without a keyed row below the blank one there is no value.
// close_gaps moves keyed rows up in their order and leaves the blank ones behind them, also in
// order, so "", "b", " ", "", "e" becomes "b", "e", "", " ", "".
TEST(RowsAfterEnd, KeyedRowsBelowTheFirstBlankKey)
{
    struct Case {
        const char* what;
        std::vector<std::string> keys;  // rows 1, 2, ... of the Index column
        std::optional<RowsAfterEnd> expected;
        std::vector<std::string> closed;  // the keys after close_gaps
    };
    const Case cases[] = {
        {"no gap", {"a", "b"}, std::nullopt, {"a", "b"}},
        {"empty table", {}, std::nullopt, {}},
        {"one emptied row", {"a", "", "c", "d"}, RowsAfterEnd{2, 3, 4}, {"a", "c", "d", "", ""}},
        {"gaps inside the rows after", {"", "b", " ", "", "e"}, RowsAfterEnd{1, 2, 5}, {"b", "e", "", " ", ""}},
        {"typed from row 4 of a new table", {"", "", "", "d"}, RowsAfterEnd{1, 4, 4}, {"d", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid(SDO_Server_Read_Grid);
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            grid.set_cell(static_cast<int>(i) + 1, sdo_server_col::index, c.keys[i]);
            // A different mnemonic per row makes rows with blank keys distinguishable too, so
            // losing one shows in the comparison of whole rows below.
            grid.set_cell(static_cast<int>(i) + 1, sdo_server_col::mnemonic, "m" + std::to_string(i + 1));
        }
        EXPECT_EQ(rows_after_end(grid), c.expected);
        // close_gaps changes the grid in place, so the earlier state has to be copied first.
        const Grid before = grid;
        close_gaps(grid);
        for (std::size_t i = 0; i < c.closed.size(); ++i)
            EXPECT_EQ(grid.cell(static_cast<int>(i) + 1, sdo_server_col::index), c.closed[i]) << "row " << i + 1;
        EXPECT_EQ(rows_after_end(grid), std::nullopt);
        // Rows move whole, nothing is lost: the same rows, in another order.
        std::multiset<std::vector<std::string>> rows_before, rows_after;
        // This works only because row_cells leaves out the row number; with it, a row that moved
        // would no longer equal itself. The multiset keeps count of equal rows, such as the many
        // untouched ones.
        for (int r = 1; r <= grid.rows(); ++r) {
            rows_before.insert(before.row_cells(r));
            rows_after.insert(grid.row_cells(r));
        }
        EXPECT_EQ(rows_before, rows_after);
    }
}

TEST(FitsACell, AtMostTheLimitInCharactersAndNoNul)
{
    EXPECT_TRUE(fits_a_cell(""));
    EXPECT_TRUE(fits_a_cell(std::string(Cell_Text_Limit, 'x')));
    EXPECT_FALSE(fits_a_cell(std::string(Cell_Text_Limit + 1, 'x')));
    // Each accented letter takes two bytes, so this text has twice the limit in bytes but exactly
    // the limit in characters.
    std::string accented;
    for (std::size_t i = 0; i < Cell_Text_Limit; ++i) accented += "\xC3\xA8";  // characters, not bytes
    EXPECT_TRUE(fits_a_cell(accented));
    // The length is given because a string built from the literal alone would end before the NUL
    // and hold just "UP".
    EXPECT_FALSE(fits_a_cell(std::string("UP\0S", 4)));
}

// Case and surrounding blanks do not matter, and an empty text means "N". The whole text must be
// one known word or mark: "YY" has no value, which is different from "N".
TEST(CheckBoxValue, TheWordsAndMarksOfEachState)
{
    const struct {
        std::string_view text;
        std::optional<std::string_view> value;
    } cases[] = {
        {"Y", "Y"},          {"N", "N"},       {"y", "Y"},      {" yes ", "Y"}, {"TRUE", "Y"}, {"1", "Y"},
        {"x", "Y"},          {"\u2611", "Y"}, {"\u2714", "Y"}, {"n", "N"},     {"No", "N"},   {"0", "N"},
        {"\u2610", "N"},    {"", "N"},        {"  ", "N"},     {"YY", std::nullopt},        {"maybe", std::nullopt},
        {"Y\u2611", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(check_box_value(c.text), c.value) << "'" << c.text << "'";
}

// The column that decides whether a row is filled depends on the grid: the IP address for SNMP,
// the device ID for the SDO client write grid.
TEST(FilledRows, KeyColumnOfEachGrid)
{
    Grid snmp(SNMP_Grid);
    snmp.set_cell(1, snmp_col::enable, "Y");
    EXPECT_EQ(filled_rows(snmp), 0);
    snmp.set_cell(1, snmp_col::ip_address, "1.2.3.4");
    EXPECT_EQ(filled_rows(snmp), 1);

    Grid client(SDO_Client_Write_Grid);
    client.set_cell(1, sdo_client_write_col::index, "0x1000");
    EXPECT_EQ(filled_rows(client), 0);  // the ID Device decides, not the Index
    client.set_cell(1, sdo_client_write_col::device_id, "1");
    EXPECT_EQ(filled_rows(client), 1);

    Grid full(PDO_Transmit_Grid);
    for (int r = 1; r <= full.rows(); ++r) full.set_cell(r, pdo_transmit_col::cob_id, "1");
    // With no blank key at all, the count stops at the last row of the grid.
    EXPECT_EQ(filled_rows(full), 30);
}

TEST(GridColumns, SizesOfTheSevenGrids)
{
    struct Case { const char* name; const GridShape& shape; int columns; int rows; };
    const Case cases[] = {
        {"SNMP", SNMP_Grid, 16, 512},
        {"SDO server read", SDO_Server_Read_Grid, 9, 500},
        {"SDO server write", SDO_Server_Write_Grid, 9, 500},
        {"SDO client read", SDO_Client_Read_Grid, 11, 256},
        {"SDO client write", SDO_Client_Write_Grid, 12, 256},
        {"PDO receive", PDO_Receive_Grid, 13, 30},
        {"PDO transmit", PDO_Transmit_Grid, 14, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.shape.columns.size()), c.columns);
        EXPECT_EQ(c.shape.rows, c.rows);
        // Column 0 has no attribute name, while each data column must have one. The column counts
        // above include it.
        EXPECT_EQ(c.shape.columns[0].attribute, "");
        EXPECT_EQ(c.shape.columns[0].width, 40);
        for (std::size_t i = 1; i < c.shape.columns.size(); ++i) EXPECT_FALSE(c.shape.columns[i].attribute.empty());
    }
}

TEST(GridColumns, SnmpColumnKindsItemsAndFallbacks)
{
    const auto& col = SNMP_Columns;
    EXPECT_EQ(col[snmp_col::enable].kind, ColumnKind::check_box);
    EXPECT_EQ(col[snmp_col::community].kind, ColumnKind::editable_list);
    EXPECT_EQ(col[snmp_col::conversion].header, 654);
    EXPECT_EQ(col[snmp_col::conversion].hint, 655);
    EXPECT_EQ(col[snmp_col::mnemonic].header, 622);
    // An ASSERT, since the lines after it index into the list. They probe both ends and the places
    // where the number of digits changes.
    ASSERT_EQ(col[snmp_col::position].items.size(), 2000u);
    EXPECT_EQ(col[snmp_col::position].items[0], "0");
    EXPECT_EQ(col[snmp_col::position].items[9], "9");
    EXPECT_EQ(col[snmp_col::position].items[10], "10");
    EXPECT_EQ(col[snmp_col::position].items[999], "999");
    EXPECT_EQ(col[snmp_col::position].items[1999], "1999");
    ASSERT_EQ(col[snmp_col::conversion].items.size(), 4u);
    EXPECT_EQ(col[snmp_col::conversion].items[3], "Float * 100");
    const std::pair<int, std::string_view> fallbacks[] = {
        {snmp_col::enable, "Y"},      {snmp_col::on_change, "N"}, {snmp_col::on_command, "N"},
        {snmp_col::on_timer, "N"},    {snmp_col::conversion, "None"}, {snmp_col::ip_address, ""},
        {snmp_col::version, ""},
    };
    for (const auto& [column, fallback] : fallbacks) EXPECT_EQ(col[column].fallback, fallback) << column;
}

TEST(GridColumns, WidthsAndTintsOfTheCanGrids)
{
    EXPECT_EQ(SDO_Server_Read_Columns[sdo_server_col::mnemonic].width, 225);
    EXPECT_EQ(SDO_Server_Read_Columns[sdo_server_col::index].tint, 0xE0FAFE);
    EXPECT_EQ(SDO_Server_Write_Columns[sdo_server_col::address_b4].tint, 0xFCD6F4);
    EXPECT_EQ(SDO_Client_Write_Columns[sdo_client_write_col::on_change].kind, ColumnKind::check_box);
    EXPECT_EQ(SDO_Client_Write_Columns[sdo_client_write_col::on_change].tint, 0xA8FFA8);
    EXPECT_EQ(SDO_Client_Write_Columns[sdo_client_write_col::on_change].width, 68);
    EXPECT_EQ(SDO_Client_Read_Columns[sdo_client_read_col::mnemonic].width, 163);
    EXPECT_EQ(PDO_Transmit_Columns[pdo_transmit_col::mnemonic].width, 105);
    EXPECT_EQ(PDO_Transmit_Columns[pdo_transmit_col::send_time].tint, 0xA8FFA8);
    EXPECT_EQ(PDO_Receive_Columns[pdo_receive_col::mnemonic].tint, 0xFFFFFF);
    EXPECT_EQ(PDO_Receive_Columns[pdo_receive_col::address_b8].attribute, "Address_B8");
    EXPECT_EQ(PDO_Receive_Columns[pdo_receive_col::time_out].attribute, "TimeOut");
}

// One inner list per grid of the dialog, with one message for each column except the numbering
// one: 9 columns give 8 messages.
TEST(HeaderHints, MessagesPerDialogInPageOrder)
{
    const auto snmp = dialog_header_hints(TableDialog::snmp_manager);
    ASSERT_EQ(snmp.size(), 1u);
    // 655 interrupts the rising numbers because it is the hint of the conversion column, which
    // stands before the mnemonic.
    EXPECT_EQ(snmp[0], (std::vector<int>{623, 624, 625, 626, 627, 628, 629, 630, 631, 632, 633, 634, 635, 655, 636}));

    const auto server = dialog_header_hints(TableDialog::sdo_server);
    ASSERT_EQ(server.size(), 2u);
    EXPECT_EQ(server[0], (std::vector<int>{732, 733, 734, 735, 736, 737, 738, 739}));
    EXPECT_EQ(server[1], (std::vector<int>{740, 741, 742, 743, 744, 745, 746, 747}));

    const auto client = dialog_header_hints(TableDialog::sdo_client);
    EXPECT_EQ(client[0].size(), 10u);
    EXPECT_EQ(client[0].front(), 839);
    EXPECT_EQ(client[0].back(), 848);
    EXPECT_EQ(client[1].size(), 11u);
    EXPECT_EQ(client[1].front(), 849);
    EXPECT_EQ(client[1].back(), 859);

    const auto pdo = dialog_header_hints(TableDialog::pdo);
    EXPECT_EQ(pdo[0].size(), 12u);
    EXPECT_EQ(pdo[0].front(), 943);
    EXPECT_EQ(pdo[0].back(), 954);
    EXPECT_EQ(pdo[1].size(), 13u);
    EXPECT_EQ(pdo[1].front(), 955);
    EXPECT_EQ(pdo[1].back(), 967);
}

TEST(HeaderHints, TextsAndTooltipOfHeaderCellsOnly)
{
    Language lang;
    lang.texts[732] = "Insert the Index of SDO";
    lang.texts[739] = "Insert a description of SDO";
    // Hints start at the first data column, so column c reads hints[c - 1]: message 732 belongs to
    // column 1 and 739, the eighth, to column 8.
    const std::vector<std::string> hints = header_hint_texts(SDO_Server_Read_Grid, lang);
    ASSERT_EQ(hints.size(), 8u);
    EXPECT_EQ(header_tooltip(hints, 0, 1), "Insert the Index of SDO");
    EXPECT_EQ(header_tooltip(hints, 0, 8), "Insert a description of SDO");
    EXPECT_EQ(header_tooltip(hints, 0, 0), "");   // numbering column
    EXPECT_EQ(header_tooltip(hints, 1, 1), "");   // data cell
    EXPECT_EQ(header_tooltip(hints, 0, 9), "");   // past the last column
}

}  // namespace

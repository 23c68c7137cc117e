/*
 * Tests the editing steps on grid cells: taking pasted text into a cell, copying, the
 * tab-separated clipboard form, pasting, searching and clearing. A paste works in two steps, a
 * plan that lists changes and refusals and a separate call that applies it, so a caller can ask
 * about overwriting in between. Rows and columns count from 1 for data, and column 0 holds the row
 * number, which none of these operations may change. Most tests are tables of cases, where a null
 * expected text stands for a refusal.
 */
#include <gtest/gtest.h>

#include "editing/cell_operations.h"
#include "format/grid_columns.h"

namespace {

// For pastes into columns that need no list of choices; plan_paste asks for the items by column
// number.
std::span<const std::string> no_items(int) { return {}; }

// The SNMP grid's item lists, as the view offers them.
std::vector<std::string> items_of(int column)
{
    // Copied into strings because the paste functions take a span of std::string. The caller must
    // keep the vector alive for as long as such a span is in use.
    const auto items = SNMP_Grid.columns[static_cast<std::size_t>(column)].items;
    return {items.begin(), items.end()};
}

struct CheckBoxCase {
    const char* pasted;
    const char* expected;  // nullptr: refused
};
const CheckBoxCase check_box_cases[] = {
    // ticked, in any case and with blanks around
    {"Y", "Y"}, {"y", "Y"}, {"yes", "Y"}, {"YES", "Y"}, {"True", "Y"}, {"1", "Y"}, {"x", "Y"}, {"X", "Y"},
    {" Y ", "Y"}, {"\u2611", "Y"}, {"\u2713", "Y"}, {"\u2714", "Y"},
    // not ticked
    {"N", "N"}, {"no", "N"}, {"FALSE", "N"}, {"0", "N"}, {"\u2610", "N"}, {"", "N"}, {"  ", "N"},
    // anything else is refused
    {"maybe", nullptr}, {"2", nullptr}, {"yess", nullptr}, {"\u2612", nullptr}, {"on", nullptr},
};

TEST(CheckBoxText, TakesTheUsualSpellingsOfATick)
{
    for (const CheckBoxCase& c : check_box_cases) {
        SCOPED_TRACE(c.pasted);
        // A refusal is an empty optional, distinct from "N": an empty or blank text is a valid way
        // to say not ticked, while "maybe" is refused.
        const std::optional<std::string> text = check_box_text(c.pasted);
        if (c.expected)
            EXPECT_EQ(text, std::optional<std::string>(c.expected));
        else
            EXPECT_EQ(text, std::nullopt);
    }
}

struct PastedCellCase {
    int column;  // of the SNMP grid
    const char* pasted;
    const char* expected;  // nullptr: refused
};
// A fixed list matches without regard to ASCII case but returns its own spelling, so "trap"
// becomes "Trap". It does not trim: " Get" is refused, although a check box accepts " Y ".
const PastedCellCase pasted_cell_cases[] = {
    // a list takes its items in their own spelling, and an empty text
    {snmp_col::mode, "Get", "Get"},
    {snmp_col::mode, "trap", "Trap"},
    {snmp_col::conversion, "FLOAT * 10", "Float * 10"},
    {snmp_col::mode, "", ""},
    {snmp_col::mode, "Walk", nullptr},
    {snmp_col::mode, " Get", nullptr},
    {snmp_col::version, "4", nullptr},
    // an editable list takes anything exactly as given: a community's case matters
    {snmp_col::community, "private", "private"},
    {snmp_col::community, "Public", "Public"},
    {snmp_col::community, "plant-7", "plant-7"},
    // text as it is, blanks included
    {snmp_col::oid, " 1.3.6 ", " 1.3.6 "},
    {snmp_col::mnemonic, "\u00c4nderung", "\u00c4nderung"},
    // a check box
    {snmp_col::on_timer, "true", "Y"},
    {snmp_col::on_timer, "?", nullptr},
};

TEST(PastedCellText, RefusesWhatDoesNotFitACell)
{
    const ColumnDef& mnemonic = SNMP_Grid.columns[snmp_col::mnemonic];
    // The limit itself is still accepted; one character more is refused as a whole, not cut to
    // fit.
    EXPECT_EQ(pasted_cell_text(mnemonic, {}, std::string(Cell_Text_Limit, 'm')), std::string(Cell_Text_Limit, 'm'));
    EXPECT_EQ(pasted_cell_text(mnemonic, {}, std::string(Cell_Text_Limit + 1, 'm')), std::nullopt);
    // The length is given explicitly, since a string built from the literal alone would end at the
    // NUL and hold just "a".
    EXPECT_EQ(pasted_cell_text(mnemonic, {}, std::string("a\0b", 3)), std::nullopt);
}

TEST(PastedCellText, FollowsTheColumnKind)
{
    for (const PastedCellCase& c : pasted_cell_cases) {
        SCOPED_TRACE(std::to_string(c.column) + " " + c.pasted);
        const std::vector<std::string> items = items_of(c.column);
        const std::optional<std::string> text = pasted_cell_text(SNMP_Grid.columns[static_cast<std::size_t>(c.column)],
                                                                 items, c.pasted);
        if (c.expected)
            EXPECT_EQ(text, std::optional<std::string>(c.expected));
        else
            EXPECT_EQ(text, std::nullopt);
    }
}

TEST(CopiedCells, GiveTheRangeAsItStandsWithCheckBoxesAsYN)
{
    Grid grid(SNMP_Grid);
    grid.set_row_cells(2, std::vector<std::string>{"Y", "10.0.0.1", "2"});
    grid.set_cell(3, snmp_col::ip_address, "10.0.0.2");
    // The range reads first row, first column, last row, last column. Row 3 never had its check
    // box set, so the stored empty text is copied as "N", while the empty version cell stays
    // empty.
    const CellRows cells = copied_cells(grid, {2, snmp_col::enable, 3, snmp_col::version});
    EXPECT_EQ(cells, (CellRows{{"Y", "10.0.0.1", "2"}, {"N", "10.0.0.2", ""}}));
    // Cut to the data cells.
    EXPECT_EQ(copied_cells(grid, {512, 15, 600, 40}), (CellRows{{""}}));
}

TEST(CopiedCells, OfASelectionTakeItsRowsAndColumnsOnly)
{
    Grid grid(SNMP_Grid);
    // Every cell holds its own position as "row.column", so the expected texts show exactly which
    // cells were copied.
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= grid.data_columns(); ++c) grid.set_cell(r, c, std::to_string(r) + "." + std::to_string(c));
    // Rows 2 and 5 picked apart, in any order; column 0 and cells off the grid add nothing.
    const CellPosition cells[] = {{5, 3}, {2, 2}, {2, 3}, {5, 2}, {2, 0}, {600, 2}};
    // Six positions reduce to rows 2 and 5 and columns 2 and 3, in grid order whatever the order
    // of picking.
    EXPECT_EQ(copied_cells(grid, cells), (CellRows{{"2.2", "2.3"}, {"5.2", "5.3"}}));
    // Two columns apart in one row.
    const CellPosition apart[] = {{4, 6}, {4, 2}};
    // Columns 3 to 5 lie between the two picked ones and are left out, so the copy closes the gap.
    EXPECT_EQ(copied_cells(grid, apart), (CellRows{{"4.2", "4.6"}}));
    // An empty selection gives no rows, not one row with an empty cell.
    EXPECT_EQ(copied_cells(grid, std::span<const CellPosition>()), CellRows());
}

// Each case is checked in both directions, so its text must be exactly what is written and must
// also read back to the same rows.
struct TsvCase {
    const char* name;
    CellRows rows;
    const char* text;
};
// Every row ends with a line end, the last one too. A cell with a tab, quote or line end is put in
// quotes and its own quotes are doubled. Without the closing line end a single empty cell would be
// an empty text.
const TsvCase tsv_cases[] = {
    {"plain cells", {{"a", "b"}, {"c", ""}}, "a\tb\nc\t\n"},
    {"a cell with a tab, a quote and a line end", {{"a\tb", "say \"hi\"", "1\n2"}},
     "\"a\tb\"\t\"say \"\"hi\"\"\"\t\"1\n2\"\n"},
    {"an empty cell", {{""}}, "\n"},
};

TEST(TabSeparatedText, GoesToTheClipboardAndBack)
{
    for (const TsvCase& c : tsv_cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tab_separated_text(c.rows), c.text);
        EXPECT_EQ(read_tab_separated(c.text), c.rows);
    }
    // What other programs put there: CRLF, and no line end after the last row.
    EXPECT_EQ(read_tab_separated("a\tb\r\nc\td"), (CellRows{{"a", "b"}, {"c", "d"}}));
}

TEST(PlanPaste, GrowsDownAndRightButNeverPastTheGrid)
{
    Grid grid(SDO_Server_Read_Grid);
    const int last = grid.data_columns();
    const CellRows rows = {{"a", "b", "c"}, {"d"}, {"e", "f"}, {"g"}};
    // The paste starts one column before the last and one row before the end of a grid of 500
    // rows. Of the seven cells only "a", "b" and "d" land: "c" falls off to the right, and the
    // last two rows would be 501 and 502.
    const PastePlan plan = plan_paste(grid, {499, last - 1}, rows, no_items);
    // Rows 499 and 500 only, the last two columns only: the rest falls off the grid.
    ASSERT_EQ(plan.changes.size(), 3u);
    EXPECT_EQ(plan.first_row, 499);
    EXPECT_EQ(plan.last_row, 500);
    // Applied to a copy, so the grid is still empty for the two plans at the end.
    Grid pasted = grid;
    apply_paste(pasted, plan);
    EXPECT_EQ(pasted.cell(499, last - 1), "a");
    EXPECT_EQ(pasted.cell(499, last), "b");
    EXPECT_EQ(pasted.cell(500, last - 1), "d");
    EXPECT_EQ(pasted.cell(500, last), "");
    // Column 0 must still hold the row numbers after the paste.
    for (int r = 1; r <= pasted.rows(); ++r) EXPECT_EQ(pasted.cell(r, 0), std::to_string(r));
    // Outside the data cells nothing lands.
    EXPECT_TRUE(plan_paste(grid, {1, 0}, rows, no_items).changes.empty());
    EXPECT_TRUE(plan_paste(grid, {501, 1}, rows, no_items).changes.empty());
}

TEST(PlanPaste, LeavesRefusedCellsAndListsThem)
{
    Grid grid(SNMP_Grid);
    // Gives row 4 a value that the refused "Walk" must leave in place.
    grid.set_cell(4, snmp_col::mode, "Set");
    const CellRows rows = {{"get", "maybe"}, {"Walk", "Y"}};
    // Sixteen entries for fifteen data columns: entry 0 stays unused so that a column number can
    // be the index. The vector owns the strings that the lambda's spans point to and has to
    // outlive the call.
    std::vector<std::vector<std::string>> items(16);
    for (int c = 1; c < 16; ++c) items[static_cast<std::size_t>(c)] = items_of(c);
    const PastePlan plan = plan_paste(grid, {3, snmp_col::mode}, rows, [&items](int c) {
        return std::span<const std::string>(items[static_cast<std::size_t>(c)]);
    });
    apply_paste(grid, plan);
    EXPECT_EQ(grid.cell(3, snmp_col::mode), "Get");
    // The refused "maybe" leaves this cell empty, while "get" beside it still goes in: one refusal
    // does not stop the rest of the paste.
    EXPECT_EQ(grid.cell(3, snmp_col::on_change), "");
    EXPECT_EQ(grid.cell(4, snmp_col::mode), "Set");
    EXPECT_EQ(grid.cell(4, snmp_col::on_change), "Y");
    // Refusals are listed row by row with the text as it was pasted, and the count is asserted
    // before they are read by index.
    ASSERT_EQ(plan.refused.size(), 2u);
    EXPECT_EQ(plan.refused[0].row, 3);
    EXPECT_EQ(plan.refused[0].column, snmp_col::on_change);
    EXPECT_EQ(plan.refused[0].text, "maybe");
    EXPECT_EQ(plan.refused[1].row, 4);
    EXPECT_EQ(plan.refused[1].column, snmp_col::mode);
}

// A question is due only when both hold: the row already has content, and the paste would change
// it.
struct OverwriteCase {
    const char* name;
    const char* row_2_ip;  // what row 2 holds before
    const char* pasted;    // pasted into the IP address of row 2
    bool asks;
};
const OverwriteCase overwrite_cases[] = {
    {"an empty row is not asked about", "", "10.0.0.9", false},
    {"a used row whose cell changes is", "10.0.0.1", "10.0.0.9", true},
    {"pasting what the row already holds changes nothing", "10.0.0.1", "10.0.0.1", false},
};

TEST(OverwritesUsedRows, OnlyWhenAUsedRowChanges)
{
    for (const OverwriteCase& c : overwrite_cases) {
        SCOPED_TRACE(c.name);
        Grid grid(SNMP_Grid);
        // An empty text leaves row 2 unused, which is what the first case relies on.
        grid.set_cell(2, snmp_col::ip_address, c.row_2_ip);
        const PastePlan plan = plan_paste(grid, {2, snmp_col::ip_address}, {{c.pasted}}, no_items);
        EXPECT_EQ(overwrites_used_rows(grid, plan), c.asks);
    }
}

struct FindCase {
    const char* name;
    CellPosition from;
    bool forward;
    std::optional<CellPosition> expected;
};

TEST(FindCell, WalksRowByRowAndGoesRound)
{
    // The matches in walking order are (3, 2), (3, 5) and (20, 1). Each case starts from one of
    // them, or from outside the grid, and names the neighbour it should reach.
    Grid grid(PDO_Transmit_Grid);
    grid.set_cell(3, 2, "hit");
    grid.set_cell(3, 5, "hit");
    grid.set_cell(20, 1, "hit");
    // A check box holding "hit" would not show it.
    grid.set_cell(10, pdo_transmit_col::on_change, "hit");
    const FindCase cases[] = {
        {"next in the same row", {3, 2}, true, CellPosition{3, 5}},
        {"next in a later row", {3, 5}, true, CellPosition{20, 1}},
        {"round past the end", {20, 1}, true, CellPosition{3, 2}},
        {"previous in the same row", {3, 5}, false, CellPosition{3, 2}},
        {"previous round past the start", {3, 2}, false, CellPosition{20, 1}},
        {"from outside the grid, the first", {0, 0}, true, CellPosition{3, 2}},
    };
    const auto hit = [](const std::string& text) { return text == "hit"; };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_cell(grid, c.from, c.forward, hit), c.expected);
    }
    // The only match is found again from itself; no match gives nothing.
    Grid one(PDO_Transmit_Grid);
    one.set_cell(7, 3, "hit");
    // The search begins after the starting cell and tests that cell last, so a single match is
    // found again only after a full round.
    EXPECT_EQ(find_cell(one, {7, 3}, true, hit), (std::optional<CellPosition>{CellPosition{7, 3}}));
    EXPECT_EQ(find_cell(Grid(PDO_Transmit_Grid), {1, 1}, false, hit), std::nullopt);
}

TEST(ClearCells, EmptiesOnlyTheDataCellsNamed)
{
    Grid grid(PDO_Transmit_Grid);
    for (int c = 1; c <= grid.data_columns(); ++c) grid.set_cell(5, c, "v");
    // The last two positions are the row number and a cell in row 0, outside the data cells;
    // naming them must do no harm, and the row number is checked below.
    const CellPosition cells[] = {{5, 1}, {5, 3}, {5, 0}, {0, 1}};
    clear_cells(grid, cells);
    EXPECT_EQ(grid.cell(5, 1), "");
    EXPECT_EQ(grid.cell(5, 2), "v");
    EXPECT_EQ(grid.cell(5, 3), "");
    EXPECT_EQ(grid.cell(5, 0), "5");
}

}  // namespace

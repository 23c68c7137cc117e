#include <gtest/gtest.h>

#include "editing/cell_operations.h"
#include "format/grid_columns.h"

namespace {

// The SNMP grid's item lists, as the view offers them.
struct SnmpItems {
    std::vector<std::vector<std::string>> lists;
    SnmpItems()
    {
        for (const ColumnDef& column : SNMP_Grid.columns) lists.emplace_back(column.items.begin(), column.items.end());
    }
    ColumnItems items() const
    {
        return [this](int c) { return std::span<const std::string>(lists[static_cast<std::size_t>(c)]); };
    }
};

std::vector<CellPosition> column_cells(int column, int top, int bottom)
{
    std::vector<CellPosition> cells;
    for (int r = top; r <= bottom; ++r) cells.push_back({r, column});
    return cells;
}

std::vector<std::string> column_texts(const Grid& grid, int column, int top, int bottom)
{
    std::vector<std::string> texts;
    for (int r = top; r <= bottom; ++r) texts.push_back(grid.cell(r, column));
    return texts;
}

struct SeriesCase {
    const char* first;
    const char* second;
    int steps;
    const char* expected;  // nullptr: no series
};
const SeriesCase series_cases[] = {
    // decimal numbers by the step of the first two
    {"0", "4", 2, "8"}, {"0", "4", 3, "12"}, {"10", "7", 2, "4"}, {"1", "1", 5, "1"}, {"-3", "-1", 2, "1"},
    // hexadecimal in the first cell's form: its prefix, its letters' case, at least its digits
    {"0x2000", "0x2001", 2, "0x2002"}, {"0x00FE", "0x00FF", 2, "0x0100"}, {"$1a", "$1b", 2, "$1c"},
    {"x10", "x20", 3, "x40"}, {"0X0f", "0X10", 2, "0X11"}, {"0x2000", "8193", 2, nullptr},
    {"0x0001", "0x0000", 2, nullptr},  // below zero, where the form has no sign
    // an OID's last arc
    {"1.3.6.1.2.1.2.2.1.10.1", "1.3.6.1.2.1.2.2.1.10.2", 2, "1.3.6.1.2.1.2.2.1.10.3"},
    {"1.3.6.1.2.1.2.2.1.10.4", "1.3.6.1.2.1.2.2.1.10.8", 3, "1.3.6.1.2.1.2.2.1.10.16"},
    {"1.3.6.1.2.1.1.3.0", "1.3.6.1.2.1.1.4.0", 2, nullptr},  // the arcs before the last differ
    {"1.3.6.1.5", "1.3.6.1.3", 3, nullptr},                  // the last arc would go below zero
    // texts that are no numbers
    {"UPS", "UPS", 2, nullptr}, {"", "1", 2, nullptr}, {"1", "", 2, nullptr}, {"192.168.0.1", "10.0.0.2", 2, nullptr},
};

TEST(SeriesText, NumbersGoOnByTheStepOfTheFirstTwo)
{
    for (const SeriesCase& c : series_cases) {
        SCOPED_TRACE(std::string(c.first) + ", " + c.second + " x" + std::to_string(c.steps));
        const std::optional<std::string> text = series_text(c.first, c.second, c.steps);
        if (c.expected)
            EXPECT_EQ(text, std::optional<std::string>(c.expected));
        else
            EXPECT_EQ(text, std::nullopt);
    }
}

struct FillCase {
    const char* what;
    int column;
    std::vector<std::string> before;  // rows 1.. of the column
    int bottom;                       // the selection is rows 1..bottom of the column
    std::vector<std::string> after;   // rows 1.. after the fill
    std::size_t refused = 0;
};

TEST(PlanFillDown, TheTopCellIntoTheSelectedCellsBelow)
{
    const FillCase cases[] = {
        {"a text over empty and filled cells", snmp_col::community, {"plant", "", "old"}, 3, {"plant", "plant", "plant"}},
        {"a list item", snmp_col::mode, {"Set", "Get", ""}, 3, {"Set", "Set", "Set"}},
        {"a check box as Y or N", snmp_col::on_change, {"", "Y", "Y"}, 3, {"", "N", "N"}},
        {"an empty top cell empties the others", snmp_col::mnemonic, {"", "a", "b"}, 2, {"", "", "b"}},
        {"one cell alone changes nothing", snmp_col::time, {"5", "6"}, 1, {"5", "6"}},
    };
    const SnmpItems items;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid(SNMP_Grid);
        for (std::size_t r = 0; r < c.before.size(); ++r) grid.set_cell(static_cast<int>(r) + 1, c.column, c.before[r]);
        const PastePlan plan = plan_fill_down(grid, column_cells(c.column, 1, c.bottom), items.items());
        apply_paste(grid, plan);
        EXPECT_EQ(column_texts(grid, c.column, 1, static_cast<int>(c.after.size())), c.after);
        EXPECT_EQ(plan.refused.size(), c.refused);
    }
}

TEST(PlanFillDown, EachColumnOfARectangleFromItsOwnTop)
{
    Grid grid(SDO_Server_Read_Grid);
    grid.set_cell(2, sdo_server_col::index, "0x2000");
    grid.set_cell(2, sdo_server_col::sub_index, "1");
    std::vector<CellPosition> cells;
    for (int r = 2; r <= 4; ++r)
        for (int c = sdo_server_col::index; c <= sdo_server_col::sub_index; ++c) cells.push_back({r, c});
    const PastePlan plan = plan_fill_down(grid, cells, {});
    EXPECT_EQ(plan.first_row, 3);  // the rows that take a text
    EXPECT_EQ(plan.last_row, 4);
    apply_paste(grid, plan);
    EXPECT_EQ(column_texts(grid, sdo_server_col::index, 1, 5),
              (std::vector<std::string>{"", "0x2000", "0x2000", "0x2000", ""}));
    EXPECT_EQ(column_texts(grid, sdo_server_col::sub_index, 2, 4), (std::vector<std::string>{"1", "1", "1"}));
}

TEST(PlanFillSeries, CellsAfterTheFirstTwoGoOn)
{
    const FillCase cases[] = {
        {"positions by four", snmp_col::position, {"0", "4", "x", ""}, 4, {"0", "4", "8", "12"}},
        {"an OID's last arc", snmp_col::oid, {"1.3.6.1.2.1.2.2.1.10.1", "1.3.6.1.2.1.2.2.1.10.2", ""}, 3,
         {"1.3.6.1.2.1.2.2.1.10.1", "1.3.6.1.2.1.2.2.1.10.2", "1.3.6.1.2.1.2.2.1.10.3"}},
        {"no series: nothing changes", snmp_col::mnemonic, {"UPS", "Battery", "keep"}, 3, {"UPS", "Battery", "keep"}},
        {"two cells alone are the series' start", snmp_col::time, {"100", "200", "keep"}, 2, {"100", "200", "keep"}},
        {"a list column refuses what is none of its items", snmp_col::version, {"1", "2", ""}, 4, {"1", "2", "3", ""}, 1},
    };
    const SnmpItems items;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid(SNMP_Grid);
        for (std::size_t r = 0; r < c.before.size(); ++r) grid.set_cell(static_cast<int>(r) + 1, c.column, c.before[r]);
        const PastePlan plan = plan_fill_series(grid, column_cells(c.column, 1, c.bottom), items.items());
        apply_paste(grid, plan);
        EXPECT_EQ(column_texts(grid, c.column, 1, static_cast<int>(c.after.size())), c.after);
        EXPECT_EQ(plan.refused.size(), c.refused);
    }
}

TEST(PlanFillSeries, HexadecimalIndexesInTheirOwnForm)
{
    Grid grid(SDO_Server_Read_Grid);
    grid.set_cell(1, sdo_server_col::index, "0x2000");
    grid.set_cell(2, sdo_server_col::index, "0x2001");
    apply_paste(grid, plan_fill_series(grid, column_cells(sdo_server_col::index, 1, 4), {}));
    EXPECT_EQ(column_texts(grid, sdo_server_col::index, 1, 4),
              (std::vector<std::string>{"0x2000", "0x2001", "0x2002", "0x2003"}));
}

struct ReplaceCase {
    const char* what;
    int column;
    std::vector<std::string> before;
    ReplaceRequest request;
    std::vector<std::string> after;
    std::size_t replaced;
    std::size_t refused = 0;
};

TEST(PlanReplace, InTheCellsGivenWithTheCaseKept)
{
    const ReplaceCase cases[] = {
        {"part of a text, every time it occurs", snmp_col::mnemonic, {"UPS 1 UPS", "ups", "none"},
         {"UPS", "Ups", false}, {"Ups 1 Ups", "ups", "none"}, 1},
        {"the whole text only", snmp_col::mnemonic, {"UPS", "UPS 2", "UPS"}, {"UPS", "Battery", true},
         {"Battery", "UPS 2", "Battery"}, 2},
        {"an empty replacement removes the text", snmp_col::ip_address, {"10.0.0.1", "10.0.0.10"},
         {".10", "", false}, {"10.0.0.1", "10.0.0"}, 1},
        {"an empty find text finds nothing", snmp_col::mnemonic, {"a", ""}, {"", "b", false}, {"a", ""}, 0},
        {"a list column takes only its items", snmp_col::mode, {"Get", "Set", "Get"}, {"Get", "Walk", true},
         {"Get", "Set", "Get"}, 0, 2},
        {"a list column in another case takes the item's spelling", snmp_col::mode, {"Get", "Set"}, {"Get", "trap", true},
         {"Trap", "Set"}, 1},
        {"check boxes hold no text to replace", snmp_col::on_timer, {"Y", "N"}, {"Y", "N", true}, {"Y", "N"}, 0},
    };
    const SnmpItems items;
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid(SNMP_Grid);
        for (std::size_t r = 0; r < c.before.size(); ++r) grid.set_cell(static_cast<int>(r) + 1, c.column, c.before[r]);
        const PastePlan plan = plan_replace(grid, all_data_cells(grid), c.request, items.items());
        EXPECT_EQ(plan.changes.size(), c.replaced);
        EXPECT_EQ(plan.refused.size(), c.refused);
        apply_paste(grid, plan);
        EXPECT_EQ(column_texts(grid, c.column, 1, static_cast<int>(c.after.size())), c.after);
    }
}

TEST(PlanReplace, OnlyInTheSelection)
{
    Grid grid(SNMP_Grid);
    for (int r = 1; r <= 4; ++r) grid.set_cell(r, snmp_col::community, "public");
    const PastePlan plan = plan_replace(grid, column_cells(snmp_col::community, 2, 3), {"public", "plant", true}, {});
    EXPECT_EQ(plan.first_row, 2);
    EXPECT_EQ(plan.last_row, 3);
    apply_paste(grid, plan);
    EXPECT_EQ(column_texts(grid, snmp_col::community, 1, 4),
              (std::vector<std::string>{"public", "plant", "plant", "public"}));
    EXPECT_EQ(all_data_cells(grid).size(), static_cast<std::size_t>(grid.rows() * grid.data_columns()));
}

}  // namespace

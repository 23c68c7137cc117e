#include <gtest/gtest.h>

#include "core/editing/grid_fixtures.h"
#include "editing/row_operations.h"

namespace {

Grid full_grid(const GridShape& shape)
{
    Grid grid(shape);
    for (int r = 1; r <= grid.rows(); ++r) fill_marked_row(grid, r);
    return grid;
}

// The row whose marked texts now stand in `row` (0 when the row is empty).
int origin_of(const Grid& grid, int row)
{
    const std::string& first = grid.cell(row, 1);
    if (first.empty()) return 0;
    return std::stoi(first.substr(1, first.find('c') - 1));
}

void expect_numbers_intact(const Grid& grid)
{
    for (int r = 1; r <= grid.rows(); ++r) ASSERT_EQ(grid.cell(r, 0), std::to_string(r));
}

TEST(DeleteRow, MovesTheRowsBelowUpAndEmptiesTheLast)
{
    Grid grid = full_grid(PDO_Transmit_Grid);
    Delete_Row(10, grid);
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(origin_of(grid, r), r);
    for (int r = 10; r <= 29; ++r) EXPECT_EQ(origin_of(grid, r), r + 1);
    EXPECT_EQ(row_of(grid, 30), std::vector<std::string>(13, ""));
    expect_numbers_intact(grid);
}

TEST(DeleteRow, OnTheLastRowOnlyEmptiesIt)
{
    Grid grid = full_grid(PDO_Receive_Grid);
    Delete_Row(30, grid);
    for (int r = 1; r <= 29; ++r) EXPECT_EQ(origin_of(grid, r), r);
    EXPECT_EQ(origin_of(grid, 30), 0);
}

TEST(InsertRow, OnRowOneOfAFullTableLosesTheLastRow)
{
    Grid grid = full_grid(PDO_Transmit_Grid);
    Insert_Row(1, grid);
    EXPECT_EQ(row_of(grid, 1), std::vector<std::string>(13, ""));  // On Change empty: shows unchecked
    for (int r = 2; r <= 30; ++r) EXPECT_EQ(origin_of(grid, r), r - 1);
    expect_numbers_intact(grid);
}

TEST(InsertRow, OnTheLastRowEmptiesIt)
{
    Grid grid = full_grid(SDO_Client_Write_Grid);
    Insert_Row(256, grid);
    EXPECT_EQ(origin_of(grid, 255), 255);
    EXPECT_EQ(origin_of(grid, 256), 0);
}

TEST(RowOperations, RowsOutsideTheGridChangeNothing)
{
    const Grid before = full_grid(PDO_Receive_Grid);
    for (const int row : {0, -1, 31}) {
        Grid grid = before;
        Delete_Row(row, grid);
        Insert_Row(row, grid);
        EXPECT_EQ(grid, before) << row;
    }
}

TEST(CopyRow, TakesEveryDataCellEmptyOnesIncluded)
{
    Grid grid(SDO_Server_Read_Grid);
    set_row(grid, 4, {"0x2000", "", "1", "0", "", "", "", "m"});
    RowCopyBuffer buffer = {"old"};
    Copy_Row(grid, 4, buffer);
    EXPECT_EQ(buffer, (RowCopyBuffer{"0x2000", "", "1", "0", "", "", "", "m"}));
}

// A question that records how often it was asked and gives a fixed answer.
struct Question {
    bool answer;
    int asked = 0;
    int message = 0;
    AskOverwrite callback()
    {
        return [this](int m) {
            ++asked;
            message = m;
            return answer;
        };
    }
};

TEST(PasteRow, Guards)
{
    struct Case {
        const char* what;
        bool flag;
        std::size_t buffer_size;
        bool target_used;
        bool answer;
        PasteOutcome outcome;
        int message;
        int asked;
    };
    // clang-format off
    const Case cases[] = {
        {"no valid copy",                        false, 8, false, true,  PasteOutcome::no_valid_copy, 1102, 0},
        {"no valid copy comes before length",    false, 3, true,  true,  PasteOutcome::no_valid_copy, 1102, 0},
        {"buffer of another grid",               true,  10, false, true, PasteOutcome::wrong_length,  1101, 0},
        {"empty buffer",                         true,  0, false, true,  PasteOutcome::wrong_length,  1101, 0},
        {"free row: pasted without a question",  true,  8, false, false, PasteOutcome::pasted,        -1,   0},
        {"used row, Yes",                        true,  8, true,  true,  PasteOutcome::pasted,        -1,   1},
        {"used row, No",                         true,  8, true,  false, PasteOutcome::declined,      -1,   1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid(SDO_Server_Write_Grid);
        if (c.target_used) set_row(grid, 5, {"0x3000", "1", "1", "1", "", "", "", "target"});
        const Grid before = grid;
        RowCopyBuffer buffer(c.buffer_size, "p");
        Question question{c.answer};
        const PasteOutcome outcome = Paste_Row(grid, 5, c.flag, buffer, question.callback());
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(message_of(outcome), c.message);
        EXPECT_EQ(question.asked, c.asked);
        if (c.asked) {
            EXPECT_EQ(question.message, 1100);
        }
        if (outcome == PasteOutcome::pasted) {
            EXPECT_EQ(row_of(grid, 5), buffer);
        } else {
            EXPECT_EQ(grid, before);
        }
        EXPECT_EQ(buffer, RowCopyBuffer(c.buffer_size, "p"));
    }
}

TEST(PasteRow, CheckBoxesAndBlanksDoNotMakeARowUsed)
{
    Grid grid(SDO_Client_Write_Grid);
    grid.set_cell(1, sdo_client_write_col::on_change, "Y");
    grid.set_cell(2, sdo_client_write_col::mnemonic, "   ");
    EXPECT_FALSE(row_is_used(grid, 1));
    EXPECT_FALSE(row_is_used(grid, 2));
    grid.set_cell(3, sdo_client_write_col::mnemonic, " a ");
    EXPECT_TRUE(row_is_used(grid, 3));

    Question question{false};
    const RowCopyBuffer buffer(11, "v");
    EXPECT_EQ(Paste_Row(grid, 1, true, buffer, question.callback()), PasteOutcome::pasted);
    EXPECT_EQ(question.asked, 0);
    EXPECT_EQ(grid.cell(1, sdo_client_write_col::on_change), "v");  // check boxes are overwritten too
}

TEST(PasteRow, AnEmptyCopyEmptiesAUsedRowAfterYes)
{
    Grid grid(SNMP_Grid);
    RowCopyBuffer buffer;
    Copy_Row(grid, 7, buffer);
    fill_marked_row(grid, 3);
    Question yes{true};
    EXPECT_EQ(Paste_Row(grid, 3, true, buffer, yes.callback()), PasteOutcome::pasted);
    EXPECT_EQ(row_of(grid, 3), std::vector<std::string>(15, ""));
}

TEST(PasteRow, UsedRowWithoutAQuestionIsKept)
{
    Grid grid(PDO_Receive_Grid);
    fill_marked_row(grid, 1);
    EXPECT_EQ(Paste_Row(grid, 1, true, RowCopyBuffer(12, ""), nullptr), PasteOutcome::declined);
    EXPECT_EQ(origin_of(grid, 1), 1);
}

TEST(PasteRow, TheSameCopyPastesAnyNumberOfTimes)
{
    Grid grid(PDO_Receive_Grid);
    fill_marked_row(grid, 2);
    RowCopyBuffer buffer;
    Copy_Row(grid, 2, buffer);
    for (const int row : {5, 6, 30}) EXPECT_EQ(Paste_Row(grid, row, true, buffer, nullptr), PasteOutcome::pasted);
    EXPECT_EQ(origin_of(grid, 30), 2);
}

TEST(CopyFlags, PerDialog)
{
    CopyFlags snmp(TableDialog::snmp_manager);
    EXPECT_FALSE(snmp.valid_on(0));
    snmp.copied_on(0);
    EXPECT_TRUE(snmp.valid_on(0));
    snmp.reset();  // the dialog was shown again
    EXPECT_FALSE(snmp.valid_on(0));

    // One flag for both pages: a row copied in Read pastes in Write.
    CopyFlags server(TableDialog::sdo_server);
    server.copied_on(0);
    EXPECT_TRUE(server.valid_on(0));
    EXPECT_TRUE(server.valid_on(1));

    // A flag per page, a copy on one page clearing the other.
    for (const TableDialog dialog : {TableDialog::sdo_client, TableDialog::pdo}) {
        CopyFlags flags(dialog);
        flags.copied_on(0);
        EXPECT_TRUE(flags.valid_on(0));
        EXPECT_FALSE(flags.valid_on(1));
        flags.copied_on(1);
        EXPECT_FALSE(flags.valid_on(0));
        EXPECT_TRUE(flags.valid_on(1));
        flags.reset();
        EXPECT_FALSE(flags.valid_on(1));
    }
}

TEST(EnterNextField, MovesRightThenDownThenWraps)
{
    const Grid grid(SDO_Server_Read_Grid);  // columns 1..8, rows 1..500
    struct Case { const char* what; CellPosition from; int key; bool option; KeyOutcome expected; };
    // clang-format off
    const Case cases[] = {
        {"option off: Enter reaches the grid",  {3, 2},   13, false, {false, {3, 2}}},
        {"another key reaches the grid",         {3, 2},   'a', true, {false, {3, 2}}},
        {"one column to the right",              {3, 2},   13, true,  {true, {3, 3}}},
        {"last column: next row, column 1",      {3, 8},   13, true,  {true, {4, 1}}},
        {"last cell: back to row 1, column 1",   {500, 8}, 13, true,  {true, {1, 1}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyOutcome outcome = Enter_Next_Field(grid, c.from, c.key, c.option);
        EXPECT_EQ(outcome.consumed, c.expected.consumed);
        EXPECT_EQ(outcome.focus, c.expected.focus);
    }
}

TEST(HeaderAutoSize, OnlyHeaderCellsWithTheOptionOn)
{
    EXPECT_TRUE(header_auto_size_applies(0, true));
    EXPECT_FALSE(header_auto_size_applies(0, false));
    EXPECT_FALSE(header_auto_size_applies(1, true));
}

}  // namespace

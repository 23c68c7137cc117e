/*
 * Derives what the dialogs show from the constant grid shapes: a dialog selects its shapes, and
 * each shape yields hint message numbers, which the language table turns into texts.
 * header_tooltip then picks from such a list by column.
 */
#include "format/grid_columns.h"

std::vector<const GridShape*> dialog_grids(TableDialog dialog)
{
    switch (dialog) {
    case TableDialog::snmp_manager: return {&SNMP_Grid};
    case TableDialog::sdo_server: return {&SDO_Server_Read_Grid, &SDO_Server_Write_Grid};
    case TableDialog::sdo_client: return {&SDO_Client_Read_Grid, &SDO_Client_Write_Grid};
    case TableDialog::pdo: return {&PDO_Receive_Grid, &PDO_Transmit_Grid};
    }
    // Reached only by a value outside the enumeration.
    return {};
}

std::vector<int> header_hint_messages(const GridShape& grid)
{
    std::vector<int> hints;
    for (std::size_t c = 1; c < grid.columns.size(); ++c) hints.push_back(grid.columns[c].hint);
    return hints;
}

std::vector<std::vector<int>> dialog_header_hints(TableDialog dialog)
{
    std::vector<std::vector<int>> lists;
    for (const GridShape* grid : dialog_grids(dialog)) lists.push_back(header_hint_messages(*grid));
    return lists;
}

std::vector<std::string> header_hint_texts(const GridShape& grid, const Language& lang)
{
    std::vector<std::string> texts;
    for (const int message : header_hint_messages(grid)) texts.push_back(lang.text(message));
    return texts;
}

std::string header_tooltip(std::span<const std::string> hints, int row, int column)
{
    // The test for column < 1 must come before the cast, which would turn a negative column into a
    // huge index. Column 3 reads hints[2].
    if (row != 0 || column < 1 || static_cast<std::size_t>(column) > hints.size()) return {};
    return hints[static_cast<std::size_t>(column) - 1];
}

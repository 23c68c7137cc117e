/*
 * Edits the objects offered as SDO server in two grids, read on page 0 and write on page 1. The
 * class adds no actions of its own: it supplies a layout and the hooks that load, check and save
 * the tables, and leaves the rest of the dialog to TableEditorDialog.
 */
#include "editors/USet_SDO_Server_Access.h"

#include "editing/checks.h"
#include "lang/messages.h"

namespace {
// clang-format off
const TableDialogLayout sdo_server_layout{
    .window_name = "FSet_SDO_Server_Access",
    .dialog = TableDialog::sdo_server,
    .tab_names = {"TS_SDO_Read", "TS_SDO_Write"},
    .caption = msg::sdo_server_title,
    .subtitle = msg::sdo_server_description,
    .button_captions = {msg::sdo_server_ok, msg::sdo_server_cancel, msg::sdo_server_delete_row, msg::sdo_server_insert_row,
                        msg::sdo_server_copy_row, msg::sdo_server_paste_row},
    .button_hints = {msg::sdo_server_ok_hint, msg::sdo_server_cancel_hint, msg::sdo_server_delete_row_hint,
                     msg::sdo_server_insert_row_hint, msg::sdo_server_copy_row_hint, msg::sdo_server_paste_row_hint},
    .delete_question = msg::sdo_server_delete_question,
    .tables = {ProjectTable::sdo_server_read, ProjectTable::sdo_server_write},
};
// clang-format on
}  // namespace

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(AppState& app, QWidget* parent)
    : TableEditorDialog(app, sdo_server_layout, parent)
{
}

Status TFSet_SDO_Server_Access::load_tables(std::span<Grid> grids)
{
    Loaded<SdoServerTables> loaded = Load_SDO_Server_File(app().files.SDO_Server);
    // Read goes to grid 0 and write to grid 1, matching tables(); swapping them would check and
    // save each table as the other. Both are filled whatever the outcome, with the error passed on
    // in the Status.
    grids[0] = std::move(loaded.value.read);
    grids[1] = std::move(loaded.value.write);
    return Status{std::move(loaded.error)};
}

std::optional<CheckFailure> TFSet_SDO_Server_Access::check_tables() const { return check_sdo_server_tables(tables()); }

Status TFSet_SDO_Server_Access::save_tables() const { return Save_SDO_Server_File(app().files.SDO_Server, tables()); }

std::filesystem::path TFSet_SDO_Server_Access::table_file() const { return app().files.SDO_Server; }

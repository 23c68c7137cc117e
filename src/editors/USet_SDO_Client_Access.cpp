#include "editors/USet_SDO_Client_Access.h"

#include "editing/checks.h"
#include "lang/messages.h"

namespace {
// clang-format off
const TableDialogLayout sdo_client_layout{
    .window_name = "FSet_SDO_Client_Access",
    .dialog = TableDialog::sdo_client,
    .tab_names = {"TS_SDO_Read", "TS_SDO_Write"},
    .caption = msg::sdo_client_title,
    .subtitle = msg::sdo_client_description,
    .button_captions = {msg::sdo_client_ok, msg::sdo_client_cancel, msg::sdo_client_delete_row, msg::sdo_client_insert_row,
                        msg::sdo_client_copy_row, msg::sdo_client_paste_row},
    .button_hints = {msg::sdo_client_ok_hint, msg::sdo_client_cancel_hint, msg::sdo_client_delete_row_hint,
                     msg::sdo_client_insert_row_hint, msg::sdo_client_copy_row_hint, msg::sdo_client_paste_row_hint},
    .delete_question = msg::sdo_client_delete_question,
    .tables = {ProjectTable::sdo_client_read, ProjectTable::sdo_client_write},
};
// clang-format on
}  // namespace

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(AppState& app, QWidget* parent)
    : TableEditorDialog(app, sdo_client_layout, parent)
{
}

Status TFSet_SDO_Client_Access::load_tables(std::span<Grid> grids)
{
    Loaded<SdoClientTables> loaded = Load_SDO_Client_File(app().files.SDO_Client);
    grids[0] = std::move(loaded.value.read);
    grids[1] = std::move(loaded.value.write);
    return Status{std::move(loaded.error)};
}

std::optional<CheckFailure> TFSet_SDO_Client_Access::check_tables() const { return check_sdo_client_tables(tables()); }

Status TFSet_SDO_Client_Access::save_tables() const { return Save_SDO_Client_File(app().files.SDO_Client, tables()); }

std::filesystem::path TFSet_SDO_Client_Access::table_file() const { return app().files.SDO_Client; }

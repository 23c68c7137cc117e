#include "editors/USet_SDO_Server_Access.h"

#include "editors/checks.h"

namespace {
// clang-format off
const TwoTableLayout sdo_server_layout{
    "FSet_SDO_Server_Access", {"TS_SDO_Read", "TS_SDO_Write"}, TableDialog::sdo_server,
    700, 701, {706, 707},
    {702, 703, 704, 705, 766, 767},
    {726, 727, 728, 729, 730, 731},
    765,
};
// clang-format on
}  // namespace

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(AppState& app, QWidget* parent)
    : TwoTableDialog(app, sdo_server_layout, parent)
{
}

Status TFSet_SDO_Server_Access::load_tables(Grid& read, Grid& write)
{
    Loaded<SdoServerTables> loaded = Load_SDO_Server_File(app().files.SDO_Server);
    read = std::move(loaded.value.read);
    write = std::move(loaded.value.write);
    return Status{std::move(loaded.error)};
}

std::optional<CheckFailure> TFSet_SDO_Server_Access::check_tables() const { return check_sdo_server_tables(tables()); }

Status TFSet_SDO_Server_Access::save_tables() const { return Save_SDO_Server_File(app().files.SDO_Server, tables()); }

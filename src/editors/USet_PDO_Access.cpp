#include "editors/USet_PDO_Access.h"

#include "editors/checks.h"

namespace {
// clang-format off
const TwoTableLayout pdo_layout{
    "FSet_PDO_Access", {"TS_Receive_PDO", "TS_Transmit_PDO"}, TableDialog::pdo,
    900, 901, {908, 909},
    {902, 903, 904, 905, 906, 907},
    {937, 938, 939, 940, 941, 942},
    991,
};
// clang-format on
}  // namespace

TFSet_PDO_Access::TFSet_PDO_Access(AppState& app, QWidget* parent) : TwoTableDialog(app, pdo_layout, parent) {}

void TFSet_PDO_Access::Insert_Row(int Num_Row, Grid& app_SGA) { ::Insert_Row(Num_Row, app_SGA); }

void TFSet_PDO_Access::Delete_Row(int Num_Row, Grid& SGA) { ::Delete_Row(Num_Row, SGA); }

Status TFSet_PDO_Access::load_tables(Grid& receive, Grid& transmit)
{
    Loaded<PdoTables> loaded = Load_PDO_File(app().files.PDO);
    receive = std::move(loaded.value.receive);
    transmit = std::move(loaded.value.transmit);
    return Status{std::move(loaded.error)};
}

std::optional<CheckFailure> TFSet_PDO_Access::check_tables() const { return check_pdo_tables(tables()); }

Status TFSet_PDO_Access::save_tables() const { return Save_PDO_File(app().files.PDO, tables()); }

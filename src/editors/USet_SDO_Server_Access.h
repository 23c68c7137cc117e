#pragma once
// The "Set SDO Server Access" dialog: the objects the converter offers as SDO server, the "SDO in Read"
// and "SDO in Write" tables of 500 rows each, kept in SDO_Server_CANopen.xml.
#include "editing/table_files.h"
#include "editors/table_dialog.h"

class TFSet_SDO_Server_Access final : public TableEditorDialog {
    Q_OBJECT
public:
    explicit TFSet_SDO_Server_Access(AppState& app, QWidget* parent = nullptr);

    // Both tables as the grids hold them (a copy).
    SdoServerTables tables() const { return {table(0), table(1)}; }

protected:
    Status load_tables(std::span<Grid> grids) override;
    std::optional<CheckFailure> check_tables() const override;
    Status save_tables() const override;
    std::filesystem::path table_file() const override;
};

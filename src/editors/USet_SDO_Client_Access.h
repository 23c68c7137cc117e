#pragma once
// The "Set SDO Client Access" dialog: the SDO requests the converter sends as SDO client, the "SDO Read"
// and "SDO Write" tables of 256 rows each, kept in SDO_Client_CANopen.xml.
#include "editing/table_files.h"
#include "editors/table_dialog.h"

class TFSet_SDO_Client_Access final : public TableEditorDialog {
    Q_OBJECT
public:
    explicit TFSet_SDO_Client_Access(AppState& app, QWidget* parent = nullptr);

    // Both tables as the grids hold them (a copy).
    SdoClientTables tables() const { return {table(0), table(1)}; }

protected:
    Status load_tables(std::span<Grid> grids) override;
    std::optional<CheckFailure> check_tables() const override;
    Status save_tables() const override;
    std::filesystem::path table_file() const override;
};

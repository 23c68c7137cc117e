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

    // "Add from EDS...": asks for another node's EDS or DCF file, its node ID and the objects (all when
    // none is named), and appends a request per object to the grid of `page` (0 Read, 1 Write), with the
    // N Byte of its data type and free bytes of the data area as the tables stand, as one step of Undo.
    // The objects left out are listed with the reason in one box.
    void add_from_eds(int page);

protected:
    Status load_tables(std::span<Grid> grids) override;
    std::optional<CheckFailure> check_tables() const override;
    Status save_tables() const override;
    std::filesystem::path table_file() const override;
    void add_last_context_actions(QMenu& menu, int page) override;
};

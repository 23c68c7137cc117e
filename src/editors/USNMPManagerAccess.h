#pragma once
// The "Set SNMP Manager Access" dialog: the SNMP Manager rules of the active configuration, one grid of
// 512 rows kept in SNMP_Manager.xml.
#include "editors/snmp_file.h"
#include "editors/table_dialog.h"

class TFSNMPManagerAccess final : public TableEditorDialog {
    Q_OBJECT
public:
    explicit TFSNMPManagerAccess(AppState& app, QWidget* parent = nullptr);

    // The rules as the grid holds them (a copy).
    SnmpTable tables() const { return {table(0)}; }

protected:
    Status load_tables(std::span<Grid> grids) override;
    void prepare_views() override;
    std::optional<CheckFailure> check_tables() const override;
    Status save_tables() const override;
    std::string file_text() const override;
};

#pragma once
// The "Set PDO Access" dialog: the PDOs the converter receives and transmits, the "Receive PDO" and
// "Transmit PDO" tables of 30 rows each, kept in PDO_CANopen.xml.
#include <filesystem>
#include <functional>

#include "editing/table_files.h"
#include "editors/table_dialog.h"

class TFSet_PDO_Access final : public TableEditorDialog {
    Q_OBJECT
public:
    explicit TFSet_PDO_Access(AppState& app, QWidget* parent = nullptr);

    // Both tables as the grids hold them (a copy).
    PdoTables tables() const { return {table(0), table(1)}; }

    // The dialog's own row operations, with the effect of the shared ones: Insert_Row moves rows
    // Num_Row.. down one (the last row's cells are lost) and empties row Num_Row; Delete_Row moves the
    // rows after Num_Row up one and empties the last row. Column 0 keeps its numbers.
    void Insert_Row(int Num_Row, Grid& app_SGA);
    void Delete_Row(int Num_Row, Grid& SGA);

    // Both tables as they stand, with the station name of the saved ParGen.xml, as a CAN database file;
    // the file is asked with a file dialog. Errors are told in a box.
    void export_can_database();

protected:
    Status load_tables(std::span<Grid> grids) override;
    std::optional<CheckFailure> check_tables() const override;
    Status save_tables() const override;
    std::filesystem::path table_file() const override;
    void add_context_actions(QMenu& menu, int page) override;

private:
};

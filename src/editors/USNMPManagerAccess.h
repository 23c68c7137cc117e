#pragma once
// The "Set SNMP Manager Access" dialog: the SNMP Manager rules of the active configuration, one grid of
// 512 rows kept in SNMP_Manager.xml.
#include "editing/snmp_file.h"
#include "editors/table_dialog.h"
#include "snmp/rule_test.h"

class MibNames;

class TFSNMPManagerAccess final : public TableEditorDialog {
    Q_OBJECT
public:
    explicit TFSNMPManagerAccess(AppState& app, QWidget* parent = nullptr);

    // The rules as the grid holds them (a copy).
    SnmpTable tables() const { return {table(0)}; }
    // How "Test Rule" reaches the agents (time-out, port); tests point it at their own agent.
    void set_rule_test_options(const RuleTestOptions& options) { rule_test_options_ = options; }
    // Opens another table's editor at a row: Publish on CAN... opens the PDO or SDO server editor at the
    // rows it added.
    void set_row_opener(std::function<void(const TableRow&)> open) { open_row_ = std::move(open); }

    // The MIB names the OID column uses: read in the background from the first showing on.
    MibNames& mib_names() const { return *mib_names_; }
    // "Choose OID...": picks a MIB object for the current row's OID (a scalar's .0 instance, a column's
    // instance asked for) and, when its syntax suggests another Type, offers that too. Undoable.
    void choose_oid();

protected:
    Status load_tables(std::span<Grid> grids) override;
    void prepare_views() override;
    std::optional<CheckFailure> check_tables() const override;
    Status save_tables() const override;
    std::filesystem::path table_file() const override;
    void add_context_actions(QMenu& menu, int page) override;

private:
    RuleTestOptions rule_test_options_;
    std::function<void(const TableRow&)> open_row_;
    void report_mib_problems();

    MibNames* mib_names_ = nullptr;
    bool mib_problems_told_ = false;
};

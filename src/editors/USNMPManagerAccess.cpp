#include "editors/USNMPManagerAccess.h"

#include "editors/checks.h"
#include "editors/grid_view.h"
#include "gui/qt_text.h"
#include "lang/messages.h"
#include "snmp/USnmpRuleTest.h"

namespace {
// clang-format off
const TableDialogLayout snmp_layout{
    .window_name = "FSNMPManagerAccess",
    .dialog = TableDialog::snmp_manager,
    .grid_names = {"ACG_SNMP", ""},
    .caption = msg::snmp_title,
    .subtitle = msg::snmp_description,
    .button_captions = {msg::snmp_ok, msg::snmp_cancel, msg::snmp_delete_row, msg::snmp_insert_row,
                        msg::snmp_copy_row, msg::snmp_paste_row},
    .button_hints = {msg::snmp_ok_hint, msg::snmp_cancel_hint, msg::snmp_delete_row_hint,
                     msg::snmp_insert_row_hint, msg::snmp_copy_row_hint, msg::snmp_paste_row_hint},
    .delete_question = msg::snmp_delete_question,
    .client_size = {1190, 337},
    .tables = {ProjectTable::snmp, ProjectTable::snmp},
    .file = &ProjectFiles::SNMP_Manager,
    .rewinds_on_show = false,
};
// clang-format on

QStringList position_items()
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(grid_items::position.size()));
    for (const std::string_view position : grid_items::position) items.append(to_qt(position));
    return items;
}
}  // namespace

TFSNMPManagerAccess::TFSNMPManagerAccess(AppState& app, QWidget* parent)
    : TableEditorDialog(app, snmp_layout, parent)
{
    mutable_table(0) = empty_snmp_rules();
}

Status TFSNMPManagerAccess::load_tables(std::span<Grid> grids)
{
    Loaded<SnmpTable> loaded = Load_SNMP_File(app().files.SNMP_Manager);
    grids[0] = std::move(loaded.value.rules);
    return Status{std::move(loaded.error)};
}

void TFSNMPManagerAccess::prepare_views()
{
    GridView* rules = grid_view(0);
    rules->setColumnHidden(snmp_col::on_command, false);
    rules->set_column_items(snmp_col::position, position_items());
}

std::optional<CheckFailure> TFSNMPManagerAccess::check_tables() const { return check_snmp_rules(tables()); }

Status TFSNMPManagerAccess::save_tables() const { return Save_SNMP_File(app().files.SNMP_Manager, tables()); }

std::string TFSNMPManagerAccess::file_text() const { return SNMP_File_Text(tables()); }

void TFSNMPManagerAccess::add_context_actions(QMenu& menu, int /*page*/)
{
    add_rule_test_action(menu, this, *grid_view(0), app().lang, rule_test_options_);
}

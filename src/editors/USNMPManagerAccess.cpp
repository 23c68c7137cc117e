/*
 * Edits the SNMP Manager rules in one grid, which is loaded, checked and saved through the hooks
 * overridden from TableEditorDialog. A MibNames object reads the MIB names in the background once
 * the views are prepared, and the OID column's delegate, its text filter and the OID chooser all
 * work from it. Problems met while reading are told once, either when loading ends with the dialog
 * visible or at the next preparation of the views. An OID picked in the chooser goes back into the
 * current rule together with its Type, as a single change.
 */
#include "editors/USNMPManagerAccess.h"

#include <QMenu>

#include "editing/checks.h"
#include "gui/grid/grid_view.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "lang/messages.h"
#include "snmp/rule_test_dialog.h"
#include "snmp/agent_browser_dialog.h"
#include "snmp/publish_on_can_dialog.h"
#include "mib/choose_oid_dialog.h"
#include "mib/mib_names.h"
#include "mib/oid_delegate.h"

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
    : TableEditorDialog(app, snmp_layout, parent), mib_names_(new MibNames(this))
{
    // Gives the grid its empty rules from the start; load_tables later replaces the whole grid.
    mutable_table(0) = empty_snmp_rules();
    GridView* rules = grid_view(0);
    // A Qt view does not own its delegates, so the delegate is made a child of the grid and is
    // deleted with it.
    rules->setItemDelegateForColumn(snmp_col::oid, new OidDelegate(*mib_names_, app.lang, rules));
    // A name pasted or imported into the OID column becomes its numeric OID, as a typed one does.
    rules->set_cell_filter([this](int column, std::string_view text) {
        // The database is fetched at each call and not once here, because the names are not yet
        // read when the constructor runs.
        return snmp_oid_filter(mib_names_->database())(column, text);
    });
    // When loading ends while the dialog is hidden nothing is shown; prepare_views then finds the
    // loading finished and reports.
    connect(mib_names_, &MibNames::finished_loading, this, [this] {
        if (isVisible()) report_mib_problems();
    });
}

Status TFSNMPManagerAccess::load_tables(std::span<Grid> grids)
{
    // The rules are taken over whether or not loading failed; the error text travels separately in
    // the returned Status.
    Loaded<SnmpTable> loaded = Load_SNMP_File(app().files.SNMP_Manager);
    grids[0] = std::move(loaded.value.rules);
    return Status{std::move(loaded.error)};
}

void TFSNMPManagerAccess::prepare_views()
{
    GridView* rules = grid_view(0);
    rules->setColumnHidden(snmp_col::on_command, false);
    rules->set_column_items(snmp_col::position, position_items());
    // The names are read when the editor is first needed, never at start-up.
    mib_names_->start(builtin_mib_data_file(), app().data_folder / User_Mib_Folder_Name);
    // Covers names that finished loading earlier, for which finished_loading will not bring the
    // report.
    if (mib_names_->finished()) report_mib_problems();
}

void TFSNMPManagerAccess::report_mib_problems()
{
    // Both callers may get here, so the flag lets the first one through and is set before the box
    // opens, even when there is nothing to tell.
    if (mib_problems_told_) return;
    mib_problems_told_ = true;
    QStringList lines;
    for (const MibLoadProblem& problem : mib_names_->problems())
        lines << to_qt(fill_placeholders(app().lang.text(msg::mib_file_not_loaded),
                                         std::vector<std::string>{problem.file, problem.module, problem.reason}));
    if (!lines.isEmpty()) tell(this, lines.join(QStringLiteral("\n\n")), BoxKind::warning);
}

void TFSNMPManagerAccess::add_context_actions(QMenu& menu, int /*page*/)
{
    QAction* choose = menu.addAction(to_qt(app().lang.text(msg::mib_choose_oid)), this, &TFSNMPManagerAccess::choose_oid);
    choose->setObjectName(QStringLiteral("A_Choose_OID"));
    add_rule_test_action(menu, this, *grid_view(0), app().lang, rule_test_options_);
    add_browse_agent_action(menu, this, *grid_view(0), app().lang, app().files, mib_names_->database());
    add_publish_on_can_action(menu, this, *grid_view(0), app().lang, app().files, open_row_);
}

// Works in stages that each may end the method with the rule untouched: choosing the object,
// asking its index, building the instance OID. The grid is written only at the end.
void TFSNMPManagerAccess::choose_oid()
{
    GridView* rules = grid_view(0);
    // Closes an open cell editor first, so that the row and OID read below are what the user
    // typed.
    rules->finish_editing();
    const int row = rules->current_row();
    // Holding the shared pointer for the whole method keeps the database alive while the chooser
    // and the prompts run.
    const std::shared_ptr<const MibDatabase> database = mib_names_->database();
    ChooseOidDialog chooser(*database, app().lang, this);
    const std::string current = table(0).cell(row, snmp_col::oid);
    // Preselects the object the rule's present OID belongs to; when none is found the chooser
    // opens without a selection.
    if (const MibObject* object = find_mib_object(*database, current)) chooser.select(object->module + "::" + object->name);
    if (chooser.exec() != QDialog::Accepted || !chooser.chosen()) return;
    const MibObject& object = *chooser.chosen();

    QString index;
    // When no index is needed it stays empty and instance_oid_text gets the empty text; otherwise
    // "1" is proposed and cancelling ends the method.
    if (needs_instance_index(object)) {
        const std::optional<QString> typed = ask_line(
            this, chooser.windowTitle(),
            to_qt(fill_placeholders(app().lang.text(msg::mib_index_of), std::vector<std::string>{object.name})),
            QStringLiteral("1"));
        if (!typed) return;
        index = *typed;
    }
    const std::optional<std::string> instance = instance_oid_text(object, from_qt(index));
    if (!instance) return;
    const std::string oid = *instance;
    // Starts as the rule's own Type, so declining the offer writes the same text back.
    std::string type = table(0).cell(row, snmp_col::type);
    const std::string offer = type_offer(object);
    if (!offer.empty() && offer != type &&
        // The offer is what the object's syntax calls for, so Enter takes it.
        ask(this,
            to_qt(fill_placeholders(app().lang.text(msg::mib_offer_type),
                                    std::vector<std::string>{object.name, object.syntax, offer})),
            DefaultAnswer::yes))
        type = offer;
    // Both cells are set inside one apply_change, so a single Undo takes back the OID and the Type
    // together.
    rules->apply_change(row, row, {row, snmp_col::oid}, [&](Grid& grid) {
        grid.set_cell(row, snmp_col::oid, oid);
        grid.set_cell(row, snmp_col::type, type);
    });
}

std::optional<CheckFailure> TFSNMPManagerAccess::check_tables() const { return check_snmp_rules(tables()); }

Status TFSNMPManagerAccess::save_tables() const { return Save_SNMP_File(app().files.SNMP_Manager, tables()); }

std::filesystem::path TFSNMPManagerAccess::table_file() const { return app().files.SNMP_Manager; }


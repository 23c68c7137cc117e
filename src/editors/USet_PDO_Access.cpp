/*
 * Edits the receive and transmit PDO tables, page 0 and page 1, and can export them as a DBC file.
 * Loading, checking and saving go through the hooks overridden from TableEditorDialog. The export
 * hangs on a context menu action and works from the grids' current contents, so unsaved edits are
 * included.
 */
#include "editors/USet_PDO_Access.h"

#include <QMenu>

#include "common/file_io.h"
#include "editing/checks.h"
#include "editing/pargen_file.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "lang/messages.h"
#include "report/dbc.h"

namespace {
// clang-format off
const TableDialogLayout pdo_layout{
    .window_name = "FSet_PDO_Access",
    .dialog = TableDialog::pdo,
    .tab_names = {"TS_Receive_PDO", "TS_Transmit_PDO"},
    .caption = msg::pdo_title,
    .subtitle = msg::pdo_description,
    .button_captions = {msg::pdo_ok, msg::pdo_cancel, msg::pdo_delete_row, msg::pdo_insert_row,
                        msg::pdo_copy_row, msg::pdo_paste_row},
    .button_hints = {msg::pdo_ok_hint, msg::pdo_cancel_hint, msg::pdo_delete_row_hint,
                     msg::pdo_insert_row_hint, msg::pdo_copy_row_hint, msg::pdo_paste_row_hint},
    .delete_question = msg::pdo_delete_question,
    .tables = {ProjectTable::pdo_receive, ProjectTable::pdo_transmit},
};
// clang-format on
}  // namespace

TFSet_PDO_Access::TFSet_PDO_Access(AppState& app, QWidget* parent) : TableEditorDialog(app, pdo_layout, parent) {}

namespace {
// Returns an empty path when no file was chosen, which the caller takes as a cancel.
std::filesystem::path ask_dbc_file(QWidget* parent)
{
    return choose_path(parent, PathRequest::save(QStringLiteral("DBC (*.dbc)")));
}
}  // namespace

void TFSet_PDO_Access::add_context_actions(QMenu& menu, int /*page*/)
{
    QAction* action = menu.addAction(to_qt(app().lang.text(msg::export_can_database)));
    action->setObjectName(QStringLiteral("Act_Export_CAN_Database"));
    connect(action, &QAction::triggered, this, &TFSet_PDO_Access::export_can_database);
    // The separator sets the export apart from whatever is added to the menu afterwards.
    menu.addSeparator();
}

void TFSet_PDO_Access::export_can_database()
{
    std::filesystem::path file = ask_dbc_file(this);
    if (file.empty()) return;
    // Only a name without an extension is completed: "net" becomes "net.dbc", while "net.txt"
    // stays as typed.
    if (!file.has_extension()) file += ".dbc";
    const Loaded<Communication_Parameters> parameters = Load_ParGen_File(app().files.ParGen);
    const Loaded<std::string> text = dbc_text(tables(), parameters.value.SNMP_Name_of_Station);
    // Nothing is written unless the whole text could be built first.
    if (!text) return tell(this, text.error);
    if (const Status written = write_file_atomically(file, text.value); !written) tell(this, written.error);
}

// The leading :: selects the shared function; without it the name would find this member and call
// itself without end. Delete_Row needs it for the same reason.
void TFSet_PDO_Access::Insert_Row(int Num_Row, Grid& app_SGA) { ::Insert_Row(Num_Row, app_SGA); }

void TFSet_PDO_Access::Delete_Row(int Num_Row, Grid& SGA) { ::Delete_Row(Num_Row, SGA); }

Status TFSet_PDO_Access::load_tables(std::span<Grid> grids)
{
    Loaded<PdoTables> loaded = Load_PDO_File(app().files.PDO);
    // Index 0 must be the receive table and 1 the transmit table, the order that tables() and the
    // tab names use.
    grids[0] = std::move(loaded.value.receive);
    grids[1] = std::move(loaded.value.transmit);
    return Status{std::move(loaded.error)};
}

std::optional<CheckFailure> TFSet_PDO_Access::check_tables() const { return check_pdo_tables(tables()); }

Status TFSet_PDO_Access::save_tables() const { return Save_PDO_File(app().files.PDO, tables()); }

std::filesystem::path TFSet_PDO_Access::table_file() const { return app().files.PDO; }

/*
 * Edits the SDO client's read and write requests, page 0 and page 1, and can append requests taken
 * from an EDS file. Loading, checking and saving are thin hooks for TableEditorDialog. The import
 * first collects all its input through a chain of prompts, then works out which data bytes are
 * free, plans the rows, and only then changes the grid, so a cancel or a bad entry on the way
 * leaves the tables as they were.
 */
#include "editors/USet_SDO_Client_Access.h"

#include <QMenu>
#include <memory>

#include "analysis/sdo_requests.h"
#include "common/text.h"
#include "editing/checks.h"
#include "gui/grid/grid_view.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "lang/messages.h"

namespace {
// clang-format off
const TableDialogLayout sdo_client_layout{
    .window_name = "FSet_SDO_Client_Access",
    .dialog = TableDialog::sdo_client,
    .tab_names = {"TS_SDO_Read", "TS_SDO_Write"},
    .caption = msg::sdo_client_title,
    .subtitle = msg::sdo_client_description,
    .button_captions = {msg::sdo_client_ok, msg::sdo_client_cancel, msg::sdo_client_delete_row, msg::sdo_client_insert_row,
                        msg::sdo_client_copy_row, msg::sdo_client_paste_row},
    .button_hints = {msg::sdo_client_ok_hint, msg::sdo_client_cancel_hint, msg::sdo_client_delete_row_hint,
                     msg::sdo_client_insert_row_hint, msg::sdo_client_copy_row_hint, msg::sdo_client_paste_row_hint},
    .delete_question = msg::sdo_client_delete_question,
    .tables = {ProjectTable::sdo_client_read, ProjectTable::sdo_client_write},
};
// clang-format on
}  // namespace

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(AppState& app, QWidget* parent)
    : TableEditorDialog(app, sdo_client_layout, parent)
{
}

Status TFSet_SDO_Client_Access::load_tables(std::span<Grid> grids)
{
    Loaded<SdoClientTables> loaded = Load_SDO_Client_File(app().files.SDO_Client);
    // The order is fixed: 0 is read and 1 is write, as in tables() and in the page number given to
    // add_from_eds.
    grids[0] = std::move(loaded.value.read);
    grids[1] = std::move(loaded.value.write);
    return Status{std::move(loaded.error)};
}

std::optional<CheckFailure> TFSet_SDO_Client_Access::check_tables() const { return check_sdo_client_tables(tables()); }

Status TFSet_SDO_Client_Access::save_tables() const { return Save_SDO_Client_File(app().files.SDO_Client, tables()); }

std::filesystem::path TFSet_SDO_Client_Access::table_file() const { return app().files.SDO_Client; }

void TFSet_SDO_Client_Access::add_last_context_actions(QMenu& menu, int page)
{
    menu.addSeparator();
    // The page is captured by value because the action fires after this method has returned.
    menu.addAction(to_qt(app().lang.text(msg::add_from_eds)), this, [this, page] { add_from_eds(page); });
}

void TFSet_SDO_Client_Access::add_from_eds(int page)
{
    const Language& lang = app().lang;
    const auto text = [&lang](int message) { return to_qt(lang.text(message)); };
    const auto filled = [&lang](int message, const std::string& part) {
        const std::vector<std::string> parts{part};
        return to_qt(fill_placeholders(lang.text(message), parts));
    };
    // The menu text doubles as the title of the prompts, without the dots that announce a dialog.
    const QString caption = text(msg::add_from_eds).remove(QStringLiteral("..."));
    const std::filesystem::path file =
        choose_path(this, PathRequest::open(text(msg::eds_file_filter)).titled(caption).starting_at(app().project_folder));
    if (file.empty()) return;
    const Loaded<EdsDictionary> objects = read_eds_objects(file);
    if (!objects) {
        tell(this, to_qt(objects.error), BoxKind::warning);
        return;
    }
    // The node ID found in the file is offered as the default; without one the field starts empty.
    const QString proposed = objects.value.node_id ? QString::number(*objects.value.node_id) : QString();
    const std::optional<QString> node_text = ask_line(this, caption, text(msg::eds_node_id), proposed);
    // No value means the prompt was cancelled, which ends quietly, unlike a wrong entry, which is
    // told in a box.
    if (!node_text) return;
    int node = 0;
    // CANopen node IDs run from 1 to 127. The conversion comes first, so node is compared only
    // once it holds the typed number: "12" passes, "128" and "abc" are refused.
    if (!text_to_int(from_qt(node_text->trimmed()), node) || node < 1 || node > 127) {
        tell(this, filled(msg::eds_bad_entry, from_qt(*node_text)), BoxKind::warning);
        return;
    }
    const std::optional<QString> wanted = ask_line(this, caption, text(msg::eds_objects_to_add), QString());
    if (!wanted) return;
    std::vector<SdoRequestChoice> chosen;
    // Empty parts are skipped, so repeated spaces between objects do no harm. One unreadable word
    // stops the whole import, not just that object.
    for (const QString& word : wanted->split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const std::optional<SdoRequestChoice> choice = sdo_request_choice(from_qt(word));
        if (!choice) {
            tell(this, filled(msg::eds_bad_entry, from_qt(word)), BoxKind::warning);
            return;
        }
        chosen.push_back(*choice);
    }
    // Nothing named means the whole dictionary, with one choice per run of equal indexes and no
    // sub-index given. Entries 0x6000/0, 0x6000/1 and 0x6001/0 give two choices, 0x6000 and
    // 0x6001.
    if (chosen.empty())
        for (const EdsObject& o : objects.value.objects)
            if (chosen.empty() || chosen.back().index != o.index) chosen.push_back({o.index, std::nullopt});
    // The bytes free as the tables stand now, unsaved rows included; the other files as saved.
    const std::vector<HeldTable> held{{ProjectTable::sdo_client_read, table(0)},
                                      {ProjectTable::sdo_client_write, table(1)}};
    auto input = std::make_unique<AnalysisInput>();
    if (const Status loaded = load_analysis_input(app().files, held, *input); !loaded) {
        tell(this, to_qt(loaded.error), BoxKind::warning);
        return;
    }
    std::vector<bool> free_bytes = free_request_bytes(analyse_configuration(*input));
    GridView* view = grid_view(page);
    view->finish_editing();
    // The page decides the direction: page 0 plans read requests, page 1 write requests.
    const SdoRequestRows rows = plan_sdo_requests(view->grid(), page == 0, objects.value, node, chosen, free_bytes);
    // A plan without rows has its first row after its last; skipping it avoids an empty step in
    // Undo.
    if (rows.first_row <= rows.last_row) {
        // The cells of all new rows are set in one change, so one Undo removes the whole import.
        view->apply_change(rows.first_row, rows.last_row, {rows.first_row, 1}, [&rows](Grid& grid) {
            for (const CellChange& cell : rows.cells) grid.set_cell(cell.row, cell.column, cell.text);
        });
        view->set_current_cell(rows.first_row, 1);
    }
    // Told even when other rows were added, so a partly successful import still lists what is
    // missing. The reasons are joined as "a; b".
    if (!rows.refused.empty()) {
        std::string lines;
        for (const std::string& line : rows.refused) lines += (lines.empty() ? "" : "; ") + line;
        tell(this, filled(msg::eds_left_out, lines), BoxKind::warning);
    }
}

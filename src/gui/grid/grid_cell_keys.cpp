/*
 * Carries out the keyboard commands on a grid's selected cells: copy, cut, clear, paste and fill.
 * Each command calls finish_editing before it reads the grid, then takes the selection from the
 * view. Paste and fill first work out a PastePlan, which apply_cell_plan carries out as one
 * apply_change call before it reports the refused cells. Copy and paste exchange tab-separated
 * text with the system clipboard. install_cell_keys ties the keys to the commands.
 */
#include "gui/grid/grid_cell_keys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <functional>

#include "editing/cell_operations.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_view.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "lang/messages.h"

namespace {
// A box listing hundreds of cells helps no one; the first few show what went wrong.
constexpr std::size_t Refused_Cells_Listed = 10;

// A view without a language gets the built-in table, made once on first use; being static, it
// outlives the reference returned.
const Language& language_of(const GridView& view)
{
    static const Language built_in = [] {
        Language lang;
        Default_Language_Table(lang);
        return lang;
    }();
    return view.language() ? *view.language() : built_in;
}

std::string filled_text(const GridView& view, int message, std::vector<std::string> parts)
{
    return fill_placeholders(language_of(view).text(message), parts);
}

std::string refused_cells_text(const GridView& view, const std::vector<RefusedPaste>& refused)
{
    std::string cells;
    const std::size_t listed = std::min(refused.size(), Refused_Cells_Listed);
    for (std::size_t i = 0; i < listed; ++i) {
        const RefusedPaste& cell = refused[i];
        const QString header = view.grid_model().headerData(cell.column, Qt::Horizontal).toString().trimmed();
        if (!cells.empty()) cells += "; ";
        cells += filled_text(view, msg::paste_refused_cell, {std::to_string(cell.row), from_qt(header), cell.text});
    }
    // With 13 refused cells, 10 are listed and this adds one more entry with the number 3.
    if (refused.size() > listed)
        cells += "; " + filled_text(view, msg::paste_refused_more, {std::to_string(refused.size() - listed)});
    return filled_text(view, msg::paste_refused, {cells});
}
}  // namespace

void copy_cells(GridView& view)
{
    view.finish_editing();
    const CellRows cells = copied_cells(view.grid(), view.selected_cells());
    QGuiApplication::clipboard()->setText(to_qt(tab_separated_text(cells)));
}

void clear_selected_cells(GridView& view)
{
    view.finish_editing();
    const std::vector<CellPosition> cells = view.selected_cells();
    // The first and last cells bound the changed rows, so the selection must not be empty and must
    // run from its top row to its bottom one.
    view.apply_change(cells.front().row, cells.back().row, cells.front(),
                      [&cells](Grid& grid) { clear_cells(grid, cells); });
}

void cut_cells(GridView& view)
{
    copy_cells(view);
    // Cleared only after the copy, or the clipboard would receive the emptied cells.
    clear_selected_cells(view);
}

// Fetches each column's items once, so that planning many cells need not ask the view again. The
// index is the column number, and slot 0 stays as it was created.
ViewColumnItems::ViewColumnItems(const GridView& view) : items(static_cast<std::size_t>(view.grid_model().columnCount()))
{
    for (int c = 1; c < static_cast<int>(items.size()); ++c) items[static_cast<std::size_t>(c)] = view.column_items(c);
}

std::span<const std::string> ViewColumnItems::operator()(int column) const
{
    return items[static_cast<std::size_t>(column)];
}

bool apply_cell_plan(GridView& view, const PastePlan& plan, CellPosition focus, bool ask_about_used_rows)
{
    // A refusal here returns before anything has changed, and the caller learns of it from the
    // false.
    if (ask_about_used_rows && overwrites_used_rows(view.grid(), plan) &&
        !ask(view.window(), to_qt(language_of(view).text(Message_Row_Used))))
        return false;
    view.apply_change(plan.first_row, plan.last_row, focus, [&plan](Grid& grid) { apply_paste(grid, plan); });
    // Refused cells do not hold back the rest: the plan has been applied by now, and the result is
    // still true.
    if (!plan.refused.empty()) tell(view.window(), refused_cells_text(view, plan.refused), BoxKind::warning);
    return true;
}

void paste_cells(GridView& view)
{
    view.finish_editing();
    const CellRows rows = read_tab_separated(from_qt(QGuiApplication::clipboard()->text()));
    if (rows.empty()) return;
    // Into the selection's top left corner, as spreadsheets paste, wherever the current cell is in it.
    const std::vector<CellPosition> selected = view.selected_cells();
    // The first selected cell gives the row, and the loop finds the leftmost column of them all.
    // For cells (4, 3) and (5, 2) as row and column, the paste starts at (4, 2).
    CellPosition at = selected.front();
    for (const CellPosition& cell : selected) at.column = std::min(at.column, cell.column);
    const ViewColumnItems items(view);
    // std::cref passes a reference instead of a copy, so `items` has to live until the plan is
    // made.
    const PastePlan plan = plan_paste(view.grid(), at, rows, std::cref(items), view.cell_filter());
    if (!apply_cell_plan(view, plan, at)) return;
    // The widest pasted row sets the right edge of the new selection. From column 2, rows of 3 and
    // 5 cells reach columns 4 and 6, so `right` is 6; a grid with 5 data columns cuts it to 5.
    int right = at.column;
    for (const std::vector<std::string>& row : rows) right = std::max(right, at.column + static_cast<int>(row.size()) - 1);
    view.select_range({at.row, at.column, plan.last_row, std::min(right, view.grid().data_columns())});
}

namespace {
using FillPlan = PastePlan (*)(const Grid&, std::span<const CellPosition>, const ColumnItems&, const CellFilter&);

void fill_cells(GridView& view, FillPlan plan_fill)
{
    view.finish_editing();
    const std::vector<CellPosition> selected = view.selected_cells();
    const ViewColumnItems items(view);
    const PastePlan plan = plan_fill(view.grid(), selected, std::cref(items), view.cell_filter());
    // A plan with refused cells but no changes still goes on, so that the user is told about them.
    if (plan.changes.empty() && plan.refused.empty()) return;
    apply_cell_plan(view, plan, selected.front());
}
}  // namespace

void fill_down_cells(GridView& view) { fill_cells(view, plan_fill_down); }

void fill_series_cells(GridView& view) { fill_cells(view, plan_fill_series); }

void install_cell_keys(GridView& view)
{
    // Returns true only for a key that ran a command.
    view.add_key_handler([&view](QKeyEvent* event) {
        // Without the keypad flag, a key on the numeric keypad compares equal to the same key
        // elsewhere.
        const QKeyCombination key(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
        if (event->matches(QKeySequence::Copy)) copy_cells(view);
        else if (event->matches(QKeySequence::Cut)) cut_cells(view);
        else if (event->matches(QKeySequence::Paste)) paste_cells(view);
        else if (key == Clear_Cells_Key) clear_selected_cells(view);
        else if (key == Fill_Down_Key) fill_down_cells(view);
        else return false;
        return true;
    });
}

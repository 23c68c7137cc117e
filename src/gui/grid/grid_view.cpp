/*
 * Shows a Grid as an editable table and keeps its changes as undo steps. A single edit goes
 * through the model, which signals record_cell_edit with the former text; a change of whole rows
 * runs inside apply_change, which compares the rows before and after. Both push a GridChange that
 * carries the function from history_writer for writing rows back. The mouse and key handlers share
 * one timer, which opens an editor some time after a click on the current cell unless another
 * press or key comes first.
 */
#include "gui/grid/grid_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <optional>

#include "state/app_state.h"
#include "gui/grid/grid_delegates.h"
#include "gui/grid/grid_history.h"
#include "gui/grid/grid_model.h"
#include "editing/row_operations.h"
#include "gui/qt_text.h"

namespace {
// In pixels; serves as both the minimum and the default height of a row.
constexpr int Row_Height = 21;

// QTableView paints the corner above the row numbers as an empty header section. This filter paints it
// with the header text of column 0, as the horizontal header paints its own sections.
class NumberingHeader final : public QObject {
public:
    // Being a child of the corner button, the filter is deleted with it and needs no other owner.
    // The model must live as long as the corner can be painted.
    NumberingHeader(QAbstractButton* corner, const QAbstractItemModel* model)
        : QObject(corner), corner_(corner), model_(model)
    {
        corner_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // False lets other events take their normal course; the true at the end keeps the button
        // from painting its empty section over the text.
        if (watched != corner_ || event->type() != QEvent::Paint) return false;
        QStyleOptionHeader option;
        option.initFrom(corner_);
        // The corner is a disabled button; its caption is a header text, drawn as the others are.
        option.state = QStyle::State_Enabled;
        if (corner_->isActiveWindow()) option.state |= QStyle::State_Active;
        option.rect = corner_->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.orientation = Qt::Horizontal;
        option.textAlignment = Qt::AlignCenter;
        option.text = model_->headerData(0, Qt::Horizontal).toString();
        QPainter painter(corner_);
        corner_->style()->drawControl(QStyle::CE_Header, &option, &painter, corner_);
        return true;
    }

private:
    QAbstractButton* corner_;
    const QAbstractItemModel* model_;
};
}  // namespace

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

// The base class isn't called, so its own double-click signals don't come from here;
// column_double_clicked takes their place.
void GridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    int column = logicalIndexAt(x);
    // To the right of the last section there is no column.
    if (column < 0) return;
    // On the border between two sections, where the resize cursor shows, the column meant is the one on
    // the left of the border.
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int visual = visualIndex(column);
    // With a grip of 4 and a section starting at x = 100, a double click at 102 means the column
    // on the left. At 97 logicalIndexAt has already found that column.
    if (x - sectionViewportPosition(column) < grip && visual > 0) {
        // Steps over hidden sections in visual order. At the left edge of the first visible column
        // the walk ends on a hidden section, and the column found first is kept.
        int left = visual - 1;
        while (left > 0 && isSectionHidden(logicalIndex(left))) --left;
        if (!isSectionHidden(logicalIndex(left))) column = logicalIndex(left);
    }
    emit column_double_clicked(column);
}

GridView::GridView(Grid& grid, const Settings& settings, QWidget* parent)
    : QTableView(parent), grid_(grid), settings_(settings), model_(new GridModel(grid, this)),
      history_(new QUndoStack(this))
{
    // The order of these calls matters: configure_headers casts the horizontal header to
    // GridHeader, and hiding a column or setting its width needs the sections that come with the
    // model.
    setHorizontalHeader(new GridHeader(this));
    setModel(model_);
    configure_headers();
    install_delegates();
    apply_column_definitions();
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // SelectedClicked is left out on purpose, since a click on the current cell starts its edit
    // through the timer below.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    click_edit_ = new QTimer(this);
    click_edit_->setSingleShot(true);
    // The conditions are tested when the time is up, because the current cell may have moved or an
    // editor may have opened since the click.
    connect(click_edit_, &QTimer::timeout, this, [this] {
        if (!is_editing() && click_edit_cell_.isValid() && click_edit_cell_ == currentIndex())
            edit(click_edit_cell_);
    });
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // The corner button is the view's only button child.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        new NumberingHeader(corner, model_);
        // The corner isn't part of the horizontal header, so without this it would keep the old
        // text of column 0 after a language change. qOverload picks the update() that takes no
        // arguments.
        connect(model_, &QAbstractItemModel::headerDataChanged, corner, qOverload<>(&QWidget::update));
    }
    connect(model_, &GridModel::cell_edited, this, &GridView::record_cell_edit);
    set_current_cell(1, 1);
}

void GridView::configure_headers()
{
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    // The minimum comes before the default because the header keeps its default size within the
    // minimum.
    rows->setMinimumSectionSize(Row_Height);
    rows->setDefaultSectionSize(Row_Height);
    rows->setSectionsClickable(true);  // selects whole rows
    rows->setHighlightSections(false);
    rows->setDefaultAlignment(Qt::AlignCenter);
    rows->setMinimumWidth(grid_.column(0).width);

    auto* columns = static_cast<GridHeader*>(horizontalHeader());
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // A clickable section would select its whole column. Dragging a border to resize still works
    // without it.
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setMinimumSectionSize(8);
    columns->setResizeContentsPrecision(-1);  // the widest text may be in any row, not only those shown
    connect(columns, &GridHeader::column_double_clicked, this, &GridView::Header_Auto_Size);
}

void GridView::install_delegates()
{
    setItemDelegate(new GridDelegate(this));
    // Indexed by grid column, with null for each column that has no list. Entry 0 stays null
    // because the loop starts at 1.
    list_delegates_.assign(static_cast<std::size_t>(grid_.column_count()), nullptr);
    for (int c = 1; c < grid_.column_count(); ++c) {
        const ColumnDef& column = grid_.column(c);
        if (column.kind != ColumnKind::list && column.kind != ColumnKind::editable_list) continue;
        // The view doesn't own per-column delegates; parenting them to it does.
        auto* delegate = new ListDelegate(column, this);
        list_delegates_[static_cast<std::size_t>(c)] = delegate;
        setItemDelegateForColumn(c, delegate);
    }
}

void GridView::apply_column_definitions()
{
    // A hidden column keeps its number, so column numbers are the same in the grid, the model and
    // the view.
    setColumnHidden(0, true);
    for (int c = 1; c < grid_.column_count(); ++c) setColumnWidth(c, grid_.column(c).width);
}

Grid& GridView::grid() { return grid_; }

void GridView::set_header_texts(const Language& lang)
{
    // The language is kept by address and must outlive its use here. The model gets its texts
    // before fit_header_texts, which would otherwise measure the old ones.
    lang_ = &lang;
    model_->set_header_texts(lang);
    fit_header_texts();
}

// Widens columns but doesn't narrow them: a width of 60 with a text needing 75 becomes 75, while a
// column the user dragged to 120 stays at 120.
void GridView::fit_header_texts()
{
    QHeaderView* rows = verticalHeader();
    rows->setMinimumWidth(std::max(grid_.column(0).width, header_text_width(0)));
    for (int c = 1; c < grid_.column_count(); ++c) {
        const int needed = header_text_width(c);
        if (columnWidth(c) < needed) setColumnWidth(c, needed);
    }
    // Lays out the headers and the viewport again, so that the new minimum width of the row
    // numbers takes effect at once.
    updateGeometries();
}

int GridView::header_text_width(int column) const
{
    return static_cast<const GridHeader*>(horizontalHeader())->text_width(column);
}

void GridView::set_hints(std::vector<std::string> hints) { model_->set_hints(std::move(hints)); }

// Null means either a column out of range or one without a list, so callers need just the one
// test.
ListDelegate* GridView::list_delegate(int column) const
{
    if (column < 0 || column >= static_cast<int>(list_delegates_.size())) return nullptr;
    return list_delegates_[static_cast<std::size_t>(column)];
}

void GridView::set_column_items(int column, const QStringList& items)
{
    if (ListDelegate* delegate = list_delegate(column)) delegate->set_items(items);
}

// An invalid index has row -1, which gives grid row 1; model row 4 gives grid row 5. In the same
// way current_column turns both a missing index and the hidden column 0 into 1.
int GridView::current_row() const { return std::max(currentIndex().row(), 0) + 1; }

int GridView::current_column() const { return std::max(currentIndex().column(), 1); }

void GridView::set_current_cell(int row, int column)
{
    // A position outside the data cells is ignored, and the current cell stays where it is.
    if (!grid_.is_data_cell(row, column)) return;
    setCurrentIndex(model_->cell_index(row, column));
}

void GridView::cells_changed(int first_row, int last_row) { model_->cells_changed(first_row, last_row); }

void GridView::all_cells_changed() { model_->cells_changed(1, grid_.rows()); }

// Runs the change and records it as one undo step. The change may write only to
// first_row..last_row: rows outside are not compared, so the view would not be told of them and
// undo could not restore them. Text in an open editor should be committed before the call, as the
// row buttons and the replace bar do.
void GridView::apply_change(int first_row, int last_row, CellPosition focus, const std::function<void(Grid&)>& change)
{
    // The range is cut to the rows of the grid. If nothing is left of it, the change still runs
    // but nothing is recorded.
    first_row = std::max(first_row, 1);
    last_row = std::min(last_row, grid_.rows());
    CellRows before;
    for (int r = first_row; r <= last_row; ++r) before.push_back(grid_.row_cells(r));
    change(grid_);
    CellRows after;
    for (int r = first_row; r <= last_row; ++r) after.push_back(grid_.row_cells(r));
    // Only the rows that changed are kept: a paste into three rows of 512 holds three rows, not 512.
    std::size_t first = 0;
    std::size_t end = before.size();
    while (first < end && before[first] == after[first]) ++first;
    while (end > first && before[end - 1] == after[end - 1]) --end;
    // Without a difference no step is pushed. An empty step would cost the user an Undo without
    // effect and would discard the steps waiting for Redo.
    if (first == end) return;
    // If a change to rows 1..512 alters rows 10 and 12, first is 9 and end is 12, so rows 10..12
    // are reported and stored, the unchanged row 11 among them.
    const int changed_row = first_row + static_cast<int>(first);
    cells_changed(changed_row, first_row + static_cast<int>(end) - 1);
    const auto slice = [first, end](CellRows& rows) {
        return CellRows(std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(first)),
                        std::make_move_iterator(rows.begin() + static_cast<std::ptrdiff_t>(end)));
    };
    // The stack takes ownership and calls the command's redo() during the push, when the grid
    // already holds the new rows. The slices move the strings out, so before and after must not be
    // read afterwards.
    history_->push(new GridChange(history_writer(), changed_row, slice(before), slice(after), focus));
}

void GridView::replace_all(const Grid& table)
{
    // Each row of this grid is read from the table, which therefore needs at least as many rows.
    // The whole load is one undo step.
    apply_change(1, grid_.rows(), {current_row(), current_column()}, [&table](Grid& grid) {
        for (int r = 1; r <= grid.rows(); ++r) grid.set_row_cells(r, table.row_cells(r));
    });
}

void GridView::clear_history() { history_->clear(); }

WriteRows GridView::history_writer()
{
    // Writes to the grid directly and not through setData, so cell_edited isn't emitted and an
    // undo doesn't record itself as a new edit. That is also why the view has to be told of the
    // rows here. The function captures the view and must not be called after the view is gone.
    return [this](int first_row, const CellRows& rows, CellPosition focus) {
        for (std::size_t i = 0; i < rows.size(); ++i) grid_.set_row_cells(first_row + static_cast<int>(i), rows[i]);
        cells_changed(first_row, first_row + static_cast<int>(rows.size()) - 1);
        set_current_cell(focus.row, focus.column);
        scrollTo(currentIndex());
    };
}

void GridView::record_cell_edit(int row, int column, const std::string& before)
{
    // The model has already stored the new text, so the row read here is the later state; the
    // earlier one is a copy with the former text put back.
    std::vector<std::string> after = grid_.row_cells(row);
    std::vector<std::string> old = after;
    // The cells of a row start with column 1, so column 3 is at index 2.
    old[static_cast<std::size_t>(column - 1)] = before;
    history_->push(new GridChange(history_writer(), row, {std::move(old)}, {std::move(after)}, {row, column}));
}

std::vector<CellPosition> GridView::selected_cells() const
{
    std::vector<CellPosition> cells;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        const CellPosition cell{GridModel::grid_row(index), index.column()};
        if (grid_.is_data_cell(cell.row, cell.column)) cells.push_back(cell);
    }
    // Callers can rely on at least one cell, which the replace bar does when it takes the front.
    if (cells.empty()) cells.push_back({current_row(), current_column()});
    // The selection model gives the cells in no useful order. Sorted by row, then column, the
    // first one is the leftmost in the top row.
    std::sort(cells.begin(), cells.end(), [](const CellPosition& a, const CellPosition& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return cells;
}

void GridView::select_range(CellRange range)
{
    // Both corners belong to the range. The earlier selection is replaced, but the current cell
    // doesn't move.
    const QItemSelection selection(model_->cell_index(range.top, range.left),
                                   model_->cell_index(range.bottom, range.right));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

std::vector<std::string> GridView::column_items(int column) const
{
    // Stays empty for a column without a list.
    std::vector<std::string> items;
    if (const ListDelegate* delegate = list_delegate(column))
        for (const QString& item : delegate->items()) items.push_back(from_qt(item));
    return items;
}

void GridView::finish_editing()
{
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        // Closing alone would drop the typed text, so it is committed first, and the edit becomes
        // an undo step of its own. NoHint leaves the current cell in place.
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool GridView::Enter_Next_Field()
{
    // The leading :: reaches the free function, which this method of the same name hides. When it
    // doesn't consume the key, the result is false and the caller goes on with its usual handling
    // of Enter.
    const KeyOutcome outcome = ::Enter_Next_Field(grid_, {current_row(), current_column()}, Enter_Key,
                                                  settings_.enable_jump_field_tables);
    if (!outcome.consumed) return false;
    set_current_cell(outcome.focus.row, outcome.focus.column);
    return true;
}

void GridView::Header_Auto_Size(int column)
{
    if (!header_auto_size_applies(0, settings_.Double_Click_Auto_Size)) return;
    // Leaves out the hidden column 0, whose header is the corner.
    if (column < 1 || column >= grid_.column_count()) return;
    setColumnWidth(column, fitting_width(column));
}

int GridView::fitting_width(int column) const
{
    // sizeHintForColumn asks the column's delegate about every row (see setResizeContentsPrecision) and
    // adds the grid line, which takes a pixel off each cell.
    return std::max(header_text_width(column), sizeHintForColumn(column));
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    click_edit_->stop();
    const QModelIndex pressed = indexAt(event->position().toPoint());
    // Worked out before the base class handles the press, because that makes the pressed cell
    // current; afterwards a first click on another cell would look like a click on the current
    // one.
    press_on_current_ = event->button() == Qt::LeftButton && event->modifiers() == Qt::NoModifier &&
                        pressed.isValid() && pressed == currentIndex() && !is_editing();
    QTableView::mousePressEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event)
{
    const QModelIndex released = indexAt(event->position().toPoint());
    const bool on_current = press_on_current_ && released.isValid() && released == currentIndex();
    press_on_current_ = false;
    QTableView::mouseReleaseEvent(event);
    if (!on_current || !(released.flags() & Qt::ItemIsEditable)) return;
    click_edit_cell_ = released;
    // Waits for the double-click interval, so that the second press of a double click can still
    // stop the timer.
    click_edit_->start(QApplication::doubleClickInterval());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The release of the first click may have started the timer. Once it is stopped, the
    // double-click trigger of the base class alone opens the editor.
    click_edit_->stop();
    QTableView::mouseDoubleClickEvent(event);
}

namespace {
// Ctrl+Tab and Ctrl+Shift+Tab leave a table, as Tab and Shift+Tab leave other controls; Tab itself
// moves between the cells. Nothing for other keys, else whether the focus goes forward.
std::optional<bool> leaves_the_table(const QKeyEvent& event)
{
    // Keys of the number pad carry an extra modifier that makes no difference here.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier))) return std::nullopt;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (event.key() == Qt::Key_Tab) return !shift;
    // Shift+Tab usually arrives as Backtab, but may come as Tab with Shift; either way the focus
    // goes backward.
    if (event.key() == Qt::Key_Backtab) return false;
    return std::nullopt;
}
}  // namespace

void GridView::keyPressEvent(QKeyEvent* event)
{
    // A key typed before a click's pending edit starts decides what happens to the cell.
    click_edit_->stop();
    if (const std::optional<bool> forward = leaves_the_table(*event)) {
        // The item view's own focusNextPrevChild would move the current cell instead.
        QWidget::focusNextPrevChild(*forward);
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter first tries to jump to the next field. If that isn't consumed, the key is offered to
    // cell_key and then to the base class.
    if ((enter && Enter_Next_Field()) || cell_key(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in an open editor ends the edit with SubmitModelCache; with the jump option on it also moves
    // on, as the Enter key does outside an editor.
    if (hint == QAbstractItemDelegate::SubmitModelCache && settings_.enable_jump_field_tables) {
        // The editor is closed before the move, and NoHint keeps the base class from acting on the
        // hint as well, so Enter_Next_Field alone decides where the current cell goes.
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        Enter_Next_Field();
        return;
    }
    QTableView::closeEditor(editor, hint);
}

bool GridView::cell_key(QKeyEvent* event)
{
    // A key an open editor passed on belongs to that editor's cell, not to the selection.
    if (is_editing()) return false;
    const QKeyCombination key(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
    // Undo and Redo come before the installed handlers, which therefore can't take these keys.
    // With nothing to undo the stack does nothing, but the key still counts as used and doesn't go
    // on to the base class.
    if (key == Undo_Key) {
        history_->undo();
        return true;
    }
    if (key == Redo_Key || key == Redo_Shift_Key) {
        history_->redo();
        return true;
    }
    // Handlers are asked in their order in the list and the first to return true ends the search,
    // so a handler must return false for keys it doesn't use.
    for (const KeyHandler& handler : key_handlers_)
        if (handler(event)) return true;
    return false;
}

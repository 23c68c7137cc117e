/*
 * Presents a Grid to Qt's views as a flat table and writes edits back into it. Grid rows count
 * from 1 and model rows from 0, while columns are numbered alike in both; column 0 supplies the
 * row headers and can't be selected or edited. An edit through setData() announces itself with
 * dataChanged and then cell_edited, whereas changes made directly in the grid need cells_changed()
 * to reach the views.
 */
#include "gui/grid/grid_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "format/grid_columns.h"

#include "gui/qt_text.h"

namespace {
// Check boxes are stored in the grid as these texts, and data() compares with the first one
// exactly.
constexpr std::string_view Checked_Text = "Y";
constexpr std::string_view Unchecked_Text = "N";
}  // namespace

GridModel::GridModel(Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

// A valid parent is a cell, and cells of a flat table have no children, hence 0.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.rows(); }

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_.column_count();
}

bool GridModel::is_check_box(int column) const { return grid_.column(column).kind == ColumnKind::check_box; }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this) return {};
    const int row = grid_row(index);
    const int column = index.column();
    const std::string& text = grid_.cell(row, column);
    switch (role) {
    case Qt::ToolTipRole:
    case Note_Role: {
        const auto note = notes_.find({row, column});
        return note == notes_.end() ? QVariant() : QVariant(note->second);
    }
    case Qt::DisplayRole:
        // Without this the stored Y or N would be drawn beside the box.
        if (is_check_box(column)) return {};
        return to_qt(text);
    case Qt::EditRole: return to_qt(text);
    case Qt::CheckStateRole:
        if (!is_check_box(column) || column == 0) return {};
        // Anything but an exact "Y" shows as unchecked, including an empty cell or "y".
        return text == Checked_Text ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole: {
        const std::int32_t tint = grid_.column(column).tint;
        // The marker for no tint is tested before the cast, which would otherwise turn it into a
        // colour.
        if (tint == No_Tint || column == 0) return {};
        return QBrush(QColor::fromRgb(static_cast<QRgb>(tint)));
    }
    default: return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this || index.column() == 0) return false;
    const int row = grid_row(index);
    std::string text;
    if (role == Qt::EditRole && !is_check_box(index.column())) {
        text = from_qt(value.toString());
    } else if (role == Qt::CheckStateRole && is_check_box(index.column())) {
        text = std::string(value.toInt() == Qt::Checked ? Checked_Text : Unchecked_Text);
    } else {
        return false;
    }
    // Writing the same text succeeds without any signal. The comparison is on the stored text, not
    // the look: unchecking an empty check-box cell still stores "N" and counts as an edit, and
    // doing it again does not.
    if (grid_.cell(row, index.column()) == text) return true;
    // Copied before set_cell() overwrites the cell, because cell_edited passes the old text on.
    const std::string before = grid_.cell(row, index.column());
    grid_.set_cell(row, index.column(), std::move(text));
    emit dataChanged(index, index, {role == Qt::CheckStateRole ? Qt::CheckStateRole : Qt::EditRole});
    emit cell_edited(row, index.column(), before);
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this) return Qt::NoItemFlags;
    if (index.column() == 0) return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A check-box cell is never marked editable, so views open no text editor on it; its value
    // changes through CheckStateRole.
    flags |= is_check_box(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole || section < 0 || section >= grid_.rows()) return {};
        // With 3 rows, sections 0 to 2 read column 0 of grid rows 1 to 3.
        return to_qt(grid_.cell(section + 1, 0));
    }
    if (section < 0 || section >= grid_.column_count()) return {};
    if (role == Qt::DisplayRole) return section < headers_.size() ? headers_[section] : QString();
    if (role == Qt::ToolTipRole) {
        const std::string tip = header_tooltip(hints_, 0, section);
        return tip.empty() ? QVariant() : QVariant(to_qt(tip));
    }
    return {};
}

void GridModel::set_header_texts(const Language& lang)
{
    headers_.clear();
    for (int c = 0; c < grid_.column_count(); ++c) headers_.append(to_qt(lang.text(grid_.column(c).header)));
    emit headerDataChanged(Qt::Horizontal, 0, grid_.column_count() - 1);
}

void GridModel::set_cell_notes(std::map<std::pair<int, int>, QString> notes)
{
    // Collects the cells of both the old and the new notes, so that a cell losing its note is
    // refreshed as well as one gaining it.
    std::vector<std::pair<int, int>> touched;
    for (const auto& [cell, text] : notes_) touched.push_back(cell);
    for (const auto& [cell, text] : notes) touched.push_back(cell);
    // The new notes must be in place before the signals go out, since views answer dataChanged by
    // reading data() again.
    notes_ = std::move(notes);
    for (const auto& [row, column] : touched) {
        const QModelIndex changed = cell_index(row, column);
        emit dataChanged(changed, changed, {Qt::ToolTipRole, Note_Role});
    }
}

void GridModel::cells_changed(int first_row, int last_row)
{
    // The range is clamped to the grid: with 5 rows, 0 to 9 becomes 1 to 5, while 7 to 9 becomes 7
    // to 5 and is dropped as empty.
    first_row = std::max(first_row, 1);
    last_row = std::min(last_row, grid_.rows());
    if (first_row > last_row) return;
    // Naming no roles tells the views that any of them may have changed.
    emit dataChanged(cell_index(first_row, 1), cell_index(last_row, grid_.column_count() - 1));
}

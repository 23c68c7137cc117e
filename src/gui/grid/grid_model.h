#pragma once
// The one table model of the program: it shows a core Grid to a GridView without copying it. Model row
// i is grid row i + 1 (grid row 0 is the header, shown by the horizontal header); model column c is grid
// column c. Column 0, the row numbers, is read-only and not selectable; the view hides it and shows the
// numbers in its vertical header instead, which stays in place while the table scrolls sideways.
#include <QAbstractTableModel>
#include <QStringList>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "format/grid.h"
#include "lang/language.h"

class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(Grid& grid, QObject* parent = nullptr);

    Grid& grid() { return grid_; }
    const Grid& grid() const { return grid_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display and edit: the cell's text (a check-box cell shows its box only). Check state: checked for
    // "Y", unchecked for anything else, empty included. Background: the column's tint.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Edit: the text as typed. Check state: "Y" or "N". Returns false for column 0 and other roles.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Horizontal: header texts and, for columns 1.., the tooltip from the hint list. Vertical: the row
    // numbers of column 0.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Header texts from the language table, through the header message of each column definition.
    void set_header_texts(const Language& lang);
    // The dialog's hint list: entry c - 1 is the tooltip of the header of column c.
    void set_hints(std::vector<std::string> hints) { hints_ = std::move(hints); }
    const std::vector<std::string>& hints() const { return hints_; }

    // Tells the view that grid rows first_row..last_row (1-based) changed: after a row operation or a
    // load, which change cells but never the number of rows.
    void cells_changed(int first_row, int last_row);

    // Notes on cells (grid row, column -> text), shown as the cell's tooltip and as a mark in its corner;
    // replaces the notes there were. The cells' texts do not change.
    void set_cell_notes(std::map<std::pair<int, int>, QString> notes);
    static constexpr int Note_Role = Qt::UserRole + 1;

    static int grid_row(const QModelIndex& index) { return index.row() + 1; }
    QModelIndex cell_index(int grid_row, int column) const { return index(grid_row - 1, column); }

signals:
    // After setData changed a cell (typed, picked or ticked); `before` is the text it had.
    void cell_edited(int grid_row, int column, const std::string& before);

private:
    bool is_check_box(int column) const;

    Grid& grid_;
    QStringList headers_;
    std::vector<std::string> hints_;
    std::map<std::pair<int, int>, QString> notes_;
};

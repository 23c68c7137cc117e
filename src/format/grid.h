#pragma once
// The one table type of the editors: a fixed number of rows of text cells, described by a table of
// column definitions. Row 0 is the header (its texts come from the language table, not from the grid);
// rows 1..rows() hold data. Column 0 holds the row numbers and never changes; columns 1..data_columns()
// hold the cells as the user typed them.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/table_end.h"

enum class ColumnKind {
    text,           // plain text, edited in place
    check_box,      // "Y" checked, "N" unchecked, an empty cell shows unchecked
    list,           // a choice among `items` only
    editable_list,  // a choice among `items` or free text
};

inline constexpr int No_Message = -1;         // a column without header hint (the numbering column)
inline constexpr std::int32_t No_Tint = -1;   // a column drawn in the grid's own colours

struct ColumnDef {
    std::string_view attribute;                // XML attribute of the column; empty for column 0
    int header = No_Message;                   // language-table index of the header text
    int hint = No_Message;                     // language-table index of the header tooltip
    ColumnKind kind = ColumnKind::text;
    std::span<const std::string_view> items;   // choices of list and editable_list columns
    std::string_view fallback;                 // cell text when the attribute is missing (SNMP file only)
    int width = 64;                            // initial width in pixels
    std::int32_t tint = No_Tint;               // background as 0xRRGGBB, or No_Tint
};

// Everything that fixes one grid: its columns (index = column number, column 0 included), its number
// of data rows and the column whose blank cell ends the table (see filled_rows).
struct GridShape {
    std::span<const ColumnDef> columns;
    int rows = 0;
    int key_column = 1;
};

class Grid {
public:
    explicit Grid(const GridShape& shape);

    const GridShape& shape() const { return shape_; }
    // Number of data rows (rows 1..rows()).
    int rows() const { return shape_.rows; }
    // Number of columns including column 0 (the `ColCount` of the windows).
    int column_count() const { return static_cast<int>(shape_.columns.size()); }
    // Number of data columns (columns 1..data_columns()).
    int data_columns() const { return column_count() - 1; }
    const ColumnDef& column(int column) const;

    bool is_data_cell(int row, int column) const;
    // The cell's text; column 0 gives the row number. An index outside the grid gives an empty text.
    const std::string& cell(int row, int column) const;
    // Sets a data cell; column 0 and indexes outside the grid are ignored.
    void set_cell(int row, int column, std::string text);
    // The same from a text in place (a file's attribute): copied into the cell as it stands.
    void assign_cell(int row, int column, std::string_view text);

    // The data cells of a row, columns 1..data_columns() in order (empty outside the grid).
    std::vector<std::string> row_cells(int row) const;
    // Sets the data cells of a row from `cells` in order; missing texts leave their cells as they are.
    void set_row_cells(int row, std::span<const std::string> cells);
    void clear_row(int row);
    // Every data cell empty; the row numbers stay.
    void clear();

    bool operator==(const Grid& other) const { return cells_ == other.cells_; }

private:
    std::size_t index(int row, int column) const;
    std::string& data(int row, int column) { return cells_[index(row, column)]; }

    GridShape shape_;
    std::vector<std::string> cells_;  // rows() x column_count(), row-major; row r is at r - 1
};

// The accessors every reader and writer of a table calls for each cell.
inline const ColumnDef& Grid::column(int column) const
{
    static const ColumnDef none{};
    return column >= 0 && column < column_count() ? shape_.columns[static_cast<std::size_t>(column)] : none;
}

inline bool Grid::is_data_cell(int row, int column) const
{
    return row >= 1 && row <= rows() && column >= 1 && column < column_count();
}

inline std::size_t Grid::index(int row, int column) const
{
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(column_count()) +
           static_cast<std::size_t>(column);
}

inline const std::string& Grid::cell(int row, int column) const
{
    static const std::string none;
    if (row < 1 || row > rows() || column < 0 || column >= column_count()) return none;
    return cells_[index(row, column)];
}

// The number of filled rows: rows 1, 2, ... up to the first row whose key cell is blank after trimming.
// Rows after that one count as empty, whatever they hold; checks and saves look only at filled rows.
int filled_rows(const Grid& grid);

// The keyed rows after the table's end, if any.
std::optional<RowsAfterEnd> rows_after_end(const Grid& grid);
// Moves every row with a key up over the rows without one, each group in its order, so that the table
// ends after the last keyed row. Rows without a key (emptied ones, or ones whose key was cleared) go
// below, as they were.
void close_gaps(Grid& grid);

// The longest text a cell takes, in characters: far above what any column holds, and low enough that a
// full table's file stays well under what the readers take (Read_Size_Limit), every character escaped.
inline constexpr std::size_t Cell_Text_Limit = 255;
// Whether a text given from outside (pasted, imported) may go into a cell: at most Cell_Text_Limit
// characters and no NUL (every file would cut the cell there).
bool fits_a_cell(std::string_view text);

// What a window or command makes of a text given to a column from outside (pasted, imported) beyond
// what the column's kind takes: the text the cell keeps, or nothing when the column refuses it. A
// column it has no rule for keeps the text.
using CellFilter = std::function<std::optional<std::string>(int column, std::string_view text)>;

// What a check-box cell stores for a text typed, pasted or imported, ignoring case and surrounding
// blanks: "Y" for Y, yes, true, 1, x and the ticked marks (U+2611, U+2713, U+2714), "N" for N, no,
// false, 0, the empty box U+2610 and an empty text; nothing for any other text.
std::optional<std::string_view> check_box_value(std::string_view text);

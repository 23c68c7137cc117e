#include "format/grid.h"

#include <algorithm>

#include "common/text.h"
#include "format/table_end.h"

Grid::Grid(const GridShape& shape) : shape_(shape)
{
    cells_.resize(static_cast<std::size_t>(shape_.rows) * static_cast<std::size_t>(column_count()));
    // Written straight into cells_, because set_cell ignores column 0.
    for (int r = 1; r <= rows(); ++r) cells_[index(r, 0)] = std::to_string(r);
}

void Grid::set_cell(int row, int column, std::string text)
{
    if (is_data_cell(row, column)) data(row, column) = std::move(text);
}

void Grid::assign_cell(int row, int column, std::string_view text)
{
    if (is_data_cell(row, column)) data(row, column).assign(text);
}

std::vector<std::string> Grid::row_cells(int row) const
{
    if (row < 1 || row > rows()) return {};
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(index(row, 1));
    return {first, first + data_columns()};
}

void Grid::set_row_cells(int row, std::span<const std::string> cells)
{
    if (row < 1 || row > rows()) return;
    // Surplus texts are dropped, so a row from a wider table cannot spill into the next row.
    const std::size_t count = std::min(cells.size(), static_cast<std::size_t>(data_columns()));
    for (std::size_t i = 0; i < count; ++i) data(row, static_cast<int>(i) + 1) = cells[i];
}

void Grid::clear_row(int row)
{
    if (row < 1 || row > rows()) return;
    for (int c = 1; c < column_count(); ++c) data(row, c).clear();
}

void Grid::clear()
{
    for (int r = 1; r <= rows(); ++r) clear_row(r);
}

int filled_rows(const Grid& grid)
{
    int count = 0;
    while (count < grid.rows() && !is_blank_key(grid.cell(count + 1, grid.shape().key_column))) ++count;
    return count;
}

bool is_blank_key(std::string_view key) { return trim(key).empty(); }

namespace {
bool has_key(const Grid& grid, int row) { return !is_blank_key(grid.cell(row, grid.shape().key_column)); }
}  // namespace

bool fits_a_cell(std::string_view text)
{
    return text.find('\0') == std::string_view::npos && utf8_length(text) <= Cell_Text_Limit;
}

std::optional<RowsAfterEnd> rows_after_end(const Grid& grid)
{
    const int end = filled_rows(grid) + 1;
    RowsAfterEnd after{end, 0, 0};
    // When every row is filled, end is rows() + 1 and the loop does not run.
    for (int r = end + 1; r <= grid.rows(); ++r) {
        if (!has_key(grid, r)) continue;
        if (after.first == 0) after.first = r;
        after.last = r;
    }
    if (after.first == 0) return std::nullopt;
    return after;
}

void close_gaps(Grid& grid)
{
    std::vector<std::vector<std::string>> keyed;
    std::vector<std::vector<std::string>> others;
    // All rows are copied out before any is written back, since writing in place would overwrite
    // rows not yet read. Keys A, blank, C become A, C, blank.
    for (int r = 1; r <= grid.rows(); ++r) (has_key(grid, r) ? keyed : others).push_back(grid.row_cells(r));
    int r = 1;
    for (const auto* group : {&keyed, &others})
        for (const std::vector<std::string>& cells : *group) grid.set_row_cells(r++, cells);
}

namespace {
constexpr std::string_view ticked_words[] = {"y", "yes", "true", "1", "x", "\u2611", "\u2713", "\u2714"};
constexpr std::string_view clear_words[] = {"n", "no", "false", "0", "\u2610", ""};

bool one_of(std::span<const std::string_view> words, std::string_view text)
{
    return std::any_of(words.begin(), words.end(),
                       [text](std::string_view word) { return equal_ignoring_ascii_case(word, text); });
}
}  // namespace

std::optional<std::string_view> check_box_value(std::string_view text)
{
    // What the files and the grids hold nearly always.
    if (text == "Y") return "Y";
    if (text == "N") return "N";
    const std::string_view bare = trim(text);
    if (one_of(ticked_words, bare)) return "Y";
    if (one_of(clear_words, bare)) return "N";
    return std::nullopt;
}

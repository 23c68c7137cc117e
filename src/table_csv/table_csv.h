#pragma once
// One table of a configuration as comma-separated text, for a spreadsheet: the header line holds the
// attribute names of the file (IP_Address, Address_B1, ...) in column order, then one line per row up to
// the table's end. What the CSV may hold in a column follows the column table: a check box takes the
// usual yes/no spellings, a drop-down list only its items.
#include <string>
#include <string_view>
#include <vector>

#include "format/grid.h"
#include "lang/language.h"

// The table's CSV: the header line, then rows 1..filled_rows(grid), every cell as the grid holds it,
// RFC 4180 quoting, CRLF line ends, UTF-8 without byte order mark.
std::string export_table_csv(const Grid& grid, char separator = ',');

// A CSV cell that its column does not take. `row` is the table row (1 = the first line after the
// header), `column` the header name as the grid's column table spells it.
struct RefusedCell {
    int row = 0;
    std::string_view column;
    std::string value;
    bool operator==(const RefusedCell&) const = default;
};

struct TableImport {
    Grid grid;                                 // the new table; `empty` on error
    std::string error;                         // empty, or why nothing was imported
    bool unreadable = false;                   // the error is text that is no CSV (empty, an open quote)
    std::vector<std::string> unknown_columns;  // header names of no column, as the CSV spells them
    std::vector<std::string> warnings;         // one sentence each: unknown columns, cells past the
                                               // header's columns
    std::vector<RefusedCell> refused;          // in row order, then column order

    // True when the grid may replace the table: no error and no refused cell.
    explicit operator bool() const { return error.empty() && refused.empty(); }
};

// Replaces the rows of a table from CSV text. The text is UTF-8, UTF-16 with its byte order mark, or
// Windows-1252 when it is not valid UTF-8 (see decode_text_file). The separator is ',' or ';' (guessed
// from the header); CRLF or LF line ends are accepted. A cell that does not fit a cell (fits_a_cell: a
// NUL character, more than Cell_Text_Limit characters) is refused. Header names match the column attributes
// ignoring ASCII case and surrounding blanks, in any order. Each CSV line fills the next table row, which
// starts as in `empty` (the table as its editor shows it before reading a file); a column the CSV lacks
// gets the column's fallback in those rows, blank lines at the end are dropped. A check-box column takes
// Y/N, 1/0, true/false, yes/no and x in any case (stored as "Y" or "N") and an empty cell; a list column
// takes its items in any case (stored in the item's own spelling) and an empty cell; other columns take
// any text as it is. Errors: no header line, an unclosed quote, a column named twice, a header without
// the table's key column (the CSV of another table), more lines than the table has rows, keyed rows
// after a row with a blank key (they would be dropped). `filter`, when given, has the last word on each cell the column's kind took.
// Errors and warnings are worded in `lang`.
TableImport import_table_csv(std::string_view csv, const Grid& empty, const CellFilter& filter = {},
                             const Language& lang = built_in_language());
// The same, starting from a table of empty cells.
TableImport import_table_csv(std::string_view csv, const GridShape& shape, const CellFilter& filter = {},
                             const Language& lang = built_in_language());

// "row 3, Mode: "Walk" is not one of Get, Set, Trap" for the command line and the windows, in `lang`.
std::string refused_cell_text(const RefusedCell& refused, const GridShape& shape,
                              const Language& lang = built_in_language());

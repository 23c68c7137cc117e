#pragma once
// Rows of text cells as delimited text: comma- or semicolon-separated files and tab-separated clipboard
// text. Quoting follows RFC 4180: a cell that holds the separator, a double quote, CR or LF is written in
// double quotes with its quotes doubled; every other cell is written as it is. Text is UTF-8 throughout;
// the functions never look inside multi-byte characters, so any UTF-8 text passes through unchanged.
#include <span>
#include <string>
#include <string_view>
#include <vector>

using DelimitedRow = std::vector<std::string>;

// The line end that files get (RFC 4180). Clipboard text may pass "\n" instead.
inline constexpr std::string_view Crlf = "\r\n";

// `cell` as it goes between separators: quoted when it holds `separator`, '"', CR or LF, else unchanged.
std::string quote_delimited_cell(std::string_view cell, char separator);

// Appends one row to `out`: its cells quoted as needed, joined by `separator`, then `line_end`.
// A row without cells is an empty line.
void append_delimited_row(std::string& out, std::span<const std::string> cells, char separator,
                          std::string_view line_end = Crlf);

// Every row of `rows` in turn, each ended by `line_end` (the last one too).
std::string write_delimited(std::span<const DelimitedRow> rows, char separator, std::string_view line_end = Crlf);

struct DelimitedText {
    std::vector<DelimitedRow> rows;
    // Empty when the text was read cleanly. A quoted cell still open at the end of the text is not an
    // error a caller can ignore (its row swallowed the rest of the text): the rows read so far stay,
    // the open cell holding the rest of the text, and this says so.
    std::string error;
};

// Splits `text` into rows of cells at `separator`. A UTF-8 byte order mark at the start is skipped.
// CRLF, LF and a lone CR each end a row; a line end at the very end of the text ends the last row and
// starts no empty one, so "a\r\n" and "a" both give one row. An empty line in between is a row with one
// empty cell. A quoted cell may hold separators, line ends (kept as they are) and doubled quotes; text
// between its closing quote and the next separator is kept after the cell's text. A quote inside an
// unquoted cell is an ordinary character. Empty text gives no rows.
DelimitedText read_delimited(std::string_view text, char separator);

// The separator of a comma- or semicolon-separated file, guessed from its first line (the header): ';'
// when that line holds more semicolons than commas outside quotes, else ','. A byte order mark is skipped.
char guess_separator(std::string_view text);

/*
 * Turns rows of cells into delimited text and back. Writing goes from whole rows down to single
 * cells, and one quoting test decides whether a cell is copied or wrapped. Reading is a single
 * pass with one position that the row, cell and quoted-part readers share: each leaves it on the
 * character the next step has to look at, so their order matters. The separator guess is a
 * separate scan of the first line; the reader takes its separator as given, so a caller that needs
 * the guess makes it first.
 */
#include "common/delimited_text.h"

namespace {

constexpr std::string_view Utf8_Bom = "\xEF\xBB\xBF";

// Left in place, the mark would join the first cell's text and hide a quote that opens that cell.
std::string_view without_bom(std::string_view text)
{
    if (text.starts_with(Utf8_Bom)) text.remove_prefix(Utf8_Bom.size());
    return text;
}

bool needs_quotes(std::string_view cell, char separator)
{
    for (const char c : cell)
        if (c == separator || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

// The reader's place in the text; one instance reads the whole text once.
class Reader {
public:
    Reader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    DelimitedText read()
    {
        while (pos_ < text_.size()) read_row();
        return std::move(result_);
    }

private:
    // A separator promises another cell, so "a," gives two cells, the second empty, even at the
    // end of the text.
    void read_row()
    {
        DelimitedRow row;
        for (;;) {
            row.push_back(read_cell());
            if (pos_ >= text_.size()) break;
            const char c = text_[pos_++];
            if (c == separator_) continue;
            // A line end: CR LF counts once.
            if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
            break;
        }
        result_.rows.push_back(std::move(row));
    }

    // Reads up to (not past) the separator or line end that ends the cell.
    std::string read_cell()
    {
        std::string cell;
        // Only a quote at the very start opens a quoted part. The plain scan below then adds
        // whatever follows the closing quote, so "x"y is read as xy.
        if (pos_ < text_.size() && text_[pos_] == '"') {
            ++pos_;
            read_quoted(cell);
        }
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !ends_cell(text_[pos_])) ++pos_;
        cell.append(text_.substr(start, pos_ - start));
        return cell;
    }

    void read_quoted(std::string& cell)
    {
        for (;;) {
            const std::size_t quote = text_.find('"', pos_);
            if (quote == std::string_view::npos) {
                cell.append(text_.substr(pos_));
                // Moving to the end stops the cell, row and text loops, so the unfinished row is
                // still stored beside the error.
                pos_ = text_.size();
                result_.error = "a quoted cell is not closed before the end of the text";
                return;
            }
            cell.append(text_.substr(pos_, quote - pos_));
            pos_ = quote + 1;
            // Two quotes in a row stand for one: "a""b" yields a, a quote, then b.
            if (pos_ < text_.size() && text_[pos_] == '"') {
                cell += '"';
                ++pos_;
                continue;
            }
            return;
        }
    }

    bool ends_cell(char c) const { return c == separator_ || c == '\n' || c == '\r'; }

    std::string_view text_;
    char separator_;
    std::size_t pos_ = 0;
    DelimitedText result_;
};

}  // namespace

std::string quote_delimited_cell(std::string_view cell, char separator)
{
    if (!needs_quotes(cell, separator)) return std::string(cell);
    std::string out;
    out.reserve(cell.size() + 2);
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

void append_delimited_row(std::string& out, std::span<const std::string> cells, char separator,
                          std::string_view line_end)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) out += separator;
        if (needs_quotes(cells[i], separator))
            out += quote_delimited_cell(cells[i], separator);
        else
            out += cells[i];
    }
    out += line_end;
}

std::string write_delimited(std::span<const DelimitedRow> rows, char separator, std::string_view line_end)
{
    std::string out;
    for (const DelimitedRow& row : rows) append_delimited_row(out, row, separator, line_end);
    return out;
}

DelimitedText read_delimited(std::string_view text, char separator)
{
    return Reader(without_bom(text), separator).read();
}

char guess_separator(std::string_view text)
{
    text = without_bom(text);
    // A first line of "a;b",c counts one comma and no semicolon; a tie, or neither, gives a comma.
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') quoted = !quoted;  // a doubled quote toggles twice and changes nothing
        else if (!quoted && (c == '\n' || c == '\r')) break;
        else if (!quoted && c == ',') ++commas;
        else if (!quoted && c == ';') ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

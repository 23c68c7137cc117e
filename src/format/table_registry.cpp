/*
 * Makes the texts that name a table or one of its rows. The words for people come from the
 * language table, while the place for scripts and logs is built from registry names alone. Both
 * row_words and RowWords end in append_row_number, so they give the same text.
 */
#include "format/table_registry.h"

#include <vector>

#include "common/text.h"

namespace {

std::string caption(const Language& lang, int index) { return std::string(trim(lang.text(index))); }

}  // namespace

std::string table_words(const Language& lang, ProjectTable table)
{
    const TableInfo& info = table_info(table);
    std::string words = caption(lang, info.editor_caption);
    // Caption 0 marks a table without a page of its own, so the editor's caption stands alone.
    if (info.page_caption != 0) words += ", " + caption(lang, info.page_caption);
    return words;
}

namespace {

// ", row 3" after a table's words; nothing for row 0.
void append_row_number(std::string& out, const Language& lang, int row)
{
    if (row == 0) return;
    const std::string number = std::to_string(row);
    out += ", ";
    append_placeholders(out, lang.text(msg::row_number), std::span(&number, 1));
}

}  // namespace

std::string row_words(const Language& lang, const TableRow& row)
{
    std::string words = table_words(lang, row.table);
    append_row_number(words, lang, row.row);
    return words;
}

// Holds a reference, so `lang` must outlive this object.
RowWords::RowWords(const Language& lang) : lang_(lang)
{
    // The registry is in table order.
    for (std::size_t t = 0; t < Table_Registry.size(); ++t) tables_[t] = table_words(lang, Table_Registry[t].table);
}

void RowWords::append(std::string& out, const TableRow& row) const
{
    // The enum value is the index, which holds only while the registry keeps the enum's order.
    out += tables_[static_cast<std::size_t>(row.table)];
    append_row_number(out, lang_, row.row);
}

void append_row_place(std::string& out, const TableRow& row)
{
    out += table_file_name(row.table);
    out += ':';
    out += table_section(row.table);
    out += ':';
    append_decimal(out, row.row);
}

std::string row_place(const TableRow& row)
{
    std::string out;
    append_row_place(out, row);
    return out;
}

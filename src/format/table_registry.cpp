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
    if (info.page_caption != 0) words += ", " + caption(lang, info.page_caption);
    return words;
}

std::string row_words(const Language& lang, const TableRow& row)
{
    std::string words = table_words(lang, row.table);
    if (row.row == 0) return words;
    return words + ", " + fill_placeholders(lang.text(msg::row_number), std::vector{std::to_string(row.row)});
}

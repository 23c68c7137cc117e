#include "editing/snmp_file.h"

#include "common/file_io.h"
#include "common/xml_io.h"
#include "format/loader_document.h"
#include "format/project_xml.h"

Grid empty_snmp_rules()
{
    Grid rules(SNMP_Grid);
    for (int r = 1; r <= rules.rows(); ++r) rules.set_cell(r, snmp_col::enable, "Y");
    return rules;
}

namespace {

void read_rule(pugi::xml_node row, Grid& rules, int r)
{
    for (int c = 1; c < rules.column_count(); ++c) {
        const ColumnDef& column = rules.column(c);
        const pugi::xml_attribute attribute = attribute_named(row, column.attribute);
        rules.assign_cell(r, c, attribute ? std::string_view(attribute.value()) : column.fallback);
    }
}

void read_rule(PlainXml::Element row, Grid& rules, int r)
{
    PlainFirstAttributes attributes(row);
    for (int c = 1; c < rules.column_count(); ++c) {
        const ColumnDef& column = rules.column(c);
        const AttributeValue value = attributes.find(column.attribute);
        rules.assign_cell(r, c, value ? value.text() : column.fallback);
    }
}

}  // namespace

Loaded<SnmpTable> Load_SNMP_File(const std::filesystem::path& file)
{
    Loaded<SnmpTable> result;
    LoaderDocument document;
    if (const Status status = document.load(file, nullptr); !status) {
        result.error = status.error;
        return result;
    }
    if (!document.exists()) return result;
    Grid& rules = result.value.rules;
    int r = 1;
    const auto read_rules = [&](auto root) {
        for_each_row(root, [&](auto row) {
            if (r <= rules.rows()) read_rule(row, rules, r++);
        });
    };
    if (const PlainXml* plain = document.plain()) read_rules(plain->root());
    else read_rules(document.root());
    return result;
}

std::string snmp_file_text(const SnmpTable& table)
{
    pugi::xml_document doc;
    pugi::xml_node root = start_project_document(doc, SNMP_Root);
    const int rules = filled_rows(table.rules);
    for (int r = 1; r <= rules; ++r) append_row(root, table.rules, r);
    return xml_to_text(doc);
}

Status Save_SNMP_File(const std::filesystem::path& file, const SnmpTable& table)
{
    return save_project_text(file, snmp_file_text(table));
}

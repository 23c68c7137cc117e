/*
 * Moves the rows of table grids out of XML files and back into XML text. Reading works on either
 * of two parsed forms, a pugixml tree or a PlainXml: the overloads of first_row_of, next_row_of
 * and first_attributes hide the difference, so the read_rows template fills a grid the same way
 * from both. Writing builds a pugixml tree, root first and then the sections, and turns it into
 * text at the end. Both directions take the attribute names from the grid's column table and start
 * at column 1.
 */
#include "format/project_xml.h"

#include <cstring>
#include <string>

#include "common/file_io.h"
#include "common/xml_io.h"
#include "format/loader_document.h"

namespace fs = std::filesystem;

namespace {

std::string missing_attribute_text(const fs::path& file, std::string_view section, int row, std::string_view attribute)
{
    return file.string() + ": the value of attribute \"" + std::string(attribute) + "\" of row " +
           std::to_string(row) + " in " + std::string(section) + " cannot be converted to text (the attribute is missing)";
}

// The rows of a section and the first attribute of a name in a row, for either reader.
pugi::xml_node first_row_of(pugi::xml_node section) { return first_row(section); }
pugi::xml_node next_row_of(pugi::xml_node row) { return next_row(row); }
// An empty section is handed back as it is, so the loop in read_rows ends before its first row.
PlainXml::Element first_row_of(PlainXml::Element section) { return section ? section.first_child() : section; }
PlainXml::Element next_row_of(PlainXml::Element row) { return row.next_sibling(); }

struct PugiFirstAttributes {
    pugi::xml_node row;
    AttributeValue find(std::string_view name) const
    {
        // Each lookup starts again at the row's first attribute, so the order of the attributes
        // does not matter and a repeated name gives its first value.
        const pugi::xml_attribute attribute = attribute_named(row, name);
        if (!attribute) return {};
        // pugixml gives "" for an attribute without a value, never null, so an empty attribute
        // still counts as present.
        const char* value = attribute.value();
        return {value, std::strlen(value)};
    }
};
PugiFirstAttributes first_attributes(pugi::xml_node row) { return {row}; }
PlainFirstAttributes first_attributes(PlainXml::Element row) { return PlainFirstAttributes(row); }

template <class Node>
Status read_rows(Node section, Grid& grid, const fs::path& file)
{
    int r = 1;
    // `row` and `r` advance together, so `r` is both the grid row and the number in the error
    // text. With a grid of 3 rows and a section of 5, the loop ends when r is 4.
    for (Node row = first_row_of(section); row && r <= grid.rows(); row = next_row_of(row), ++r) {
        auto attributes = first_attributes(row);
        for (int c = 1; c < grid.column_count(); ++c) {
            const std::string_view name = grid.column(c).attribute;
            const AttributeValue value = attributes.find(name);
            if (!value) return Status::failure(missing_attribute_text(file, section.name(), r, name));
            grid.assign_cell(r, c, value.text());
        }
    }
    return {};
}

template <class Node>
Status read_two_sections(Node root, const fs::path& file, const TwoTableFormat& format, Grid& first, Grid& second)
{
    // An error in the first section returns before the second one is looked up, which leaves
    // `second` untouched.
    if (const Status status = read_rows(root.child(format.first_section), first, file); !status) return status;
    return read_rows(root.child(format.second_section), second, file);
}

}  // namespace

pugi::xml_node start_project_document(pugi::xml_document& doc, const char* root_name)
{
    doc.reset();
    pugi::xml_node root = doc.append_child(root_name);
    // The temporary string may end with this statement, because pugixml copies the value into the
    // document.
    doc.append_child(pugi::node_comment).set_value(std::string(Project_File_Comment).c_str());
    return root;
}

pugi::xml_attribute attribute_named(pugi::xml_node node, std::string_view name)
{
    // Comparing through the string_view lets `name` be a text without a terminating NUL, which
    // pugixml's own lookup by C string would need.
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (name == attribute.name()) return attribute;
    return {};
}

Status read_section_rows(pugi::xml_node section, Grid& grid, const fs::path& file)
{
    return read_rows(section, grid, file);
}

void append_row(pugi::xml_node parent, const Grid& grid, int row)
{
    pugi::xml_node element = parent.append_child(Row_Element);
    for (int c = 1; c < grid.column_count(); ++c)
        element.append_attribute(std::string(grid.column(c).attribute).c_str()).set_value(grid.cell(row, c).c_str());
}

void write_section_rows(pugi::xml_node parent, const char* section_name, const Grid& grid)
{
    pugi::xml_node section = parent.append_child(section_name);
    // With no filled rows the section element is still written, only without children.
    const int rows = filled_rows(grid);
    for (int r = 1; r <= rows; ++r) append_row(section, grid, r);
}

Status read_two_tables(const fs::path& file, const TwoTableFormat& format, Grid& first, Grid& second)
{
    LoaderDocument document;
    if (const Status status = document.load(file, nullptr); !status) return status;
    // A missing file passes load without an error, so it has to be told apart here, before a root
    // is asked for.
    if (!document.exists()) return {};
    // A null plain() means that the content is in the pugixml tree instead.
    if (const PlainXml* plain = document.plain()) return read_two_sections(plain->root(), file, format, first, second);
    return read_two_sections(document.root(), file, format, first, second);
}

std::string two_tables_text(const TwoTableFormat& format, const Grid& first, const Grid& second)
{
    pugi::xml_document doc;
    pugi::xml_node root = start_project_document(doc, format.root);
    write_section_rows(root, format.first_section, first);
    write_section_rows(root, format.second_section, second);
    return xml_to_text(doc);
}

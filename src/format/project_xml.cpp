/*
 * Reads and writes table sections of an XML project file, one element per row and one attribute
 * per column. Loading runs from read_two_tables through read_section_rows to attribute_named, and
 * the first failed Status ends it. Saving runs from two_tables_text through write_section_rows to
 * append_row. Both directions take attribute names from the grid's column table, which keeps them
 * in step.
 */
#include "format/project_xml.h"

#include <string>

#include "common/file_io.h"
#include "common/xml_io.h"

namespace fs = std::filesystem;

namespace {

std::string missing_attribute_text(const fs::path& file, const char* section, int row, std::string_view attribute)
{
    return file.string() + ": the value of attribute \"" + std::string(attribute) + "\" of row " +
           std::to_string(row) + " in " + section + " cannot be converted to text (the attribute is missing)";
}

}  // namespace

pugi::xml_node start_project_document(pugi::xml_document& doc, const char* root_name)
{
    doc.reset();
    pugi::xml_node root = doc.append_child(root_name);
    doc.append_child(pugi::node_comment).set_value(std::string(Project_File_Comment).c_str());
    return root;
}

pugi::xml_attribute attribute_named(pugi::xml_node node, std::string_view name)
{
    // Compares whole names, case included, and needs no terminating zero in `name`, which a
    // string_view does not promise.
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (name == attribute.name()) return attribute;
    return {};
}

Status read_section_rows(pugi::xml_node section, Grid& grid, const fs::path& file)
{
    int r = 1;
    // `r` counts along with the row elements, so an error names the row as counted from 1. With a
    // grid of 2 rows and a section of 3, the third is not even checked for missing attributes.
    for (pugi::xml_node row = first_row(section); row && r <= grid.rows(); row = next_row(row), ++r) {
        for (int c = 1; c < grid.column_count(); ++c) {
            const std::string_view name = grid.column(c).attribute;
            const pugi::xml_attribute attribute = attribute_named(row, name);
            // Only an absent attribute fails; one that is present but empty is stored as an empty
            // cell.
            if (!attribute) return Status::failure(missing_attribute_text(file, section.name(), r, name));
            grid.set_cell(r, c, attribute.value());
        }
    }
    return {};
}

void append_row(pugi::xml_node parent, const Grid& grid, int row)
{
    pugi::xml_node element = parent.append_child(Row_Element);
    // Column 0 is not saved: a column count of 4 writes columns 1, 2 and 3. The std::string
    // supplies the terminated name pugixml expects.
    for (int c = 1; c < grid.column_count(); ++c)
        element.append_attribute(std::string(grid.column(c).attribute).c_str()).set_value(grid.cell(row, c).c_str());
}

void write_section_rows(pugi::xml_node parent, const char* section_name, const Grid& grid)
{
    pugi::xml_node section = parent.append_child(section_name);
    // With no filled rows the section element is still written, just empty.
    const int rows = filled_rows(grid);
    for (int r = 1; r <= rows; ++r) append_row(section, grid, r);
}

Status read_two_tables(const fs::path& file, const TwoTableFormat& format, Grid& first, Grid& second)
{
    ProjectDocument document;
    if (const Status status = load_project_document(document, file); !status) return status;
    const pugi::xml_node root = document.root();
    // A failure here returns before `second` is touched.
    if (const Status status = read_section_rows(root.child(format.first_section), first, file); !status)
        return status;
    return read_section_rows(root.child(format.second_section), second, file);
}

std::string two_tables_text(const TwoTableFormat& format, const Grid& first, const Grid& second)
{
    pugi::xml_document doc;
    pugi::xml_node root = start_project_document(doc, format.root);
    write_section_rows(root, format.first_section, first);
    write_section_rows(root, format.second_section, second);
    return xml_to_text(doc);
}

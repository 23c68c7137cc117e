#pragma once
// What the five project files have in common: how a file is opened (a missing file is no error, the
// first node is the root), how a document is started (root, then the version comment), and how the
// rows of a table section are read and written.
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "common/result.h"
#include "format/grid.h"
#include "format/project_format.h"


// Empties `doc`, appends the root element `root_name` and the version comment after it, and returns
// the root.
pugi::xml_node start_project_document(pugi::xml_document& doc, const char* root_name);

// The first attribute of `node` named `name`, or an empty handle.
pugi::xml_attribute attribute_named(pugi::xml_node node, std::string_view name);

// Fills rows 1, 2, ... of `grid` from the rows of `section`, columns 1..n from the attributes named in
// the grid's column table; rows past the grid's size are not read. A missing attribute stops the
// reading there (the cells filled before stay) and gives an error that names the file, the section,
// the row and the attribute. A missing section gives no rows and no error.
Status read_section_rows(pugi::xml_node section, Grid& grid, const std::filesystem::path& file);

// Appends to `parent` the element `section_name` with one `row` element per filled row of `grid`,
// each with the attributes of columns 1..n in column order, holding the cells as they stand.
void write_section_rows(pugi::xml_node parent, const char* section_name, const Grid& grid);

// Appends one `row` element with the attributes of columns 1..n of row `row` of `grid`.
void append_row(pugi::xml_node parent, const Grid& grid, int row);

// Reads a two-table file into `first` and `second` (which should be empty): a missing file leaves
// them so without error; otherwise the first node is the root and each section, found by name among
// its children, fills its grid as read_section_rows says. The first error ends the reading: the cells
// filled before it stay and the error's text is returned.
Status read_two_tables(const std::filesystem::path& file, const TwoTableFormat& format, Grid& first, Grid& second);

// The document of a two-table file: root, the version comment after it, both sections with the filled
// rows of their grids.
std::string two_tables_text(const TwoTableFormat& format, const Grid& first, const Grid& second);

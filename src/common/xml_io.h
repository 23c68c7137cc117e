#pragma once
// The way our XML files are read and written.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "common/result.h"

// Parses `file` keeping comments and declarations as nodes, since readers take the first node of the
// document as its root whatever that node is, and keeping text of blanks that is the whole content of
// an element, so that a value saved as blanks reads back as saved. The file is read as read_file reads
// it (a regular file within the size limit). Returns the parser's description (with the offset) or
// the reader's error, naming the file; the document is then empty.
Status load_xml_file(pugi::xml_document& doc, const std::filesystem::path& file);

// Parses the `size` bytes at `text` in place, as load_xml_file parses a file's bytes: the document then
// points into them, so they must neither change nor go away while it is in use. `name` names the text
// in the error, as the file's path does there.
Status parse_xml_in_place(pugi::xml_document& doc, char* text, std::size_t size, const std::string& name);

// Parses `text` as load_xml_file parses a file; `name` names it in the error.
Status load_xml_text(pugi::xml_document& doc, std::string_view text, const std::string& name);

// The document as UTF-8 without declaration and without indentation; a CR in a value is written as a
// character reference, so that it reads back as a CR.
std::string xml_to_text(const pugi::xml_document& doc);

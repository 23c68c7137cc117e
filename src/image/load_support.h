#pragma once
// Helpers shared by the image loaders.
#include <filesystem>
#include <string>
#include <system_error>

#include <pugixml.hpp>

#include "common/result.h"

// True only when nothing exists at the path; any other state (a file, a folder, an unreadable parent)
// goes on to the reader, which reports what is wrong.
inline bool file_is_absent(const std::filesystem::path& file)
{
    std::error_code ec;
    return std::filesystem::status(file, ec).type() == std::filesystem::file_type::not_found;
}

// Rows and rules are the element children of their list, in document order, whatever their name;
// comments and stray text between them are not rows.
template <class Function>
void for_each_element_child(pugi::xml_node parent, Function&& function)
{
    for (pugi::xml_node node = parent.first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_element) function(node);
}

// Looks a row's attributes up by name. The editors write them in the order the loaders read them,
// so each lookup first tries the attribute after the last one found, and searches the whole row
// only when that is not it.
class Attribute_Cursor {
public:
    explicit Attribute_Cursor(pugi::xml_node row) : row_(row), next_(row.first_attribute()) {}

    // The attribute, or an empty handle when the row has none of that name.
    pugi::xml_attribute find(const char* name)
    {
        pugi::xml_attribute found = next_ && same_name(next_.name(), name) ? next_ : row_.attribute(name);
        if (found) next_ = found.next_attribute();
        return found;
    }

private:
    static bool same_name(const char* a, const char* b)
    {
        while (*a != 0 && *a == *b) ++a, ++b;
        return *a == *b;
    }

    pugi::xml_node row_;
    pugi::xml_attribute next_;
};

// Parses a project file as load_xml_file does (comments and declarations kept as nodes, so that the
// first node of the document is whatever the file starts with), but lets pugixml read the file into
// its own buffer: a build reads five files, and this saves a copy and its page faults on each.
// Returns the path with the parser's description and offset, or the reason the file cannot be read.
inline Status load_project_file(pugi::xml_document& doc, const std::filesystem::path& file)
{
    constexpr unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;
    // pugixml sizes a file by seeking to its end: on a folder that gives a size it then tries to allocate.
    if (std::error_code ec; std::filesystem::is_directory(file, ec))
        return Status::failure("cannot read " + file.string() + ": " +
                               std::make_error_code(std::errc::is_a_directory).message());
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str(), options);
    if (parsed) return {};
    std::string error = file.string() + ": " + parsed.description();
    if (parsed.status != pugi::status_file_not_found && parsed.status != pugi::status_io_error)
        error += " at offset " + std::to_string(parsed.offset);
    return Status::failure(std::move(error));
}

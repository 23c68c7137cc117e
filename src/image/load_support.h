#pragma once
// Helpers shared by the image loaders.
#include <filesystem>
#include <system_error>

#include <pugixml.hpp>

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

#include "common/names.h"

#include <algorithm>

bool is_single_folder_name(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

bool survives_quoting(std::string_view text)
{
    return text.find('"') == std::string_view::npos && !text.ends_with('\\') &&
           text.find('\0') == std::string_view::npos;
}

bool is_usable_configuration_name(std::string_view name)
{
    const auto is_control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    return is_single_folder_name(name) && survives_quoting(name) &&
           name.find_first_not_of(' ') != std::string_view::npos && std::none_of(name.begin(), name.end(), is_control);
}

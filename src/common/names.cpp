/*
 * Tests whether a name works as a folder name, as a quoted command-line argument and as text on
 * the screen. The last function joins the two checks before it with its own tests on bytes and on
 * decoded characters.
 */
#include "common/names.h"

#include <algorithm>

#include "common/text.h"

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

namespace {

bool shows_otherwise(char32_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

}  // namespace

bool is_usable_configuration_name(std::string_view name)
{
    const auto is_control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    // This comes before decoding, which would turn invalid bytes into U+FFFD, a character the
    // tests below let through.
    if (!is_valid_utf8(name)) return false;
    const std::u32string characters = utf8_decode(name);
    return is_single_folder_name(name) && survives_quoting(name) &&
           name.find_first_not_of(' ') != std::string_view::npos && std::none_of(name.begin(), name.end(), is_control) &&
           std::none_of(characters.begin(), characters.end(), shows_otherwise);
}

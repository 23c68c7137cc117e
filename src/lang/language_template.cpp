/*
 * Writes texts back in the language file's line format: a label made from the slot number, " = ",
 * then the text with pilcrows guarding blanks at its ends. The template walks the table in index
 * order, leaves out slots that hold just the filler blank and sends the rest through the same line
 * writer. A text the writer refuses becomes a comment line in its place.
 */
#include "lang/language_template.h"

#include <cstdio>

namespace {

constexpr std::string_view pilcrow = "\xC2\xB6";  // U+00B6 in UTF-8

// The reader trims blanks and control characters (codes below 33) at both ends of the text.
bool is_trimmed(char c) { return static_cast<unsigned char>(c) < 33; }

std::string slot_label(int index)
{
    // Sixteen bytes hold "STR", the longest int and the terminator; slot 7 gives "STR0007".
    char label[16];
    std::snprintf(label, sizeof label, "STR%04d", index);
    return label;
}

}  // namespace

std::optional<std::string> language_line(int index, std::string_view text)
{
    if (index < 0 || index >= Language_Size) return std::nullopt;
    if (text.find("/#/") != std::string_view::npos || text.find(pilcrow) != std::string_view::npos ||
        text.find_first_of("\r\n") != std::string_view::npos)
        return std::nullopt;
    std::string line = slot_label(index) + " = ";
    if (text.empty()) return line + std::string(pilcrow);
    // front() and back() need a non-empty text, which the return above ensures. A text " / " for
    // slot 306 has blanks at both ends and becomes "STR0306 = ¶ / ¶".
    const bool leading = is_trimmed(text.front());
    const bool trailing = is_trimmed(text.back());
    if (leading) line += pilcrow;
    line += text;
    if (trailing) line += pilcrow;
    return line;
}

bool has_built_in_text(int index) { return built_in_text(index) != " "; }

std::string language_template()
{
    std::string out =
        "// Velmarion language file. Translate the text after each \"=\", keep the slot numbers, and save\n"
        "// the file as UTF-8 named after the language (for example Nederlands.lng) in the LANGUAGE folder,\n"
        "// with a picture of 48 x 48 pixels of the same name and \".bmp\" as its flag.\n"
        "// A \"\xC2\xB6\" at the start of a text keeps the blanks after it; a further \"\xC2\xB6\" ends the text,\n"
        "// keeping the blanks before it. \"/#/\" starts a comment. Slots left out keep the English text.\n"
        "//VERSION ";
    out += Template_Version;
    out += '\n';
    for (int i = 0; i < Language_Size; ++i) {
        if (!has_built_in_text(i)) continue;
        const std::optional<std::string> line = language_line(i, built_in_text(i));
        // substr(3) drops "STR" and leaves the four digits.
        out += line ? *line : "// " + slot_label(i).substr(3) + ": this text cannot be written in a language file";
        out += '\n';
    }
    return out;
}

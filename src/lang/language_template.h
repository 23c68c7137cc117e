#pragma once
// Language files written by the program: one text line per slot, and the template for translators.
#include <optional>
#include <string>
#include <string_view>

#include "lang/language.h"

// The version line of the template (the texts are those of this software version).
inline constexpr std::string_view Template_Version = "1.001";

// The text line that sets slot `index` to `text`, such as "STR0012 = Options" (no line end). A "¶"
// goes before leading blanks and after trailing ones, so that the reader's trimming keeps them; an
// empty text is written as a lone "¶". std::nullopt when no line can carry the text: it holds "/#/"
// (a comment would cut it), a "¶" (it would end it) or a line break, or `index` is outside the table.
std::optional<std::string> language_line(int index, std::string_view text);

// Whether the built-in text of slot `index` is one that a window shows: anything but the single blank
// that fills slots without a text of their own.
bool has_built_in_text(int index);

// A complete language file of the built-in texts, for translators: a few comment lines, a version
// line, then one text line per slot with a built-in text, in index order, each ending with LF. A slot
// whose text no line can carry gets a comment line saying so instead.
std::string language_template();

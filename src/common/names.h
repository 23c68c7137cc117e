#pragma once
#include <string_view>

// True when `name` can only name one entry inside a folder: not empty, not "." or "..", and without
// "/" or "\" (configurations may travel to systems where "\" separates folders).
bool is_single_folder_name(std::string_view name);

// True when `text`, written between two double quotes on a command line, reaches the started program
// as exactly one argument, unchanged: it holds no double quote (which would end or escape the
// quoting), does not end with a backslash (which would escape the closing quote) and has no NUL.
// Blanks and tabs are fine inside the quotes.
bool survives_quoting(std::string_view text);

// True when every later step can use `name` as a configuration name: a single folder name that the
// update program's command line carries intact, with at least one character that is not a blank, and
// no control characters (the settings file does not keep a name of blanks only or with line breaks,
// and the status line shows one line). Blanks inside or around other characters are fine: "Plant A".
// The name must be valid UTF-8 without the characters that reverse or isolate the text's direction
// (U+202A..U+202E, U+2066..U+2069, U+200E, U+200F, U+061C): a name that shows otherwise than it is.
bool is_usable_configuration_name(std::string_view name);

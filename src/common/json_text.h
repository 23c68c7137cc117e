#pragma once
// JSON string literals for the command line's machine-readable outputs.
#include <string>
#include <string_view>

// `text` (UTF-8) as a JSON string in double quotes: quote, backslash and control characters escaped,
// each byte of an invalid UTF-8 sequence replaced by U+FFFD, everything else as it is.
std::string json_quote(std::string_view text);

// What a --json output prints when its input cannot be read: {"error": WHY} and a line end.
std::string json_error_object(std::string_view why);

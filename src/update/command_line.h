#pragma once
// A command-line text cut into program arguments by the usual Windows rules, so that a program can be
// started without a shell and still get the arguments the text means.
#include <string>
#include <string_view>
#include <vector>

// Blanks and tabs outside double quotes separate arguments; double quotes group and are removed; inside
// quotes, "" is one literal quote; 2n backslashes before a quote give n backslashes (the quote still
// groups), 2n+1 give n backslashes and a literal quote; other backslashes are kept as they are.
// A text put between double quotes comes through as one unchanged argument exactly when
// survives_quoting (common/names.h) holds for it; configuration names are held to that rule.
std::vector<std::string> split_command_line(std::string_view text);

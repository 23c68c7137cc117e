/*
 * Walks the text once, with two flags as its state: whether an argument has begun and whether
 * quotes are open.
 */
#include "update/command_line.h"

std::vector<std::string> split_command_line(std::string_view text)
{
    std::vector<std::string> arguments;
    std::string argument;
    bool in_argument = false;
    bool in_quotes = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            // The whole run is counted first, because the character after it decides its meaning:
            // three backslashes before a quote give one backslash and a literal quote, before a
            // letter they stay three.
            std::size_t count = 0;
            while (i < text.size() && text[i] == '\\') ++count, ++i;
            in_argument = true;
            if (i < text.size() && text[i] == '"') {
                argument.append(count / 2, '\\');
                if (count % 2 == 1) argument += '"';
                else --i;  // the quote groups; it is read next
            } else {
                argument.append(count, '\\');
                --i;
            }
        } else if (c == '"') {
            // A quote begins an argument even if nothing follows inside, so a bare "" yields an
            // empty argument.
            in_argument = true;
            if (in_quotes && i + 1 < text.size() && text[i + 1] == '"') {
                argument += '"';
                ++i;
            } else {
                in_quotes = !in_quotes;
            }
        } else if ((c == ' ' || c == '\t') && !in_quotes) {
            if (in_argument) arguments.push_back(std::move(argument));
            argument.clear();
            in_argument = false;
        } else {
            argument += c;
            in_argument = true;
        }
    }
    if (in_argument) arguments.push_back(std::move(argument));
    return arguments;
}

#pragma once
// Commands that take several configuration folders (lint, check): each folder is run on its own, and
// its result is printed as one folder's alone would be, or, with several folders, every line after the
// folder as given and ": ", and in JSON one object per folder in an array.
#include <algorithm>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/json_text.h"

// What one folder came to: its exit code, and, when it could not be read, why (already told on stderr).
struct FolderOutcome {
    int code = 0;
    std::string error;
};

// Runs one folder, writing its result to `out` and its messages to `err`.
using FolderRunner = std::function<FolderOutcome(const std::string& folder, std::ostream& out, std::ostream& err)>;

namespace folder_results_detail {

// Every line of `text` after `prefix`.
inline std::string prefixed_lines(std::string_view text, std::string_view prefix)
{
    std::string out;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        out.append(prefix).append(text.substr(start, end - start)).append("\n");
        start = end + 1;
    }
    return out;
}

// A JSON value printed on its own, moved in by two blanks to sit inside the array of folders.
inline std::string nested_json(std::string_view json)
{
    while (!json.empty() && json.back() == '\n') json.remove_suffix(1);
    std::string out;
    for (const char c : json) {
        out += c;
        if (c == '\n') out += "  ";
    }
    return out;
}

}  // namespace folder_results_detail

// Runs every folder in turn and returns the worst exit code (2 beats 1 beats 0). One folder prints
// exactly what `run` prints, or with `json_key` {"error": why} when it cannot be read. Several: each line is "FOLDER: line"; with `json_key`, the output is a
// JSON array of {"folder": FOLDER, json_key: what run printed} or {"folder": FOLDER, "error": why}.
inline int run_folders(const std::vector<std::string>& folders, const FolderRunner& run, const char* json_key,
                       std::ostream& out, std::ostream& err)
{
    using namespace folder_results_detail;
    if (folders.size() == 1) {
        const FolderOutcome outcome = run(folders.front(), out, err);
        // A JSON output stays JSON when the folder cannot be read.
        if (json_key && !outcome.error.empty()) out << json_error_object(outcome.error);
        return outcome.code;
    }
    int worst = 0;
    if (json_key) out << "[\n";
    for (std::size_t i = 0; i < folders.size(); ++i) {
        std::ostringstream result;
        const FolderOutcome outcome = run(folders[i], result, err);
        worst = std::max(worst, outcome.code);
        if (!json_key) {
            out << prefixed_lines(result.str(), folders[i] + ": ");
            continue;
        }
        out << "  {\"folder\": " << json_quote(folders[i]) << ", ";
        if (outcome.error.empty()) out << json_quote(json_key) << ": " << nested_json(result.str()) << "}";
        else out << "\"error\": " << json_quote(outcome.error) << "}";
        out << (i + 1 < folders.size() ? ",\n" : "\n");
    }
    if (json_key) out << "]\n";
    return worst;
}

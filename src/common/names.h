#pragma once
#include <string_view>

// True when `name` can only name one entry inside a folder: not empty, not "." or "..", and without
// "/" or "\" (configurations may travel to systems where "\" separates folders).
bool is_single_folder_name(std::string_view name);

#include "options/version_check.h"

// Replaced by the libcurl request.
std::string http_get_version_answer(const std::string&) { return {}; }

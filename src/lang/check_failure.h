#pragma once
// What a failed check reports, and the one text that both the dialogs and the command line show.
#include <string>

#include "lang/language.h"

struct CheckFailure {
    int message = 0;          // language-table index of the check's own text
    int row = 0;              // 1-based table row; 0 when the check is not about a row
    int row_prefix = -1;      // index of the table's "Error row " text, -1 when there is no row
    std::string suffix;       // appended after the message (the "1499" of address checks)
    bool operator==(const CheckFailure&) const = default;
};

// "Error row " + row + message + suffix for row failures, message + suffix otherwise.
std::string compose(const CheckFailure& failure, const Language& lang);

#pragma once
// Where a table ends, the same for every reader of a configuration (the editors' grids, the image, the
// EDS, the DBC, the analysis, the report, CSV import): at its first row whose key is blank, that is empty
// or only blanks. Older files mean the same: rows after that one are not part of the table.
#include <string_view>

bool is_blank_key(std::string_view key);

// Rows that would belong to the table but for a blank key above them: row `empty_row` (from 1) ends the
// table, and rows `first` to `last` after it still hold a key, so they are neither read, checked nor
// saved; readers say so where they can.
struct RowsAfterEnd {
    int empty_row = 0;
    int first = 0;
    int last = 0;
    bool operator==(const RowsAfterEnd&) const = default;
};

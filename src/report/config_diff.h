#pragma once
// Two configurations side by side: which communication parameters differ and, table by table, which
// rows were added, removed or changed. Rows are matched by position, as the converter reads them.
#include <filesystem>
#include <string>
#include <vector>

#include "format/table_registry.h"
#include "common/result.h"
#include "lang/language.h"

struct ParameterChange {
    std::string element;  // the ParGen.xml element: "CAN_BAUD", "CAN_ID_DEV", ...
    std::string old_text;
    std::string new_text;
    bool operator==(const ParameterChange&) const = default;
};

struct CellDifference {
    int column = 0;         // the grid column, from 1
    std::string attribute;  // the column's attribute in the file
    std::string old_text;
    std::string new_text;
    bool operator==(const CellDifference&) const = default;
};

enum class RowChange : std::uint8_t { added, removed, changed };

struct RowDifference {
    TableRow row;                     // the table and the row's position, from 1
    RowChange change = RowChange::changed;
    std::vector<CellDifference> cells;    // changed: the differing cells; added/removed: every non-empty cell
    bool operator==(const RowDifference&) const = default;
};

struct ConfigurationDifference {
    std::vector<ParameterChange> parameters;  // in the order of ParGen.xml
    std::vector<RowDifference> rows;          // in table order, then row order
    bool empty() const { return parameters.empty() && rows.empty(); }
};

// Compares the configurations in two folders, each file read as its editor reads it (a missing file is
// the editor's empty state). Fails, naming the folder or file, when a folder does not exist or a file
// cannot be read.
Loaded<ConfigurationDifference> compare_configurations(const std::filesystem::path& old_folder,
                                                       const std::filesystem::path& new_folder);

// One difference as a line of difference_text, without the line end.
std::string parameter_change_text(const ParameterChange& change);
std::string row_difference_text(const RowDifference& difference);
// The same for the windows, in `lang`: the cells named by their column captions, and a row on one side
// only said to be only in `old_name` (removed) or `new_name` (added).
std::string row_difference_words(const RowDifference& difference, const Language& lang, std::string_view old_name,
                                 std::string_view new_name);

// One line per difference: "ParGen.xml CAN_BAUD: 5 -> 6", "PDO_CANopen.xml:Receive_PDO:3 added",
// "...:2 changed Dimension: 2 -> 4; Mnemonic: a -> b".
std::string difference_text(const ConfigurationDifference& difference);
// {"parameters": [{element, old, new}], "rows": [{file, table, row, change, cells: [{attribute, old, new}]}]}
std::string difference_json(const ConfigurationDifference& difference);

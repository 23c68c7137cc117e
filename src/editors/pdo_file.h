#pragma once
// The receive and transmit PDOs of the converter, and their file PDO_CANopen.xml.
#include <filesystem>
#include <string>

#include "common/result.h"
#include "editors/grid.h"
#include "editors/grid_columns.h"

struct PDO_Tables {
    Grid receive{PDO_Receive_Grid};  // section Receive_PDO
    Grid transmit{PDO_Transmit_Grid};  // section Transmit_PDO
};

// Reads PDO_CANopen.xml. A missing file gives empty tables and no error. Otherwise the first node is the
// root; its sections Receive_PDO and Transmit_PDO, found by name, fill the two tables row by row (rows
// past a table's size are dropped). A row lacking one of its attributes stops the reading there with
// an error that the value cannot be converted to text; the cells read before it stay. A file that
// cannot be read or is not well-formed gives empty tables and the error's text.
Loaded<PDO_Tables> Load_PDO_File(const std::filesystem::path& file);

// The document as saved: root DeviceNet_Master_to_PDO, the comment "SW_VERSION = 1.001" after it, and both
// sections, each with one `row` per filled row of its table (all attributes, cells as they stand).
std::string PDO_File_Text(const PDO_Tables& tables);

// Writes PDO_File_Text atomically; on failure returns the system's text and leaves the old file.
Status Save_PDO_File(const std::filesystem::path& file, const PDO_Tables& tables);

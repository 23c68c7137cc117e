#pragma once
// The objects the converter offers as SDO server, and their file SDO_Server_CANopen.xml.
#include <filesystem>
#include <string>

#include "common/result.h"
#include "editors/grid.h"
#include "editors/grid_columns.h"

struct SDO_Server_Tables {
    Grid read{SDO_Server_Read_Grid};  // section SDO_Read
    Grid write{SDO_Server_Write_Grid};  // section SDO_Write
};

// Reads SDO_Server_CANopen.xml. A missing file gives empty tables and no error. Otherwise the first node is the
// root; its sections SDO_Read and SDO_Write, found by name, fill the two tables row by row (rows
// past a table's size are dropped). A row lacking one of its attributes stops the reading there with
// an error that the value cannot be converted to text; the cells read before it stay. A file that
// cannot be read or is not well-formed gives empty tables and the error's text.
Loaded<SDO_Server_Tables> Load_SDO_Server_File(const std::filesystem::path& file);

// The document as saved: root DeviceNet_Master_to_SDO_CANopen, the comment "SW_VERSION = 1.001" after it, and both
// sections, each with one `row` per filled row of its table (all attributes, cells as they stand).
std::string SDO_Server_File_Text(const SDO_Server_Tables& tables);

// Writes SDO_Server_File_Text atomically; on failure returns the system's text and leaves the old file.
Status Save_SDO_Server_File(const std::filesystem::path& file, const SDO_Server_Tables& tables);

#pragma once
// The three two-table files as the editors read and save them: SDO_Server_CANopen.xml (the objects the
// converter offers as SDO server), SDO_Client_CANopen.xml (the requests it sends as SDO client) and
// PDO_CANopen.xml (its receive and transmit PDOs).
//
// Each loader reads its file the same way: a missing file gives empty tables and no error. Otherwise
// the first node is the root; its two sections, found by name, fill the two tables row by row (rows
// past a table's size are dropped). A row lacking one of its attributes stops the reading there with
// an error that the value cannot be converted to text; the cells read before it stay. A file that
// cannot be read or is not well-formed gives empty tables and the error's text.
//
// Each file text is the document as saved: the root, the comment "SW_VERSION = 1.001" after it, and
// both sections, each with one `row` per filled row of its table (all attributes, cells as they
// stand). Each saver writes that text atomically; on failure it returns the system's text and leaves
// the old file.
#include <filesystem>
#include <string>

#include "common/result.h"
#include "format/grid.h"
#include "format/grid_columns.h"

struct SdoServerTables {
    Grid read{SDO_Server_Read_Grid};    // section SDO_Read
    Grid write{SDO_Server_Write_Grid};  // section SDO_Write
};

struct SdoClientTables {
    Grid read{SDO_Client_Read_Grid};    // section SDO_Read
    Grid write{SDO_Client_Write_Grid};  // section SDO_Write
};

struct PdoTables {
    Grid receive{PDO_Receive_Grid};    // section Receive_PDO
    Grid transmit{PDO_Transmit_Grid};  // section Transmit_PDO
};

Loaded<SdoServerTables> Load_SDO_Server_File(const std::filesystem::path& file);
std::string sdo_server_file_text(const SdoServerTables& tables);
Status Save_SDO_Server_File(const std::filesystem::path& file, const SdoServerTables& tables);

Loaded<SdoClientTables> Load_SDO_Client_File(const std::filesystem::path& file);
std::string sdo_client_file_text(const SdoClientTables& tables);
Status Save_SDO_Client_File(const std::filesystem::path& file, const SdoClientTables& tables);

Loaded<PdoTables> Load_PDO_File(const std::filesystem::path& file);
std::string pdo_file_text(const PdoTables& tables);
Status Save_PDO_File(const std::filesystem::path& file, const PdoTables& tables);

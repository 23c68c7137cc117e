#pragma once
// The converter's PDOs as a CAN database (DBC), so that a bus log can be decoded by name: one message
// per PDO, one 8-bit signal per mapped byte, a comment naming the byte's memory address.
#include <filesystem>
#include <string>
#include <vector>

#include "common/result.h"
#include "editing/table_files.h"

// The name the converter's node gets in the database: the station name as a DBC identifier.
std::string dbc_node_name(std::string_view station_name);

// `text` as a DBC identifier: letters, digits and '_' only, not starting with a digit, at most 32
// characters; an empty result becomes `fallback`.
std::string dbc_identifier(std::string_view text, std::string_view fallback);

// The database text for the filled rows of both PDO tables. Receive PDOs come from the node "Network"
// and are received by the converter; transmit PDOs come from the converter. A row whose COB-ID or
// Dimension is not a number (or Dimension outside 0..8) gives an error naming the table and the row. A
// row whose COB-ID puts no frame on the bus (bit 31 set, or an 11-bit identifier with bits 11..28 set)
// has no message; `left_out`, when given, names each such row.
Loaded<std::string> dbc_text(const PdoTables& pdo, std::string_view station_name,
                             std::vector<std::string>* left_out = nullptr);

// The same for the configuration in `project_folder`: its PDO file as the editor reads it and the
// station name of its ParGen.xml. Fails, naming the file, when either cannot be read. `warning`, when
// given, receives what the database leaves out (PDO rows beyond the 30 of a list, as the EDS says it,
// and the rows without a frame), or an empty text.
Loaded<std::string> project_dbc_text(const std::filesystem::path& project_folder, std::string* warning = nullptr);

#pragma once
// The SNMP Manager rules and their file SNMP_Manager.xml.
#include <filesystem>
#include <string>

#include "common/result.h"
#include "format/grid.h"
#include "format/grid_columns.h"

// 512 rule rows, every one with Enable "Y" and all other cells empty: the grid as each showing of the
// dialog starts, before the file is read.
Grid empty_snmp_rules();

struct SnmpTable {
    Grid rules = empty_snmp_rules();  // SNMP_Grid
};

// Reads SNMP_Manager.xml. A missing file gives the empty rules and no error. Otherwise the child
// elements of the first node fill rows 1, 2, ... (at most 512); an attribute missing from a row gives
// its column's fallback (Enable "Y", On_Change, On_Command, On_Timer "N", ConvertFrom "None", others
// empty). A file that cannot be read or is not well-formed gives the empty rules and the error's text.
Loaded<SnmpTable> Load_SNMP_File(const std::filesystem::path& file);

// The document as saved: root SNMP_Agent_Access with one `row` per rule up to the first rule whose
// IP address is blank, then the comment "SW_VERSION = 1.001".
std::string snmp_file_text(const SnmpTable& table);

// Writes snmp_file_text atomically; on failure returns the system's text and leaves the old file.
Status Save_SNMP_File(const std::filesystem::path& file, const SnmpTable& table);

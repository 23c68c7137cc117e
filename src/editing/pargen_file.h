#pragma once
// The converter's own communication parameters and their file ParGen.xml.
#include <filesystem>
#include <string>
#include <string_view>

#include "common/result.h"
#include "format/project_format.h"

// The values of the "Set Communication" dialog, one per element of ParGen.xml. Texts are kept exactly
// as typed; check boxes are booleans; CAN_BAUD is the item index in Baud_Table.
struct Communication_Parameters {
    std::string SNMP_Manager_IP1 = "192";
    std::string SNMP_Manager_IP2 = "168";
    std::string SNMP_Manager_IP3 = "0";
    std::string SNMP_Manager_IP4 = "10";
    std::string SNMP_Manager_SM1 = "255";
    std::string SNMP_Manager_SM2 = "255";
    std::string SNMP_Manager_SM3 = "255";
    std::string SNMP_Manager_SM4 = "0";
    std::string SNMP_Manager_GAT1 = "192";
    std::string SNMP_Manager_GAT2 = "168";
    std::string SNMP_Manager_GAT3 = "0";
    std::string SNMP_Manager_GAT4 = "1";
    bool SNMP_Manager_EN_GAT = false;
    std::string SNMP_Name_of_Station = "devicename1";  // typing is limited to Station_Name_Length
    std::string CAN_ID_DEV = "1";
    int CAN_BAUD = 8;
    bool CAN_SET_OPE = false;
    bool CAN_NET_OPE = false;
    std::string CAN_DELAY = "10";
    std::string CAN_SDO_TIMEOUT = "10000";
    bool CANopen_Enable_Sync = false;
    std::string CANopen_Sync_Time = "1000";

    bool operator==(const Communication_Parameters&) const = default;
};


// Characters the station-name edit accepts while typing (a longer name read from the file stays whole).
inline constexpr int Station_Name_Length = 15;

// Reads ParGen.xml. A missing file gives the defaults and no error. Otherwise the first node of the
// document is the root; each value missing from it keeps its default; a check box is on only for the
// text "1"; CAN_BAUD outside 0..8 or not an integer selects 8. A file that cannot be read or is not
// well-formed gives the defaults and the reader's or parser's text.
Loaded<Communication_Parameters> Load_ParGen_File(const std::filesystem::path& file);

// The document as it is saved: root Par_Gen with the 22 elements in order, then the comment
// "SW_VERSION = 1.001"; UTF-8, no declaration, no indentation.
std::string pargen_file_text(const Communication_Parameters& values);

// Writes pargen_file_text atomically; on failure returns the system's text and leaves the old file.
Status Save_ParGen_File(const std::filesystem::path& file, const Communication_Parameters& values);

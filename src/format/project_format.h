#pragma once
// The five project files as formats, written down once: file names, roots, sections, element and
// attribute names, the baud-rate items, how rows are walked and when a file counts as absent. The
// editors, the image builder and the EDS writer all read the files through these names, each with its
// own leniency (the editors and the general loaders fall back to defaults, the CAN loaders stop at the
// first bad number).
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "common/result.h"
#include "format/row_attributes.h"
#include "format/table_end.h"


// The comment every project file carries after its root element.
inline constexpr std::string_view Project_File_Comment = "SW_VERSION = 1.001";

// The file names inside a project folder.
namespace project_file_name {
inline constexpr std::string_view ParGen = "ParGen.xml";
inline constexpr std::string_view SNMP_Manager = "SNMP_Manager.xml";
inline constexpr std::string_view SDO_Server = "SDO_Server_CANopen.xml";
inline constexpr std::string_view SDO_Client = "SDO_Client_CANopen.xml";
inline constexpr std::string_view PDO = "PDO_CANopen.xml";
}  // namespace project_file_name

struct ProjectFiles {
    std::filesystem::path ParGen;
    std::filesystem::path SNMP_Manager;
    std::filesystem::path SDO_Server;
    std::filesystem::path SDO_Client;
    std::filesystem::path PDO;
};

// The five project file paths of a project folder.
ProjectFiles project_files_in(const std::filesystem::path& project_folder);

// <project folder>/bin/bank.bin, the image the update program sends.
std::filesystem::path image_file_path(const std::filesystem::path& project_folder);

// ParGen.xml: the root and its elements. The three addresses take one element per part.
inline constexpr const char* ParGen_Root = "Par_Gen";
namespace pargen_element {
using Address = std::array<const char*, 4>;
inline constexpr Address IP{"SNMP_Manager_IP1", "SNMP_Manager_IP2", "SNMP_Manager_IP3", "SNMP_Manager_IP4"};
inline constexpr Address Subnet_Mask{"SNMP_Manager_SM1", "SNMP_Manager_SM2", "SNMP_Manager_SM3",
                                     "SNMP_Manager_SM4"};
inline constexpr Address Gateway{"SNMP_Manager_GAT1", "SNMP_Manager_GAT2", "SNMP_Manager_GAT3",
                                 "SNMP_Manager_GAT4"};
inline constexpr const char* Gateway_Enabled = "SNMP_Manager_EN_GAT";
inline constexpr const char* Station_Name = "SNMP_Name_of_Station";
inline constexpr const char* Node_ID = "CAN_ID_DEV";
inline constexpr const char* Baud = "CAN_BAUD";
inline constexpr const char* Set_Operational = "CAN_SET_OPE";
inline constexpr const char* Start_Network = "CAN_NET_OPE";
inline constexpr const char* Start_Delay = "CAN_DELAY";
inline constexpr const char* SDO_Timeout = "CAN_SDO_TIMEOUT";
inline constexpr const char* Sync_Enabled = "CANopen_Enable_Sync";
inline constexpr const char* Sync_Time = "CANopen_Sync_Time";
}  // namespace pargen_element

// The baud-rate list: the item text the dialog shows and the rate the image holds, by item index
// (the index is what ParGen.xml stores).
struct BaudItem {
    std::string_view text;
    std::uint32_t rate;
};
inline constexpr BaudItem Baud_Table[] = {
    {"10K", 10000},    {"20K", 20000},    {"50K", 50000},    {"100K", 100000},   {"125K", 125000},
    {"250K", 250000},  {"500K", 500000},  {"800K", 800000},  {"1000K", 1000000},
};
inline constexpr int Default_Baud = 8;
inline constexpr int Baud_Count = static_cast<int>(std::size(Baud_Table));

// SNMP_Manager.xml: a root whose element children are the rules.
inline constexpr const char* SNMP_Root = "SNMP_Agent_Access";

// The SDO server, SDO client and PDO files: a root with two sections, one per table, both always
// written, each holding one element per row.
// `key` is the attribute whose blank value ends each of the two tables (see table_rows).
struct TwoTableFormat {
    const char* root;
    const char* first_section;
    const char* second_section;
    const char* key;
};

// The attributes of the table rows, by name; the column tables of the grids and every reader use
// these. A column's attribute is the same in every table that has it.
namespace attr {
// SNMP rules
inline constexpr const char* Enable = "Enable";
inline constexpr const char* IP_Address = "IP_Address";
inline constexpr const char* Version = "Version";
inline constexpr const char* Community_String = "Community_String";
inline constexpr const char* OID = "OID";
inline constexpr const char* Type = "Type";
inline constexpr const char* Mode = "Mode";
inline constexpr const char* On_Command = "On_Command";
inline constexpr const char* On_Timer = "On_Timer";
inline constexpr const char* Time = "Time";
inline constexpr const char* Position = "Position";
inline constexpr const char* Number_Bytes = "Number_Bytes";
inline constexpr const char* ConvertFrom = "ConvertFrom";
// SDO objects and requests
inline constexpr const char* Device_ID = "Device_ID";
inline constexpr const char* Index = "Index";
inline constexpr const char* SubIndex = "SubIndex";
inline constexpr const char* NByte = "NByte";
inline constexpr const char* Poll_Time = "Poll_Time";
// PDOs
inline constexpr const char* COB_ID = "COB-ID";
inline constexpr const char* Dimension = "Dimension";
inline constexpr const char* TimeOut = "TimeOut";
inline constexpr const char* Send_Time = "Send_Time";
// Shared
inline constexpr const char* On_Change = "On_Change";
inline constexpr std::array<const char*, 8> Address_B{"Address_B1", "Address_B2", "Address_B3", "Address_B4",
                                                      "Address_B5", "Address_B6", "Address_B7", "Address_B8"};
inline constexpr const char* Mnemonic = "Mnemonic";
}  // namespace attr

inline constexpr TwoTableFormat SDO_Server_Format{"DeviceNet_Master_to_SDO_CANopen", "SDO_Read", "SDO_Write",
                                                  attr::Index};
inline constexpr TwoTableFormat SDO_Client_Format{"DeviceNet_Master_to_SDO_CANopen", "SDO_Read", "SDO_Write",
                                                  attr::Device_ID};
inline constexpr TwoTableFormat PDO_Format{"DeviceNet_Master_to_PDO", "Receive_PDO", "Transmit_PDO", attr::COB_ID};
// The attribute whose blank value ends the SNMP rules.
inline constexpr const char* SNMP_Key = attr::IP_Address;

// The element name the writers give each row; readers take any element as a row.
inline constexpr const char* Row_Element = "row";

struct ProjectDocument {
    pugi::xml_document doc;
    bool exists = false;  // false: the file is missing, the document is empty
    // The first node of the document, whatever it is (an empty handle when there is none).
    pugi::xml_node root() const { return doc.first_child(); }
};

// Opens a project file. A missing file gives an empty document and no error. A file that cannot be
// read or is not well-formed gives the error's text, naming the file, and an empty document.
// Comments and declarations are kept as nodes; text that is only blanks is kept when it is the whole
// content of an element, so a value typed as blanks reads back as typed.
Status load_project_document(ProjectDocument& document, const std::filesystem::path& file);

// A project file's text as an editor holds it before it is saved, read in place of the file at `file`.
struct UnsavedFile {
    std::filesystem::path file;
    std::string text;
};

// As above, except that the file named by `unsaved` (when given) is read from its text.
Status load_project_document(ProjectDocument& document, const std::filesystem::path& file,
                             const UnsavedFile* unsaved);

// Writes a project file's text as write_file_atomically does, unless it is larger than any reader takes
// (Read_Size_Limit): such a file could never be opened again, so it is refused and the old file stays.
Status save_project_text(const std::filesystem::path& file, std::string_view text);

// True only when nothing exists at the path; any other state (a file, a folder, an unreadable parent)
// goes on to the reader, which reports what is wrong.
bool file_is_absent(const std::filesystem::path& file);

// The first element child of `section` (its first row), or the next one after `row`; an empty handle
// when there is none. Rows are the element children of a section in document order, whatever their
// name; comments and stray text between them are not rows.
pugi::xml_node first_row(pugi::xml_node section);
pugi::xml_node next_row(pugi::xml_node row);

template <class Function>
void for_each_row(pugi::xml_node section, Function&& function)
{
    for (pugi::xml_node row = first_row(section); row; row = next_row(row)) function(row);
}

// A row without the key attribute: the SNMP editor reads the missing address as blank, so it ends the
// rules; the other editors refuse such a row, so it stays in the table for the readers to name.
enum class MissingKey : bool { ends_table, stays };

struct TableRows {
    std::vector<pugi::xml_node> rows;  // rows 1, 2, ... before the first one with a blank key
    std::optional<RowsAfterEnd> past_end;
};

// The rows of `section` that form its table, with `key_attribute` as its key.
TableRows table_rows(pugi::xml_node section, const char* key_attribute, MissingKey missing);

// The same in one walk without a list: calls function(row, number) for each row of the table in order
// (number from 1, the row's place in TableRows::rows plus one) and returns TableRows::past_end. `Node`
// is pugi::xml_node or a node of another reader with the same rows (for_each_row and row_key for it).
template <class Node, class Function>
std::optional<RowsAfterEnd> for_each_table_row(Node section, const char* key_attribute, MissingKey missing,
                                               Function&& function)
{
    RowsAfterEnd past;
    int number = 0;
    for_each_row(section, [&](Node row) {
        ++number;
        const AttributeValue key = row_key(row, key_attribute);
        const bool keyed = key ? !is_blank_key(key.text()) : missing == MissingKey::stays;
        if (past.empty_row == 0) {
            if (keyed) function(row, number);
            else past.empty_row = number;
        } else if (keyed) {
            if (past.first == 0) past.first = number;
            past.last = number;
        }
    });
    if (past.first == 0) return std::nullopt;
    return past;
}

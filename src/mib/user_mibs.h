#pragma once
// The MIB files a user drops into the MIBS folder of the data folder (the agent maker's MIBs and the
// base modules they import), read with net-snmp's MIB parser. Only that folder counts: net-snmp's own
// MIB folders are not searched. A file that does not load is reported with the reason net-snmp gives;
// the others still load.
//
// The parser is in a module of its own (velmarion_snmp_module), loaded only when a folder holds files
// to read; when it cannot be loaded, each such file is a problem whose reason names the module's file.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "mib/mib_database.h"

inline constexpr std::string_view User_Mib_Folder_Name = "MIBS";

struct MibLoadProblem {
    std::string file;    // the file's name within the folder
    std::string module;  // the module it defines, as its first lines say; empty when none is found
    std::string reason;  // net-snmp's messages, one line each
    bool operator==(const MibLoadProblem&) const = default;
};

struct UserMibs {
    std::vector<MibObject> objects;  // of the files that loaded, with their descriptions
    std::vector<MibLoadProblem> problems;  // one per file that did not load, in file name order
};

// The module a MIB text defines: the name before its first "DEFINITIONS ::= BEGIN" (an object
// identifier in braces may stand between them); empty when there is none. A linear scan: the text comes
// from outside and may be anything.
std::string mib_module_name(std::string_view text);

// What one load reads at most: more files or bytes in the folder are not read, and a file that defines
// more objects than that, or would take the folder past its objects, is refused before the MIB parser
// sees it: the parser's time grows with the square of the objects it holds (20,000 take about a second,
// 40,000 about five). A maker's whole MIB set stays well below these.
inline constexpr std::size_t Mib_Folder_File_Limit = 1000;
inline constexpr std::uintmax_t Mib_Folder_Byte_Limit = 64u << 20;
inline constexpr std::size_t Mib_File_Object_Limit = 20000;
inline constexpr std::size_t Mib_Folder_Object_Limit = 40000;

// Reads every file of `folder` (not its subfolders). A folder that does not exist gives nothing. Files
// beyond the limits above are problems of their own, named with the limit.
UserMibs load_user_mibs(const std::filesystem::path& folder);

// The built-in data file's objects with those of `mib_folder` merged on top (an empty path: none).
// A built-in file that cannot be read leaves the user's objects alone and is the first problem.
struct MibSet {
    MibDatabase database;
    std::vector<MibLoadProblem> problems;
};
MibSet load_mib_set(const std::filesystem::path& builtin_file, const std::filesystem::path& mib_folder);

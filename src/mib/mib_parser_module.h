#pragma once
// net-snmp is in velmarion_snmp_module (common/module_loader.h), which holds two tables: its MIB parser
// (this one) and its requests (snmp/snmp_request_module.h). A change to a table or to a type it passes
// gives its `interface` a new number; the two numbers differ, since the module's entry tells them apart
// by it.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "mib/user_mibs.h"

inline constexpr const char* Snmp_Module_File = "velmarion_snmp_module.so";

// A file of the folder that passed the checks before the parser, with the module its first lines name.
using MibFileToRead = std::pair<std::filesystem::path, std::string>;

struct MibParserModule {
    static constexpr std::uint32_t interface = 101;
    // Reads `files` of `folder` with net-snmp's parser: the objects of those that loaded go to
    // `result.objects`, one problem per file that did not to `result.problems`, in file order.
    void (*read_mibs)(const std::filesystem::path& folder, const std::vector<MibFileToRead>& files, UserMibs& result);
};

// Inside the module only. net-snmp keeps one MIB tree for the whole process and its parser is not
// thread-safe: the parser holds this lock for a whole load and leaves the tree empty; other code that
// makes net-snmp touch its tree (init_snmp reads MIBs unless told not to) holds it meanwhile.
std::mutex& net_snmp_mib_lock();
// The MIB parser's table when `interface` is its number, else null.
const void* mib_parser_table(std::uint32_t interface);

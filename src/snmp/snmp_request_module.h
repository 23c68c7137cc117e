#pragma once
// The requests' table of velmarion_snmp_module (mib/mib_parser_module.h holds the module's other table).
// A change to the table or to a type it passes gives `interface` a new number.
#include <cstdint>
#include <string_view>
#include <vector>

#include "mib/mib_parser_module.h"
#include "snmp/snmp_request.h"

struct SnmpRequestModule {
    static constexpr std::uint32_t interface = 202;
    void (*init)();
    SnmpAnswer (*request)(const SnmpTarget& target, std::string_view oid, bool next);
    std::vector<SnmpAnswer> (*bulk)(const SnmpTarget& target, std::string_view oid, int max_repetitions);
};

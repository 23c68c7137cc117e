// SNMP_Manager.xml through its editor: loader, check, save and reload.
#include "editing/checks.h"
#include "project_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::project_file_round<SnmpTable>(data, size, "SNMP_Manager.xml", Load_SNMP_File,
                                         check_snmp_rules, snmp_file_text);
    return 0;
}

// SDO_Server_CANopen.xml through its editor: loader, check, save and reload.
#include "editing/checks.h"
#include "project_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::project_file_round<SdoServerTables>(data, size, "SDO_Server_CANopen.xml", Load_SDO_Server_File,
                                                check_sdo_server_tables, sdo_server_file_text);
    return 0;
}

// SDO_Client_CANopen.xml through its editor: loader, check, save and reload.
#include "editing/checks.h"
#include "project_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::project_file_round<SdoClientTables>(data, size, "SDO_Client_CANopen.xml", Load_SDO_Client_File,
                                                check_sdo_client_tables, sdo_client_file_text);
    return 0;
}

// PDO_CANopen.xml through its editor: loader, check, save and reload.
#include "editing/checks.h"
#include "project_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::project_file_round<PdoTables>(data, size, "PDO_CANopen.xml", Load_PDO_File,
                                         check_pdo_tables, pdo_file_text);
    return 0;
}

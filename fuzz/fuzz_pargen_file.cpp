// ParGen.xml through its editor: loader, check, save and reload.
#include "editing/checks.h"
#include "project_file_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::project_file_round<Communication_Parameters>(data, size, "ParGen.xml", Load_ParGen_File,
                                                       check_communication_parameters, pargen_file_text);
    return 0;
}

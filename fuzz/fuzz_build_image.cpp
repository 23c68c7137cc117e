// Build_Image over a whole configuration: the input is cut into ParGen.xml, SNMP_Manager.xml,
// SDO_Server_CANopen.xml, SDO_Client_CANopen.xml and PDO_CANopen.xml (see split_parts; files without a
// part are missing). A build that succeeds gives exactly Image_Size bytes that decode to the records
// it was built from; a build that fails leaves the buffer alone.
#include <memory>

#include "fuzz_support.h"
#include "image/image_build.h"
#include "image/image_dump.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ProjectFiles files = project_files_in(fuzz::scratch());
    fuzz::write_parts(fuzz::split_parts(fuzz::as_text(data, size), 5),
                      {files.ParGen, files.SNMP_Manager, files.SDO_Server, files.SDO_Client, files.PDO});

    static const auto image = std::make_unique<Device_Image>();
    static const auto decoded = std::make_unique<Device_Image>();
    ImageBytes buffer{1, 2, 3};
    const Build_Report report = Build_Image(*image, buffer, files);
    if (!report) {
        if (buffer != ImageBytes{1, 2, 3}) fuzz::finding("a failed build changed the buffer");
        return 0;
    }
    if (buffer.size() != Image_Size) fuzz::finding("an image of the wrong size");
    for (std::size_t t = 0; t < CAN_Table_Count; ++t)
        if (image->General.Row_Count[t] > CAN_Table_Capacity[t]) fuzz::finding("a row count beyond its table");
    if (image->General.SNMP_Row_Count > SNMP_Table_Capacity) fuzz::finding("an SNMP row count beyond its table");

    ImageChecksums checksums;
    if (!read_image_bytes(buffer, *decoded, checksums)) fuzz::finding("a built image does not decode");
    if (!(*decoded == *image)) fuzz::finding("a built image decodes to other records");
    if (checksums.stored != checksums.computed) fuzz::finding("a built image with a wrong checksum");
    (void)image_to_json(*decoded, checksums);
    return 0;
}

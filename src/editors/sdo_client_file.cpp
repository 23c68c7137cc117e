/*
 * Binds the SDO client's read and write tables to the shared two-section XML reader and writer.
 * One constant names the root and sections for both directions; the order of the arguments decides
 * which table belongs to which section.
 */
#include "editors/sdo_client_file.h"

#include "common/file_io.h"
#include "editors/project_xml.h"

namespace {

constexpr TwoTableFormat format{"DeviceNet_Master_to_SDO_CANopen", "SDO_Read", "SDO_Write"};

}  // namespace

Loaded<SDO_Client_Tables> Load_SDO_Client_File(const std::filesystem::path& file)
{
    Loaded<SDO_Client_Tables> result;
    const Status status = read_two_tables(file, format, result.value.read, result.value.write);
    result.error = status.error;
    return result;
}

std::string SDO_Client_File_Text(const SDO_Client_Tables& tables)
{
    return two_tables_text(format, tables.read, tables.write);
}

Status Save_SDO_Client_File(const std::filesystem::path& file, const SDO_Client_Tables& tables)
{
    return write_file_atomically(file, SDO_Client_File_Text(tables));
}

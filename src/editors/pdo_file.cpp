/*
 * Binds the two PDO tables to the shared two-section XML reader and writer. One constant names the
 * root and sections for both directions, and argument order ties the first section to receive, the
 * second to transmit.
 */
#include "editors/pdo_file.h"

#include "common/file_io.h"
#include "editors/project_xml.h"

namespace {

constexpr TwoTableFormat format{"DeviceNet_Master_to_PDO", "Receive_PDO", "Transmit_PDO"};

}  // namespace

Loaded<PDO_Tables> Load_PDO_File(const std::filesystem::path& file)
{
    Loaded<PDO_Tables> result;
    const Status status = read_two_tables(file, format, result.value.receive, result.value.transmit);
    result.error = status.error;
    return result;
}

std::string PDO_File_Text(const PDO_Tables& tables)
{
    return two_tables_text(format, tables.receive, tables.transmit);
}

Status Save_PDO_File(const std::filesystem::path& file, const PDO_Tables& tables)
{
    return write_file_atomically(file, PDO_File_Text(tables));
}

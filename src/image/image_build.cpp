#include "image/image_build.h"

#include <system_error>

#include "common/file_io.h"

namespace fs = std::filesystem;

void Build_Report::drop(std::size_t rows, const std::string& what)
{
    dropped_rows += rows;
    if (!warning.empty()) warning += '\n';
    warning += what;
}

Build_Report Build_Image(Device_Image& image, Image_Bytes& buffer, const ProjectFiles& files)
{
    Build_Report report;
    Reset_General(image.General);
    Reset_SNMP_Rows(image);
    Reset_CAN_Rows(image);
    Load_ParGen_Image(image.General, files.ParGen, report);
    if (report) Load_SNMP_Image(image, files.SNMP_Manager, report);
    if (report) Load_CAN_Image(image, files, report);
    if (!report) return report;
    Serialize_Image(image, buffer);
    return report;
}

fs::path Image_File_Path(const fs::path& project_folder) { return project_folder / "bin" / "bank.bin"; }

Status Write_Image_File(const fs::path& project_folder, const Image_Bytes& buffer)
{
    const fs::path file = Image_File_Path(project_folder);
    std::error_code ec;
    fs::create_directory(file.parent_path(), ec);
    if (ec) return Status::failure("cannot create " + file.parent_path().string() + ": " + ec.message());
    return write_image_bytes(file, buffer);
}

Status write_image_bytes(const fs::path& file, const Image_Bytes& buffer)
{
    const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    return write_file_atomically(file, bytes);
}

Status Read_Image_File(const fs::path& file, Image_File_Content& content)
{
    const Loaded<std::string> bytes = read_file(file);
    if (!bytes) return Status::failure(bytes.error);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.value.data());
    const Status decoded = Read_Image_Bytes({data, bytes.value.size()}, content.image, content.checksums);
    if (!decoded) return Status::failure(file.string() + ": " + decoded.error);
    return {};
}

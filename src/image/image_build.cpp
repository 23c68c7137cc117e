/*
 * Turns the project files into image bytes and moves such bytes to and from disk. Build_Image
 * passes one Build_Report through the loaders, and its error decides whether the next step runs.
 * Write_Image_File settles the folder first and then hands the finished bytes to
 * write_image_bytes, while read_image_file goes the other way and ends in the decoder.
 */
#include "image/image_build.h"

#include <algorithm>
#include <system_error>

#include "common/file_io.h"

namespace fs = std::filesystem;

// The row counts add up over the calls, and a newline goes only between two warnings.
void Build_Report::drop(std::size_t rows, const std::string& what)
{
    dropped_rows += rows;
    if (!warning.empty()) warning += '\n';
    warning += what;
}

std::string BuildProblem::text() const
{
    if (row == 0) return file.string() + ": the list " + list + " is missing";
    return file.string() + ": " + list + " row " + std::to_string(row) + ": " + what;
}

Build_Report Build_Image(Device_Image& image, ImageBytes& buffer, const ProjectFiles& files)
{
    Build_Report report;
    Reset_General(image.General);
    Reset_SNMP_Rows(image);
    Reset_CAN_Rows(image);
    Load_ParGen_Image(image.General, files.ParGen, report);
    // The report is true while its error is empty, so warnings and dropped rows do not stop the
    // build.
    if (report) Load_SNMP_Image(image, files.SNMP_Manager, report);
    if (report) Load_CAN_Image(image, files, report);
    if (!report) return report;
    serialize_image(image, buffer);
    return report;
}

namespace {

// bin/ may be a link to another folder of the configuration, never to a place outside it: writing
// there would replace a file that belongs to something else.
Status check_bin_folder(const fs::path& project_folder, const fs::path& bin)
{
    std::error_code ec;
    // symlink_status looks at the link itself; status would follow it and give the type of its
    // target.
    if (!fs::is_symlink(fs::symlink_status(bin, ec))) return {};
    const fs::path inside = fs::canonical(project_folder, ec);
    // After a failed first canonical the second is skipped, since a success there would clear ec
    // and hide the error.
    const fs::path leads_to = ec ? fs::path() : fs::canonical(bin, ec);
    if (ec) return Status::failure("cannot write " + bin.string() + ": " + ec.message());
    // Compares whole path elements: for the folder /a/b, the target /a/b/c matches up to the end
    // of inside and is accepted, while /a/bc differs at the element b and is refused.
    if (std::mismatch(inside.begin(), inside.end(), leads_to.begin(), leads_to.end()).first == inside.end()) return {};
    return Status::failure("cannot write " + bin.string() + ": it is a link to " + leads_to.string() +
                           ", outside the configuration folder");
}

}  // namespace

Status Write_Image_File(const fs::path& project_folder, const ImageBytes& buffer)
{
    const fs::path file = image_file_path(project_folder);
    std::error_code ec;
    // A folder that already exists is no error for create_directory.
    fs::create_directory(file.parent_path(), ec);
    if (ec) return Status::failure("cannot create " + file.parent_path().string() + ": " + ec.message());
    if (Status bin = check_bin_folder(project_folder, file.parent_path()); !bin) return bin;
    return write_image_bytes(file, buffer);
}

Status write_image_bytes(const fs::path& file, const ImageBytes& buffer, NonRegularTarget non_regular)
{
    const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    return write_file_atomically(file, bytes, non_regular);
}

Status read_image_file(const fs::path& file, ImageFileContent& content)
{
    // The size is checked before anything is read: a huge file is refused without filling memory.
    InputFile in;
    if (Status opened = in.open(file, nullptr); !opened) return opened;
    if (in.size() != Image_Size)
        return Status::failure(file.string() + ": an image has " + std::to_string(Image_Size) + " bytes, this one " +
                               std::to_string(in.size()));
    std::string bytes(Image_Size, '\0');
    const Loaded<std::size_t> read = in.read_into(bytes.data());
    if (!read) return Status::failure(read.error);
    // Cut to the count that read_into returned, so that read_image_bytes refuses a short read
    // instead of decoding the zero filler.
    bytes.resize(read.value);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const Status decoded = read_image_bytes({data, bytes.size()}, content.image, content.checksums);
    if (!decoded) return Status::failure(file.string() + ": " + decoded.error);
    return {};
}

#include <filesystem>
#include <memory>
#include <sstream>

#include "cli/commands.h"
#include "image/image_build.h"
#include "image/image_dump.h"

namespace fs = std::filesystem;

namespace {

// One line per warning line, each marked as a warning.
void print_warning(std::ostream& err, const char* command, const std::string& warning)
{
    std::istringstream lines(warning);
    for (std::string line; std::getline(lines, line);)
        err << "velmarion-cli " << command << ": warning: " << line << "\n";
}

}  // namespace

int cmd_build_image(const Args& args, std::ostream& out, std::ostream& err)
{
    std::string project, output;
    bool has_output = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--output" && i + 1 < args.size() && !has_output) {
            output = args[++i];
            has_output = true;
        } else if (project.empty() && !args[i].empty() && args[i].rfind("--", 0) != 0) {
            project = args[i];
        } else {
            err << "velmarion-cli build-image: unexpected argument '" << args[i] << "'\n";
            return 2;
        }
    }
    if (project.empty() || (has_output && output.empty())) {
        err << "usage: velmarion-cli build-image PROJECT_DIR [--output FILE]\n";
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(project, ec)) {
        err << "velmarion-cli build-image: " << project << " is not a folder\n";
        return 2;
    }

    // The image is over 100 KB: keep it off the stack.
    const auto image = std::make_unique<Device_Image>();
    ImageBytes bytes;
    const Build_Report report = Build_Image(*image, bytes, project_files_in(project));
    if (!report) {
        err << "velmarion-cli build-image: " << report.error << "\n";
        return 1;
    }
    print_warning(err, "build-image", report.warning);
    if (output == "-") {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return 0;
    }
    // --output may name a device or a FIFO (/dev/stdout): written into as it is, never replaced.
    const fs::path target = has_output ? fs::path(output) : image_file_path(project);
    const Status written = has_output ? write_image_bytes(target, bytes, NonRegularTarget::write_in_place)
                                      : Write_Image_File(project, bytes);
    if (!written) {
        err << "velmarion-cli build-image: " << written.error << "\n";
        return 1;
    }
    out << "wrote " << target.string() << " (" << bytes.size() << " bytes)\n";
    return 0;
}

int cmd_dump_image(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1 || args[0].empty() || args[0].rfind("--", 0) == 0) {
        err << "usage: velmarion-cli dump-image FILE\n";
        return 2;
    }
    const auto content = std::make_unique<ImageFileContent>();
    if (const Status read = read_image_file(args[0], *content); !read) {
        err << "velmarion-cli dump-image: " << read.error << "\n";
        return 2;
    }
    out << image_to_json(content->image, content->checksums);
    return 0;
}

/*
 * Builds the binary device image of a configuration and, in the other direction, decodes an image
 * file into JSON. The build checks its arguments, makes the complete image in memory and then
 * writes it to the default place, a named target or standard output. Warnings and confirmations go
 * to the error stream, so the standard output carries nothing but image bytes or JSON. The dump
 * reads the file into a structure and prints its image together with its checksums.
 */
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "image/image_build.h"
#include "image/image_dump.h"

namespace fs = std::filesystem;

namespace {

// One line per warning line, each marked as a warning.
void print_warning(std::ostream& err, const char* command, const std::string& warning)
{
    // Splitting the text gives the command's prefix to each line of a warning with several lines.
    // An empty warning yields no line, so callers need not test for one.
    std::istringstream lines(warning);
    for (std::string line; std::getline(lines, line);)
        err << "velmarion-cli " << command << ": warning: " << line << "\n";
}

struct BuildImageArgs {
    std::string project;
    // Absent means the image's default place in the project folder, which is different from an
    // empty name.
    std::optional<std::string> output;
};

int run_build_image(const BuildImageArgs& args, std::ostream& out, std::ostream& err)
{
    // An explicit empty name, as an unset shell variable would give, is a usage error and does not
    // fall back to the default place.
    if (args.output && args.output->empty()) {
        err << "velmarion-cli build-image: --output wants a file name\n";
        return 2;
    }
    std::error_code ec;
    if (!fs::is_directory(args.project, ec)) {
        err << "velmarion-cli build-image: " << args.project << " is not a folder\n";
        return 2;
    }

    // The image is over 100 KB: keep it off the stack.
    const auto image = std::make_unique<Device_Image>();
    ImageBytes bytes;
    // The report's error ends the command before any output is opened, so a failed build leaves an
    // earlier image file as it was. A warning does not stop the write.
    const Build_Report report = Build_Image(*image, bytes, project_files_in(args.project));
    if (!report) {
        err << "velmarion-cli build-image: " << report.error << "\n";
        return 1;
    }
    print_warning(err, "build-image", report.warning);
    if (args.output && is_standard_output(*args.output)) {
        // A raw write by length: the image is binary and may hold zero bytes, at which formatted
        // output of a C string would stop.
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return 0;
    }
    // --output may name a device or a FIFO (/dev/stdout): written into as it is, never replaced.
    const fs::path target = args.output ? fs::path(*args.output) : image_file_path(args.project);
    // Without --output, the writer takes the project folder and not a path; target then serves
    // just the message below.
    const Status written = args.output ? write_image_bytes(target, bytes, NonRegularTarget::write_in_place)
                                       : Write_Image_File(args.project, bytes);
    if (!written) {
        err << "velmarion-cli build-image: " << written.error << "\n";
        return 1;
    }
    err << "wrote " << target.string() << " (" << bytes.size() << " bytes)\n";
    return 0;
}

// A file that cannot be read gives 2, since here it is the input, whereas a failed write in
// build-image gives 1.
int run_dump_image(const std::string& file, std::ostream& out, std::ostream& err)
{
    // This holds the decoded image as well, so it is kept off the stack for the same reason as in
    // the build.
    const auto content = std::make_unique<ImageFileContent>();
    if (const Status read = read_image_file(file, *content); !read) {
        err << "velmarion-cli dump-image: " << read.error << "\n";
        return 2;
    }
    out << image_to_json(content->image, content->checksums);
    return 0;
}

}  // namespace

CommandRun declare_build_image(CLI::App& command)
{
    auto args = std::make_shared<BuildImageArgs>();
    command.description(
        "Build the device image of a configuration (default output PROJECT_DIR/bin/bank.bin;\n"
        "FILE - is standard output).");
    command.add_option("PROJECT_DIR", args->project, "The configuration folder")->required();
    command
        .add_option_function<std::string>(
            "--output", [args](const std::string& file) { args->output = file; },
            "The image file to write, - for standard output")
        ->type_name("FILE");
    return [args](std::ostream& out, std::ostream& err) { return run_build_image(*args, out, err); };
}

CommandRun declare_dump_image(CLI::App& command)
{
    auto file = std::make_shared<std::string>();
    command.description("Decode a bank.bin into JSON.");
    command.add_option("FILE", *file, "The image file")->required();
    return [file](std::ostream& out, std::ostream& err) { return run_dump_image(*file, out, err); };
}

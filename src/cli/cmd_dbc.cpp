// dbc: the configuration's PDOs as a CAN database.
#include <memory>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "common/file_io.h"
#include "report/dbc.h"

namespace {

constexpr const char* Prefix = "velmarion-cli dbc: ";

// The default "-" makes FILE optional: leaving it out and writing "-" both lead to standard
// output.
struct DbcArgs {
    std::string project_dir;
    std::string file = "-";
};

// The whole text is built before the output is touched, so a configuration that cannot be read
// leaves an existing FILE as it was. The status tells the sides apart: 2 for the input, 1 for the
// output.
int run_dbc(const DbcArgs& args, std::ostream& out, std::ostream& err)
{
    std::string warning;
    const Loaded<std::string> text = project_dbc_text(args.project_dir, &warning);
    if (!text) {
        err << Prefix << text.error << "\n";
        return 2;
    }
    // A warning does not change the status, and it goes to err so that a DBC piped from out stays
    // free of messages.
    if (!warning.empty()) err << Prefix << "warning: " << warning << "\n";
    if (is_standard_output(args.file)) {
        out << text.value;
        return 0;
    }
    // write_in_place covers a FILE that is not a regular file, such as a device or a FIFO, which
    // must be written into and not replaced.
    if (const Status written = write_file_atomically(args.file, text.value, NonRegularTarget::write_in_place);
        !written) {
        err << Prefix << written.error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

CommandRun declare_dbc(CLI::App& command)
{
    auto args = std::make_shared<DbcArgs>();
    command.description(
        "Write the converter's PDOs as a CAN database (DBC): one message per PDO (its COB-ID, its Dimension as\n"
        "the length, the converter as the sender of the transmit PDOs), one 8-bit signal per mapped byte named\n"
        "after the row's Mnemonic and the byte (MNEMONIC_B1 ...), with a comment naming the memory address.\n"
        "Exit status: 0 written, 1 the file cannot be written, 2 a file cannot be read.");
    command.add_option("PROJECT_DIR", args->project_dir, "The configuration folder")->required();
    command.add_option("FILE", args->file, "The DBC file to write, - for standard output (the default)");
    return [args](std::ostream& out, std::ostream& err) { return run_dbc(*args, out, err); };
}

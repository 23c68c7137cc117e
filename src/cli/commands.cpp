#include "cli/commands.h"

#include <algorithm>

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {"build-image", cmd_build_image,
         "build-image PROJECT_DIR [--output FILE]\n"
         "  Build the device image of a configuration (default output PROJECT_DIR/bin/bank.bin;\n"
         "  FILE - is standard output)."},
        {"eds", cmd_eds,
         "eds PROJECT_DIR FILE [--time \"YYYY-MM-DD HH:MM\"] [--vendor-number N] [--product-number N]\n"
         "    [--revision-number N] [--file-version N] [--file-revision N]\n"
         "  Write the EDS file of a configuration (FILE - is standard output); --time fixes the creation date and time. The numbers\n"
         "  (8192, 0x2000 or $2000) replace VendorNumber, ProductNumber and RevisionNumber (0..0xFFFFFFFF)\n"
         "  and FileVersion and FileRevision (0..255)."},
        {"check", cmd_check,
         "check PROJECT_DIR [--language FILE]\n"
         "  Run the editors' checks over the five files; print OK or the first error."},
        {"language", cmd_language,
         "language [--file FILE] | language --template\n"
         "  Print the language table: built-in texts, then FILE applied over them.\n"
         "  --template prints a language file of the built-in texts, for translators."},
        {"dump-image", cmd_dump_image,
         "dump-image FILE\n"
         "  Decode a bank.bin into JSON."},
        {"lint", cmd_lint,
         "lint PROJECT_DIR [--json]\n"
         "  Analyse the configuration across its tables: COB-IDs used twice or on the node's own\n"
         "  services, memory bytes written by two rows, SDO objects defined twice, and more. One line per\n"
         "  finding, \"severity code file:table:row message\", warnings first; exit 1 when there are warnings."},
        {"memory-map", cmd_memory_map,
         "memory-map PROJECT_DIR [--json | --csv]\n"
         "  List every used byte of the data area (0..1999) with the rows that write, read or use it."},
    };
    return table;
}

bool wants_help(const Args& args)
{
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

namespace {

void print_usage(std::ostream& out)
{
    out << "usage: velmarion-cli COMMAND [ARGS]\n\ncommands:\n";
    for (const Command& c : commands()) out << "  " << c.usage << "\n";
    out << "\nvelmarion-cli COMMAND --help prints the usage of one command.\n";
}

}  // namespace

int run_cli(const Args& args, std::ostream& out, std::ostream& err)
{
    if (args.empty()) {
        print_usage(err);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        print_usage(out);
        return 0;
    }
    for (const Command& c : commands()) {
        if (args[0] != c.name) continue;
        const Args rest(args.begin() + 1, args.end());
        if (wants_help(rest)) {
            out << "usage: velmarion-cli " << c.usage << "\n";
            return 0;
        }
        return c.run(rest, out, err);
    }
    err << "velmarion-cli: unknown command '" << args[0] << "'\n";
    print_usage(err);
    return 2;
}

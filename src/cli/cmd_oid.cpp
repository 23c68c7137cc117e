/*
 * Translates between MIB names and numeric OIDs, choosing the direction for each argument by its
 * form. The MIB modules are loaded once, built-in data and a folder of user files together, and
 * the arguments are then looked up in that set in order. Problems with a MIB file are warnings and
 * do not affect the exit status; an argument that cannot be translated sets it to 1, and the
 * remaining ones are still handled.
 */
#include <filesystem>
#include <memory>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands.h"
#include "mib/user_mibs.h"
#include "state/data_folder.h"

// Derived from the folder of the running program, not from the current directory, so the result
// does not depend on where the command is started.
std::filesystem::path default_mib_folder()
{
    return find_data_folders(running_program_folder()).data / User_Mib_Folder_Name;
}

namespace {

constexpr const char* Prefix = "velmarion-cli oid: ";

struct OidArgs {
    std::vector<std::string> texts;
    std::string mibs;
};

// Keeps a reason with several lines on one warning line: "a\nb" becomes "a; b". The search resumes
// at the replaced position, and as the replacement holds no line feed, the loop moves on and ends.
std::string one_line(std::string text)
{
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
    return text;
}

int run_oid(const OidArgs& args, std::ostream& out, std::ostream& err)
{
    // An empty --mibs counts as not given and selects the default folder.
    const MibSet set = load_mib_set(builtin_mib_data_file(), args.mibs.empty() ? default_mib_folder() : std::filesystem::path(args.mibs));
    for (const MibLoadProblem& problem : set.problems)
        err << Prefix << "warning: MIB file " << problem.file << " (module " << problem.module
            << ") was not loaded: " << one_line(problem.reason) << "\n";
    int code = 0;
    for (const std::string& text : args.texts) {
        const std::optional<OidArcs> numeric = parse_numeric_oid(text);
        // The form of the text decides the direction for good: a text that parses as numeric is
        // not tried as a name afterwards, so an uncovered number gets its own message.
        if (numeric) {
            if (const std::optional<std::string> name = oid_name(set.database, *numeric)) {
                out << *name << "\n";
                continue;
            }
            err << Prefix << "no MIB object covers " << text << "\n";
        } else if (const std::optional<OidArcs> oid = resolve_oid(set.database, text)) {
            out << numeric_oid_text(*oid) << "\n";
            continue;
        } else {
            err << Prefix << "unknown OID name: " << text << "\n";
        }
        // Reached by failures alone, since both successful branches continue. Once set, the status
        // stays 1 whatever the later texts give.
        code = 1;
    }
    return code;
}

}  // namespace

CommandRun declare_oid(CLI::App& command)
{
    auto args = std::make_shared<OidArgs>();
    command.description(
        "Translate MIB names to numeric OIDs and numeric OIDs to names, one line per TEXT: a name\n"
        "(sysUpTime.0, SNMPv2-MIB::sysUpTime.0, ifInOctets.3) gives its numeric OID, a numeric OID\n"
        "(1.3.6.1.2.1.1.3.0) the name of its object with the instance (SNMPv2-MIB::sysUpTime.0). The names\n"
        "are those of the standard MIB modules built in and of the MIB files in the MIBS folder of the data\n"
        "folder. Exit status: 0 all translated, 1 an unknown name or OID (the others are still printed),\n"
        "2 a usage error.");
    command.add_option("TEXT", args->texts, "A name or a numeric OID")->required();
    command.add_option("--mibs", args->mibs, "Read the MIB files of DIR instead of the data folder's MIBS folder")
        ->type_name("DIR");
    return [args](std::ostream& out, std::ostream& err) { return run_oid(*args, out, err); };
}

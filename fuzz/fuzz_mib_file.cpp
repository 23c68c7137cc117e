// A MIB file the user drops into the MIBS folder, over any bytes: the module scanner, then a load of a
// folder that holds the input as one file beside a small SNMPv2-SMI (as a maker's bundle carries the
// base modules), through load_user_mibs and so under net-snmp's MIB lock. The base module always
// loads; the input file is at most one problem, with the module the scanner names; the objects are
// those of the two modules only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "mib/user_mibs.h"
#include "snmp/snmp_request.h"

namespace {

constexpr std::string_view Base_Module = "SNMPv2-SMI";
constexpr std::string_view Base_Smi = R"(SNMPv2-SMI DEFINITIONS ::= BEGIN
org            OBJECT IDENTIFIER ::= { iso 3 }
dod            OBJECT IDENTIFIER ::= { org 6 }
internet       OBJECT IDENTIFIER ::= { dod 1 }
mgmt           OBJECT IDENTIFIER ::= { internet 2 }
mib-2          OBJECT IDENTIFIER ::= { mgmt 1 }
private        OBJECT IDENTIFIER ::= { internet 4 }
enterprises    OBJECT IDENTIFIER ::= { private 1 }
END
)";
constexpr std::string_view Input_Name = "VENDOR-MIB.txt";

bool is_name_char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
}

void check_module_name(std::string_view text, const std::string& module)
{
    if (module.empty()) return;
    if (text.find(module) == std::string_view::npos) fuzz::finding("a module name that is not in the text");
    if (!((module[0] >= 'A' && module[0] <= 'Z') || (module[0] >= 'a' && module[0] <= 'z')))
        fuzz::finding("a module name that does not start with a letter");
    for (const char c : module)
        if (!is_name_char(c)) fuzz::finding("a module name with a character no name has");
}

const std::filesystem::path& mib_folder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = fuzz::scratch() / User_Mib_Folder_Name;
        std::filesystem::create_directories(made);
        fuzz::write_bytes(made / "SNMPv2-SMI.txt", Base_Smi);
        return made;
    }();
    return folder;
}

}  // namespace

// net-snmp's parser leaks: the table it starts each load with (user_mibs.cpp tells the leak checker
// so only where the compiler announces AddressSanitizer, which clang 14 does not), and the nodes of a
// module whose parse fails halfway. Neither is this program's to free, and each would end every run.
// Weak, so that a definition of the library's own still links.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:netsnmp_init_mib_internals\nleak:libnetsnmp.so\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// libFuzzer counts coverage only in the code it finds at its start: the module is opened before.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const Status module = snmp_module_status(); !module) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = fuzz::as_text(data, size);
    const std::string module = mib_module_name(text);
    check_module_name(text, module);

    fuzz::write_bytes(mib_folder() / Input_Name, text);
    const UserMibs mibs = load_user_mibs(mib_folder());
    if (mibs.problems.size() > 1) fuzz::finding("one file gives more than one problem");
    for (const MibLoadProblem& problem : mibs.problems) {
        if (problem.file != Input_Name) fuzz::finding("the base module does not load beside the input");
        if (problem.module != module) fuzz::finding("a problem names another module than the scanner");
        if (problem.reason.empty()) fuzz::finding("a problem without a reason");
    }
    if (module.empty() && mibs.problems.empty()) fuzz::finding("a file without a module loads");
    bool base_seen = false;
    for (const MibObject& object : mibs.objects) {
        if (object.name.empty() || object.oid.empty()) fuzz::finding("an object without a name or OID");
        if (object.module == Base_Module) base_seen = true;
        else if (object.module != module || !mibs.problems.empty())
            fuzz::finding("an object of a module that did not load");
    }
    if (!base_seen) fuzz::finding("the base module's objects are missing");
    return 0;
}

/*
 * Answers --version and --help with text on a stream the caller supplies. The returned exit code
 * tells the caller to stop; an empty optional tells it to carry on starting.
 */
#include "state/terminal_answer.h"

#include "state/product.h"

// The string_view is turned into a string first, because a literal and a string_view cannot be
// joined with +.
std::string program_version_text() { return "velmarion " + std::string(Software_Version); }

// Laid out the way help2man reads it, so the manual page is made from this text.
std::string program_help_text()
{
    return "Usage: velmarion [--help | --version]\n"
           "\n"
           "velmarion edits the configuration of the KS84Q13 converter, a device that is an SNMP Manager on\n"
           "its Ethernet port and a CANopen node on its CAN port. Its main window leads through eight steps:\n"
           "create or open a configuration, set the converter's communication parameters, fill the SNMP\n"
           "Manager rules, the SDO server and SDO client tables and the PDOs, write the CANopen EDS file, and\n"
           "build the device image bank.bin and start the update program that sends it to the converter.\n"
           "\n"
           "Options:\n"
           "  --help     Print this help and exit\n"
           "  --version  Print the version and exit\n"
           "\n"
           "Any other argument is ignored. velmarion-cli does the same work from the command line; see\n"
           "velmarion-cli --help.\n";
}

// Arguments are compared whole and in order, so "--help --version" prints only the help, and
// "--version=1" matches nothing.
std::optional<int> answer_on_terminal(const std::vector<std::string>& args, std::ostream& out)
{
    for (const std::string& arg : args) {
        if (arg == "--version") {
            out << program_version_text() << "\n";
            return 0;
        }
        if (arg == "--help") {
            out << program_help_text();
            return 0;
        }
    }
    return std::nullopt;
}

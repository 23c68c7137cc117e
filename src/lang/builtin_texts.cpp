// The built-in English texts. A slot not listed here holds a single blank.
#include <algorithm>
#include <iterator>

#include "lang/language.h"

namespace {

// One table entry. The text is a view of a string literal, which lives as long as the program, so
// entries own nothing and can be built at compile time.
struct BuiltIn {
    int index;
    std::string_view text;
};

// Sorted by index.
constexpr BuiltIn built_in[] = {
    // Main window
    {0, "Begin"},
    {1, "Step 1"},
    {2, "Step 2"},
    {3, "Step 3"},
    {4, "Step 4"},
    {5, "Step 5"},
    {6, "Step 6"},
    {7, "Step 7"},
    {8, "Step 8"},
    {9, "None Configuration Opened "},
    {10, "Use Step1 to open or create new configuration"},
    {11, "Opened Configuration of the Converter : "},
    {12, "Information"},
    {13, "Options"},
    {14, "Close Configurator"},
    {15, "New Configuration"},
    {16, "Open Configuration"},
    {17, "Update Device"},
    {18, "Error! Project not Valid"},
    {19, "New Version Available. Click Here for more Details"},
    {20, "Set Communication"},
    {21, "SNMP Manager"},
    {22, "PROFIBUS GSD"},
    {23, "Set SDO Server"},
    {24, "Set SDO Client"},
    {25, "Set PDO Access"},
    {26, "EDS File"},
    {27, "Create a new configuration for the device"},
    {28, "Open an exists configuration"},
    {29, "Set the main parameters of Protocols"},
    {30, "Set rules for the SNMP Manager Protocol"},
    {31, "Update the actual Firmware and/or Configuration in the device"},
    {32, "Create the GSD File for the current configuration"},
    {33, "Set rules for SDO Server"},
    {34, "Set rules for SDO Client"},
    {35, "Set rules for PDO"},
    {36, "Create CANopen EDS File of Converter"},
    // New Configuration
    {100, "Create New Configuration"},
    {101, "Create New Configuration"},
    {102, "Name of the new Configuration"},
    {103, "OK"},
    {104, "Cancel"},
    {105, "Error! Name project is not valid"},
    {106, "Error! Name project is not valid because directory already exists"},
    {107, "Error! Name Project is not valid"},
    {108, "Insert here the name of new configuration"},
    {109, "Confirm the Name of new Configuration"},
    {110, "Cancel the New Configuration"},
    // Open Configuration
    {200, "Open Configuration"},
    {201, "Open an Existing Configuration"},
    {202, "List of Avaliable Configurations"},
    {203, "OK"},
    {204, "Cancel"},
    {205, "Select from this list the configuration to open"},
    {206, "Open the Selected Configuration"},
    {207, "Cancel open of Configuration"},
};

// Compares each entry with the one before it. Using >= rejects a repeated index as well as a
// falling one: 35, 36, 36 fails just as 36, 35 does.
constexpr bool sorted_and_unique()
{
    for (std::size_t i = 1; i < std::size(built_in); ++i)
        if (built_in[i - 1].index >= built_in[i].index) return false;
    return true;
}
// The binary search in built_in_text relies on this order, so an entry put in the wrong place
// stops the build instead of making lookups miss at run time.
static_assert(sorted_and_unique(), "built-in texts must be sorted by index, each index once");

}  // namespace

// Accepts any index, negative ones included, and returns a view that never expires.
std::string_view built_in_text(int index)
{
    // Finds the first entry whose index is not below the one asked for. For 36 that is the entry
    // itself; for 50 it is the entry of 100, and for 300 it is the end of the table.
    const auto* found = std::lower_bound(std::begin(built_in), std::end(built_in), index,
                                         [](const BuiltIn& entry, int i) { return entry.index < i; });
    // The end test has to come first, because the end must not be dereferenced. The index is then
    // compared because a gap in the numbering lands on the next higher entry, as 50 does.
    if (found != std::end(built_in) && found->index == index) return found->text;
    return " ";
}

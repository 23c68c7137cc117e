/*
 * Writes the rows of the two PDO grids as the BO_, SG_ and CM_ lines of a DBC text. dbc_text
 * describes the two directions by a PdoSide and lets add_message append to two buffers, messages
 * and comments, which it joins at the end. One set of signal names spans both directions. A row
 * with an unreadable number ends the export with an error, while a row without a frame merely adds
 * a note. project_dbc_text loads the inputs from a folder and turns the notes into its warning.
 */
#include "report/dbc.h"

#include <set>
#include <vector>

#include "canopen/canopen.h"
#include "common/text.h"
#include "eds/eds.h"
#include "editing/pargen_file.h"
#include "format/grid_columns.h"

namespace {

// The other nodes of the bus, which send the receive PDOs.
constexpr std::string_view Network_Node = "Network";
constexpr std::size_t Identifier_Length = 32;

// What differs between the directions, so that add_message needs one code path. `grid` is a
// reference, so the PdoTables must outlive this, and address_column is the first of the
// consecutive columns for the mapped bytes.
struct PdoSide {
    const Grid& grid;
    bool transmit;
    std::string_view message_prefix;
    int cob_id_column;
    int dimension_column;
    int address_column;
    int mnemonic_column;
};

// Shortens the name to make room for the number: 32 characters with "_2" become 30 plus 2. Each
// attempt starts from `name`, so suffixes do not pile up, and the name chosen is recorded in
// `used`.
std::string unique_name(std::string name, std::set<std::string>& used)
{
    std::string candidate = name;
    for (int n = 2; used.count(candidate) > 0; ++n) {
        const std::string suffix = "_" + std::to_string(n);
        candidate = name.substr(0, Identifier_Length - suffix.size()) + suffix;
    }
    used.insert(candidate);
    return candidate;
}

std::string dbc_string(std::string_view text)
{
    std::string out = "\"";
    // A double quote would end the DBC string early, so an apostrophe takes its place.
    for (const char c : text) out += c == '"' ? '\'' : c;
    return out + "\"";
}

// Appends the message of one PDO row and its comments; false when a number cannot be read. A PDO that
// puts no frame on the bus (its COB-ID not valid, or no identifier CANopen allows) is left out and named
// in `notes`.
bool add_message(const PdoSide& side, int row, std::string_view node, std::set<std::string>& signal_names,
                 std::string& messages, std::string& comments, std::string& error, std::vector<std::string>& notes)
{
    const std::string where = std::string(side.message_prefix) + " row " + std::to_string(row);
    int cob_id = 0;
    // An unreadable Dimension becomes -1 and is caught by the range test below; 8 is the most data
    // bytes a classic CAN frame carries.
    const int dimension = Text_To_Int(side.grid.cell(row, side.dimension_column), -1);
    if (!text_to_int(trim(side.grid.cell(row, side.cob_id_column)), cob_id) || dimension < 0 || dimension > 8) {
        error = where + ": COB-ID or Dimension is not a valid number";
        return false;
    }
    const canopen::PdoIdentifier identifier = canopen::pdo_identifier(static_cast<std::uint32_t>(cob_id));
    if (!identifier.valid || identifier.out_of_range) {
        notes.push_back(where + ": COB-ID " + std::string(trim(side.grid.cell(row, side.cob_id_column))) +
                        (identifier.valid ? " has no 11-bit identifier" : " is marked not valid") + ", left out");
        return true;
    }
    // DBC marks a 29-bit frame with the top bit.
    const unsigned long id = identifier.extended ? static_cast<unsigned long>(identifier.id) | 0x80000000UL
                                                 : static_cast<unsigned long>(identifier.id);
    const std::string message = std::string(side.message_prefix) + "_" + std::to_string(row);
    const std::string transmitter(side.transmit ? node : Network_Node);
    const std::string receiver(side.transmit ? Network_Node : node);
    // The identifier is written in decimal: transmit row 1 with identifier 0x181 and Dimension 8
    // gives "BO_ 385 TPDO_1: 8" and the node's name.
    messages += "BO_ " + std::to_string(id) + " " + message + ": " + std::to_string(dimension) + " " + transmitter + "\n";
    const std::string mnemonic = dbc_identifier(side.grid.cell(row, side.mnemonic_column), message);
    for (int b = 1; b <= dimension; ++b) {
        // The mnemonic is cut, not the suffix, so the byte number survives: 32 characters become
        // 29 plus "_B1".
        const std::string suffix = "_B" + std::to_string(b);
        const std::string name =
            unique_name(mnemonic.substr(0, Identifier_Length - suffix.size()) + suffix, signal_names);
        // Byte 3 starts at bit 8 * 2 = 16, giving "16|8@1+": eight bits, little-endian, unsigned,
        // with factor 1 and offset 0.
        messages += " SG_ " + name + " : " + std::to_string(8 * (b - 1)) + "|8@1+ (1,0) [0|255] \"\" " + receiver + "\n";
        const std::string address(trim(side.grid.cell(row, side.address_column + b - 1)));
        // A CM_ line finds its signal by message identifier and name, so it must repeat `id` and
        // the name after unique_name.
        comments += "CM_ SG_ " + std::to_string(id) + " " + name + " " +
                    dbc_string("memory address " + (address.empty() ? std::string("-") : address)) + ";\n";
    }
    messages += "\n";
    return true;
}

}  // namespace

std::string dbc_identifier(std::string_view text, std::string_view fallback)
{
    // A run of other characters becomes one '_', and none at the start: "Pump #1/speed" gives
    // "Pump_1_speed".
    std::string out;
    for (const char c : trim(text)) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (plain) out += c;
        else if (!out.empty() && out.back() != '_') out += '_';
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    if (out.empty()) out = fallback;
    // Done before the cut, so that the added '_' counts towards the 32 characters.
    if (out[0] >= '0' && out[0] <= '9') out = "_" + out;
    return out.substr(0, Identifier_Length);
}

std::string dbc_node_name(std::string_view station_name)
{
    std::string name = dbc_identifier(station_name, "Converter");
    // With the same name for both nodes, the sender and the receiver of a message could not be
    // told apart.
    return name == Network_Node ? "Converter" : name;
}

Loaded<std::string> dbc_text(const PdoTables& pdo, std::string_view station_name, std::vector<std::string>* left_out)
{
    Loaded<std::string> result;
    const std::string node = dbc_node_name(station_name);
    const PdoSide sides[] = {
        {pdo.receive, false, "RPDO", pdo_receive_col::cob_id, pdo_receive_col::dimension, pdo_receive_col::address_b1,
         pdo_receive_col::mnemonic},
        {pdo.transmit, true, "TPDO", pdo_transmit_col::cob_id, pdo_transmit_col::dimension,
         pdo_transmit_col::address_b1, pdo_transmit_col::mnemonic},
    };
    std::string messages, comments;
    // Shared by both directions: when two rows carry the mnemonic "Speed", their first bytes
    // become "Speed_B1" and "Speed_B1_2".
    std::set<std::string> signal_names;
    std::vector<std::string> notes;
    for (const PdoSide& side : sides) {
        for (int row = 1; row <= filled_rows(side.grid); ++row)
            if (!add_message(side, row, node, signal_names, messages, comments, result.error, notes)) return result;
    }
    if (left_out) *left_out = std::move(notes);
    // The comments follow all messages because they refer to signals defined there.
    result.value = "VERSION \"\"\n\n\nNS_ :\n\tCM_\n\nBS_:\n\nBU_: " + node + " " + std::string(Network_Node) +
                   "\n\n\n" + messages + "\n" + comments;
    return result;
}

Loaded<std::string> project_dbc_text(const std::filesystem::path& project_folder, std::string* warning)
{
    Loaded<std::string> result;
    std::error_code ec;
    if (!std::filesystem::is_directory(project_folder, ec)) {
        result.error = project_folder.string() + " is not a folder";
        return result;
    }
    const ProjectFiles files = project_files_in(project_folder);
    const Loaded<Communication_Parameters> parameters = Load_ParGen_File(files.ParGen);
    const Loaded<PdoTables> pdo = Load_PDO_File(files.PDO);
    if (!parameters || !pdo) {
        result.error = !parameters ? parameters.error : pdo.error;
        return result;
    }
    std::vector<std::string> left_out;
    result = dbc_text(pdo.value, parameters.value.SNMP_Name_of_Station, &left_out);
    // After a failure `warning` keeps what it held before.
    if (warning && result) {
        PdoLists lists;
        *warning = Read_PDO_Lists(files.PDO, lists) ? pdo_left_out_warning(files.PDO, lists.left_out) : std::string();
        for (const std::string& note : left_out) *warning += (warning->empty() ? "" : "; ") + note;
    }
    return result;
}

/*
 * Turns the communication parameters into the text of ParGen.xml and back. One table ties each
 * element to the member that holds its value, and both loading and saving walk it, so the two
 * directions cannot drift apart. Loading starts from the default values and overwrites only what
 * the document holds; saving writes the elements in table order.
 */
#include "editing/pargen_file.h"

#include <iterator>

#include "common/file_io.h"
#include "common/text.h"
#include "common/xml_io.h"
#include "format/project_xml.h"

namespace {

using P = Communication_Parameters;

// One element of ParGen.xml: a text value, a check box, or (neither set) the baud-rate index.
struct Field {
    // At most one of the two pointers may be set; with both set, the text would win and the check
    // box would be ignored.
    const char* element;
    std::string P::*text = nullptr;
    bool P::*check_box = nullptr;
};

// In file order.
constexpr Field fields[] = {
    {pargen_element::IP[0], &P::SNMP_Manager_IP1},
    {pargen_element::IP[1], &P::SNMP_Manager_IP2},
    {pargen_element::IP[2], &P::SNMP_Manager_IP3},
    {pargen_element::IP[3], &P::SNMP_Manager_IP4},
    {pargen_element::Subnet_Mask[0], &P::SNMP_Manager_SM1},
    {pargen_element::Subnet_Mask[1], &P::SNMP_Manager_SM2},
    {pargen_element::Subnet_Mask[2], &P::SNMP_Manager_SM3},
    {pargen_element::Subnet_Mask[3], &P::SNMP_Manager_SM4},
    {pargen_element::Gateway[0], &P::SNMP_Manager_GAT1},
    {pargen_element::Gateway[1], &P::SNMP_Manager_GAT2},
    {pargen_element::Gateway[2], &P::SNMP_Manager_GAT3},
    {pargen_element::Gateway[3], &P::SNMP_Manager_GAT4},
    {pargen_element::Gateway_Enabled, nullptr, &P::SNMP_Manager_EN_GAT},
    {pargen_element::Station_Name, &P::SNMP_Name_of_Station},
    {pargen_element::Node_ID, &P::CAN_ID_DEV},
    {pargen_element::Baud},
    {pargen_element::Set_Operational, nullptr, &P::CAN_SET_OPE},
    {pargen_element::Start_Network, nullptr, &P::CAN_NET_OPE},
    {pargen_element::Start_Delay, &P::CAN_DELAY},
    {pargen_element::SDO_Timeout, &P::CAN_SDO_TIMEOUT},
    {pargen_element::Sync_Enabled, nullptr, &P::CANopen_Enable_Sync},
    {pargen_element::Sync_Time, &P::CANopen_Sync_Time},
};
// Stops the build when an element is added or dropped without a look at the file's fixed count.
static_assert(std::size(fields) == 22);

// A number that names no item would leave the list without a choice; the default is taken instead.
int valid_baud(int index)
{
    // Applied on loading and again on saving, so an index out of range, such as -1, is not written
    // either.
    return index >= 0 && index < Baud_Count ? index : Default_Baud;
}

void read_field(const Field& field, std::string_view text, P& values)
{
    if (field.text) {
        values.*field.text = std::string(text);
    } else if (field.check_box) {
        // Anything else, "true" included, reads as off.
        values.*field.check_box = text == "1";
    } else {
        // A text that is no integer already becomes the default here; valid_baud then handles
        // integers outside the list.
        values.CAN_BAUD = valid_baud(Text_To_Int(text, Default_Baud));
    }
}

std::string field_text(const Field& field, const P& values)
{
    if (field.text) return values.*field.text;
    if (field.check_box) return values.*field.check_box ? "1" : "0";
    return std::to_string(valid_baud(values.CAN_BAUD));
}

}  // namespace

Loaded<Communication_Parameters> Load_ParGen_File(const std::filesystem::path& file)
{
    Loaded<Communication_Parameters> result;
    ProjectDocument document;
    if (const Status status = load_project_document(document, file); !status) {
        // No field has been read yet, so the result still carries the defaults beside the error.
        result.error = status.error;
        return result;
    }
    const pugi::xml_node root = document.root();
    for (const Field& field : fields) {
        const pugi::xml_node element = root.child(field.element);
        // A missing element keeps its default, but one that is present and empty sets an empty
        // text. On an empty document, pugixml's null nodes make this test false for each field.
        if (element) read_field(field, element.text().get(), result.value);
    }
    return result;
}

std::string pargen_file_text(const Communication_Parameters& values)
{
    pugi::xml_document doc;
    pugi::xml_node root = start_project_document(doc, ParGen_Root);
    for (const Field& field : fields) {
        pugi::xml_node element = root.append_child(field.element);
        const std::string text = field_text(field, values);
        // An empty value leaves a bare element, which loads as empty again instead of falling back
        // to the default.
        if (!text.empty()) element.text().set(text.c_str());
    }
    return xml_to_text(doc);
}

Status Save_ParGen_File(const std::filesystem::path& file, const Communication_Parameters& values)
{
    return save_project_text(file, pargen_file_text(values));
}

// The two lenient loaders: ParGen.xml into the general record and SNMP_Manager.xml into the SNMP rows.
// A missing or unreadable value takes its fallback and is never reported.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/text.h"
#include "common/ip_oid_text.h"
#include "format/project_format.h"
#include "image/image_build.h"
#include "format/row_attributes.h"
#include "format/loader_document.h"

namespace {

// Each character's code, low byte, into consecutive bytes from the first; at most `limit` characters
// and never more than the field holds. The remaining bytes stay 0.
template <std::size_t N>
void put_low_bytes(std::array<std::uint8_t, N>& field, std::string_view text, std::size_t limit = N)
{
    field.fill(0);
    const std::size_t count_limit = std::min(limit, N);
    unsigned char high_bits = 0;
    for (const char c : text) high_bits |= static_cast<unsigned char>(c);
    if (high_bits < 0x80) {
        // ASCII: each byte is a character and its own low byte
        std::copy_n(text.begin(), std::min(text.size(), count_limit), field.begin());
        return;
    }
    const std::u32string characters = utf8_decode(text);
    const std::size_t count = std::min(characters.size(), count_limit);
    for (std::size_t i = 0; i < count; ++i) field[i] = static_cast<std::uint8_t>(characters[i]);
}

// `text` upper-cased (ASCII letters) equals `upper`.
bool upper_case_equals(std::string_view text, std::string_view upper)
{
    // Equal lengths are also what makes indexing `upper` with positions of `text` valid below.
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only `text` is folded, so callers must pass `upper` already in capitals.
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != upper[i]) return false;
    }
    return true;
}

// Tells a missing element (nullopt) from one that is present but empty (an empty view); the
// gateway switch and the station name depend on the difference. The view points into the XML
// document and is valid only while that document lives.
std::optional<std::string_view> element_text(pugi::xml_node root, const char* name)
{
    const pugi::xml_node element = root.child(name);
    if (!element) return std::nullopt;
    return std::string_view(element.text().get());
}

// A missing element is read as an empty text, so it ends in the same fallback as an unreadable
// number.
int lenient(pugi::xml_node root, const char* name, int fallback)
{
    return Text_To_Int(element_text(root, name).value_or(""), fallback);
}

// The text must be the single character 1: a missing element, "01" and "true" all count as off.
bool is_exactly_one(pugi::xml_node root, const char* name) { return element_text(root, name) == "1"; }

// The image's rate for a baud item index; an index that names no item gives 250 kbit/s.
std::uint32_t baud_rate(int item_index)
{
    // The index comes straight from the file, so it is checked here before it may address the
    // table.
    if (item_index < 0 || item_index >= Baud_Count) return 250000;
    return Baud_Table[static_cast<std::size_t>(item_index)].rate;
}

// Each octet has its own element and its own fallback, so one missing element replaces just that
// octet. The cast keeps the low byte: 300 is stored as 44.
void octets(std::array<std::uint8_t, 4>& field, pugi::xml_node root, const pargen_element::Address& names,
            const std::array<int, 4>& fallback)
{
    for (std::size_t i = 0; i < 4; ++i) field[i] = static_cast<std::uint8_t>(lenient(root, names[i], fallback[i]));
}

void read_par_gen(Image_General& g, pugi::xml_node root)
{
    namespace e = pargen_element;
    octets(g.IP_Address, root, e::IP, {192, 168, 0, 10});
    octets(g.Subnet_Mask, root, e::Subnet_Mask, {255, 255, 255, 0});
    octets(g.Gateway, root, e::Gateway, {192, 168, 0, 1});
    const std::optional<std::string_view> gateway_on = element_text(root, e::Gateway_Enabled);
    // Must follow the reading of the gateway octets, which it overwrites with 255.255.255.255.
    // Only a missing switch or exactly "0" does so; any other text, even an empty one, keeps the
    // address.
    if (!gateway_on || *gateway_on == "0") g.Gateway.fill(255);
    // The default name is for a missing element only; an element that is present but empty leaves
    // the field all zero.
    put_low_bytes(g.Station_Name, element_text(root, e::Station_Name).value_or("devicename1"));
    g.CAN_Node_ID = static_cast<std::uint32_t>(lenient(root, e::Node_ID, 1));
    g.CAN_Baud_Rate = baud_rate(lenient(root, e::Baud, Default_Baud));
    // Cleared before the option bits are ORed in; the sync bit joins them further down, so this
    // must stay ahead of all three.
    g.CAN_Options = 0;
    if (is_exactly_one(root, e::Set_Operational)) g.CAN_Options |= CAN_Option_Set_Operational;
    if (is_exactly_one(root, e::Start_Network)) g.CAN_Options |= CAN_Option_Start_Network;
    // Seconds to milliseconds; unsigned arithmetic keeps the low 32 bits of the product.
    g.Net_Start_Delay = static_cast<std::uint32_t>(lenient(root, e::Start_Delay, 10)) * 1000u;
    // Stored in the unit of the file, unlike the delay and the sync period around it, which are
    // multiplied by 1000.
    g.SDO_Timeout = static_cast<std::uint32_t>(lenient(root, e::SDO_Timeout, 10000));
    if (is_exactly_one(root, e::Sync_Enabled)) g.CAN_Options |= CAN_Option_Sync_Producer;
    // Milliseconds to microseconds.
    g.Sync_Period = static_cast<std::uint32_t>(lenient(root, e::Sync_Time, 1000)) * 1000u;
}

// The attributes of one rule, with their fallbacks.
template <class Attributes>
class RuleAttributes {
public:
    explicit RuleAttributes(Attributes attributes) : attributes_(attributes) {}
    [[gnu::always_inline]] std::string_view text_or(AttributeName name, std::string_view fallback)
    {
        const AttributeValue value = attributes_.find(name);
        return value ? value.text() : fallback;
    }
    [[gnu::always_inline]] std::string_view text(AttributeName name) { return attributes_.find(name).text(); }
    [[gnu::always_inline]] int number(AttributeName name, int fallback)
    {
        const AttributeValue text = attributes_.find(name);
        int value = 0;
        return text && text_to_int(text.text(), value) ? value : fallback;
    }
    [[gnu::always_inline]] bool is_yes(AttributeName name) { return upper_case_equals(text(name), "Y"); }

private:
    Attributes attributes_;
};

template <class Rule>
bool is_enabled(Rule& rule) { return upper_case_equals(trim(rule.text_or(attr::Enable, "Y")), "Y"); }

// Every number other than 1 and 2 selects version 3, 0 and negative ones included; the caller's
// fallback of 1 covers a missing version.
std::uint8_t version_flag(int version)
{
    if (version == 1) return Flag_Version_1;
    if (version == 2) return Flag_Version_2;
    return Flag_Version_3;
}

// 2 stands for any text other than GET and SET, a missing attribute included. The text is not
// trimmed, so " GET" gives 2 as well.
std::uint8_t mode_of(std::string_view mode)
{
    if (upper_case_equals(mode, "GET")) return 0;
    if (upper_case_equals(mode, "SET")) return 1;
    return 2;
}

// Blanks at the ends are dropped but those inside must match: "float * 10" gives 2, "FLOAT*10"
// gives 0.
std::uint8_t conversion_of(std::string_view convert_from)
{
    const std::string_view conversion = trim(convert_from);
    if (upper_case_equals(conversion, "FLOAT")) return 1;
    if (upper_case_equals(conversion, "FLOAT * 10")) return 2;
    if (upper_case_equals(conversion, "FLOAT * 100")) return 3;
    return 0;
}

// Parse_IP_Text(text).bytes, taking four runs of one to three decimal digits, each at most 255,
// joined by dots (as the editors write addresses) by a short way.
std::array<std::uint8_t, 4> ip_bytes(std::string_view text)
{
    std::array<std::uint8_t, 4> bytes{};
    std::size_t i = 0;
    for (std::size_t part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i == text.size() || text[i] != '.') return Parse_IP_Text(text).bytes;
            ++i;
        }
        unsigned value = 0;
        const std::size_t start = i;
        for (; i < text.size() && i - start < 3 && text[i] >= '0' && text[i] <= '9'; ++i)
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
        if (i == start || value > 255) return Parse_IP_Text(text).bytes;
        bytes[part] = static_cast<std::uint8_t>(value);
    }
    if (i != text.size()) return Parse_IP_Text(text).bytes;
    return bytes;
}

template <class Rule>
Image_SNMP_Row snmp_row(Rule& rule)
{
    Image_SNMP_Row row;
    // An address part that is not 0..255 gives 0; a missing or empty address gives 0.0.0.0.
    const std::array<std::uint8_t, 4> ip = ip_bytes(rule.text(attr::IP_Address));
    row.Agent_IP = std::uint32_t{ip[0]} << 24 | std::uint32_t{ip[1]} << 16 | std::uint32_t{ip[2]} << 8 |
                   std::uint32_t{ip[3]};
    row.Flags |= version_flag(rule.number(attr::Version, 1));
    // The last byte of the community always stays 0.
    put_low_bytes(row.Community, rule.text_or(attr::Community_String, "public"), 15);
    put_low_bytes(row.OID, rule.text(attr::OID));
    if (upper_case_equals(rule.text(attr::Type), "INT")) row.Flags |= Flag_Type_Int;
    row.Mode = mode_of(rule.text(attr::Mode));
    if (rule.is_yes(attr::On_Change)) row.Flags |= Flag_On_Change;
    if (rule.is_yes(attr::On_Command)) row.Flags |= Flag_On_Command;
    if (rule.is_yes(attr::On_Timer)) row.Flags |= Flag_On_Timer;
    row.Time = static_cast<std::uint32_t>(rule.number(attr::Time, 1000));
    row.Position = static_cast<std::uint16_t>(rule.number(attr::Position, 0));
    row.Byte_Count = static_cast<std::uint8_t>(rule.number(attr::Number_Bytes, 1));
    row.Conversion = conversion_of(rule.text(attr::ConvertFrom));
    return row;
}

}  // namespace

void Load_ParGen_Image(Image_General& general, const std::filesystem::path& file, Build_Report& report,
                       const UnsavedFile* unsaved)
{
    std::copy(CAN_Table_Address.begin(), CAN_Table_Address.end(), general.Table_Address.begin());
    // A short file read once by name per element: pugixml's document serves it well.
    LoaderDocument document(LoaderDocument::Reader::pugixml);
    if (const Status loaded = document.load(file, unsaved); !loaded) {
        report.error = loaded.error;
        return;
    }
    if (document.exists()) read_par_gen(general, document.root());
}

void Load_SNMP_Image(Device_Image& image, const std::filesystem::path& file, Build_Report& report,
                     std::vector<int>* file_rows, const UnsavedFile* unsaved)
{
    if (file_rows) file_rows->clear();
    Image_General& g = image.General;
    g.SNMP_Row_Count = 0;
    g.SNMP_Table_Address = SNMP_Table_Address_Value;
    LoaderDocument document;
    if (const Status loaded = document.load(file, unsaved); !loaded) {
        report.error = loaded.error;
        return;
    }
    std::size_t left_out = 0;
    const auto load_rules = [&](auto root) {
        const std::optional<RowsAfterEnd> past_end =
            for_each_table_row(root, SNMP_Key, MissingKey::ends_table, [&](auto node, int number) {
                RuleAttributes rule(row_attributes(node));
                if (!is_enabled(rule)) return;
                if (g.SNMP_Row_Count >= image.SNMP_Rows.size()) {
                    ++left_out;
                    return;
                }
                image.SNMP_Rows[g.SNMP_Row_Count] = snmp_row(rule);
                ++g.SNMP_Row_Count;
                if (file_rows) file_rows->push_back(number);
            });
        if (past_end) report.past_end.push_back({file, std::string(root.name()), *past_end});
    };
    if (const PlainXml* plain = document.plain()) load_rules(plain->root());
    else load_rules(document.root());
    if (left_out > 0)
        report.drop(left_out, file.string() + ": " + std::to_string(left_out) + " enabled rules beyond the " +
                                  std::to_string(image.SNMP_Rows.size()) + " that the image holds were left out");
}

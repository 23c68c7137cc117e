#include "image/image_dump.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string_view>

#include "common/ip_oid_text.h"
#include "image/image_fields.h"

namespace {

// The names here and in is_address_field must match those passed in image_fields.h: a byte array
// that neither function knows is written as a list of numbers.
bool is_text_field(std::string_view name)
{
    return name == "Station_Name" || name == "Community" || name == "OID";
}

bool is_address_field(std::string_view name)
{
    return name == "IP_Address" || name == "Subnet_Mask" || name == "Gateway";
}

// The bytes up to the first 0 as a JSON string; each byte is the character of that code.
std::string json_text(std::span<const std::uint8_t> bytes)
{
    std::string out = "\"";
    for (const std::uint8_t byte : bytes) {
        if (byte == 0) break;
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += static_cast<char>(byte);
        } else if (byte < 0x20 || byte >= 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(byte));
            out += escape;
        } else {
            out += static_cast<char>(byte);
        }
    }
    return out + '"';
}

// Writes `"name": value` pairs of one object, separated by `separator`.
class JsonFields {
public:
    // Keeps a reference to the string and a view of the separator, so both must outlive this
    // object.
    JsonFields(std::string& out, std::string_view separator) : out_(out), separator_(separator) {}

    void operator()(const char* name, std::uint32_t value)
    {
        if (std::string_view(name) == "Agent_IP")
            field(name, '"' + IP_Text(value) + '"');
        else
            field(name, std::to_string(value));
    }
    void operator()(const char* name, std::uint16_t value) { field(name, std::to_string(value)); }
    void operator()(const char* name, std::uint8_t value) { field(name, std::to_string(value)); }
    template <class T, std::size_t N>
    void operator()(const char* name, const std::array<T, N>& values)
    {
        if constexpr (std::is_same_v<T, std::uint8_t>) {
            if (is_text_field(name)) return field(name, json_text(values));
            if constexpr (N == 4)
                if (is_address_field(name)) return field(name, '"' + IP_Text(values) + '"');
        }
        std::string list = "[";
        for (std::size_t i = 0; i < N; ++i) list += (i ? ", " : "") + std::to_string(values[i]);
        field(name, list + "]");
    }
    void field(std::string_view name, std::string_view value)
    {
        if (count_++ > 0) out_ += separator_;
        out_ += '"';
        out_ += name;
        out_ += "\": ";
        out_ += value;
    }

private:
    std::string& out_;
    std::string_view separator_;
    int count_ = 0;
};

template <class Row, class Visit>
std::string rows_json(std::span<const Row> rows, std::size_t count, Visit visit)
{
    std::string out = "[";
    for (std::size_t i = 0; i < std::min(count, rows.size()); ++i) {
        out += i ? ",\n    {" : "\n    {";
        // A new object for each row starts its count at 0 again, so no separator follows the
        // opening brace.
        JsonFields fields(out, ", ");
        visit(rows[i], fields);
        out += '}';
    }
    return out + (count > 0 ? "\n  ]" : "]");
}

}  // namespace

std::string image_to_json(const Device_Image& image, const ImageChecksums& checksums)
{
    const Image_General& g = image.General;
    std::string out = "{\n  ";
    JsonFields top(out, ",\n  ");
    top.field("General_Checksum", "{\"stored\": " + std::to_string(checksums.stored) +
                                      ", \"computed\": " + std::to_string(checksums.computed) + "}");
    std::string general = "{\n    ";
    {
        JsonFields fields(general, ",\n    ");
        visit_General_fields(g, fields);
    }
    top.field("General", general + "\n  }");

    std::string counts = "{";
    {
        JsonFields fields(counts, ", ");
        for (std::size_t t = 0; t < CAN_Table_Count; ++t) fields.field(CAN_Table_Name[t], std::to_string(g.Row_Count[t]));
        fields.field("SNMP_Rows", std::to_string(g.SNMP_Row_Count));
    }
    top.field("Row_Counts", counts + "}");

    const auto tables = can_tables(image);
    const auto visit_can = [](const Image_CAN_Row& row, JsonFields& f) { visit_CAN_Row_fields(row, f); };
    // The names, the spans and Row_Count share one order, so the index t picks the name, rows and
    // count of the same table.
    for (std::size_t t = 0; t < CAN_Table_Count; ++t)
        top.field(CAN_Table_Name[t], rows_json(tables[t], g.Row_Count[t], visit_can));
    const auto visit_snmp = [](const Image_SNMP_Row& row, JsonFields& f) { visit_SNMP_Row_fields(row, f); };
    // The span is spelled out because the template cannot deduce Row from a std::array.
    top.field("SNMP_Rows", rows_json(std::span<const Image_SNMP_Row>(image.SNMP_Rows), g.SNMP_Row_Count, visit_snmp));
    return out + "\n}\n";
}

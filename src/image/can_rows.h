#pragma once
// One CAN table row of the image from a row of its file, read strictly: the CAN loader reads the file's
// rows with it, the analysis an editor's grid rows, so both turn the same cells into the same row.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "canopen/canopen.h"
#include "common/text.h"
#include "format/project_format.h"
#include "format/row_attributes.h"
#include "image/device_image.h"

namespace can_rows {

// Reads the attributes of one row as strict numbers. After the first failure every further read
// gives 0 and `error` keeps that first failure.
template <class Attributes>
class RowReader {
public:
    explicit RowReader(Attributes attributes) : attributes_(attributes) {}

    // Signed 32-bit integer rule; the field keeps the low bits.
    [[gnu::always_inline]] std::uint32_t number(AttributeName name)
    {
        const AttributeValue text = attribute(name);
        int value = 0;
        if (!text) return 0;
        if (!text_to_int(text.text(), value)) return fail(name, text.text());
        return static_cast<std::uint32_t>(value);
    }
    // Signed 64-bit integer rule; the field keeps the low 32 bits.
    [[gnu::always_inline]] std::uint32_t wide_number(AttributeName name)
    {
        const AttributeValue text = attribute(name);
        std::int64_t value = 0;
        if (!text) return 0;
        if (!text_to_int64(text.text(), value)) return fail(name, text.text());
        return static_cast<std::uint32_t>(value);
    }
    bool is_yes(AttributeName name) { return attributes_.find(name).text() == "Y"; }

    std::string error;

private:
    // The value; a missing one once a read has failed (this one included).
    [[gnu::always_inline]] AttributeValue attribute(AttributeName name)
    {
        if (!error.empty()) return {};
        const AttributeValue text = attributes_.find(name);
        if (!text) error = std::string("attribute ") + name.text + " is missing";
        return text;
    }
    std::uint32_t fail(AttributeName name, std::string_view text)
    {
        error = std::string("attribute ") + name.text +
                (text.empty() ? std::string(" is empty") : " = " + quoted_excerpt(text) + " is not an integer");
        return 0;
    }

    Attributes attributes_;
};

// attr::Address_B with the lengths known before a row is read.
inline constexpr std::array<AttributeName, 8> Address_Names{attr::Address_B[0], attr::Address_B[1], attr::Address_B[2],
                                                     attr::Address_B[3], attr::Address_B[4], attr::Address_B[5],
                                                     attr::Address_B[6], attr::Address_B[7]};

inline std::uint16_t u16(std::uint32_t value) { return static_cast<std::uint16_t>(value); }
inline std::uint8_t u8(std::uint32_t value) { return static_cast<std::uint8_t>(value); }

// SDO rows put their data bytes into the slots canopen::sdo_address_slots gives; a size of 3 takes only
// the first two bytes. Attributes are read in the order the editors write them.
template <class Reader>
Image_CAN_Row sdo_row(Reader& in, bool client, bool is_write)
{
    Image_CAN_Row row;
    row.COB_ID = 0;
    row.Node_ID = client ? u8(in.number(attr::Device_ID)) : 0;
    row.Index = u16(in.number(attr::Index));
    row.Sub_Index = u8(in.number(attr::SubIndex));
    row.Size = u8(in.number(attr::NByte));
    row.Time = client ? in.wide_number(attr::Poll_Time) : 0;
    if (!is_write) row.Kind = Kind_Read;
    else row.Kind = client && in.is_yes(attr::On_Change) ? Kind_Write_On_Change : Kind_Write;
    row.Address.fill(0);
    const std::size_t slots = canopen::sdo_address_slots(row.Size);
    for (std::size_t k = 0; k < slots; ++k)
        row.Address[canopen::Sdo_First_Address_Slot + k] = u16(in.number(Address_Names[k]));
    return row;
}

// PDO rows put data byte k into slot k; slots beyond the size are 0.
template <class Reader>
Image_CAN_Row pdo_row(Reader& in, bool is_transmit)
{
    Image_CAN_Row row;
    row.COB_ID = in.wide_number(attr::COB_ID);
    row.Size = u8(in.number(attr::Dimension));
    row.Address.fill(0);
    row.Address[0] = u16(in.number(Address_Names[0]));
    for (std::size_t k = 1; k < row.Address.size(); ++k)
        if (row.Size >= k + 1) row.Address[k] = u16(in.number(Address_Names[k]));
    row.Time = in.wide_number(is_transmit ? attr::Send_Time : attr::TimeOut);
    if (!is_transmit) row.Kind = Kind_Read;
    else row.Kind = in.is_yes(attr::On_Change) ? Kind_Write_On_Change : Kind_Write;
    row.Index = 0;
    row.Sub_Index = 0;
    row.Node_ID = 0;
    return row;
}

}  // namespace can_rows

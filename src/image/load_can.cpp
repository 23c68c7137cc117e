// The strict loader: the SDO server, SDO client and PDO files into the six CAN tables. Every number it
// reads must be an integer; the first one that is not ends the build with an error naming it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "canopen/canopen.h"
#include "common/text.h"
#include "image/image_build.h"
#include "format/project_format.h"
#include "format/row_attributes.h"
#include "image/load_support.h"

namespace {

enum class RowForm { SDO_Server, SDO_Client, PDO };

struct ListSource {
    const char* list;
    CanTable table;
    bool is_write;  // SDO_Write and Transmit_PDO
};

struct FileSource {
    std::filesystem::path ProjectFiles::*file;
    RowForm form;
    const char* key;
    ListSource lists[2];
};

constexpr FileSource can_sources[] = {
    {&ProjectFiles::SDO_Server, RowForm::SDO_Server, SDO_Server_Format.key,
     {{SDO_Server_Format.first_section, CanTable::SDO_Server_Read, false},
      {SDO_Server_Format.second_section, CanTable::SDO_Server_Write, true}}},
    {&ProjectFiles::SDO_Client, RowForm::SDO_Client, SDO_Client_Format.key,
     {{SDO_Client_Format.first_section, CanTable::SDO_Client_Read, false},
      {SDO_Client_Format.second_section, CanTable::SDO_Client_Write, true}}},
    {&ProjectFiles::PDO, RowForm::PDO, PDO_Format.key,
     {{PDO_Format.first_section, CanTable::RX_PDO, false}, {PDO_Format.second_section, CanTable::TX_PDO, true}}},
};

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
        if (!value_to_int(text.text(), value)) return fail(name, text.text());
        return static_cast<std::uint32_t>(value);
    }
    // Signed 64-bit integer rule; the field keeps the low 32 bits.
    [[gnu::always_inline]] std::uint32_t wide_number(AttributeName name)
    {
        const AttributeValue text = attribute(name);
        std::int64_t value = 0;
        if (!text) return 0;
        if (!value_to_int64(text.text(), value)) return fail(name, text.text());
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
constexpr std::array<AttributeName, 8> Address_Names{attr::Address_B[0], attr::Address_B[1], attr::Address_B[2],
                                                     attr::Address_B[3], attr::Address_B[4], attr::Address_B[5],
                                                     attr::Address_B[6], attr::Address_B[7]};

std::uint16_t u16(std::uint32_t value) { return static_cast<std::uint16_t>(value); }
std::uint8_t u8(std::uint32_t value) { return static_cast<std::uint8_t>(value); }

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

// Notes a problem: the first one ends the build, unless the report collects them all.
void note(Build_Report& report, BuildProblem problem)
{
    if (!report.collect) report.error = problem.text();
    report.problems.push_back(std::move(problem));
}

// `Node` is pugi::xml_node or PlainXml::Element: the same code reads either.
template <class Node>
void load_list(Device_Image& image, Node root, const std::filesystem::path& file, RowForm form,
               const ListSource& source, const char* key, Build_Report& report, std::vector<int>* file_rows)
{
    const auto table_number = static_cast<std::size_t>(source.table);
    std::uint32_t& count = image.General.Row_Count[table_number];
    count = 0;
    const Node list = root.child(source.list);
    if (!list) return note(report, {file, source.list, 0, "the list is missing"});
    const std::span<Image_CAN_Row> table = can_tables(image)[table_number];
    std::size_t left_out = 0;
    const std::optional<RowsAfterEnd> past_end =
        for_each_table_row(list, key, MissingKey::stays, [&](Node node, int number) {
            if (!report.error.empty()) return;
            if (count >= table.size()) {
                ++left_out;
                return;
            }
            RowReader in(row_attributes(node));
            const Image_CAN_Row row = form == RowForm::PDO ? pdo_row(in, source.is_write)
                                                            : sdo_row(in, form == RowForm::SDO_Client, source.is_write);
            if (!in.error.empty()) {
                note(report, {file, source.list, static_cast<std::size_t>(number), std::move(in.error)});
                return;
            }
            table[count++] = row;
            if (file_rows) file_rows->push_back(number);
        });
    if (past_end) report.past_end.push_back({file, source.list, *past_end});
    if (report.error.empty() && left_out > 0)
        report.drop(left_out, file.string() + ": " + std::to_string(left_out) + " rows of " + source.list +
                                  " beyond the " + std::to_string(table.size()) +
                                  " that the image holds were left out");
}

}  // namespace

void Load_CAN_Image(Device_Image& image, const ProjectFiles& files, Build_Report& report, const UnsavedFile* unsaved,
                    CanFileRows* file_rows)
{
    if (file_rows)
        for (std::vector<int>& rows : *file_rows) rows.clear();
    for (const FileSource& source : can_sources) {
        const std::filesystem::path& file = files.*source.file;
        LoaderDocument document;
        if (const Status loaded = document.load(file, unsaved); !loaded) {
            report.error = loaded.error;
            return;
        }
        if (!document.exists()) continue;
        for (const ListSource& list : source.lists) {
            std::vector<int>* rows = file_rows ? &(*file_rows)[static_cast<std::size_t>(list.table)] : nullptr;
            if (const PlainXml* plain = document.plain())
                load_list(image, plain->root(), file, source.form, list, source.key, report, rows);
            else
                load_list(image, document.root(), file, source.form, list, source.key, report, rows);
            if (!report.error.empty()) return;
        }
    }
}

// The strict loader: the SDO server, SDO client and PDO files into the six CAN tables. Every number it
// reads must be an integer; the first one that is not ends the build with an error naming it.
#include <string>

#include "canopen/canopen.h"
#include "common/text.h"
#include "image/image_build.h"
#include "format/project_format.h"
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
class RowReader {
public:
    explicit RowReader(pugi::xml_node row) : cursor_(row) {}

    // Signed 32-bit integer rule; the field keeps the low bits.
    std::uint32_t number(const char* name)
    {
        int value = 0;
        const std::string_view text = attribute(name);
        if (error.empty() && !text_to_int(text, value)) fail(name, text);
        return error.empty() ? static_cast<std::uint32_t>(value) : 0;
    }
    // Signed 64-bit integer rule; the field keeps the low 32 bits.
    std::uint32_t wide_number(const char* name)
    {
        std::int64_t value = 0;
        const std::string_view text = attribute(name);
        if (error.empty() && !text_to_int64(text, value)) fail(name, text);
        return error.empty() ? static_cast<std::uint32_t>(value) : 0;
    }
    bool is_yes(const char* name) { return std::string_view(cursor_.find(name).value()) == "Y"; }

    std::string error;

private:
    std::string_view attribute(const char* name)
    {
        if (!error.empty()) return {};
        const pugi::xml_attribute attribute = cursor_.find(name);
        if (!attribute) error = std::string("attribute ") + name + " is missing";
        return attribute.value();
    }
    void fail(const char* name, std::string_view text)
    {
        error = std::string("attribute ") + name +
                (text.empty() ? std::string(" is empty") : " = " + quoted_excerpt(text) + " is not an integer");
    }

    AttributeCursor cursor_;
};

std::uint16_t u16(std::uint32_t value) { return static_cast<std::uint16_t>(value); }
std::uint8_t u8(std::uint32_t value) { return static_cast<std::uint8_t>(value); }

// SDO rows put their data bytes into the slots canopen::sdo_address_slots gives; a size of 3 takes only
// the first two bytes. Attributes are read in the order the editors write them.
Image_CAN_Row sdo_row(RowReader& in, bool client, bool is_write)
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
        row.Address[canopen::Sdo_First_Address_Slot + k] = u16(in.number(attr::Address_B[k]));
    return row;
}

// PDO rows put data byte k into slot k; slots beyond the size are 0.
Image_CAN_Row pdo_row(RowReader& in, bool is_transmit)
{
    Image_CAN_Row row;
    row.COB_ID = in.wide_number(attr::COB_ID);
    row.Size = u8(in.number(attr::Dimension));
    row.Address.fill(0);
    row.Address[0] = u16(in.number(attr::Address_B[0]));
    for (std::size_t k = 1; k < row.Address.size(); ++k)
        if (row.Size >= k + 1) row.Address[k] = u16(in.number(attr::Address_B[k]));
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

void load_list(Device_Image& image, pugi::xml_node root, const std::filesystem::path& file, RowForm form,
               const ListSource& source, const char* key, Build_Report& report, std::vector<int>* file_rows)
{
    const auto table_number = static_cast<std::size_t>(source.table);
    std::uint32_t& count = image.General.Row_Count[table_number];
    count = 0;
    const pugi::xml_node list = root.child(source.list);
    if (!list) return note(report, {file, source.list, 0, "the list is missing"});
    const std::span<Image_CAN_Row> table = can_tables(image)[table_number];
    const TableRows rows = table_rows(list, key, MissingKey::stays);
    if (rows.past_end) report.past_end.push_back({file, source.list, *rows.past_end});
    std::size_t left_out = 0;
    for (std::size_t r = 0; r < rows.rows.size() && report.error.empty(); ++r) {
        if (count >= table.size()) {
            ++left_out;
            continue;
        }
        RowReader in(rows.rows[r]);
        const Image_CAN_Row row = form == RowForm::PDO ? pdo_row(in, source.is_write)
                                                        : sdo_row(in, form == RowForm::SDO_Client, source.is_write);
        if (!in.error.empty()) {
            note(report, {file, source.list, r + 1, std::move(in.error)});
            continue;
        }
        table[count++] = row;
        if (file_rows) file_rows->push_back(static_cast<int>(r + 1));
    }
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
        ProjectDocument document;
        if (const Status loaded = load_project_document(document, file, unsaved); !loaded) {
            report.error = loaded.error;
            return;
        }
        if (!document.exists) continue;
        for (const ListSource& list : source.lists) {
            std::vector<int>* rows = file_rows ? &(*file_rows)[static_cast<std::size_t>(list.table)] : nullptr;
            load_list(image, document.root(), file, source.form, list, source.key, report, rows);
            if (!report.error.empty()) return;
        }
    }
}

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
#include "image/can_rows.h"
#include "format/loader_document.h"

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
            can_rows::RowReader in(row_attributes(node));
            const Image_CAN_Row row = form == RowForm::PDO
                                          ? can_rows::pdo_row(in, source.is_write)
                                          : can_rows::sdo_row(in, form == RowForm::SDO_Client, source.is_write);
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

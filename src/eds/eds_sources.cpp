// Reading the PDO and SDO server files for the EDS, and the date and time forms.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <unordered_map>
#include <utility>

#include <pugixml.hpp>

#include "common/text.h"
#include "eds/eds.h"
#include "format/loader_document.h"
#include "format/project_format.h"

namespace fs = std::filesystem;

namespace {

// The row counter starts at 0 and messages count from 1, so row 0 of a list is reported as "row
// 1".
std::string row_place(const fs::path& file, const char* list, std::size_t row)
{
    return file.string() + ": " + list + " row " + std::to_string(row + 1);
}

// A template because the two kinds of document tree have different node types. Rows taken before a
// faulty one stay in `list` when the result is a failure.
template <class Node>
Status read_pdo_list(const fs::path& file, Node root, const char* name, std::vector<PdoEntry>& list,
                     std::size_t& left_out)
{
    const Node section = root.child(name);
    if (!section) return Status::failure(file.string() + ": the list " + name + " is missing");
    Status status;
    std::size_t r = 0;
    for_each_table_row(section, PDO_Format.key, MissingKey::stays, [&](Node row, int) {
        // The walk over the rows is not broken off from here. After a failure the remaining rows
        // are passed over, so the first error is the one returned.
        if (!status) return;
        // Rows beyond the capacity are only counted: their attributes are not looked at, so a bad
        // value there raises no error.
        if (r >= PDO_List_Capacity) {
            ++left_out;
            ++r;
            return;
        }
        const AttributeValue cob_id = row_key(row, attr::COB_ID);
        const AttributeValue dimension = row_key(row, attr::Dimension);
        // COB_ID is tested first, so a row that lacks both attributes is reported for COB_ID.
        for (const auto& [attribute, value] : {std::pair{attr::COB_ID, cob_id}, {attr::Dimension, dimension}})
            if (!value) {
                status = Status::failure(row_place(file, name, r) + ": attribute " + attribute + " is missing");
                return;
            }
        PdoEntry entry;
        entry.COB_ID = Text_To_Int(cob_id.text(), 0);
        entry.Dimension = Text_To_Int(dimension.text(), 8);
        // The EDS makes one sub-index and one mapped byte of each step of Dimension, so 8 gives
        // eight mapping entries and 0 gives none.
        if (entry.Dimension < 0 || entry.Dimension > 8) {
            status = Status::failure(row_place(file, name, r) + ": Dimension " + std::to_string(entry.Dimension) +
                                     " is outside 0..8");
            return;
        }
        list.push_back(entry);
        ++r;
    });
    return status;
}

// Index, SubIndex or NByte as a strict number, or the error naming it.
template <class Node>
Status strict_number(Node row, const char* attribute, int& value, const fs::path& file, const char* list,
                     std::size_t r)
{
    // The three failures are told apart in the order missing, empty, not a number, so that the
    // message names what is wrong with the row.
    const AttributeValue found = row_key(row, attribute);
    const std::string_view text = found.text();
    if (found && !text.empty() && text_to_int(text, value)) return {};
    const std::string where = row_place(file, list, r) + ": attribute " + attribute;
    if (!found) return Status::failure(where + " is missing");
    if (text.empty()) return Status::failure(where + " is empty");
    return Status::failure(where + " = " + quoted_excerpt(text) + " is not an integer");
}

// Both SDO lists are read through the same `objects` and `positions`. An index that occurs in both
// therefore becomes one object, holding the entries of the first list and then those of the
// second.
template <class Node>
Status collect_list(const fs::path& file, Node root, const char* name, bool read_only,
                    std::vector<SDO_Index>& objects, std::unordered_map<std::uint16_t, std::size_t>& positions,
                    std::size_t& left_out)
{
    const Node section = root.child(name);
    if (!section) return Status::failure(file.string() + ": the list " + name + " is missing");
    Status status;
    std::size_t r = 0;
    for_each_table_row(section, SDO_Server_Format.key, MissingKey::stays, [&](Node row, int) {
        if (!status) return;
        if (r >= SDO_List_Capacity) {
            ++left_out;
            ++r;
            return;
        }
        int index = 0, sub = 0, size = 0;
        for (const auto& [attribute, value] : {std::pair<const char*, int*>{attr::Index, &index},
                                               {attr::SubIndex, &sub}, {attr::NByte, &size}})
            if (status = strict_number(row, attribute, *value, file, name, r); !status) return;
        const SDO_Sub_Type entry{static_cast<std::uint8_t>(sub), static_cast<std::uint8_t>(size), read_only, {},
                                 static_cast<int>(r + 1)};
        const auto object_index = static_cast<std::uint16_t>(index);
        // The object of each index, in the order their first rows come, as Find_SDO_Index finds it.
        const auto [at, added] = positions.try_emplace(object_index, objects.size());
        // try_emplace was given the size before the push, which is just the position the new
        // object takes. A known index leaves the map alone and adds its entry to the object
        // already there.
        if (added) objects.push_back(SDO_Index{object_index, {entry}});
        else objects[at->second].Sub_Indexs.push_back(entry);
        ++r;
    });
    return status;
}

// Pads with a zero: 7 gives "07", 12 stays "12".
std::string two_digits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

// The lists are emptied first. When the load succeeds but the document does not exist, the result
// is a success with empty lists.
Status Read_PDO_Lists(const fs::path& file, PdoLists& lists)
{
    lists = PdoLists{};
    LoaderDocument document;
    if (Status loaded = document.load(file, nullptr); !loaded || !document.exists()) return loaded;
    // Generic, because the two roots passed below differ in type. The second list is read only if
    // the first was good, and `left_out` adds up over both.
    const auto read = [&](auto root) {
        if (Status rx = read_pdo_list(file, root, PDO_Format.first_section, lists.RX_PDO_List, lists.left_out); !rx)
            return rx;
        return read_pdo_list(file, root, PDO_Format.second_section, lists.TX_PDO_List, lists.left_out);
    };
    if (const PlainXml* plain = document.plain()) return read(plain->root());
    return read(document.root());
}

std::string pdo_left_out_warning(const fs::path& pdo_file, std::size_t left_out)
{
    if (left_out == 0) return {};
    return pdo_file.string() + ": " + std::to_string(left_out) + " PDO rows beyond the " +
           std::to_string(PDO_List_Capacity) + " of each list were left out";
}

// `left_out` may be null. It is set to 0 at once and gets the real count only on success. After a
// failure SDO_Objects can hold what was read up to the faulty row.
Status Collect_SDO_Objects(const fs::path& file, std::vector<SDO_Index>& SDO_Objects, std::size_t* left_out)
{
    SDO_Objects.clear();
    std::size_t not_read = 0;
    if (left_out) *left_out = 0;
    LoaderDocument document;
    if (Status loaded = document.load(file, nullptr); !loaded || !document.exists()) return loaded;
    const auto collect = [&](auto root) {
        // One map for both lists; with a map for each, an index present in both would give two
        // objects and so two equal sections.
        std::unordered_map<std::uint16_t, std::size_t> positions;
        Status read =
            collect_list(file, root, SDO_Server_Format.first_section, true, SDO_Objects, positions, not_read);
        if (read)
            read = collect_list(file, root, SDO_Server_Format.second_section, false, SDO_Objects, positions, not_read);
        return read;
    };
    const Status read = document.plain() ? collect(document.plain()->root()) : collect(document.root());
    if (read && left_out) *left_out = not_read;
    return read;
}

// Gives the position of the first match, or -1 when no object has the index.
int Find_SDO_Index(const std::vector<SDO_Index>& SDO_Objects, std::uint16_t index)
{
    for (std::size_t i = 0; i < SDO_Objects.size(); ++i)
        if (SDO_Objects[i].Index == index) return static_cast<int>(i);
    return -1;
}

// Entries with equal Sub keep their reading order and end up side by side. The EDS writer takes
// the first and last entry as the smallest and largest, and looks for duplicates only among
// neighbours.
void Sort_Sub_Indexs(std::vector<SDO_Index>& SDO_Objects)
{
    for (SDO_Index& object : SDO_Objects)
        std::ranges::stable_sort(object.Sub_Indexs, {}, &SDO_Sub_Type::Sub);
}

// Month, day, year: 3 February 2024 gives "02-03-2024".
std::string EDS_Date(const LocalDateTime& when)
{
    return two_digits(when.month) + "-" + two_digits(when.day) + "-" + std::to_string(when.year);
}

std::string EDS_Time(const LocalDateTime& when)
{
    // Twelve-hour clock: hour 0 gives 12 with AM, 12 stays 12 with PM, and 13 gives 01 with PM.
    const int hour = when.hour > 12 ? when.hour - 12 : (when.hour == 0 ? 12 : when.hour);
    return two_digits(hour) + ":" + two_digits(when.minute) + (when.hour < 12 ? "AM" : "PM");
}

LocalDateTime current_local_date_time()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, hence the two additions.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

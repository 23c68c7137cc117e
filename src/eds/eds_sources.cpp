// Reading the PDO and SDO server files for the EDS, and the date and time forms.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <utility>

#include <pugixml.hpp>

#include "common/text.h"
#include "eds/eds.h"
#include "format/project_format.h"

namespace fs = std::filesystem;

namespace {

// Rows are held from zero but reported from one, so row 0 of a list is named "row 1" in a message.
std::string row_place(const fs::path& file, const char* list, std::size_t row)
{
    return file.string() + ": " + list + " row " + std::to_string(row + 1);
}

// Appends one list to the entries in file order and stops at the first bad row, leaving the
// earlier rows in place. The count of surplus rows is only added to, so both PDO lists can share
// it.
Status read_pdo_list(const fs::path& file, pugi::xml_node root, const char* name, std::vector<PdoEntry>& list,
                     std::size_t& left_out)
{
    const pugi::xml_node section = root.child(name);
    if (!section) return Status::failure(file.string() + ": the list " + name + " is missing");
    const std::vector<pugi::xml_node> rows = table_rows(section, PDO_Format.key, MissingKey::stays).rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Surplus rows are counted before their attributes are looked at, so a bad row past the
        // capacity doesn't fail the read. The cap also keeps every list position inside the
        // variable name tables of the EDS text.
        if (r >= PDO_List_Capacity) {
            ++left_out;
            continue;
        }
        // An absent attribute is an error here, so the conversions below only see attributes that
        // exist.
        for (const char* attribute : {attr::COB_ID, attr::Dimension})
            if (!rows[r].attribute(attribute))
                return Status::failure(row_place(file, name, r) + ": attribute " + attribute + " is missing");
        PdoEntry entry;
        entry.COB_ID = Text_To_Int(rows[r].attribute(attr::COB_ID).value(), 0);
        entry.Dimension = Text_To_Int(rows[r].attribute(attr::Dimension).value(), 8);
        // A classic CAN frame carries at most eight data bytes and each mapped entry takes one.
        // Zero is accepted and gives a PDO without mapped entries.
        if (entry.Dimension < 0 || entry.Dimension > 8)
            return Status::failure(row_place(file, name, r) + ": Dimension " + std::to_string(entry.Dimension) +
                                   " is outside 0..8");
        list.push_back(entry);
    }
    return {};
}

// Index, SubIndex or NByte as a strict number, or the error naming it.
Status strict_number(pugi::xml_node row, const char* attribute, int& value, const fs::path& file, const char* list,
                     std::size_t r)
{
    // A null pugixml attribute yields an empty string as its value, so the text can be taken
    // before the attribute is tested.
    const pugi::xml_attribute found = row.attribute(attribute);
    const std::string_view text = found.value();
    if (found && !text.empty() && text_to_int(text, value)) return {};
    const std::string where = row_place(file, list, r) + ": attribute " + attribute;
    if (!found) return Status::failure(where + " is missing");
    if (text.empty()) return Status::failure(where + " is empty");
    return Status::failure(where + " = " + quoted_excerpt(text) + " is not an integer");
}

// Groups the rows of one list by Index. Both lists go into the same vector, so an Index found in
// both becomes one object holding read-only and writable entries.
Status collect_list(const fs::path& file, pugi::xml_node root, const char* name, bool read_only,
                    std::vector<SDO_Index>& objects, std::size_t& left_out)
{
    const pugi::xml_node section = root.child(name);
    if (!section) return Status::failure(file.string() + ": the list " + name + " is missing");
    const std::vector<pugi::xml_node> rows = table_rows(section, SDO_Server_Format.key, MissingKey::stays).rows;
    // The smaller of the two sizes is subtracted, so the unsigned result is zero, not a huge
    // number, when the list is below its capacity.
    left_out += rows.size() - std::min(rows.size(), SDO_List_Capacity);
    for (std::size_t r = 0; r < std::min(rows.size(), SDO_List_Capacity); ++r) {
        int index = 0, sub = 0, size = 0;
        // The order of the pairs decides which attribute is reported when several in a row are
        // bad: Index, then SubIndex, then NByte.
        for (const auto& [attribute, value] : {std::pair<const char*, int*>{attr::Index, &index},
                                               {attr::SubIndex, &sub}, {attr::NByte, &size}})
            if (Status read = strict_number(rows[r], attribute, *value, file, name, r); !read) return read;
        const SDO_Sub_Type entry{static_cast<std::uint8_t>(sub), static_cast<std::uint8_t>(size), read_only, {},
                                 static_cast<int>(r + 1)};
        const auto object_index = static_cast<std::uint16_t>(index);
        // A new Index opens an object at the end, already holding this entry, so no object is ever
        // without entries. A repeated SubIndex isn't merged: both entries stay and show up later
        // as a repeated section.
        const int position = Find_SDO_Index(objects, object_index);
        if (position < 0) objects.push_back(SDO_Index{object_index, {entry}});
        else objects[static_cast<std::size_t>(position)].Sub_Indexs.push_back(entry);
    }
    return {};
}

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
std::string two_digits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace

// Starts from empty lists. When the load succeeds but the document doesn't exist, that success is
// returned and the lists stay empty, whereas an existing document must contain both lists.
Status Read_PDO_Lists(const fs::path& file, PdoLists& lists)
{
    lists = PdoLists{};
    ProjectDocument document;
    if (Status loaded = load_project_document(document, file); !loaded || !document.exists) return loaded;
    const pugi::xml_node root = document.root();
    if (Status rx = read_pdo_list(file, root, PDO_Format.first_section, lists.RX_PDO_List, lists.left_out); !rx) return rx;
    return read_pdo_list(file, root, PDO_Format.second_section, lists.TX_PDO_List, lists.left_out);
}

std::string pdo_left_out_warning(const fs::path& pdo_file, std::size_t left_out)
{
    if (left_out == 0) return {};
    return pdo_file.string() + ": " + std::to_string(left_out) + " PDO rows beyond the " +
           std::to_string(PDO_List_Capacity) + " of each list were left out";
}

// The objects are cleared first, but a failure halfway leaves those read so far. The optional
// count is zeroed at the start and set only when both lists were read.
Status Collect_SDO_Objects(const fs::path& file, std::vector<SDO_Index>& SDO_Objects, std::size_t* left_out)
{
    SDO_Objects.clear();
    std::size_t not_read = 0;
    if (left_out) *left_out = 0;
    ProjectDocument document;
    if (Status loaded = load_project_document(document, file); !loaded || !document.exists) return loaded;
    const pugi::xml_node root = document.root();
    // The first section supplies the read-only entries and is read first, so they precede the
    // writable ones within an object.
    Status read = collect_list(file, root, SDO_Server_Format.first_section, true, SDO_Objects, not_read);
    if (read) read = collect_list(file, root, SDO_Server_Format.second_section, false, SDO_Objects, not_read);
    if (read && left_out) *left_out = not_read;
    return read;
}

// Gives the position of the first object with this Index, or -1 when there is none.
int Find_SDO_Index(const std::vector<SDO_Index>& SDO_Objects, std::uint16_t index)
{
    for (std::size_t i = 0; i < SDO_Objects.size(); ++i)
        if (SDO_Objects[i].Index == index) return static_cast<int>(i);
    return -1;
}

// Puts the smallest sub-index first and the largest last, which the manufacturer objects rely on.
// Being stable, it keeps entries with the same sub-index in the order they were read.
void Sort_Sub_Indexs(std::vector<SDO_Index>& SDO_Objects)
{
    for (SDO_Index& object : SDO_Objects)
        std::ranges::stable_sort(object.Sub_Indexs, {}, &SDO_Sub_Type::Sub);
}

// Month comes first: 7 March 2024 gives "03-07-2024".
std::string EDS_Date(const LocalDateTime& when)
{
    return two_digits(when.month) + "-" + two_digits(when.day) + "-" + std::to_string(when.year);
}

std::string EDS_Time(const LocalDateTime& when)
{
    // Midnight and noon both read as 12: 0:05 gives "12:05AM", 12:00 gives "12:00PM" and 13:30
    // gives "01:30PM". The suffix is taken from the 24-hour value, not from this one.
    const int hour = when.hour > 12 ? when.hour - 12 : (when.hour == 0 ? 12 : when.hour);
    return two_digits(hour) + ":" + two_digits(when.minute) + (when.hour < 12 ? "AM" : "PM");
}

LocalDateTime current_local_date_time()
{
    // The clock is read once, so the date and the time can't fall on different sides of midnight.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C structure counts years from 1900 and months from zero: 124 and 0 become 2024 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

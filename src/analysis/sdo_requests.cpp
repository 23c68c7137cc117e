/*
 * Plans new SDO client rows as a list of cell changes, without touching the table itself. A caller
 * parses each choice from text, gets the free bytes from the analysis, and passes both to
 * plan_sdo_requests, which looks the choices up among the EDS objects. Each match becomes either
 * one complete row or one line of refusal. The free-byte list is shared state: bytes taken for one
 * row are cleared in it, so later rows, and later calls given the same list, do not get them
 * again.
 */
#include "analysis/sdo_requests.h"

#include <algorithm>

#include "analysis/placement.h"
#include "common/text.h"
#include "format/grid_columns.h"

namespace {

std::string object_name(const EdsObject& o)
{
    return hex_text(o.index, 4) + ":" + std::to_string(o.subindex) + " " + o.name;
}

// The first `count` free bytes one after another, taken; or -1.
int take_free_bytes(std::vector<bool>& free_bytes, int count)
{
    // `run` counts the free bytes that end at `b`, so the first run that is long enough is the
    // lowest one. When none is, the list stays as it was.
    int run = 0;
    for (int b = 0; b < static_cast<int>(free_bytes.size()); ++b) {
        run = free_bytes[static_cast<std::size_t>(b)] ? run + 1 : 0;
        if (run < count) continue;
        const int first = b - count + 1;
        for (int k = first; k <= b; ++k) free_bytes[static_cast<std::size_t>(k)] = false;
        return first;
    }
    return -1;
}

// Why the object cannot be requested this way, or an empty text.
std::string refusal(const EdsObject& o, bool read, const Loaded<int>& bytes)
{
    // The size comes first: an object that passes this function has a usable `bytes.value`, which
    // the caller relies on.
    if (!bytes) return bytes.error;
    if (read && o.access == "wo") return "it is write-only";
    if (!read && (o.access == "ro" || o.access == "const")) return "it is read-only (" + o.access + ")";
    return {};
}

}  // namespace

std::optional<SdoRequestChoice> sdo_request_choice(std::string_view text)
{
    const std::size_t colon = text.find(':');
    int index = 0;
    // Without a colon `substr(0, npos)` is the whole text, so a bare index takes the same path.
    // The range check comes before the cast to 16 bits, which would otherwise wrap 0x10000 to 0.
    if (!text_to_int(text.substr(0, colon), index) || index < 0 || index > 0xFFFF) return std::nullopt;
    SdoRequestChoice choice{static_cast<std::uint16_t>(index), std::nullopt};
    if (colon == std::string_view::npos) return choice;
    int sub = 0;
    if (!text_to_int(text.substr(colon + 1), sub) || sub < 0 || sub > 255) return std::nullopt;
    choice.subindex = static_cast<std::uint8_t>(sub);
    return choice;
}

std::vector<bool> free_request_bytes(const ConfigurationAnalysis& analysis, int limit)
{
    // One rule for a free byte, the placement's: no row of any table uses it.
    const DataAreaUse used = data_area_use(analysis);
    // The clamp keeps `b` within the bitset, whose `test` throws for a position past its end, and
    // turns a negative limit into an empty list.
    std::vector<bool> free_bytes(static_cast<std::size_t>(std::clamp(limit, 0, Data_Area_Bytes)));
    for (std::size_t b = 0; b < free_bytes.size(); ++b) free_bytes[b] = !used.test(b);
    return free_bytes;
}

SdoRequestRows plan_sdo_requests(const Grid& table, bool read, const EdsDictionary& objects, int node,
                                 std::span<const SdoRequestChoice> chosen, std::vector<bool>& free_bytes,
                                 int poll_time)
{
    SdoRequestRows out;
    int row = filled_rows(table) + 1;
    out.first_row = row;
    // One less than `first_row`, which reads as an empty range until a row is added.
    out.last_row = row - 1;
    // The columns differ only by the Write table's On Change before the addresses.
    const int device_id = sdo_client_read_col::device_id, index_column = sdo_client_read_col::index,
              sub_index = sdo_client_read_col::sub_index, n_byte = sdo_client_read_col::n_byte,
              poll = sdo_client_read_col::poll_time;
    const int first_address = read ? int{sdo_client_read_col::address_b1} : int{sdo_client_write_col::address_b1};
    const int mnemonic = read ? int{sdo_client_read_col::mnemonic} : int{sdo_client_write_col::mnemonic};
    for (const SdoRequestChoice& choice : chosen) {
        bool found = false;
        for (const EdsObject& o : objects.objects) {
            // A choice without a subindex matches each sub-object of the index, so one choice can
            // make several rows.
            if (o.index != choice.index || (choice.subindex && o.subindex != *choice.subindex)) continue;
            found = true;
            const Loaded<int> bytes = sdo_request_bytes(o.data_type);
            if (std::string why = refusal(o, read, bytes); !why.empty()) {
                out.refused.push_back(object_name(o) + ": " + why);
                continue;
            }
            // Checked before any bytes are taken, so an object refused for lack of a row does not
            // use up data area.
            if (row > table.rows()) {
                out.refused.push_back(object_name(o) + ": the table has no room for another row");
                continue;
            }
            const int first = take_free_bytes(free_bytes, bytes.value);
            if (first < 0) {
                out.refused.push_back(object_name(o) + ": the data area has no " + std::to_string(bytes.value) +
                                      " free bytes left for it");
                continue;
            }
            out.cells.push_back({row, device_id, std::to_string(node)});
            out.cells.push_back({row, index_column, hex_text(o.index, 4)});
            out.cells.push_back({row, sub_index, std::to_string(o.subindex)});
            out.cells.push_back({row, n_byte, std::to_string(bytes.value)});
            out.cells.push_back({row, poll, std::to_string(poll_time)});
            if (!read) out.cells.push_back({row, sdo_client_write_col::on_change, "N"});
            // One address cell per byte: 4 bytes starting at 100 fill four neighbouring columns
            // with 100, 101, 102 and 103.
            for (int k = 0; k < bytes.value; ++k) out.cells.push_back({row, first_address + k, std::to_string(first + k)});
            out.cells.push_back({row, mnemonic, o.name});
            // The row number moves on just for an accepted object, so refusals leave no gaps
            // between the new rows.
            out.last_row = row++;
        }
        // `found` is also set for refused objects, so a choice gets this line when nothing in the
        // EDS matched it, not in addition to another reason.
        if (!found) {
            std::string what = hex_text(choice.index, 4);
            if (choice.subindex) what += ":" + std::to_string(*choice.subindex);
            out.refused.push_back(what + ": the file holds no such object");
        }
    }
    return out;
}

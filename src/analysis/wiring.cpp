/*
 * Folds the per-byte memory map of the analysis into ranges of bytes that the same rows write and
 * read, and prints them as text, JSON or CSV. RowIndex leads from a file row to its image row,
 * EndNames makes the description of each row once, and walk_ranges joins neighbouring bytes whose
 * ends advance in step. Callers either visit the ranges as views or take owned copies from
 * wiring_rows. pdo_frames then uses those copies to find what lies at the other side of each PDO
 * byte, so the wiring must come from the same input.
 */
#include "analysis/wiring.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "canopen/canopen.h"
#include "common/delimited_text.h"
#include "common/ip_oid_text.h"
#include "common/json_text.h"
#include "common/text.h"
#include "lang/messages.h"
#include "table_csv/project_tables.h"

namespace {

// Whatever does not write a byte counts as a destination, so SNMP traps stand there beside the
// reads.
bool is_source(ByteAccess access) { return access == ByteAccess::write; }

// SNMP is table 0 and the CAN tables follow from 1, hence the shift by one. It must not be called
// for SNMP, which would give -1 and then a huge array index.
CanTable can_table_of(ProjectTable table) { return static_cast<CanTable>(static_cast<int>(table) - 1); }

std::string oid_text(const Image_SNMP_Row& rule)
{
    std::string oid;
    // The text ends at the first zero byte, or at the end of the array when it is full and has
    // none.
    for (const std::uint8_t c : rule.OID) {
        if (c == 0) break;
        oid += static_cast<char>(c);
    }
    return valid_utf8(oid);
}

// For each table, the image row of each file row (rows that could not be read have none).
class RowIndex {
public:
    // Keeps a reference to `input`, which must outlive the index.
    explicit RowIndex(const AnalysisInput& input) : input_(input)
    {
        index(0, input.snmp_file_rows);
        for (std::size_t t = 0; t < CAN_Table_Count; ++t) index(t + 1, input.can_file_rows[t]);
    }

    // The image row of `row`, or -1.
    int image_row(TableRow row) const
    {
        const auto& rows = rows_[static_cast<std::size_t>(row.table)];
        // Without a list of file rows, file row 1 is image row 0, and so on.
        if (!given_[static_cast<std::size_t>(row.table)]) return row.row - 1;  // rows as they are numbered
        return row.row >= 0 && static_cast<std::size_t>(row.row) < rows.size() ? rows[static_cast<std::size_t>(row.row)]
                                                                               : -1;
    }

    const AnalysisInput& input() const { return input_; }

private:
    void index(std::size_t table, const std::vector<int>& file_rows)
    {
        // Remembered apart from the rows, because the list below has at least one slot even for a
        // table without file rows.
        given_[table] = !file_rows.empty();
        int last = 0;
        for (const int r : file_rows) last = std::max(last, r);
        // File rows count from 1 and stay within a table's capacity; an odd one only makes the list longer.
        rows_[table].assign(static_cast<std::size_t>(last) + 1, -1);
        // File rows {2, 5} give a list of six slots in which slot 2 holds 0, slot 5 holds 1 and
        // the others stay -1.
        for (std::size_t i = 0; i < file_rows.size(); ++i) {
            int& at = rows_[table][static_cast<std::size_t>(std::max(file_rows[i], 0))];
            // A negative file row is pulled to slot 0 just to form the reference; the second test
            // keeps it from being stored there.
            if (at < 0 && file_rows[i] >= 0) at = static_cast<int>(i);  // the first image row of a file row
        }
    }

    const AnalysisInput& input_;
    std::array<std::vector<int>, 7> rows_;
    std::array<bool, 7> given_{};
};

// What an end is, without its places.
std::string end_text(const RowIndex& index, TableRow ref, ByteAccess access)
{
    const int r = index.image_row(ref);
    // A row without an image row gets an empty description, and place_of gives 0 for it, so it
    // still appears as an end.
    if (r < 0) return "";
    const Device_Image& image = index.input().image;
    std::string out;
    out.reserve(64);
    if (ref.table == ProjectTable::snmp) {
        const Image_SNMP_Row& rule = image.SNMP_Rows[static_cast<std::size_t>(r)];
        out += access == ByteAccess::write ? "SNMP Get " : access == ByteAccess::read ? "SNMP Set " : "SNMP Trap ";
        out += IP_Text(rule.Agent_IP);
        out += ' ';
        out += oid_text(rule);
        return out;
    }
    // The SNMP case has returned by now, as can_table_of requires.
    const Image_CAN_Row& row = can_tables(image)[static_cast<std::size_t>(can_table_of(ref.table))][static_cast<std::size_t>(r)];
    const auto object = [&] {
        out += hex_text(row.Index, 4);
        out += ':';
        append_decimal(out, row.Sub_Index);
    };
    const auto node = [&] {
        append_decimal(out, row.Node_ID);
        out += ' ';
    };
    switch (ref.table) {
    case ProjectTable::sdo_server_read: out += "SDO server read "; object(); break;
    case ProjectTable::sdo_server_write: out += "SDO server write "; object(); break;
    case ProjectTable::sdo_client_read: out += "SDO read node "; node(); object(); break;
    case ProjectTable::sdo_client_write: out += "SDO write node "; node(); object(); break;
    case ProjectTable::pdo_receive: out += "RPDO COB-ID " + hex_text(row.COB_ID, 3); break;
    default: out += "TPDO COB-ID " + hex_text(row.COB_ID, 3); break;
    }
    return out;
}

// The place of `byte` in the row's data, from 1, or 0 when the row does not hold it.
int place_of(const RowIndex& index, TableRow ref, int byte)
{
    const int r = index.image_row(ref);
    if (r < 0) return 0;
    const Device_Image& image = index.input().image;
    // An SNMP rule holds its bytes in one piece from Position: with Position 40, byte 42 is place
    // 3.
    if (ref.table == ProjectTable::snmp) return byte - image.SNMP_Rows[static_cast<std::size_t>(r)].Position + 1;
    const Image_CAN_Row& row = can_tables(image)[static_cast<std::size_t>(can_table_of(ref.table))][static_cast<std::size_t>(r)];
    const bool is_pdo = ref.table == ProjectTable::pdo_receive || ref.table == ProjectTable::pdo_transmit;
    // SDO rows keep their data addresses from a later slot on, so places are counted from that
    // slot. PDO rows use the slots from 0.
    const std::size_t first = is_pdo ? 0 : canopen::Sdo_First_Address_Slot;
    // CAN addresses may be scattered, so the slot has to be searched for. If a row names a byte
    // twice, the first slot counts.
    for (std::size_t k = first; k < row.Address.size(); ++k)
        if (row.Address[k] == byte) return static_cast<int>(k - first) + 1;
    return 0;
}

struct ByteEnd {
    TableRow row;
    ByteAccess access;
    int place;
};

// Whether `next` (the ends of the byte after the range) goes on the range that `last` ended.
bool continues(const std::vector<ByteEnd>& last, const std::vector<ByteEnd>& next)
{
    // The ends are compared pairwise by position. The same rows listed in another order for the
    // next byte would therefore start a new range.
    if (last.size() != next.size()) return false;
    // A row whose bytes 10 and 11 are places 1 and 2 continues. If byte 11 were place 3 the range
    // would break, since a range states its places as one run from first to last.
    for (std::size_t k = 0; k < last.size(); ++k)
        if (last[k].row != next[k].row || last[k].access != next[k].access || next[k].place != last[k].place + 1)
            return false;
    return true;
}

// What an end is, and its mnemonic as the mnemonics hold it.
struct EndName {
    std::string what;
    // A view into the caller's RowMnemonics, which must outlive this name and stay unchanged
    // meanwhile.
    std::string_view mnemonic;
};

// What each end is and its mnemonic, made once per row however many ranges it has. A row is read,
// written or used, never two of them, so one name per row serves; a second access gets a name of its own.
class EndNames {
public:
    EndNames(const RowIndex& index, const RowMnemonics& mnemonics) : index_(index), mnemonics_(mnemonics) {}
    // The result is good until the next call that makes a name, because growing the list of a
    // table moves the names in it.
    const EndName& of(TableRow row, ByteAccess access)
    {
        auto& names = names_[static_cast<std::size_t>(row.table)];
        if (row.row >= 1) {
            const auto at = static_cast<std::size_t>(row.row);
            // Rows are direct positions in the list, so slot 0 stays unused and gaps hold names
            // with `made` unset.
            if (at >= names.size()) names.resize(at + 1);
            Name& name = names[at];
            if (!name.made) {
                name = {make(row, access), access, true};
                return name.texts;
            }
            // With another access the call falls through to the map, so the first name is not
            // overwritten.
            if (name.access == access) return name.texts;
        }
        const auto [other, added] = others_.try_emplace({row, access});
        if (added) other->second = make(row, access);
        return other->second;
    }

private:
    struct Name {
        EndName texts;
        ByteAccess access = ByteAccess::write;
        bool made = false;
    };
    EndName make(TableRow row, ByteAccess access) const
    {
        const auto mnemonic = mnemonics_.find(row);
        return {end_text(index_, row, access),
                mnemonic == mnemonics_.end() ? std::string_view() : std::string_view(mnemonic->second)};
    }

    const RowIndex& index_;
    const RowMnemonics& mnemonics_;
    std::array<std::vector<Name>, 7> names_;  // by table, then row
    // A row's second access, and rows that are not numbered from 1 (none that the files make).
    std::map<std::pair<TableRow, ByteAccess>, EndName> others_;
};

// Gives `visit` each range in byte order once it is whole: its bytes and the ends of its first byte.
template <typename Visit>
void walk_ranges(const RowIndex& index, const ConfigurationAnalysis& analysis, Visit visit)
{
    // `first` holds the ends of the byte that opened the range and is what `visit` gets; `last`
    // holds those of the previous byte, against which `ends` of the current byte is checked.
    std::vector<ByteEnd> first;
    std::vector<ByteEnd> last;
    std::vector<ByteEnd> ends;
    int first_byte = -1;
    // Makes `last_byte + 1` equal -1, so byte 0 does not pass for a continuation.
    int last_byte = -2;
    // There is no step here because the inner loop moves `a` past all uses of one byte. This needs
    // `analysis.memory` in byte order; uses of a byte that were not adjacent would be taken as
    // separate bytes.
    for (std::size_t a = 0; a < analysis.memory.size();) {
        const int byte = analysis.memory[a].byte;
        ends.clear();
        for (; a < analysis.memory.size() && analysis.memory[a].byte == byte; ++a) {
            const ByteUse& u = analysis.memory[a];
            ends.push_back({u.row, u.access, place_of(index, u.row, byte)});
        }
        // A gap in the bytes or a change in the ends closes the open range. Bytes 10, 11 and 13 of
        // one row give the ranges 10-11 and 13, even if their places are 1, 2 and 3.
        if (byte != last_byte + 1 || !continues(last, ends)) {
            if (first_byte >= 0) visit(first_byte, last_byte, first);
            first = ends;
            first_byte = byte;
        }
        // Swapping passes the ends on without a copy; what lands in `ends` is stale and is cleared
        // for the next byte.
        std::swap(last, ends);
        last_byte = byte;
    }
    // The last range has no following byte to close it. For an empty memory map `first_byte` is
    // still -1 and nothing is visited.
    if (first_byte >= 0) visit(first_byte, last_byte, first);
}

// Each range as views of its ends, their names held by `names`.
template <typename Visit>
void walk_range_views(const AnalysisInput& input, const ConfigurationAnalysis& analysis,
                      const RowMnemonics& mnemonics, Visit visit)
{
    // `names` refers to `index`, so the index is declared first and destroyed last.
    const RowIndex index(input);
    EndNames names(index, mnemonics);
    std::vector<WiringEndView> sources;
    std::vector<WiringEndView> destinations;
    walk_ranges(index, analysis, [&](int first_byte, int last_byte, const std::vector<ByteEnd>& ends) {
        // Every name is made before any is viewed: making one may move the others.
        for (const ByteEnd& e : ends) names.of(e.row, e.access);
        sources.clear();
        destinations.clear();
        for (const ByteEnd& e : ends) {
            // No name is made in this second pass, so the views stay good. The last place follows
            // from the length: an end at place 3 in the range 10-13 covers places 3 to 6.
            const auto& [what, mnemonic] = names.of(e.row, e.access);
            (is_source(e.access) ? sources : destinations)
                .push_back({e.row, what, mnemonic, e.place, e.place + last_byte - first_byte});
        }
        // Both vectors are refilled for the next range and the names die with this function, so a
        // visitor must copy what it wants to keep.
        visit(first_byte, last_byte, std::span<const WiringEndView>(sources),
              std::span<const WiringEndView>(destinations));
    });
}

std::string ends_text(const std::vector<WiringEnd>& ends, const char* none)
{
    // `none` stands in for an empty side, so a missing source or destination shows up in the text.
    if (ends.empty()) return none;
    std::string out;
    for (const WiringEnd& e : ends) out += (out.empty() ? "" : " + ") + wiring_end_text(e);
    return out;
}

std::string end_json(const WiringEnd& e)
{
    return "{\"file\": " + json_quote(table_file_name(e.row.table)) + ", \"table\": " +
           json_quote(table_section(e.row.table)) + ", \"row\": " + std::to_string(e.row.row) +
           ", \"what\": " + json_quote(e.what) + ", \"mnemonic\": " + json_quote(e.mnemonic) +
           ", \"first_place\": " + std::to_string(e.first_place) + ", \"last_place\": " + std::to_string(e.last_place) +
           "}";
}

std::string ends_json(const std::vector<WiringEnd>& ends)
{
    std::string out = "[";
    for (std::size_t k = 0; k < ends.size(); ++k) out += (k == 0 ? "" : ", ") + end_json(ends[k]);
    return out + "]";
}

}  // namespace

std::string wiring_range_text(const WiringRow& row, const Language& lang)
{
    return wiring_range_text(row.first_byte, row.last_byte, lang);
}

std::string wiring_range_text(int first_byte, int last_byte, const Language& lang)
{
    const std::string first = std::to_string(first_byte);
    // The one-byte message takes a single placeholder; the span passes `first` without building a
    // vector.
    if (first_byte == last_byte) return fill_placeholders(lang.text(msg::wiring_byte), std::span(&first, 1));
    return fill_placeholders(lang.text(msg::wiring_bytes), std::vector{first, std::to_string(last_byte)});
}

std::string wiring_end_text(const WiringEnd& e)
{
    std::string out;
    out.reserve(64 + e.what.size() + e.mnemonic.size());
    append_wiring_end_text(out, e);
    return out;
}

void append_wiring_end_text(std::string& out, const WiringEnd& e)
{
    // The view borrows the strings of `e`, which outlive the call.
    append_wiring_end_text(out, WiringEndView{e.row, e.what, e.mnemonic, e.first_place, e.last_place});
}

void append_wiring_end_text(std::string& out, const WiringEndView& e)
{
    append_row_place(out, e.row);
    out += ' ';
    out += e.what;
    out += e.first_place == e.last_place ? " (byte " : " (bytes ";
    append_decimal(out, e.first_place);
    if (e.first_place != e.last_place) {
        out += '-';
        append_decimal(out, e.last_place);
    }
    out += ')';
    if (!e.mnemonic.empty()) {
        out += " \"";
        // Mnemonics are held as they were read, so they are checked here on output. Valid text is
        // appended directly, and just the other kind costs an extra string.
        if (is_valid_utf8(e.mnemonic)) out += e.mnemonic;
        else out += valid_utf8(e.mnemonic);
        out += '"';
    }
}

std::vector<WiringRow> wiring_rows(const AnalysisInput& input, const ConfigurationAnalysis& analysis,
                                   const RowMnemonics& mnemonics)
{
    std::vector<WiringRow> rows;
    // The views end with each visit, so the rows get strings of their own.
    const auto copies = [](std::span<const WiringEndView> ends) {
        std::vector<WiringEnd> out;
        out.reserve(ends.size());
        for (const WiringEndView& e : ends)
            out.push_back({e.row, std::string(e.what), std::string(e.mnemonic), e.first_place, e.last_place});
        return out;
    };
    walk_range_views(input, analysis, mnemonics,
                     [&](int first_byte, int last_byte, std::span<const WiringEndView> sources,
                         std::span<const WiringEndView> destinations) {
                         rows.push_back({first_byte, last_byte, copies(sources), copies(destinations)});
                     });
    return rows;
}

void for_each_wiring_range(const AnalysisInput& input, const ConfigurationAnalysis& analysis,
                           const RowMnemonics& mnemonics, const WiringRangeVisit& visit)
{
    walk_range_views(input, analysis, mnemonics, visit);
}

namespace {

// The ends of `byte` at the other side from a PDO that `access`es it, each narrowed to its place of
// that byte.
std::vector<WiringEnd> other_ends(const std::vector<WiringRow>& wiring, int byte, ByteAccess access)
{
    // Needs `wiring` sorted by first byte and without overlaps, as wiring_rows gives it for a map
    // in byte order. The range before the first one that starts after `byte` is then the single
    // candidate: with ranges 0-3 and 8-9, byte 5 leads to 0-3, which ends too early, so the result
    // is empty.
    const auto range = std::ranges::upper_bound(wiring, byte, {}, &WiringRow::first_byte);
    if (range == wiring.begin() || std::prev(range)->last_byte < byte) return {};
    const WiringRow& row = *std::prev(range);
    // A PDO that writes the byte is itself among the sources, so its partners are the
    // destinations, and the other way round.
    std::vector<WiringEnd> ends = is_source(access) ? row.destinations : row.sources;
    // In the range 10-13 an end with places 3 to 6 holds byte 12 at 3 + 12 - 10 = 5.
    for (WiringEnd& end : ends) end.first_place = end.last_place = end.first_place + byte - row.first_byte;
    return ends;
}

}  // namespace

std::vector<PdoFrame> pdo_frames(const AnalysisInput& input, const std::vector<WiringRow>& wiring,
                                 const RowMnemonics& mnemonics)
{
    const RowIndex index(input);
    std::vector<PdoFrame> frames;
    for (const ProjectTable table : {ProjectTable::pdo_receive, ProjectTable::pdo_transmit}) {
        const auto t = static_cast<std::size_t>(can_table_of(table));
        const std::vector<int>& file_rows = input.can_file_rows[t];
        // A row count above the table's capacity would otherwise run past the end of the image's
        // array.
        const std::size_t count = std::min<std::size_t>(input.image.General.Row_Count[t], CAN_Table_Capacity[t]);
        // A receive PDO writes its bytes into the data area, a transmit PDO reads them from there.
        const ByteAccess access = table == ProjectTable::pdo_receive ? ByteAccess::write : ByteAccess::read;
        for (std::size_t r = 0; r < count; ++r) {
            const Image_CAN_Row& row = can_tables(input.image)[t][r];
            // Falls back to the numbering that RowIndex assumes for a table without file rows, so
            // `ref` finds the same image row again.
            const TableRow ref{table, r < file_rows.size() ? file_rows[r] : static_cast<int>(r) + 1};
            // Keeps the loop below within eight bytes: a size of 0 is shown as one byte, a size of
            // 12 as eight.
            const int carried = std::clamp<int>(row.Size, 1, 8);
            const auto name = mnemonics.find(ref);
            PdoFrame frame{{ref, end_text(index, ref, access), name == mnemonics.end() ? "" : name->second, 1, carried},
                           {}};
            // Bytes past the carried ones keep their default values, so a reader of the frame
            // should go by its last place.
            for (int k = 0; k < carried; ++k) {
                FrameByte& byte = frame.bytes[static_cast<std::size_t>(k)];
                byte.address = row.Address[static_cast<std::size_t>(k)];
                byte.others = other_ends(wiring, byte.address, access);
            }
            frames.push_back(std::move(frame));
        }
    }
    return frames;
}

std::string frame_byte_label(const FrameByte& byte)
{
    // Stays empty when no row stands at the other side. An end without a mnemonic is labelled by
    // its description instead.
    std::string out;
    for (const WiringEnd& end : byte.others)
        out += (out.empty() ? "" : " + ") + valid_utf8(end.mnemonic.empty() ? end.what : end.mnemonic);
    return out;
}

void add_row_mnemonics(ProjectTable table, const Grid& grid, RowMnemonics& mnemonics)
{
    for (int c = 1; c < grid.column_count(); ++c) {
        if (grid.column(c).attribute != attr::Mnemonic) continue;
        // Empty cells make no entry, which lookups treat as no mnemonic. `emplace` does not
        // replace an existing entry, so the first text for a row stays.
        for (int r = 1; r <= grid.rows(); ++r)
            if (!grid.cell(r, c).empty()) mnemonics.emplace(TableRow{table, r}, grid.cell(r, c));
    }
}

Loaded<RowMnemonics> load_row_mnemonics(const ProjectFiles& files)
{
    Loaded<RowMnemonics> result;
    for_each_table_file(files, [&](const Loaded<TableFile>& file) {
        if (!file) {
            // Mnemonics of tables read before the failure remain in `result.value`, so callers
            // must test the result before using it.
            result.error = file.error;
            return false;
        }
        add_row_mnemonics(file.value.table, table_grid(file.value), result.value);
        return true;
    });
    return result;
}

std::string wiring_text(const std::vector<WiringRow>& rows)
{
    std::string out;
    for (const WiringRow& row : rows) {
        out += row.first_byte == row.last_byte
                   ? "byte " + std::to_string(row.first_byte)
                   : "bytes " + std::to_string(row.first_byte) + "-" + std::to_string(row.last_byte);
        // A line reads like "bytes 10-13: A + B -> (no destination)", with several ends on a side
        // joined by a plus sign.
        out += ": " + ends_text(row.sources, "(no source)") + " -> " + ends_text(row.destinations, "(no destination)") +
               "\n";
    }
    return out;
}

std::string wiring_json(const std::vector<WiringRow>& rows)
{
    std::string out = "[";
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const WiringRow& row = rows[k];
        out += k == 0 ? "\n  " : ",\n  ";
        out += "{\"first_byte\": " + std::to_string(row.first_byte) + ", \"last_byte\": " + std::to_string(row.last_byte) +
               ", \"sources\": " + ends_json(row.sources) + ", \"destinations\": " + ends_json(row.destinations) + "}";
    }
    // An empty list is written as [] on one line; otherwise the closing bracket gets its own line
    // after the last object.
    return out + (rows.empty() ? "]\n" : "\n]\n");
}

std::string wiring_csv(const std::vector<WiringRow>& rows)
{
    std::string out;
    const std::vector<std::string> header{"first_byte", "last_byte", "side",     "file",        "table",
                                          "row",        "what",      "mnemonic", "first_place", "last_place"};
    append_delimited_row(out, header, ',', "\r\n");
    // Writes one record for one end. A null `e` stands for a side without ends.
    const auto add = [&out](const WiringRow& row, const char* side, const WiringEnd* e) {
        std::vector<std::string> cells{std::to_string(row.first_byte), std::to_string(row.last_byte), side};
        if (e) {
            // The mnemonic may hold any bytes and is passed through valid_utf8; in rows from
            // wiring_rows, oid_text has done that for the OID inside `what`.
            for (std::string cell :
                 {std::string(table_file_name(e->row.table)), std::string(table_section(e->row.table)),
                  std::to_string(e->row.row), e->what, valid_utf8(e->mnemonic), std::to_string(e->first_place),
                  std::to_string(e->last_place)})
                cells.push_back(std::move(cell));
        } else {
            // Seven blanks after the three leading cells keep the record at the ten columns of the
            // header.
            cells.insert(cells.end(), 7, "");
        }
        append_delimited_row(out, cells, ',', "\r\n");
    };
    // Each range gives at least two records, one per side. Two sources and no destination make
    // three, the last with blank cells.
    for (const WiringRow& row : rows) {
        for (const WiringEnd& e : row.sources) add(row, "source", &e);
        if (row.sources.empty()) add(row, "source", nullptr);
        for (const WiringEnd& e : row.destinations) add(row, "destination", &e);
        if (row.destinations.empty()) add(row, "destination", nullptr);
    }
    return out;
}

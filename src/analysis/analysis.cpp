/*
 * Checks the configuration of a CANopen converter, held as a device image, for conflicts and
 * oddities, and turns the results into texts, counts and notes on grid cells. load_analysis_input
 * reads the project files into an AnalysisInput; Analyser::run maps the data bytes to the rows
 * that touch them, runs its checks and sorts the findings; the functions after it only read the
 * finished ConfigurationAnalysis. The checks share the byte map and two counters, so the map has
 * to exist before the memory check and the totals come last. Problems met while reading the files
 * enter the same list of findings as the results of the checks.
 */
#include "analysis/analysis.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <span>

#include "canopen/canopen.h"
#include "image/image_build.h"
#include "lang/messages.h"

namespace {


// The severity steers the order of the findings, the error and warning counts and which findings
// reach the grid, so changing it in the table below changes all of these.
struct KindInfo {
    Severity severity;
    std::string_view code;
    int message;
};

// In FindingKind order.
constexpr KindInfo kind_info[] = {
    {Severity::error, "image-not-buildable", msg::finding_image_not_buildable},
    {Severity::warning, "rows-past-end", msg::finding_rows_past_end},
    {Severity::warning, "pdo-not-described", msg::finding_pdo_not_described},
    {Severity::warning, "cob-id-twice", msg::finding_cob_id_twice},
    {Severity::warning, "cob-id-predefined", msg::finding_cob_id_predefined},
    {Severity::warning, "cob-id-restricted", msg::finding_cob_id_restricted},
    {Severity::warning, "cob-id-out-of-range", msg::finding_cob_id_out_of_range},
    {Severity::warning, "byte-written-twice", msg::finding_byte_written_twice},
    {Severity::warning, "snmp-past-data-area", msg::finding_snmp_past_data_area},
    {Severity::warning, "sdo-object-twice", msg::finding_sdo_object_twice},
    {Severity::warning, "sdo-sub-index-255", msg::finding_sdo_sub_index_255},
    {Severity::warning, "sdo-pdo-object", msg::finding_sdo_pdo_object},
    {Severity::warning, "sdo-profile-area", msg::finding_sdo_profile_area},
    {Severity::warning, "sdo-record-sub-index-0", msg::finding_sdo_record_sub_index_0},
    {Severity::warning, "sdo-record-wide-sub-index-0", msg::finding_sdo_record_wide_sub_index_0},
    {Severity::warning, "sdo-client-own-node", msg::finding_sdo_client_own_node},
    {Severity::information, "bytes-never-written", msg::finding_bytes_never_written},
    {Severity::information, "bytes-never-read", msg::finding_bytes_never_read},
    {Severity::information, "tpdo-never-sent", msg::finding_tpdo_never_sent},
    {Severity::information, "snmp-no-trigger", msg::finding_snmp_no_trigger},
    {Severity::information, "totals", msg::finding_totals},
};
// Ties the table's length to the enum, which requires totals to stay the last FindingKind. It
// catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(kind_info) == static_cast<std::size_t>(FindingKind::totals) + 1);

// The index is not checked: a kind outside the enum would read past the table.
const KindInfo& info_of(FindingKind kind) { return kind_info[static_cast<std::size_t>(kind)]; }

// "500", "500..503", "500..503, 510": ascending bytes as ranges.
std::string byte_ranges(std::span<const std::uint16_t> bytes)
{
    // The input must be ascending and without duplicates: a repeated byte would end its range and
    // be printed again. For 500, 501, 503 the first pass stops at b = 1 and writes "500..501",
    // then a = 2 adds ", 503". Empty input gives an empty string.
    std::string out;
    for (std::size_t a = 0; a < bytes.size();) {
        std::size_t b = a;
        while (b + 1 < bytes.size() && bytes[b + 1] == bytes[b] + 1) ++b;
        if (!out.empty()) out += ", ";
        out += std::to_string(bytes[a]);
        if (b > a) out += ".." + std::to_string(bytes[b]);
        a = b + 1;
    }
    return out;
}

// The switch lists the six CAN tables without a default; the return after it is reached only by a
// value outside them.
ProjectTable can_table_of(CanTable table)
{
    switch (table) {
    case CanTable::SDO_Server_Read: return ProjectTable::sdo_server_read;
    case CanTable::SDO_Server_Write: return ProjectTable::sdo_server_write;
    case CanTable::SDO_Client_Read: return ProjectTable::sdo_client_read;
    case CanTable::SDO_Client_Write: return ProjectTable::sdo_client_write;
    case CanTable::RX_PDO: return ProjectTable::pdo_receive;
    case CanTable::TX_PDO: return ProjectTable::pdo_transmit;
    }
    return ProjectTable::snmp;
}

// Which way a table moves data between the converter's memory and the network.
ByteAccess access_of(CanTable table)
{
    // Seen from the converter's memory, not from the network: the default covers server reads,
    // client writes and transmit PDOs, which take bytes out of memory.
    switch (table) {
    case CanTable::SDO_Server_Write:  // a master writes the object into memory
    case CanTable::SDO_Client_Read:   // the converter reads a remote object into memory
    case CanTable::RX_PDO: return ByteAccess::write;
    default: return ByteAccess::read;
    }
}

// The memory addresses a CAN row moves, as the image holds them: PDO rows in slots 0 to 7, SDO rows as
// canopen::sdo_address_slots says.
std::vector<std::uint16_t> row_addresses(const Image_CAN_Row& row, bool is_pdo)
{
    std::vector<std::uint16_t> addresses;
    if (is_pdo) {
        // A Size of 0 still counts one byte, and a Size above 8 stays within the eight slots, so
        // the copy cannot run past them.
        const std::size_t count = std::clamp<std::size_t>(row.Size, 1, 8);
        addresses.assign(row.Address.begin(), row.Address.begin() + static_cast<std::ptrdiff_t>(count));
    } else {
        // SDO addresses do not begin at slot 0 as PDO addresses do, so both ends of the copy are
        // offset by the first SDO slot.
        const auto first = row.Address.begin() + canopen::Sdo_First_Address_Slot;
        addresses.assign(first, first + static_cast<std::ptrdiff_t>(canopen::sdo_address_slots(row.Size)));
    }
    return addresses;
}

using canopen::pdo_identifier;
using canopen::PdoIdentifier;

// Works for one run: it collects into out_, and run() moves that result away at the end. It keeps
// references into the input, which must therefore outlive it.
class Analyser {
public:
    explicit Analyser(const AnalysisInput& input) : in_(input), image_(input.image) {}

    ConfigurationAnalysis run()
    {
        // Findings from reading the files go in first, so they take part in the sort below. After
        // that the order matters: check_memory walks the map that map_memory builds, and
        // count_totals needs that map and the counters set by check_cob_ids and check_sdo_server.
        out_.findings = in_.reading_findings;
        check_pdos_described();
        map_memory();
        check_cob_ids();
        check_memory();
        check_snmp();
        check_sdo_server();
        check_sdo_client();
        check_transmit_pdos();
        count_totals();
        // The order of the keys, then the findings moved once into it.
        const auto key = [](const Finding& f) {
            // A finding without rows, such as the totals, gets a made-up row number far above real
            // ones, because front() on an empty vector is undefined.
            return std::pair(severity(f.kind),
                             f.rows.empty() ? TableRow{ProjectTable::pdo_transmit, 1 << 30} : f.rows.front());
        };
        // Pairs each key with the finding's position, so the sort shifts small entries instead of
        // findings with their vectors and strings.
        std::vector<std::pair<decltype(key(Finding{})), std::size_t>> order;
        order.reserve(out_.findings.size());
        for (std::size_t i = 0; i < out_.findings.size(); ++i) order.emplace_back(key(out_.findings[i]), i);
        // Stable, so findings of equal severity and first row keep the order in which the checks
        // added them.
        std::ranges::stable_sort(order, {}, [](const auto& entry) { return entry.first; });
        std::vector<Finding> sorted;
        sorted.reserve(order.size());
        for (const auto& entry : order) sorted.push_back(std::move(out_.findings[entry.second]));
        out_.findings = std::move(sorted);
        // out_ is a member, so it would be copied without the explicit move.
        return std::move(out_);
    }

private:
    void add(FindingKind kind, std::vector<TableRow> rows, std::vector<std::string> args = {})
    {
        out_.findings.push_back({kind, std::move(rows), std::move(args)});
    }

    // Limits the count stored in the image to the table's capacity, so that first() in rows_of
    // cannot reach past the table.
    std::size_t count(CanTable table) const
    {
        const auto t = static_cast<std::size_t>(table);
        return std::min<std::size_t>(image_.General.Row_Count[t], CAN_Table_Capacity[t]);
    }
    std::span<const Image_CAN_Row> rows_of(CanTable table) const
    {
        return can_tables(image_)[static_cast<std::size_t>(table)].first(count(table));
    }
    std::span<const Image_SNMP_Row> snmp_rows() const
    {
        return std::span(image_.SNMP_Rows).first(std::min<std::size_t>(image_.General.SNMP_Row_Count, SNMP_Table_Capacity));
    }
    // Without a recorded file row the position itself is used, plus 1 because rows are numbered
    // from 1.
    TableRow snmp_row_ref(std::size_t i) const
    {
        return {ProjectTable::snmp, i < in_.snmp_file_rows.size() ? in_.snmp_file_rows[i] : static_cast<int>(i) + 1};
    }
    // Row r of a CAN table as the file numbers it (rows that could not be read are left out of the table).
    TableRow can_row_ref(CanTable table, std::size_t r) const
    {
        // If row 2 of the file could not be read, the recorded rows are 1 and 3, and table
        // position 1 is reported as row 3. Counting positions alone would point the user to row 2.
        const std::vector<int>& file_rows = in_.can_file_rows[static_cast<std::size_t>(table)];
        return {can_table_of(table), r < file_rows.size() ? file_rows[r] : static_cast<int>(r) + 1};
    }

    // Every (byte, row) pair, bucketed by byte so that each byte lists its rows in table order.
    void map_memory()
    {
        // SNMP rules are collected first and the CAN tables after them in enum order. The
        // bucketing below keeps this order within each byte, and check_memory and state_of count
        // on a row's entries for a byte being neighbours.
        std::vector<ByteUse> uses;
        const auto use = [&uses](int byte, ByteAccess access, TableRow row) {
            // Bytes outside the data area are dropped here, because they would index past the
            // start array below. Rules that reach past the end are reported by check_snmp.
            if (byte >= 0 && byte < Data_Area_Bytes) uses.push_back({static_cast<std::uint16_t>(byte), access, row});
        };
        const auto snmp = snmp_rows();
        for (std::size_t i = 0; i < snmp.size(); ++i) {
            const Image_SNMP_Row& rule = snmp[i];
            // Modes other than 0 and 1 become "use". Such an access keeps a written byte from
            // being reported as never read, but it does not count as writing the byte.
            const ByteAccess access = rule.Mode == 0 ? ByteAccess::write : rule.Mode == 1 ? ByteAccess::read : ByteAccess::use;
            for (int k = 0; k < rule.Byte_Count; ++k) use(rule.Position + k, access, snmp_row_ref(i));
        }
        for (std::size_t t = 0; t < CAN_Table_Count; ++t) {
            const auto table = static_cast<CanTable>(t);
            const bool is_pdo = table == CanTable::RX_PDO || table == CanTable::TX_PDO;
            const auto rows = rows_of(table);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const TableRow ref = can_row_ref(table, r);
                std::vector<std::uint16_t> addresses = row_addresses(rows[r], is_pdo);
                // A row that names one byte twice still moves it once.
                std::ranges::sort(addresses);
                addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
                for (const std::uint16_t address : addresses) use(address, access_of(table), ref);
            }
        }
        // A counting sort by byte. Counts are kept one place higher, so after the running sum
        // start[b] is the position of the first entry for byte b. For uses of bytes 2, 0, 2 the
        // sums give start[0] = 0 and start[2] = 1; the entries land at 1, 0 and 2, and the two for
        // byte 2 keep their order.
        std::array<std::uint32_t, Data_Area_Bytes + 1> start{};
        for (const ByteUse& u : uses) ++start[u.byte + 1u];
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        out_.memory.resize(uses.size());
        for (const ByteUse& u : uses) out_.memory[start[u.byte]++] = u;
    }

    void check_cob_ids()
    {
        const std::uint32_t node = image_.General.CAN_Node_ID;
        // The predefined identifiers depend on the converter's node ID, so changing the node can
        // add or remove these findings without a PDO row being touched.
        const auto services = canopen::predefined_services(node);
        std::vector<std::pair<PdoIdentifier, TableRow>> used;
        for (const CanTable table : {CanTable::RX_PDO, CanTable::TX_PDO}) {
            const auto rows = rows_of(table);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const TableRow ref = can_row_ref(table, r);
                const PdoIdentifier id = pdo_identifier(rows[r].COB_ID);
                // A row whose COB-ID is not valid is left out altogether: no finding, no part in
                // the search for duplicates, no place in the count.
                if (!id.valid) continue;
                const std::string cob_id = hex_text(rows[r].COB_ID, 3);
                // Out-of-range identifiers are reported but kept out of `used`, so they are
                // neither compared with other rows nor counted.
                if (id.out_of_range) {
                    add(FindingKind::cob_id_out_of_range, {ref}, {cob_id});
                    continue;
                }
                // Entered before the checks below, so an identifier that is both predefined and
                // used by two rows gets both kinds of finding.
                used.emplace_back(id, ref);
                // The predefined services and restricted ranges are compared with base-frame
                // identifiers only; an extended identifier with the same number is a different one
                // on the bus.
                if (id.extended) continue;
                const auto service = std::ranges::find(services, id.id, &canopen::Service::id);
                if (service != services.end()) {
                    add(FindingKind::cob_id_predefined, {ref}, {cob_id, std::string(service->name), std::to_string(node)});
                    // A clash with a predefined service is the more exact message, so the
                    // restricted ranges are not tried as well.
                    continue;
                }
                for (const canopen::IdentifierRange& range : canopen::Restricted_Identifiers)
                    if (id.id >= range.first && id.id <= range.last)
                        add(FindingKind::cob_id_restricted, {ref}, {cob_id, std::string(range.text)});
            }
        }
        // Brings equal identifiers together, so each pass of the loop below takes one group, from
        // a up to but not including b. A group of one is no conflict.
        std::ranges::stable_sort(used, {}, [](const auto& u) { return u.first; });
        for (std::size_t a = 0; a < used.size();) {
            std::size_t b = a + 1;
            while (b < used.size() && used[b].first == used[a].first) ++b;
            if (b - a > 1) {
                std::vector<TableRow> rows;
                for (std::size_t k = a; k < b; ++k) rows.push_back(used[k].second);
                std::ranges::sort(rows);
                // The frame flag is put back into extended identifiers, so the text does not show
                // them like a base identifier of the same number.
                const PdoIdentifier& id = used[a].first;
                add(FindingKind::cob_id_twice, std::move(rows),
                    {hex_text(id.id | (id.extended ? canopen::COBID_FRAME : 0u), 3), std::to_string(b - a)});
            }
            a = b;
        }
        identifiers_ = static_cast<int>(used.size());
        // Counts distinct identifiers over PDOs and predefined services together: one that a PDO
        // shares with a service, or two PDOs share, counts once. The bool keeps an extended
        // identifier apart from a base one with the same number.
        std::vector<std::pair<bool, std::uint32_t>> ids;
        for (const auto& [id, row] : used) ids.emplace_back(id.extended, id.id);
        for (const canopen::Service& s : services) ids.emplace_back(false, s.id);
        // std::unique removes only neighbouring duplicates, so the list has to be sorted first.
        std::ranges::sort(ids);
        identifiers_ = static_cast<int>(std::unique(ids.begin(), ids.end()) - ids.begin());
    }

    // Conflicts (two writers of one byte) and the bytes that only one side of the map touches.
    void check_memory()
    {
        // Neighbouring bytes with the same set of writers are gathered into one finding. If rows A
        // and B both write 100 to 103 and only A writes 104, the change of writers at 104 reports
        // "100..103" with 2 writers, and a new run starts.
        std::vector<TableRow> previous_writers;
        std::vector<std::uint16_t> run;  // bytes written by exactly previous_writers
        const auto flush_run = [&] {
            // Runs with one writer or none are dropped without a finding; they are followed only
            // to notice where the writers change.
            if (previous_writers.size() > 1)
                add(FindingKind::byte_written_twice, previous_writers,
                    {byte_ranges(run), std::to_string(previous_writers.size())});
            run.clear();
        };
        // Keyed by row, so each row gets at most one finding of each sort. Bytes arrive in
        // ascending order, as byte_ranges needs.
        std::map<TableRow, std::vector<std::uint16_t>> never_written, never_read;
        for (std::size_t a = 0; a < out_.memory.size();) {
            std::size_t b = a;
            const std::uint16_t byte = out_.memory[a].byte;
            std::vector<TableRow> writers;
            bool read = false, written = false, used = false;
            while (b < out_.memory.size() && out_.memory[b].byte == byte) {
                const ByteUse& u = out_.memory[b++];
                if (u.access == ByteAccess::write) {
                    written = true;
                    // Entries of one row for the same byte are neighbours, so comparing with the
                    // last writer is enough to count a row once.
                    if (writers.empty() || writers.back() != u.row) writers.push_back(u.row);
                }
                read |= u.access == ByteAccess::read;
                used |= u.access == ByteAccess::use;
            }
            // A byte that no row touches is missing from the map and shows only as a gap in the
            // numbers. Breaking there keeps each run a single unbroken range.
            if (writers != previous_writers || (!run.empty() && run.back() + 1 != byte)) {
                // The old run has to be reported before previous_writers changes, since flush_run
                // names those rows.
                flush_run();
                previous_writers = writers;
            }
            run.push_back(byte);
            // A second pass over the same byte, because whether anyone writes, reads or uses it is
            // known only after all its entries have been seen.
            for (std::size_t k = a; k < b; ++k) {
                const ByteUse& u = out_.memory[k];
                if (u.access == ByteAccess::read && !written) never_written[u.row].push_back(byte);
                if (u.access == ByteAccess::write && !read && !used) never_read[u.row].push_back(byte);
            }
            a = b;
        }
        // The loop reports a run only when the next one begins, so the last run has to be reported
        // here.
        flush_run();
        for (const auto& [row, bytes] : never_written) add(FindingKind::bytes_never_written, {row}, {byte_ranges(bytes)});
        for (const auto& [row, bytes] : never_read) add(FindingKind::bytes_never_read, {row}, {byte_ranges(bytes)});
    }

    void check_snmp()
    {
        const auto rules = snmp_rows();
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const Image_SNMP_Row& rule = rules[i];
            // The last byte is Position + Byte_Count - 1, so a rule whose sum equals the size of
            // the area still fits.
            if (rule.Position + rule.Byte_Count > Data_Area_Bytes)
                add(FindingKind::snmp_past_data_area, {snmp_row_ref(i)},
                    {std::to_string(rule.Position), std::to_string(rule.Byte_Count)});
            if ((rule.Flags & (Flag_On_Change | Flag_On_Command | Flag_On_Timer)) == 0)
                add(FindingKind::snmp_no_trigger, {snmp_row_ref(i)});
        }
    }

    void check_sdo_server()
    {
        struct Object {
            std::uint16_t index;
            std::uint8_t sub;
            TableRow row;
            std::uint8_t size;
        };
        // Both server tables go into one list, because an object named once for reading and once
        // for writing is a duplicate too.
        std::vector<Object> objects;
        for (const CanTable table : {CanTable::SDO_Server_Read, CanTable::SDO_Server_Write}) {
            const auto rows = rows_of(table);
            for (std::size_t r = 0; r < rows.size(); ++r)
                objects.push_back({rows[r].Index, rows[r].Sub_Index, can_row_ref(table, r), rows[r].Size});
        }
        // The EDS gives each PDO it describes its data object.
        const std::size_t n_rx = std::min(count(CanTable::RX_PDO), canopen::PDO_List_Capacity);
        // Capped like the EDS lists: an object index that would belong to a PDO beyond the cap
        // does not count as taken.
        const std::size_t n_tx = std::min(count(CanTable::TX_PDO), canopen::PDO_List_Capacity);
        constexpr int rx_objects = canopen::Receive_Pdo_Objects, tx_objects = canopen::Transmit_Pdo_Objects;
        for (const Object& o : objects) {
            const std::string index = hex_text(o.index, 4);
            // Stands apart from the chain below, so an object with sub-index 255 can also be
            // reported for its index.
            if (o.sub == 255) add(FindingKind::sdo_sub_index_255, {o.row}, {index});
            // The upper bound is exclusive and follows the number of configured PDOs. With three
            // receive PDOs the indexes rx_objects to rx_objects + 2 are taken, and the last is
            // reported as RPDO 3. As the branches exclude each other, an object gets one index
            // finding at most.
            if (o.index >= rx_objects && o.index < rx_objects + static_cast<int>(n_rx))
                add(FindingKind::sdo_pdo_object, {o.row}, {index, "RPDO", std::to_string(o.index - rx_objects + 1)});
            else if (o.index >= tx_objects && o.index < tx_objects + static_cast<int>(n_tx))
                add(FindingKind::sdo_pdo_object, {o.row}, {index, "TPDO", std::to_string(o.index - tx_objects + 1)});
            else if (o.index >= 0x6000 && o.index <= 0x7FFF)
                add(FindingKind::sdo_profile_area, {o.row}, {index});
        }
        // Index first, then sub-index: the loop below needs equal pairs side by side, and the one
        // after it needs each index as one block with its lowest sub-index in front.
        std::ranges::stable_sort(objects, {}, [](const Object& o) { return std::pair(o.index, o.sub); });
        int distinct = 0;
        for (std::size_t a = 0; a < objects.size();) {
            std::size_t b = a + 1;
            while (b < objects.size() && objects[b].index == objects[a].index && objects[b].sub == objects[a].sub) ++b;
            // Counts each index and sub-index pair once, however many rows name it; the result
            // ends up in the totals.
            ++distinct;
            if (b - a > 1) {
                std::vector<TableRow> rows;
                for (std::size_t k = a; k < b; ++k) rows.push_back(objects[k].row);
                std::ranges::sort(rows);
                add(FindingKind::sdo_object_twice, std::move(rows),
                    {hex_text(objects[a].index, 4), std::to_string(objects[a].sub), std::to_string(b - a)});
            }
            a = b;
        }
        sdo_objects_ = distinct;
        // Sorted by index: an object whose first entry is sub-index 0 and whose last is another.
        for (std::size_t a = 0; a < objects.size();) {
            std::size_t b = a + 1;
            while (b < objects.size() && objects[b].index == objects[a].index) ++b;
            if (objects[a].sub == 0 && objects[b - 1].sub != 0) {
                std::vector<TableRow> rows;
                // Only the sub-index 0 rows are listed, and there may be several if the object is
                // named twice; the other rows of the record are in order.
                for (std::size_t k = a; k < b && objects[k].sub == 0; ++k) rows.push_back(objects[k].row);
                std::ranges::sort(rows);
                add(FindingKind::sdo_record_sub_index_0, std::move(rows), {hex_text(objects[a].index, 4)});
            } else if (objects[a].sub == 0) {
                // Only sub-index 0: the EDS still makes the object a record, and a record's sub-index 0
                // must be one byte (UNSIGNED8); 2 or 4 bytes there are refused by the masters' tools.
                std::vector<TableRow> rows;
                // The whole block has sub-index 0 here, since its first and last entries do, so
                // the size alone decides which rows are listed.
                for (std::size_t k = a; k < b; ++k)
                    if (objects[k].size != 1) rows.push_back(objects[k].row);
                std::ranges::sort(rows);
                if (!rows.empty())
                    add(FindingKind::sdo_record_wide_sub_index_0, std::move(rows),
                        {hex_text(objects[a].index, 4), std::to_string(objects[b - 1].size)});
            }
            a = b;
        }
    }

    // The EDS and the DBC describe the first 30 PDOs of each list; the image holds more.
    void check_pdos_described()
    {
        for (const CanTable table : {CanTable::RX_PDO, CanTable::TX_PDO}) {
            const std::size_t n = count(table);
            // With a capacity of 30, a list of 32 PDOs goes on and reports table positions 30 and
            // 31, which can_row_ref turns into the file's row numbers.
            if (n <= canopen::PDO_List_Capacity) continue;
            std::vector<TableRow> rows;
            for (std::size_t r = canopen::PDO_List_Capacity; r < n; ++r) rows.push_back(can_row_ref(table, r));
            add(FindingKind::pdo_not_described, std::move(rows),
                {std::to_string(rows.front().row), std::to_string(rows.back().row), std::to_string(canopen::PDO_List_Capacity)});
        }
    }

    void check_sdo_client()
    {
        // A client row addresses a remote device, so one that carries the converter's own node ID
        // points back at the converter.
        const std::uint32_t node = image_.General.CAN_Node_ID;
        for (const CanTable table : {CanTable::SDO_Client_Read, CanTable::SDO_Client_Write}) {
            const auto rows = rows_of(table);
            for (std::size_t r = 0; r < rows.size(); ++r)
                if (rows[r].Node_ID == node)
                    add(FindingKind::sdo_client_own_node, {can_row_ref(table, r)},
                        {std::to_string(node)});
        }
    }

    void check_transmit_pdos()
    {
        // A transmit PDO is reported only if nothing would start it: no cycle time and no sending
        // on change. Rows without a valid COB-ID are passed over.
        const auto rows = rows_of(CanTable::TX_PDO);
        for (std::size_t r = 0; r < rows.size(); ++r)
            if (rows[r].Time == 0 && rows[r].Kind != Kind_Write_On_Change && pdo_identifier(rows[r].COB_ID).valid)
                add(FindingKind::tpdo_never_sent, {can_row_ref(CanTable::TX_PDO, r)});
    }

    void count_totals()
    {
        // Reads sdo_objects_ and identifiers_, which stay 0 until check_sdo_server and
        // check_cob_ids have run.
        Totals& t = out_.totals;
        t.pdos = static_cast<int>(count(CanTable::RX_PDO) + count(CanTable::TX_PDO));
        t.sdo_objects = sdo_objects_;
        t.identifiers = identifiers_;
        t.bytes_used = 0;
        // The map is sorted by byte, so a new byte starts wherever an entry differs from the one
        // before it; three rows on byte 100 count as one byte used.
        for (std::size_t k = 0; k < out_.memory.size(); ++k)
            if (k == 0 || out_.memory[k].byte != out_.memory[k - 1].byte) ++t.bytes_used;
        add(FindingKind::totals, {},
            {std::to_string(t.bytes_used), std::to_string(t.pdos), std::to_string(t.sdo_objects),
             std::to_string(t.identifiers)});
    }

    const AnalysisInput& in_;
    const Device_Image& image_;
    ConfigurationAnalysis out_;
    // Results that two of the checks leave behind for count_totals.
    int sdo_objects_ = 0;
    int identifiers_ = 0;
};

}  // namespace


// Returns 0, not a message number, when there are errors or warnings. run() always adds a totals
// finding, so an analysis it made gives no_warnings rather than no_findings when nothing is wrong.
int findings_summary_message(const ConfigurationAnalysis& analysis)
{
    if (analysis.findings.empty()) return msg::no_findings;
    return analysis.error_count() + analysis.warning_count() == 0 ? msg::no_warnings : 0;
}

Severity severity(FindingKind kind) { return info_of(kind).severity; }
std::string_view finding_code(FindingKind kind) { return info_of(kind).code; }
int finding_message(FindingKind kind) { return info_of(kind).message; }

std::string finding_text(const Finding& finding, const Language& lang)
{
    std::string text;
    append_finding_text(text, finding, lang);
    return text;
}

void append_finding_text(std::string& out, const Finding& finding, const Language& lang)
{
    // byte_ranges writes a dot or a comma as soon as it names more than one byte, so their absence
    // from the first argument marks the singular case. A change to its format has to be matched
    // here.
    int message = finding_message(finding.kind);
    // One byte reads "Byte 100 is written ...", a range or several "Bytes 100..103 are written ...".
    if (finding.kind == FindingKind::byte_written_twice && !finding.args.empty() &&
        finding.args[0].find_first_of(".,") == std::string::npos)
        message = msg::finding_one_byte_written_twice;
    append_placeholders(out, lang.text(message), finding.args);
}

// The return after the switch serves the information case and also values outside the enum;
// severity_message follows the same pattern.
std::string_view severity_name(Severity severity)
{
    switch (severity) {
    case Severity::error: return "error";
    case Severity::warning: return "warning";
    case Severity::information: break;
    }
    return "information";
}
int severity_message(Severity severity)
{
    switch (severity) {
    case Severity::error: return msg::severity_error;
    case Severity::warning: return msg::severity_warning;
    case Severity::information: break;
    }
    return msg::severity_information;
}

int ConfigurationAnalysis::error_count() const
{
    return static_cast<int>(
        std::ranges::count_if(findings, [](const Finding& f) { return severity(f.kind) == Severity::error; }));
}

int ConfigurationAnalysis::warning_count() const
{
    return static_cast<int>(std::ranges::count_if(findings, [](const Finding& f) { return severity(f.kind) == Severity::warning; }));
}

// Binary search, which needs memory sorted by byte as map_memory leaves it. The comparison is done
// in int, so a negative or too large byte finds nothing and gives an empty span. The span points
// into memory and is valid only as long as that vector is unchanged.
std::span<const ByteUse> ConfigurationAnalysis::uses_of(int byte) const
{
    // Not std::ranges::equal_range: clang 14 cannot instantiate the subrange it returns with libstdc++ 12.
    const auto first = std::lower_bound(memory.begin(), memory.end(), byte,
                                        [](const ByteUse& u, int b) { return int{u.byte} < b; });
    const auto last = std::upper_bound(first, memory.end(), byte,
                                       [](int b, const ByteUse& u) { return b < int{u.byte}; });
    return {first, last};
}

ByteState ConfigurationAnalysis::state_of(int byte) const
{
    // Counts rows, not entries: a writer counts again only if its row differs from the last one.
    // Accesses of kind "use" count as reading here. Two writing rows give conflict whether or not
    // anyone reads the byte.
    int writers = 0;
    bool read = false;
    TableRow last_writer{};
    for (const ByteUse& u : uses_of(byte)) {
        if (u.access == ByteAccess::write) {
            if (writers == 0 || u.row != last_writer) ++writers;
            last_writer = u.row;
        } else {
            read = true;
        }
    }
    if (writers > 1) return ByteState::conflict;
    if (writers == 1) return read ? ByteState::read_and_written : ByteState::written;
    return read ? ByteState::read : ByteState::free;
}

namespace {

// The table of a list that a build report names, by its file and list.
ProjectTable table_of(const ProjectFiles& files, const std::filesystem::path& file, std::string_view list)
{
    if (file == files.SNMP_Manager) return ProjectTable::snmp;
    // Files other than the SNMP one hold two lists each, and the second list's table must directly
    // follow the first in ProjectTable, because it is reached by adding 1. A file that is neither
    // of the SDO files is taken as the PDO file.
    const ProjectTable first = file == files.SDO_Server   ? ProjectTable::sdo_server_read
                               : file == files.SDO_Client ? ProjectTable::sdo_client_read
                                                          : ProjectTable::pdo_receive;
    if (list == table_section(first)) return first;
    return static_cast<ProjectTable>(static_cast<int>(first) + 1);
}

}  // namespace

std::vector<Finding> reading_findings(const ProjectFiles& files, const Build_Report& report)
{
    std::vector<Finding> findings;
    for (const BuildProblem& problem : report.problems)
        findings.push_back({FindingKind::image_not_buildable,
                            {{table_of(files, problem.file, problem.list), static_cast<int>(problem.row)}},
                            {problem.what}});
    // The range includes both ends, and each row is listed singly so that row_warnings can mark
    // every one of them in the grid.
    for (const ListPastEnd& past : report.past_end) {
        const ProjectTable table = table_of(files, past.file, past.list);
        std::vector<TableRow> rows;
        for (int r = past.rows.first; r <= past.rows.last; ++r) rows.push_back({table, r});
        findings.push_back({FindingKind::rows_past_end, std::move(rows),
                            {std::to_string(past.rows.first), std::to_string(past.rows.last),
                             std::to_string(past.rows.empty_row)}});
    }
    return findings;
}


Status load_analysis_input(const ProjectFiles& files, AnalysisInput& input, const UnsavedFile* unsaved)
{
    Reset_Device_Image(input.image);
    Build_Report report;
    // Set before the first load, since all three steps share this report and its problems become
    // findings below.
    report.collect = true;
    Load_ParGen_Image(input.image.General, files.ParGen, report, unsaved);
    // Each step runs only while the report still tests true, so after a failure the image may be
    // filled only in part. The findings are taken from the report in either case, and the Status
    // carries its error text.
    if (report) Load_SNMP_Image(input.image, files.SNMP_Manager, report, &input.snmp_file_rows, unsaved);
    if (report) Load_CAN_Image(input.image, files, report, unsaved, &input.can_file_rows);
    input.reading_findings = reading_findings(files, report);
    return Status{std::move(report.error)};
}

ConfigurationAnalysis analyse_configuration(const AnalysisInput& input) { return Analyser(input).run(); }

// A result of 0 also covers files that could not be loaded, so it does not prove a configuration
// without warnings.
int configuration_warning_count(const ProjectFiles& files)
{
    const auto input = std::make_unique<AnalysisInput>();
    if (!load_analysis_input(files, *input)) return 0;
    return analyse_configuration(*input).warning_count();
}

// The list is also empty when loading fails; a caller that must tell this from no errors needs the
// Status of load_analysis_input.
std::vector<Finding> configuration_errors(const ProjectFiles& files)
{
    const auto input = std::make_unique<AnalysisInput>();
    if (!load_analysis_input(files, *input)) return {};
    std::vector<Finding> errors;
    // The full analysis is not needed: image_not_buildable is the only kind with error severity,
    // and it comes from reading_findings.
    for (const Finding& finding : input->reading_findings)
        if (severity(finding.kind) == Severity::error) errors.push_back(finding);
    return errors;
}

std::string error_finding_text(const Finding& finding, const Language& lang)
{
    std::string text = finding_text(finding, lang);
    if (finding.rows.empty()) return text;
    // Names only the first row's place. A row number of 0 stands for no particular row, so the
    // text then ends after the section name.
    const TableRow& place = finding.rows.front();
    text += "\n" + std::string(table_file_name(place.table)) + ", " + std::string(table_section(place.table));
    const std::vector<std::string> row{std::to_string(place.row)};
    if (place.row > 0) text += ", " + fill_placeholders(lang.text(msg::row_number), row);
    return text;
}

namespace {

// The attributes a warning is about, on a row of `table`.
std::vector<std::string_view> warning_attributes(FindingKind kind, ProjectTable table)
{
    // Kinds not listed return nothing: row_warnings still reports them for the row, but cell_notes
    // finds no cell to mark.
    switch (kind) {
    case FindingKind::cob_id_twice:
    case FindingKind::cob_id_predefined:
    case FindingKind::cob_id_restricted:
    case FindingKind::cob_id_out_of_range: return {attr::COB_ID};
    case FindingKind::byte_written_twice:
        // An SNMP rule names its bytes by start and length, while a CAN row has one address cell
        // per byte. All of those cells are marked, as the finding does not say which slot holds
        // the shared byte.
        if (table == ProjectTable::snmp) return {attr::Position, attr::Number_Bytes};
        return {attr::Address_B.begin(), attr::Address_B.end()};
    case FindingKind::snmp_past_data_area: return {attr::Position, attr::Number_Bytes};
    case FindingKind::sdo_object_twice:
    case FindingKind::sdo_sub_index_255:
    case FindingKind::sdo_record_sub_index_0: return {attr::Index, attr::SubIndex};
    case FindingKind::sdo_pdo_object:
    case FindingKind::sdo_profile_area: return {attr::Index};
    case FindingKind::sdo_client_own_node: return {attr::Device_ID};
    default: return {};
    }
}

}  // namespace

// Gives one entry for each row of a finding in this table, with the full text each time: an
// identifier shared by rows 2 and 5 yields two entries. Errors and information are left out.
std::vector<RowWarning> row_warnings(const ConfigurationAnalysis& analysis, ProjectTable table, const Language& lang)
{
    std::vector<RowWarning> out;
    for (const Finding& finding : analysis.findings) {
        if (severity(finding.kind) != Severity::warning) continue;
        for (const TableRow& row : finding.rows)
            if (row.table == table)
                out.push_back({row.row, warning_attributes(finding.kind, table), finding_text(finding, lang)});
    }
    // Stable, so several warnings on one row stay in the order of the findings.
    std::ranges::stable_sort(out, {}, &RowWarning::row);
    return out;
}

CellNotes cell_notes(const ConfigurationAnalysis& analysis, ProjectTable table, const Language& lang)
{
    CellNotes notes;
    const GridShape& shape = *table_info(table).shape;
    for (const RowWarning& warning : row_warnings(analysis, table, lang)) {
        // Rows are numbered from 1; a warning for a row that the grid does not show gets no note.
        if (warning.row < 1 || warning.row > shape.rows) continue;
        // Column 0 is never matched, so a note's column number is always 1 or more.
        for (std::size_t c = 1; c < shape.columns.size(); ++c) {
            if (std::ranges::find(warning.attributes, std::string_view(shape.columns[c].attribute)) ==
                warning.attributes.end())
                continue;
            // The lookup creates the note on first use, so only cells with a warning have an
            // entry. Further warnings for the same cell are added on new lines.
            std::string& note = notes[{warning.row, static_cast<int>(c)}];
            note += (note.empty() ? "" : "\n") + warning.text;
        }
    }
    return notes;
}

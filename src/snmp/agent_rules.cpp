/*
 * Turns objects read from an SNMP agent into Get rules, and puts the bytes of rules on the CAN bus
 * as PDOs or SDO server objects. add_rules_for_objects() checks free rows and free data-area bytes
 * before it writes a row. For the bus, rule_bytes() collects each rule's data positions, and
 * publish_pdos() or publish_sdo() fills a copy of the tables that replaces the caller's once
 * everything fits. plan_can_publication() does this on tables loaded from the project's files,
 * which stay unwritten until save_can_publication() is called.
 */
#include "snmp/agent_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "canopen/canopen.h"
#include "common/text.h"
#include "lang/messages.h"

namespace {

// "Int" stands beside the SNMP names, so a rule type passed to rule_type_for() comes back
// unchanged. The comparison is exact, upper and lower case included.
constexpr std::string_view int_types[] = {"INTEGER", "Integer32", "Counter32", "Gauge32",
                                          "TimeTicks", "Unsigned32", "Counter64", "Int"};

int cell_number(const Grid& grid, int row, int column) { return Text_To_Int(trim(grid.cell(row, column)), -1); }

}  // namespace

std::string_view rule_type_for(std::string_view type_name)
{
    return std::ranges::find(int_types, type_name) != std::end(int_types) ? "Int" : "String";
}

// An Int rule takes 4 bytes whatever length the agent sent. A String takes the length of the value
// read, held between 1 and Rule_String_Bytes_Cap, so an empty value still gets 1 byte.
int rule_bytes_for(std::string_view rule_type, std::size_t value_bytes)
{
    if (rule_type == "Int") return 4;
    return static_cast<int>(std::clamp<std::size_t>(value_bytes, 1, Rule_String_Bytes_Cap));
}

std::string add_failure_text(const AddFailure& failure, const Language& lang)
{
    return fill_placeholders(lang.text(failure.message), failure.parts);
}

// Counts the empty rows directly after the filled ones. If filled_rows() gives 10, rows 11 to 14
// have an empty key and row 15 has one, `row` stops at 15 and the result is 4. Rows beyond 15 do
// not count, since new rows are written without a gap.
int free_rows_after_end(const Grid& grid)
{
    const int first = filled_rows(grid) + 1;
    int row = first;
    while (row <= grid.rows() && trim(grid.cell(row, grid.shape().key_column)).empty()) ++row;
    return row - first;
}

// Adds all the objects or none: both failures return before the first row is written.
AddedRows add_rules_for_objects(SnmpTable& rules, std::span<const AgentObject> objects, const AgentSettings& settings,
                                DataAreaUse& used, int area_end)
{
    AddedRows added;
    Grid& grid = rules.rules;
    const int room = free_rows_after_end(grid);
    if (static_cast<int>(objects.size()) > room) {
        added.failure = AddFailure{msg::snmp_rules_full, {std::to_string(objects.size()), std::to_string(room)}};
        return added;
    }
    // A size set on the object wins; with 0 or less it follows from the type and the value's
    // length.
    std::vector<int> sizes;
    for (const AgentObject& object : objects)
        sizes.push_back(object.rule_bytes > 0 ? object.rule_bytes
                                              : rule_bytes_for(rule_type_for(object.type_name), object.value_bytes));
    const Placement placement = place_runs(used, sizes, area_end);
    if (!placement.placed()) {
        added.failure = AddFailure{msg::data_area_full, {std::to_string(placement.unplaced_bytes), std::to_string(area_end - 1)}};
        return added;
    }
    // Marked after the failure check, so a refused request takes no bytes, and a later call with
    // the same `used` finds these taken.
    mark_placed(used, placement, sizes);
    const int first = filled_rows(grid) + 1;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const AgentObject& object = objects[i];
        // Drops the module from the name: in "IF-MIB::ifDescr.1" the "::" is at 6, so the text
        // from 8 on, "ifDescr.1", is kept. A name without "::" is used whole.
        const std::size_t module_end = object.name.find("::");
        const std::string mnemonic = module_end == std::string::npos ? object.name : object.name.substr(module_end + 2);
        // One text per column in the grid's order; a column added to the SNMP table needs its text
        // here at the same place.
        const std::vector<std::string> cells{
            "Y", settings.address, settings.version == 1 ? "1" : "2", settings.community, object.oid,
            std::string(rule_type_for(object.type_name)), "Get", "N", "N", "Y", std::to_string(settings.time_ms),
            std::to_string(placement.positions[i]), std::to_string(sizes[i]), "None", mnemonic};
        const int row = first + static_cast<int>(i);
        grid.set_row_cells(row, cells);
        added.rows.push_back(row);
    }
    return added;
}

namespace {

// A rule's bytes on their way to the bus.
struct RuleBytes {
    int row;
    bool get;  // else Set
    std::vector<int> addresses;
    int time;
    std::string mnemonic;
};

// Rules of another mode, or without a usable position or size, are skipped, so the result may be
// shorter than `rule_rows`; the order is kept. Position 100 with 3 bytes gives addresses 100, 101
// and 102.
std::vector<RuleBytes> rule_bytes(const SnmpTable& rules, std::span<const int> rule_rows)
{
    const Grid& g = rules.rules;
    std::vector<RuleBytes> out;
    for (const int row : rule_rows) {
        const std::string mode(trim(g.cell(row, snmp_col::mode)));
        if (mode != "Get" && mode != "Set") continue;
        const int position = cell_number(g, row, snmp_col::position);
        const int bytes = cell_number(g, row, snmp_col::number_bytes);
        if (position < 0 || bytes < 1) continue;
        RuleBytes rule{row, mode == "Get", {}, cell_number(g, row, snmp_col::time), g.cell(row, snmp_col::mnemonic)};
        for (int b = 0; b < bytes; ++b) rule.addresses.push_back(position + b);
        out.push_back(std::move(rule));
    }
    return out;
}

// The PDOs of one direction: rules packed in order, a rule that fits the PDO begun kept whole.
struct PdoToAdd {
    std::vector<int> addresses;
    int time = 0;
    std::string mnemonic;
};

// Rules of 4, 6 and 2 bytes make two PDOs: 4 + 6 exceeds 8, so the 6 start a new one, which the 2
// then fill. A rule over 8 bytes has to be split anyway and uses the room left: 12 bytes after 3
// go 5 into the PDO begun and 7 into the next.
std::vector<PdoToAdd> pack_pdos(const std::vector<RuleBytes>& rules, bool get)
{
    std::vector<PdoToAdd> pdos;
    for (const RuleBytes& rule : rules) {
        if (rule.get != get) continue;
        const std::size_t n = rule.addresses.size();
        if (pdos.empty() || (pdos.back().addresses.size() + n > 8 && n <= 8)) pdos.emplace_back();
        for (const int address : rule.addresses) {
            if (pdos.back().addresses.size() == 8) pdos.emplace_back();
            PdoToAdd& pdo = pdos.back();
            if (pdo.addresses.empty()) pdo.mnemonic = rule.mnemonic;
            // Keeps the shortest positive time of the rules sharing the PDO: 500 and 200 give 200.
            // A time of 0 or less does not count against a positive one, so 0 and 500 give 500.
            pdo.time = pdo.time > 0 && rule.time > 0 ? std::min(pdo.time, rule.time) : std::max(pdo.time, rule.time);
            pdo.addresses.push_back(address);
        }
    }
    return pdos;
}

// The 11-bit identifiers the PDO lists use (an invalid PDO, bit 31, uses none).
std::vector<std::uint32_t> used_identifiers(const PdoTables& pdo)
{
    std::vector<std::uint32_t> ids;
    for (const Grid* grid : {&pdo.receive, &pdo.transmit})
        for (int r = 1; r <= filled_rows(*grid); ++r) {
            // The receive list's column number serves both grids; publish_pdos() likewise writes
            // the identifier first in both.
            const auto id = canopen::pdo_identifier(static_cast<std::uint32_t>(cell_number(*grid, r, pdo_receive_col::cob_id)));
            if (id.valid) ids.push_back(id.id);
        }
    return ids;
}

// Tries the node's default identifiers for the direction first, then the 11-bit range from 0
// upwards. The identifier found is added to `used`, so the next call gives another.
std::optional<std::uint32_t> next_identifier(std::vector<std::uint32_t>& used, std::uint32_t node, bool transmit)
{
    const auto free = [&](std::uint32_t id) {
        return canopen::identifier_open_to_pdo(id, node) && std::ranges::find(used, id) == used.end();
    };
    for (const std::uint32_t id : canopen::default_pdo_identifiers(node, transmit))
        if (free(id)) return used.push_back(id), id;
    // The search leaves out the other direction's defaults, so that transmit PDOs, which are
    // placed first, do not take those the receive PDOs will ask for.
    const auto others = canopen::default_pdo_identifiers(node, !transmit);
    const auto& emcy = canopen::Emergency_Identifiers;
    for (std::uint32_t id = 0; id <= canopen::CAN_ID_11_Bits; ++id)
        if (free(id) && !(id >= emcy.first && id <= emcy.last) && std::ranges::find(others, id) == others.end())
            return used.push_back(id), id;
    return std::nullopt;
}

// Works on the copy `out` and hands it over at the end, so a failure in either direction leaves
// `pdo` untouched. `published` may hold rows by then; publish_rules_on_can() clears them.
std::optional<AddFailure> publish_pdos(const std::vector<RuleBytes>& rules, std::uint32_t node, PdoTables& pdo,
                                       std::vector<PublishedRow>& published)
{
    PdoTables out = pdo;
    std::vector<std::uint32_t> used = used_identifiers(out);
    // Get rules become transmit PDOs, as their values come from the agent and go out to the bus;
    // Set rules become receive PDOs.
    for (const bool transmit : {true, false}) {
        const std::vector<PdoToAdd> pdos = pack_pdos(rules, transmit);
        Grid& grid = transmit ? out.transmit : out.receive;
        const ProjectTable table = transmit ? ProjectTable::pdo_transmit : ProjectTable::pdo_receive;
        if (static_cast<int>(pdos.size()) > free_rows_after_end(grid))
            return AddFailure{msg::pdo_list_full, {std::string(table_section(table))}};
        int row = filled_rows(grid) + 1;
        for (const PdoToAdd& p : pdos) {
            const std::optional<std::uint32_t> id = next_identifier(used, node, transmit);
            if (!id) return AddFailure{msg::no_free_cob_id, {}};
            std::vector<std::string> cells{hex_text(*id, 3), std::to_string(p.addresses.size())};
            // Unused address cells are written blank, so the cells after them keep their columns.
            for (std::size_t k = 0; k < 8; ++k) cells.push_back(k < p.addresses.size() ? std::to_string(p.addresses[k]) : "");
            if (transmit) {
                cells.push_back(std::to_string(std::max(p.time, 0)));
                cells.push_back("N");
            } else {
                cells.push_back("0");  // no time-out: the bytes keep the last value received
            }
            cells.push_back(p.mnemonic);
            grid.set_row_cells(row, cells);
            published.push_back({table, row++, hex_text(*id, 3), p.addresses});
        }
    }
    pdo = std::move(out);
    return std::nullopt;
}

// Pieces of an object of `bytes`: SDO objects hold 4, 2 or 1 bytes.
std::vector<int> object_sizes(int bytes)
{
    // Takes the largest pieces first: 7 bytes give 4, 2 and 1, and 8 give 4 and 4.
    std::vector<int> sizes;
    for (; bytes >= 4; bytes -= 4) sizes.push_back(4);
    if (bytes >= 2) sizes.push_back(2), bytes -= 2;
    if (bytes == 1) sizes.push_back(1);
    return sizes;
}

std::optional<AddFailure> publish_sdo(const std::vector<RuleBytes>& rules, SdoServerTables& sdo,
                                      std::vector<PublishedRow>& published)
{
    SdoServerTables out = sdo;
    std::vector<int> indexes;
    // Indexes of both lists count as taken, so a new object shares its index with neither a read
    // nor a write entry.
    for (const Grid* grid : {&out.read, &out.write})
        for (int r = 1; r <= filled_rows(*grid); ++r) indexes.push_back(cell_number(*grid, r, sdo_server_col::index));
    // 0x2000 to 0x5FFF is CANopen's manufacturer-specific area. Each rule gets one index of its
    // own, and its pieces become sub-indexes from 1. The search goes on from the last index found,
    // so earlier ones are not tried again.
    int index = 0x2000;
    for (const RuleBytes& rule : rules) {
        while (index <= 0x5FFF && std::ranges::find(indexes, index) != indexes.end()) ++index;
        if (index > 0x5FFF) return AddFailure{msg::no_free_sdo_index, {}};
        indexes.push_back(index);
        Grid& grid = rule.get ? out.read : out.write;
        const ProjectTable table = rule.get ? ProjectTable::sdo_server_read : ProjectTable::sdo_server_write;
        const std::vector<int> sizes = object_sizes(static_cast<int>(rule.addresses.size()));
        // Checked per rule against `out`, which already holds the rows of the rules before it.
        if (static_cast<int>(sizes.size()) > free_rows_after_end(grid))
            return AddFailure{msg::sdo_server_full, {std::string(table_section(table))}};
        int row = filled_rows(grid) + 1;
        // Offset of the next piece within the rule. For 7 bytes from address 100, sub-index 1
        // holds 100 to 103, sub-index 2 holds 104 and 105, and sub-index 3 holds 106.
        std::size_t next = 0;
        for (std::size_t s = 0; s < sizes.size(); ++s) {
            std::vector<std::string> cells{hex_text(static_cast<std::uint32_t>(index), 4), std::to_string(s + 1),
                                           std::to_string(sizes[s])};
            std::vector<int> addresses(rule.addresses.begin() + static_cast<std::ptrdiff_t>(next),
                                       rule.addresses.begin() + static_cast<std::ptrdiff_t>(next + sizes[s]));
            next += static_cast<std::size_t>(sizes[s]);
            for (std::size_t k = 0; k < 4; ++k) cells.push_back(k < addresses.size() ? std::to_string(addresses[k]) : "");
            cells.push_back(rule.mnemonic);
            grid.set_row_cells(row, cells);
            published.push_back({table, row++, hex_text(static_cast<std::uint32_t>(index), 4) + ":" + std::to_string(s + 1),
                                 std::move(addresses)});
        }
    }
    sdo = std::move(out);
    return std::nullopt;
}

}  // namespace

// Changes just the table set that `as` selects, and leaves both as they were on failure.
Publication publish_rules_on_can(const SnmpTable& rules, std::span<const int> rule_rows, std::uint32_t node,
                                 PublishAs as, PdoTables& pdo, SdoServerTables& sdo)
{
    Publication publication;
    const std::vector<RuleBytes> bytes = rule_bytes(rules, rule_rows);
    publication.failure =
        as == PublishAs::pdo ? publish_pdos(bytes, node, pdo, publication.rows) : publish_sdo(bytes, sdo, publication.rows);
    // Rows gathered before the failure went into a discarded copy, so they must not be reported as
    // published.
    if (publication.failure) publication.rows.clear();
    return publication;
}

// Works in memory on the loaded tables; the rules come from the caller and not from the saved SNMP
// file.
CanPublicationPlan plan_can_publication(const ProjectFiles& files, const SnmpTable& rules, std::span<const int> rule_rows,
                                        PublishAs as)
{
    CanPublicationPlan plan;
    plan.as = as;
    Loaded<PdoTables> pdo = Load_PDO_File(files.PDO);
    Loaded<SdoServerTables> sdo = Load_SDO_Server_File(files.SDO_Server);
    const auto input = std::make_unique<AnalysisInput>();
    const Status read = load_analysis_input(files, *input);
    // The first error found, in the order PDO, SDO, analysis input, ends the plan before its
    // tables are filled.
    for (const std::string* error : std::initializer_list<const std::string*>{&pdo.error, &sdo.error, &read.error})
        if (!error->empty()) {
            plan.error = *error;
            return plan;
        }
    plan.pdo = std::move(pdo.value);
    plan.sdo = std::move(sdo.value);
    plan.publication = publish_rules_on_can(rules, rule_rows, input->image.General.CAN_Node_ID, as, plan.pdo, plan.sdo);
    // Checks the kind being published, with the new rows in place if the publication succeeded.
    plan.check = as == PublishAs::pdo ? check_pdo_tables(plan.pdo) : check_sdo_server_tables(plan.sdo);
    return plan;
}

// Writes the one file that matches plan.as. It looks at neither plan.error nor
// plan.publication.failure, so test both before calling.
Status save_can_publication(const ProjectFiles& files, const CanPublicationPlan& plan)
{
    return plan.as == PublishAs::pdo ? Save_PDO_File(files.PDO, plan.pdo) : Save_SDO_Server_File(files.SDO_Server, plan.sdo);
}

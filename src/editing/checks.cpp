/*
 * Tests the editors' values against ordered tables of steps and gathers what fails. One collector
 * per kind of data walks its values or rows and adds to a Findings object, whose limit settles how
 * far the walk goes: one finding for the check_ functions, practically no limit for the all_ ones.
 * Communication parameters are judged value by value, while a table row gives at most its first
 * failing step. The order of the steps is therefore part of the result: it decides which message a
 * row shows, and a size must be judged before the addresses that depend on it.
 */
#include "editing/checks.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"
#include "common/ip_oid_text.h"
#include "canopen/canopen.h"
#include "lang/messages.h"

namespace {

// Every number the checks read goes through the integer text rule; -1 fails every range below.
int number(const std::string& text) { return Text_To_Int(text, -1); }

// The defaults, row 0 and prefix -1, serve the communication parameters, whose failures belong to
// no row; table checks pass a row counted from 1 and their own prefix.
CheckFailure failure(int message, int row = 0, int row_prefix = -1, std::string suffix = {})
{
    CheckFailure result;
    result.message = message;
    result.row = row;
    result.row_prefix = row_prefix;
    result.suffix = std::move(suffix);
    return result;
}

// What the checks have found so far, up to `limit` findings: the first-failure forms stop at one.
struct Findings {
    // The limit is not enforced by add: a collector has to ask full() before it goes on to the
    // next value or row.
    std::size_t limit;
    std::vector<CheckFinding> found;
    bool full() const { return found.size() >= limit; }
    // The two names are kept as views, so the texts behind them must outlive the findings; only
    // the failure is moved in.
    void add(std::string_view table, std::string_view column, CheckFailure failure)
    {
        found.push_back({table, column, std::move(failure)});
    }
};

constexpr std::size_t first_only = 1;
// The largest std::size_t, a count the findings cannot reach, so full() stays false and the walk
// runs to its end.
constexpr std::size_t every_one = static_cast<std::size_t>(-1);

// Takes the findings as an rvalue because it moves the front failure out of them; the table and
// column names are dropped, as the first-failure form does not return them.
std::optional<CheckFailure> first_failure(Findings&& findings)
{
    if (findings.found.empty()) return std::nullopt;
    return std::move(findings.found.front().failure);
}

// Both ends are included. The bounds are template arguments so that each range, such as
// in_range<0, 255>, is a plain function whose address fits TableStep::allowed.
template <int low, int high>
bool in_range(int value)
{
    return value >= low && value <= high;
}

// ---- Communication parameters ----

using P = Communication_Parameters;
namespace E = pargen_element;

// Pointers to members let one loop read any of the values: the step names the member, and the
// collector applies it to the parameters it was given.
struct ParameterStep {
    const char* element;  // as ParGen.xml names it
    std::string P::*text;
    bool P::*only_when;  // nullptr: always checked
    int low;
    int high;
    int message;
};

// The order here is the order of the findings. The gateway bytes count only with the gateway
// enabled, the start delay only with CAN_NET_OPE on, and the sync time only with sync enabled;
// with the box off, a text such as "999" in a gateway byte passes unread. The lower bounds differ
// as well: 0 is a valid IP byte but not a valid node ID.
constexpr ParameterStep parameter_steps[] = {
    {E::IP[0], &P::SNMP_Manager_IP1, nullptr, 0, 255, msg::pargen_bad_ip_1},
    {E::IP[1], &P::SNMP_Manager_IP2, nullptr, 0, 255, msg::pargen_bad_ip_2},
    {E::IP[2], &P::SNMP_Manager_IP3, nullptr, 0, 255, msg::pargen_bad_ip_3},
    {E::IP[3], &P::SNMP_Manager_IP4, nullptr, 0, 255, msg::pargen_bad_ip_4},
    {E::Subnet_Mask[0], &P::SNMP_Manager_SM1, nullptr, 0, 255, msg::pargen_bad_subnet_1},
    {E::Subnet_Mask[1], &P::SNMP_Manager_SM2, nullptr, 0, 255, msg::pargen_bad_subnet_2},
    {E::Subnet_Mask[2], &P::SNMP_Manager_SM3, nullptr, 0, 255, msg::pargen_bad_subnet_3},
    {E::Subnet_Mask[3], &P::SNMP_Manager_SM4, nullptr, 0, 255, msg::pargen_bad_subnet_4},
    {E::Gateway[0], &P::SNMP_Manager_GAT1, &P::SNMP_Manager_EN_GAT, 0, 255, msg::pargen_bad_gateway_1},
    {E::Gateway[1], &P::SNMP_Manager_GAT2, &P::SNMP_Manager_EN_GAT, 0, 255, msg::pargen_bad_gateway_2},
    {E::Gateway[2], &P::SNMP_Manager_GAT3, &P::SNMP_Manager_EN_GAT, 0, 255, msg::pargen_bad_gateway_3},
    {E::Gateway[3], &P::SNMP_Manager_GAT4, &P::SNMP_Manager_EN_GAT, 0, 255, msg::pargen_bad_gateway_4},
    {E::Node_ID, &P::CAN_ID_DEV, nullptr, 1, 127, msg::pargen_bad_device_id},
    {E::Start_Delay, &P::CAN_DELAY, &P::CAN_NET_OPE, 0, 255, msg::pargen_bad_start_delay},
    {E::SDO_Timeout, &P::CAN_SDO_TIMEOUT, nullptr, 1, 100000000, msg::pargen_bad_sdo_timeout},
    {E::Sync_Time, &P::CANopen_Sync_Time, &P::CANopen_Enable_Sync, 0, 4000000, msg::pargen_bad_sync_time},
};

// ---- SNMP rules: each step gives its message, or 0 when the rule passes it ----

struct SnmpStep {
    // Used only to name the column in the finding; the function picks its own cell, so the two
    // must be kept in step or the finding points at the wrong attribute.
    int column;
    int (*fails)(const Grid& rules, int row);  // the message, or 0
};

int snmp_address(const Grid& g, int r)
{
    return Parse_IP_Text(g.cell(r, snmp_col::ip_address)).failed ? msg::snmp_bad_address : 0;
}

// The messages for the codes must stay consecutive, since code 1 maps to snmp_bad_oid_first and
// code 3 to the message two after it.
int snmp_oid(const Grid& g, int r)
{
    const int code = Check_OID_Text(g.cell(r, snmp_col::oid));
    return code == 0 ? 0 : msg::snmp_bad_oid_first + code - 1;  // one text per code 1..6
}

// The time matters only when On_Timer is "Y", blanks around it ignored; otherwise the step passes
// whatever the cell holds. With the timer on, 0 fails because the range starts at 1.
int snmp_time(const Grid& g, int r)
{
    if (trim(g.cell(r, snmp_col::on_timer)) != "Y") return 0;
    return in_range<1, 100000000>(number(g.cell(r, snmp_col::time))) ? 0 : msg::snmp_bad_time;
}

// Unlike the time, 0 is accepted here; the highest count is 1024, so 1025 gives the message.
int snmp_bytes(const Grid& g, int r)
{
    return in_range<0, 1024>(number(g.cell(r, snmp_col::number_bytes))) ? 0 : msg::snmp_bad_number_bytes;
}

// Asks only that something other than blanks stands in the cell; the text itself is not compared
// with the known conversions.
int snmp_conversion(const Grid& g, int r)
{
    return trim(g.cell(r, snmp_col::conversion)).empty() ? msg::snmp_no_conversion : 0;
}

// A rule with both a bad address and a bad OID reports the address, because the first failing step
// ends the row.
constexpr SnmpStep snmp_steps[] = {
    {snmp_col::ip_address, snmp_address}, {snmp_col::oid, snmp_oid},          {snmp_col::time, snmp_time},
    {snmp_col::number_bytes, snmp_bytes}, {snmp_col::conversion, snmp_conversion},
};

// ---- SDO and PDO tables ----

struct TableStep {
    int column;
    // Returns true for a value that passes, the opposite sense of SnmpStep::fails, which returns a
    // message on failure.
    bool (*allowed)(int value);
    // Compared with the number read from the size cell of the same row, so a step for an unused
    // address slot is skipped and leftovers in that slot do no harm to the check.
    int only_when_size;  // run only when the row's size cell reads at least this, or `always`
    int message;
    bool address = false;  // the message ends with the highest address
};

// Zero switches the size comparison off altogether, so such a step runs even when the size cell
// reads as -1.
constexpr int always = 0;

struct TableRules {
    int size_column;  // N Byte or Dimension
    // A count, not the last address: a limit of 1500 makes the message end with "1499". It has to
    // agree with the address range used in the steps, or the text would name another bound than
    // the one tested.
    int limit;        // NByte_IN or NByte_OUT
    // A view of one of the constexpr arrays below, which live as long as the program.
    std::span<const TableStep> steps;
};

// Tables that bring data in (server Read, client Read, Receive) use this range; the other three
// use address_out. Addresses start at 0, hence the minus one.
constexpr auto address_in = in_range<0, NByte_IN - 1>;
constexpr auto address_out = in_range<0, NByte_OUT - 1>;

// Negated because a step must return true for an allowed value, and here the PDO data objects are
// the ones refused.
bool outside_pdo_objects(int index) { return !canopen::is_pdo_data_object(index); }

// A size of 3 is refused even though it lies between allowed values, which is why this is not an
// in_range.
bool is_object_size(int size) { return size == 1 || size == 2 || size == 4; }

// The size step comes before the address steps, so by then N Byte is 1, 2 or 4; an address is checked
// where an object of that size fills its slot.
namespace server {
namespace c = sdo_server_col;
// The index has two steps with separate messages. The range comes first, so an index outside
// 0x2000..0x7FFF gets the range message and is never asked about PDO objects.
constexpr TableStep read_steps[] = {
    {c::index, in_range<0x2000, 0x7FFF>, always, msg::sdo_server_read_bad_index},
    {c::index, outside_pdo_objects, always, msg::sdo_server_read_pdo_index},
    {c::sub_index, in_range<0, 255>, always, msg::sdo_server_read_bad_sub_index},
    {c::n_byte, is_object_size, always, msg::sdo_server_read_bad_n_byte},
    {c::address_b1, address_in, always, msg::sdo_server_read_bad_address_b1, true},
    {c::address_b2, address_in, canopen::sdo_least_size_filling(2), msg::sdo_server_read_bad_address_b2, true},
    {c::address_b3, address_in, canopen::sdo_least_size_filling(3), msg::sdo_server_read_bad_address_b3, true},
    {c::address_b4, address_in, canopen::sdo_least_size_filling(4), msg::sdo_server_read_bad_address_b4, true},
};
// The same sequence as for reading, with the output range for the addresses and the messages of
// the Write table.
constexpr TableStep write_steps[] = {
    {c::index, in_range<0x2000, 0x7FFF>, always, msg::sdo_server_write_bad_index},
    {c::index, outside_pdo_objects, always, msg::sdo_server_write_pdo_index},
    {c::sub_index, in_range<0, 255>, always, msg::sdo_server_write_bad_sub_index},
    {c::n_byte, is_object_size, always, msg::sdo_server_write_bad_n_byte},
    {c::address_b1, address_out, always, msg::sdo_server_write_bad_address_b1, true},
    {c::address_b2, address_out, canopen::sdo_least_size_filling(2), msg::sdo_server_write_bad_address_b2, true},
    {c::address_b3, address_out, canopen::sdo_least_size_filling(3), msg::sdo_server_write_bad_address_b3, true},
    {c::address_b4, address_out, canopen::sdo_least_size_filling(4), msg::sdo_server_write_bad_address_b4, true},
};
constexpr TableRules read_rules{c::n_byte, NByte_IN, read_steps};
constexpr TableRules write_rules{c::n_byte, NByte_OUT, write_steps};
}  // namespace server

namespace client_read {
namespace c = sdo_client_read_col;
// The index may start at 0x1000 here and PDO objects are not excluded, unlike in the server
// tables. The poll time must be at least 1.
constexpr TableStep steps[] = {
    {c::device_id, in_range<1, 127>, always, msg::sdo_client_read_bad_device_id},
    {c::index, in_range<0x1000, 0xFFFF>, always, msg::sdo_client_read_bad_index},
    {c::sub_index, in_range<0, 255>, always, msg::sdo_client_read_bad_sub_index},
    {c::n_byte, is_object_size, always, msg::sdo_client_read_bad_n_byte},
    {c::poll_time, in_range<1, 100000000>, always, msg::sdo_client_read_bad_poll_time},
    {c::address_b1, address_in, always, msg::sdo_client_read_bad_address_b1, true},
    {c::address_b2, address_in, canopen::sdo_least_size_filling(2), msg::sdo_client_read_bad_address_b2, true},
    {c::address_b3, address_in, canopen::sdo_least_size_filling(3), msg::sdo_client_read_bad_address_b3, true},
    {c::address_b4, address_in, canopen::sdo_least_size_filling(4), msg::sdo_client_read_bad_address_b4, true},
};
constexpr TableRules rules{c::n_byte, NByte_IN, steps};
}  // namespace client_read

namespace client_write {
namespace c = sdo_client_write_col;
// Differs from the client Read steps in its poll time, where 0 is allowed, and in its addresses,
// which are held against the output range.
constexpr TableStep steps[] = {
    {c::device_id, in_range<1, 127>, always, msg::sdo_client_write_bad_device_id},
    {c::index, in_range<0x1000, 0xFFFF>, always, msg::sdo_client_write_bad_index},
    {c::sub_index, in_range<0, 255>, always, msg::sdo_client_write_bad_sub_index},
    {c::n_byte, is_object_size, always, msg::sdo_client_write_bad_n_byte},
    {c::poll_time, in_range<0, 100000000>, always, msg::sdo_client_write_bad_poll_time},
    {c::address_b1, address_out, always, msg::sdo_client_write_bad_address_b1, true},
    {c::address_b2, address_out, canopen::sdo_least_size_filling(2), msg::sdo_client_write_bad_address_b2, true},
    {c::address_b3, address_out, canopen::sdo_least_size_filling(3), msg::sdo_client_write_bad_address_b3, true},
    {c::address_b4, address_out, canopen::sdo_least_size_filling(4), msg::sdo_client_write_bad_address_b4, true},
};
constexpr TableRules rules{c::n_byte, NByte_OUT, steps};
}  // namespace client_write

namespace pdo_receive {
namespace c = pdo_receive_col;
constexpr TableStep steps[] = {
    {c::cob_id, in_range<0, canopen::Editor_Cob_Id_Max>, always, msg::pdo_receive_bad_cob_id},
    {c::dimension, in_range<1, 8>, always, msg::pdo_receive_bad_dimension},
    {c::address_b1 + 0, address_in, 1, msg::pdo_receive_bad_address_b1, true},
    {c::address_b1 + 1, address_in, 2, msg::pdo_receive_bad_address_b2, true},
    {c::address_b1 + 2, address_in, 3, msg::pdo_receive_bad_address_b3, true},
    {c::address_b1 + 3, address_in, 4, msg::pdo_receive_bad_address_b4, true},
    {c::address_b1 + 4, address_in, 5, msg::pdo_receive_bad_address_b5, true},
    {c::address_b1 + 5, address_in, 6, msg::pdo_receive_bad_address_b6, true},
    {c::address_b1 + 6, address_in, 7, msg::pdo_receive_bad_address_b7, true},
    {c::address_b1 + 7, address_in, 8, msg::pdo_receive_bad_address_b8, true},
    {c::time_out, in_range<0, 100000000>, always, msg::pdo_receive_bad_time_out},
};
constexpr TableRules rules{c::dimension, NByte_IN, steps};
}  // namespace pdo_receive

namespace pdo_transmit {
namespace c = pdo_transmit_col;
// Built like the receive steps, with output addresses and the send time as its last step; the time
// is reached only when the addresses in use have passed.
constexpr TableStep steps[] = {
    {c::cob_id, in_range<0, canopen::Editor_Cob_Id_Max>, always, msg::pdo_transmit_bad_cob_id},
    {c::dimension, in_range<1, 8>, always, msg::pdo_transmit_bad_dimension},
    {c::address_b1 + 0, address_out, 1, msg::pdo_transmit_bad_address_b1, true},
    {c::address_b1 + 1, address_out, 2, msg::pdo_transmit_bad_address_b2, true},
    {c::address_b1 + 2, address_out, 3, msg::pdo_transmit_bad_address_b3, true},
    {c::address_b1 + 3, address_out, 4, msg::pdo_transmit_bad_address_b4, true},
    {c::address_b1 + 4, address_out, 5, msg::pdo_transmit_bad_address_b5, true},
    {c::address_b1 + 5, address_out, 6, msg::pdo_transmit_bad_address_b6, true},
    {c::address_b1 + 6, address_out, 7, msg::pdo_transmit_bad_address_b7, true},
    {c::address_b1 + 7, address_out, 8, msg::pdo_transmit_bad_address_b8, true},
    {c::send_time, in_range<0, 100000000>, always, msg::pdo_transmit_bad_send_time},
};
constexpr TableRules rules{c::dimension, NByte_OUT, steps};
}  // namespace pdo_transmit

// The first failing step of each filled row, rows in order.
void collect_table(const Grid& grid, const TableRules& rules, std::string_view table, int error_row,
                   Findings& findings)
{
    const int rows = filled_rows(grid);
    for (int r = 1; r <= rows && !findings.full(); ++r) {
        // Read once per row, before its own step has judged it. A size that is no integer becomes
        // -1; the size step then fails and ends the row before a size-dependent step is reached.
        const int size = number(grid.cell(r, rules.size_column));
        for (const TableStep& step : rules.steps) {
            // With size 2, the step for slot 2 runs and the one for slot 3 is skipped.
            if (step.only_when_size > 0 && size < step.only_when_size) continue;
            if (step.allowed(number(grid.cell(r, step.column)))) continue;
            // For example, row 4 with dimension 2 and 1500 as its second address, under a limit of
            // 1500, gives that slot's message with row 4 and the ending "1499". Steps without the
            // address flag get an empty ending.
            findings.add(table, grid.shape().columns[step.column].attribute,
                         failure(step.message, r, error_row, step.address ? std::to_string(rules.limit - 1) : ""));
            // Leaves only the steps: the row gives one finding, and the walk goes on with the next
            // row unless the limit is reached.
            break;
        }
    }
}

void collect_two_tables(const Grid& first, const TableRules& first_rules, const Grid& second,
                        const TableRules& second_rules, const TwoTableFormat& format, int error_row,
                        Findings& findings)
{
    collect_table(first, first_rules, format.first_section, error_row, findings);
    // When the first table has already filled the findings, the row loop of this call ends before
    // its first row, so no test is needed here.
    collect_table(second, second_rules, format.second_section, error_row, findings);
}

void collect_communication_parameters(const Communication_Parameters& values, Findings& findings)
{
    // There is no break after a finding, since each value stands for itself: a first IP byte of
    // "300" together with node ID "0" gives two findings in the full form and only the IP one in
    // the first-failure form.
    for (const ParameterStep& step : parameter_steps) {
        if (findings.full()) return;
        // The null test must come first, as a null member pointer cannot be applied to the values.
        if (step.only_when && !(values.*step.only_when)) continue;
        const int value = number(values.*step.text);
        if (value < step.low || value > step.high) findings.add(ParGen_Root, step.element, failure(step.message));
    }
}

// The enabled rules up to the first blank IP address; the first failing step of each.
void collect_snmp_rules(const SnmpTable& table, Findings& findings)
{
    const Grid& rules = table.rules;
    const int rows = filled_rows(rules);
    for (int r = 1; r <= rows && !findings.full(); ++r) {
        // A disabled rule is passed over but does not end the walk; enabled rules further down are
        // still checked.
        if (trim(rules.cell(r, snmp_col::enable)) != "Y") continue;
        for (const SnmpStep& step : snmp_steps) {
            // A message of 0 counts as false here, so a passing step simply leads to the next one.
            if (const int message = step.fails(rules, r)) {
                findings.add(SNMP_Root, rules.shape().columns[step.column].attribute,
                             failure(message, r, Error_Row_SNMP));
                break;
            }
        }
    }
}

void collect_sdo_server_tables(const SdoServerTables& tables, Findings& findings)
{
    // Each half pairs its grid with the rules for it; the section names from the format tell the
    // two apart in the findings, as the row numbers start again at 1 in the second table.
    collect_two_tables(tables.read, server::read_rules, tables.write, server::write_rules, SDO_Server_Format,
                       Error_Row_SDO_Server, findings);
}

void collect_sdo_client_tables(const SdoClientTables& tables, Findings& findings)
{
    collect_two_tables(tables.read, client_read::rules, tables.write, client_write::rules, SDO_Client_Format,
                       Error_Row_SDO_Client, findings);
}

void collect_pdo_tables(const PdoTables& tables, Findings& findings)
{
    collect_two_tables(tables.receive, pdo_receive::rules, tables.transmit, pdo_transmit::rules, PDO_Format,
                       Error_Row_PDO, findings);
}

// One check in both forms: every finding, or the first failure alone.
template <class T>
std::vector<CheckFinding> all_of(void (*collect)(const T&, Findings&), const T& values)
{
    // T is deduced from both the collector and the values, so a collector cannot be paired with
    // another kind of data.
    Findings findings{every_one, {}};
    collect(values, findings);
    return std::move(findings.found);
}

template <class T>
std::optional<CheckFailure> first_of(void (*collect)(const T&, Findings&), const T& values)
{
    // The limit of one ends the walk at the first finding, so later rows and the second table are
    // not examined.
    Findings findings{first_only, {}};
    collect(values, findings);
    return first_failure(std::move(findings));
}

}  // namespace

// This form and all_communication_parameter_failures share one collector, so a step added to the
// table shows up in both; the same holds for the other pairs below.
std::optional<CheckFailure> check_communication_parameters(const Communication_Parameters& values)
{
    return first_of(collect_communication_parameters, values);
}

std::optional<CheckFailure> check_snmp_rules(const SnmpTable& table) { return first_of(collect_snmp_rules, table); }

std::optional<CheckFailure> check_sdo_server_tables(const SdoServerTables& tables)
{
    return first_of(collect_sdo_server_tables, tables);
}

std::optional<CheckFailure> check_sdo_client_tables(const SdoClientTables& tables)
{
    return first_of(collect_sdo_client_tables, tables);
}

std::optional<CheckFailure> check_pdo_tables(const PdoTables& tables) { return first_of(collect_pdo_tables, tables); }

std::vector<CheckFinding> all_communication_parameter_failures(const Communication_Parameters& values)
{
    return all_of(collect_communication_parameters, values);
}

std::vector<CheckFinding> all_snmp_rule_failures(const SnmpTable& table) { return all_of(collect_snmp_rules, table); }

std::vector<CheckFinding> all_sdo_server_failures(const SdoServerTables& tables)
{
    return all_of(collect_sdo_server_tables, tables);
}

std::vector<CheckFinding> all_sdo_client_failures(const SdoClientTables& tables)
{
    return all_of(collect_sdo_client_tables, tables);
}

std::vector<CheckFinding> all_pdo_failures(const PdoTables& tables) { return all_of(collect_pdo_tables, tables); }

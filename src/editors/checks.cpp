/*
 * Checks the communication parameters and the SNMP, SDO and PDO tables before they are accepted.
 * The rules are mostly constant lists of steps, each pairing a value with its permitted range and
 * a message number, and a few loops walk them. A walk stops at the first failure and returns it
 * with its message and, for tables, its row; no value means all passed. The order of the steps
 * therefore decides which message the user sees, and some steps rely on an earlier one having
 * passed.
 */
#include "editors/checks.h"

#include <span>
#include <string>
#include <utility>

#include "common/text.h"
#include "common/ip_oid_text.h"

namespace {

// Every number the checks read goes through the integer text rule; -1 fails every range below.
int number(const std::string& text) { return Text_To_Int(text, -1); }

// The defaults, row 0 and prefix -1, serve failures that belong to no table row, such as those of
// the communication parameters.
CheckFailure failure(int message, int row = 0, int row_prefix = -1, std::string suffix = {})
{
    CheckFailure result;
    result.message = message;
    result.row = row;
    result.row_prefix = row_prefix;
    result.suffix = std::move(suffix);
    return result;
}

// Both bounds are included. They are template arguments so that each range is a plain function
// whose address fits TableStep::allowed.
template <int low, int high>
bool in_range(int value)
{
    return value >= low && value <= high;
}

// ---- Communication parameters ----

using P = Communication_Parameters;

// Member pointers let one loop read any parameter; a step whose only_when flag is false in the
// record is skipped.
struct ParameterStep {
    std::string P::*text;
    bool P::*only_when;  // nullptr: always checked
    int low;
    int high;
    int message;
};

// With SNMP_Manager_EN_GAT off the four gateway parts are not looked at, so they may hold
// anything. The same goes for CAN_DELAY without CAN_NET_OPE and CANopen_Sync_Time without
// CANopen_Enable_Sync.
constexpr ParameterStep parameter_steps[] = {
    {&P::SNMP_Manager_IP1, nullptr, 0, 255, 444},
    {&P::SNMP_Manager_IP2, nullptr, 0, 255, 445},
    {&P::SNMP_Manager_IP3, nullptr, 0, 255, 446},
    {&P::SNMP_Manager_IP4, nullptr, 0, 255, 447},
    {&P::SNMP_Manager_SM1, nullptr, 0, 255, 448},
    {&P::SNMP_Manager_SM2, nullptr, 0, 255, 449},
    {&P::SNMP_Manager_SM3, nullptr, 0, 255, 450},
    {&P::SNMP_Manager_SM4, nullptr, 0, 255, 451},
    {&P::SNMP_Manager_GAT1, &P::SNMP_Manager_EN_GAT, 0, 255, 452},
    {&P::SNMP_Manager_GAT2, &P::SNMP_Manager_EN_GAT, 0, 255, 453},
    {&P::SNMP_Manager_GAT3, &P::SNMP_Manager_EN_GAT, 0, 255, 454},
    {&P::SNMP_Manager_GAT4, &P::SNMP_Manager_EN_GAT, 0, 255, 455},
    {&P::CAN_ID_DEV, nullptr, 1, 127, 501},
    {&P::CAN_DELAY, &P::CAN_NET_OPE, 0, 255, 502},
    {&P::CAN_SDO_TIMEOUT, nullptr, 1, 100000000, 503},
    {&P::CANopen_Sync_Time, &P::CANopen_Enable_Sync, 0, 4000000, 504},
};

// ---- SNMP rules: each step gives its message, or 0 when the rule passes it ----

using SnmpStep = int (*)(const Grid& rules, int row);

int snmp_address(const Grid& g, int r) { return Parse_IP_Text(g.cell(r, snmp_col::ip_address)).failed ? 638 : 0; }

int snmp_oid(const Grid& g, int r)
{
    const int code = Check_OID_Text(g.cell(r, snmp_col::oid));
    return code == 0 ? 0 : 638 + code;  // codes 1..6 are messages 639..644
}

// The time matters only for a rule whose timer cell reads "Y"; any other text there lets every
// time pass. With "Y", a time of 0 or an unreadable one gives 645.
int snmp_time(const Grid& g, int r)
{
    if (trim(g.cell(r, snmp_col::on_timer)) != "Y") return 0;
    return in_range<1, 100000000>(number(g.cell(r, snmp_col::time))) ? 0 : 645;
}

int snmp_bytes(const Grid& g, int r) { return in_range<0, 1024>(number(g.cell(r, snmp_col::number_bytes))) ? 0 : 646; }

// Only an empty or blank cell fails; the text itself is not compared with the known conversions.
int snmp_conversion(const Grid& g, int r) { return trim(g.cell(r, snmp_col::conversion)).empty() ? 656 : 0; }

// The order is that of the messages: a rule with both a bad address and a bad OID reports the
// address.
constexpr SnmpStep snmp_steps[] = {snmp_address, snmp_oid, snmp_time, snmp_bytes, snmp_conversion};

// ---- SDO and PDO tables ----

struct TableStep {
    int column;
    bool (*allowed)(int value);
    int only_when_size;  // run only when the row's size cell reads at least this, or `always`
    int message;
    bool address = false;  // the message ends with the highest address
};

constexpr int always = 0;

// Ties a step list to the column that gives a row's size and to the size of the data area its
// addresses point into.
struct TableRules {
    int size_column;  // N Byte or Dimension
    int limit;        // NByte_IN or NByte_OUT
    std::span<const TableStep> steps;
};

// Addresses count from 0, so the highest one is a byte less than the size of the area.
constexpr auto address_in = in_range<0, NByte_IN - 1>;
constexpr auto address_out = in_range<0, NByte_OUT - 1>;

// The objects of the 30 receive and 30 transmit PDOs.
bool outside_pdo_objects(int index) { return !in_range<0x7000, 0x701D>(index) && !in_range<0x7050, 0x706D>(index); }

bool is_object_size(int size) { return size == 1 || size == 2 || size == 4; }

// The size step comes before the address steps, so by then N Byte is 1, 2 or 4 and "2 or 4" reads as
// "at least 2", "4" as "at least 4".
namespace server {
namespace c = sdo_server_col;
// The range step must precede outside_pdo_objects, which would let the -1 of an unreadable index
// pass. Index 0x7010 is in range but falls within 0x7000 to 0x701D and gives 750, while 0x7030
// passes both. With N Byte 2 the first two addresses are checked and the last two ignored.
constexpr TableStep read_steps[] = {
    {c::index, in_range<0x2000, 0x7FFF>, always, 749},
    {c::index, outside_pdo_objects, always, 750},
    {c::sub_index, in_range<0, 255>, always, 751},
    {c::n_byte, is_object_size, always, 752},
    {c::address_b1, address_in, always, 753, true},
    {c::address_b2, address_in, 2, 754, true},
    {c::address_b3, address_in, 4, 755, true},
    {c::address_b4, address_in, 4, 756, true},
};
// Same steps as for reading, but the addresses are held against the output area and the messages
// are separate.
constexpr TableStep write_steps[] = {
    {c::index, in_range<0x2000, 0x7FFF>, always, 757},
    {c::index, outside_pdo_objects, always, 758},
    {c::sub_index, in_range<0, 255>, always, 759},
    {c::n_byte, is_object_size, always, 760},
    {c::address_b1, address_out, always, 761, true},
    {c::address_b2, address_out, 2, 762, true},
    {c::address_b3, address_out, 4, 763, true},
    {c::address_b4, address_out, 4, 764, true},
};
constexpr TableRules read_rules{c::n_byte, NByte_IN, read_steps};
constexpr TableRules write_rules{c::n_byte, NByte_OUT, write_steps};
}  // namespace server

namespace client_read {
namespace c = sdo_client_read_col;
// These indexes are objects of another node, so they start at 0x1000 and the converter's own PDO
// objects are not excluded. The poll time must be at least 1 here.
constexpr TableStep steps[] = {
    {c::device_id, in_range<1, 127>, always, 861},
    {c::index, in_range<0x1000, 0xFFFF>, always, 862},
    {c::sub_index, in_range<0, 255>, always, 863},
    {c::n_byte, is_object_size, always, 864},
    {c::poll_time, in_range<1, 100000000>, always, 865},
    {c::address_b1, address_in, always, 866, true},
    {c::address_b2, address_in, 2, 867, true},
    {c::address_b3, address_in, 4, 868, true},
    {c::address_b4, address_in, 4, 869, true},
};
constexpr TableRules rules{c::n_byte, NByte_IN, steps};
}  // namespace client_read

namespace client_write {
namespace c = sdo_client_write_col;
// Unlike a read request, a write request may have a poll time of 0.
constexpr TableStep steps[] = {
    {c::device_id, in_range<1, 127>, always, 870},
    {c::index, in_range<0x1000, 0xFFFF>, always, 871},
    {c::sub_index, in_range<0, 255>, always, 872},
    {c::n_byte, is_object_size, always, 873},
    {c::poll_time, in_range<0, 100000000>, always, 874},
    {c::address_b1, address_out, always, 875, true},
    {c::address_b2, address_out, 2, 876, true},
    {c::address_b3, address_out, 4, 877, true},
    {c::address_b4, address_out, 4, 878, true},
};
constexpr TableRules rules{c::n_byte, NByte_OUT, steps};
}  // namespace client_write

namespace pdo_receive {
namespace c = pdo_receive_col;
// COB-IDs are limited to the 11 bits of a standard CAN identifier, 0 to 2047. The eight address
// columns lie side by side, and byte n is checked when Dimension is at least n: with 3, B1 to B3
// are checked and B4 to B8 skipped. Dimension is checked before them, so by then it is 1 to 8.
constexpr TableStep steps[] = {
    {c::cob_id, in_range<0, 2047>, always, 969},
    {c::dimension, in_range<1, 8>, always, 970},
    {c::address_b1 + 0, address_in, 1, 971, true},
    {c::address_b1 + 1, address_in, 2, 972, true},
    {c::address_b1 + 2, address_in, 3, 973, true},
    {c::address_b1 + 3, address_in, 4, 974, true},
    {c::address_b1 + 4, address_in, 5, 975, true},
    {c::address_b1 + 5, address_in, 6, 976, true},
    {c::address_b1 + 6, address_in, 7, 977, true},
    {c::address_b1 + 7, address_in, 8, 978, true},
    {c::time_out, in_range<0, 100000000>, always, 979},
};
constexpr TableRules rules{c::dimension, NByte_IN, steps};
}  // namespace pdo_receive

namespace pdo_transmit {
namespace c = pdo_transmit_col;
// Follows the receive steps, with addresses in the output area and a send time in place of the
// time-out.
constexpr TableStep steps[] = {
    {c::cob_id, in_range<0, 2047>, always, 980},
    {c::dimension, in_range<1, 8>, always, 981},
    {c::address_b1 + 0, address_out, 1, 982, true},
    {c::address_b1 + 1, address_out, 2, 983, true},
    {c::address_b1 + 2, address_out, 3, 984, true},
    {c::address_b1 + 3, address_out, 4, 985, true},
    {c::address_b1 + 4, address_out, 5, 986, true},
    {c::address_b1 + 5, address_out, 6, 987, true},
    {c::address_b1 + 6, address_out, 7, 988, true},
    {c::address_b1 + 7, address_out, 8, 989, true},
    {c::send_time, in_range<0, 100000000>, always, 990},
};
constexpr TableRules rules{c::dimension, NByte_OUT, steps};
}  // namespace pdo_transmit

// Goes row by row from row 1, running all steps on a row before the next, so an early row's last
// fault is reported ahead of a later row's first.
std::optional<CheckFailure> check_table(const Grid& grid, const TableRules& rules, int error_row)
{
    const int rows = filled_rows(grid);
    for (int r = 1; r <= rows; ++r) {
        // An unreadable size becomes -1, which would skip every size-dependent step; the size step
        // itself runs always and stands earlier in the lists, so the row still fails.
        const int size = number(grid.cell(r, rules.size_column));
        for (const TableStep& step : rules.steps) {
            if (step.only_when_size > 0 && size < step.only_when_size) continue;
            if (step.allowed(number(grid.cell(r, step.column)))) continue;
            // For address steps the suffix is the highest valid address, limit - 1; other messages
            // get none.
            return failure(step.message, r, error_row, step.address ? std::to_string(rules.limit - 1) : "");
        }
    }
    return std::nullopt;
}

// The second table is looked at only when the first has passed. Both share error_row, so it is the
// message number that tells them apart.
std::optional<CheckFailure> check_two_tables(const Grid& first, const TableRules& first_rules, const Grid& second,
                                             const TableRules& second_rules, int error_row)
{
    if (auto found = check_table(first, first_rules, error_row)) return found;
    return check_table(second, second_rules, error_row);
}

}  // namespace

std::optional<CheckFailure> check_communication_parameters(const Communication_Parameters& values)
{
    for (const ParameterStep& step : parameter_steps) {
        // A null only_when means the step has no condition, so it must be tested before the member
        // pointer is used.
        if (step.only_when && !(values.*step.only_when)) continue;
        const int value = number(values.*step.text);
        if (value < step.low || value > step.high) return failure(step.message);
    }
    return std::nullopt;
}

std::optional<CheckFailure> check_snmp_rules(const SnmpTable& table)
{
    const Grid& rules = table.rules;
    const int rows = filled_rows(rules);
    for (int r = 1; r <= rows; ++r) {
        // Rules not enabled with "Y" are passed over, so unfinished ones can be kept in the table.
        if (trim(rules.cell(r, snmp_col::enable)) != "Y") continue;
        for (const SnmpStep step : snmp_steps)
            if (const int message = step(rules, r)) return failure(message, r, Error_Row_SNMP);
    }
    return std::nullopt;
}

std::optional<CheckFailure> check_sdo_server_tables(const SdoServerTables& tables)
{
    // Read rows are checked against the input area and write rows against the output area; the
    // client check below pairs them the same way.
    return check_two_tables(tables.read, server::read_rules, tables.write, server::write_rules, Error_Row_SDO_Server);
}

std::optional<CheckFailure> check_sdo_client_tables(const SdoClientTables& tables)
{
    return check_two_tables(tables.read, client_read::rules, tables.write, client_write::rules,
                            Error_Row_SDO_Client);
}

std::optional<CheckFailure> check_pdo_tables(const PdoTables& tables)
{
    // Received PDOs fill the input area and transmitted ones take from the output area, hence the
    // two rule sets.
    return check_two_tables(tables.receive, pdo_receive::rules, tables.transmit, pdo_transmit::rules,
                            Error_Row_PDO);
}

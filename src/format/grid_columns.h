/*
 * Builds every grid description at compile time. Each column table lists its columns in the order
 * of the matching enumeration, and a GridShape joins the table to its row count and key column.
 * The shapes hold views of the tables, and the tables hold views of the item lists, so all of them
 * are constants that live as long as the program. The assertions after the shapes stop the build
 * when a grid's key column and its file format's key attribute differ.
 */
#pragma once
// The seven grids of the table editors as data: one column table per grid (index = column number,
// column 0 the numbering column), read alike by the loaders, savers, checks, row operations and windows.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "format/grid.h"
#include "format/project_format.h"
#include "lang/language.h"

// Bytes of the converter's data memory that the addresses of the SDO and PDO tables may reach: the
// Read/Receive tables (NByte_IN) and the Write/Transmit tables (NByte_OUT). Valid addresses: 0..1499.
inline constexpr int NByte_IN = 1500;
// Separate from NByte_IN although the values are equal, so a change to one direction does not move
// the limit of the other.
inline constexpr int NByte_OUT = 1500;

// Read as 0xRRGGBB: red 0xE0, green 0xFA, blue 0xFE, a pale blue. A drawing interface with another
// byte order needs the bytes swapped.
inline constexpr std::int32_t Tint_Object = 0xE0FAFE;   // what the row addresses (ids, index, size)
// Red and blue 0xA8 with full green give a light green.
inline constexpr std::int32_t Tint_Timing = 0xA8FFA8;   // when it happens (times, on change)
// Red 0xFC, green 0xD6 and blue 0xF4 give a light pink.
inline constexpr std::int32_t Tint_Address = 0xFCD6F4;  // memory addresses
// A real colour, unlike No_Tint (-1): a column with this tint is white whatever the grid's own
// colours are.
inline constexpr std::int32_t Tint_White = 0xFFFFFF;    // the description

// Column numbers, one enumeration per grid.
namespace snmp_col {
// The values are positions in SNMP_Columns, from number = 0 to mnemonic = 15 for its 16 entries. A
// column added or moved there must be added or moved here too; the assertions below notice a shift
// only if it reaches the key column.
enum : int { number, enable, ip_address, version, community, oid, type, mode, on_change, on_command, on_timer,
             time, position, number_bytes, conversion, mnemonic };
}
namespace sdo_server_col {
// Serves both the read and the write table, so those two must keep the same column order. The four
// addresses are columns 4 to 7 and mnemonic is 8.
enum : int { number, index, sub_index, n_byte, address_b1, address_b2, address_b3, address_b4, mnemonic };
}
namespace sdo_client_read_col {
// The device id comes first and moves the object's index to column 2, where the server tables have
// it in column 1. The addresses are columns 6 to 9.
enum : int { number, device_id, index, sub_index, n_byte, poll_time, address_b1, address_b2, address_b3,
             address_b4, mnemonic };
}
namespace sdo_client_write_col {
// Differs from the read enumeration by on_change at 6, which moves the addresses to columns 7 to
// 10. Column numbers of the two client tables are therefore not interchangeable after poll_time.
enum : int { number, device_id, index, sub_index, n_byte, poll_time, on_change, address_b1, address_b2,
             address_b3, address_b4, mnemonic };
}
namespace pdo_receive_col {
// Only the first and last address are named; address n is column address_b1 + n - 1, so the fifth
// is 3 + 4 = 7. Because address_b8 is set to 10, time_out continues at 11.
enum : int { number, cob_id, dimension, address_b1, address_b8 = address_b1 + 7, time_out, mnemonic };
}
namespace pdo_transmit_col {
// Matches the receive enumeration up to address_b8 = 10; then send_time is 11, on_change 12 and
// mnemonic 13.
enum : int { number, cob_id, dimension, address_b1, address_b8 = address_b1 + 7, send_time, on_change, mnemonic };
}

namespace grid_items {

// The column using these is a plain list, so a version outside the three is not among its choices.
inline constexpr std::string_view version[] = {"1", "2", "3"};
// Suggestions only: the column is an editable_list and takes other texts too.
inline constexpr std::string_view community[] = {"Public", "Private"};
inline constexpr std::string_view type[] = {"String", "Int"};
inline constexpr std::string_view mode[] = {"Get", "Set", "Trap"};
// "None" is also the fallback of the ConvertFrom column in SNMP_Columns. If it is reworded here,
// the fallback must follow, or a missing attribute would give a text that is not in the list.
inline constexpr std::string_view conversion[] = {"None", "Float", "Float * 10", "Float * 100"};

// The highest position is 1999, which fits the four characters reserved per number below. A count
// above 10000 would need wider slots and another step in both digit counts.
inline constexpr int Position_Count = 2000;

// Writes each number at the start of its own four-character slot, giving 8000 characters in all.
// Number 345 starts at 4 * 345 = 1380 and fills three characters; the fourth stays zero. Fixed
// slots let position_texts find a number without adding up the lengths before it.
constexpr std::array<char, Position_Count * 4> position_digits()
{
    std::array<char, Position_Count * 4> chars{};
    for (int i = 0; i < Position_Count; ++i) {
        char* out = chars.data() + 4 * i;
        const int digits = i < 10 ? 1 : i < 100 ? 2 : i < 1000 ? 3 : 4;
        // Fills the slot from its last digit backwards, since v % 10 yields the lowest digit
        // first: 345 writes 5, then 4, then 3.
        for (int d = digits - 1, v = i; d >= 0; --d, v /= 10) out[d] = static_cast<char>('0' + v % 10);
    }
    return chars;
}
// A named constant rather than a temporary, because the views in `position` point into it. It has
// to be defined before position_texts, which reads it.
inline constexpr auto position_chars = position_digits();

// Makes one view per number over position_chars, so the list needs no string built at run time.
// The views are not null-terminated: the data of "1000" runs straight on into "1001", so use a
// view with its length and never as a C string.
constexpr std::array<std::string_view, Position_Count> position_texts()
{
    std::array<std::string_view, Position_Count> texts{};
    for (int i = 0; i < Position_Count; ++i) {
        // Must use the same limits as position_digits. A smaller count would cut off a digit, and
        // a larger one would take in a zero character.
        const std::size_t digits = i < 10 ? 1 : i < 100 ? 2 : i < 1000 ? 3 : 4;
        texts[static_cast<std::size_t>(i)] = std::string_view(position_chars.data() + 4 * i, digits);
    }
    return texts;
}
// "0", "1", ... "1999": the positions of the converter's data area an SNMP rule may name.
inline constexpr auto position = position_texts();

}  // namespace grid_items

// clang-format off
inline constexpr ColumnDef SNMP_Columns[] = {
    // attribute             header hint        kind                       items                    fallback width tint
    {"",                     608, No_Message, ColumnKind::text,      {},                      "",      40,   No_Tint},
    {attr::Enable,           609, 623,        ColumnKind::check_box, {},                      "Y",     50,   No_Tint},
    {attr::IP_Address,       610, 624,        ColumnKind::text,      {},                      "",      100,  Tint_Object},
    {attr::Version,          611, 625,        ColumnKind::list,          grid_items::version,     "",      55,   Tint_Object},
    {attr::Community_String, 612, 626,        ColumnKind::editable_list, grid_items::community,   "",      115,  Tint_Object},
    {attr::OID,              613, 627,        ColumnKind::text,      {},                      "",      150,  Tint_Object},
    {attr::Type,             614, 628,        ColumnKind::list,          grid_items::type,        "",      55,   Tint_Object},
    {attr::Mode,             615, 629,        ColumnKind::list,          grid_items::mode,        "",      50,   Tint_Object},
    {attr::On_Change,        616, 630,        ColumnKind::check_box, {},                      "N",     65,   Tint_Timing},
    {attr::On_Command,       617, 631,        ColumnKind::check_box, {},                      "N",     55,   Tint_Timing},
    {attr::On_Timer,         618, 632,        ColumnKind::check_box, {},                      "N",     60,   Tint_Timing},
    {attr::Time,             619, 633,        ColumnKind::text,      {},                      "",      60,   Tint_Timing},
    {attr::Position,         620, 634,        ColumnKind::list,          grid_items::position,    "",      60,   Tint_Address},
    {attr::Number_Bytes,     621, 635,        ColumnKind::text,      {},                      "",      70,   Tint_Address},
    {attr::ConvertFrom,      654, 655,        ColumnKind::list,          grid_items::conversion,  "None",  80,   Tint_Address},
    {attr::Mnemonic,         622, 636,        ColumnKind::text,      {},                      "",      105,  Tint_White},
};

// Header messages run as 708 + column and hints as 731 + column, so column 4 has 712 and 735.
// Address_B counts from 0, so its entry 0 is the column named address_b1.
inline constexpr ColumnDef SDO_Server_Read_Columns[] = {
    {"",                 708, No_Message, ColumnKind::text,      {}, "", 40,  No_Tint},
    {attr::Index,        709, 732,        ColumnKind::text,      {}, "", 65,  Tint_Object},
    {attr::SubIndex,     710, 733,        ColumnKind::text,      {}, "", 61,  Tint_Object},
    {attr::NByte,        711, 734,        ColumnKind::text,      {}, "", 55,  Tint_Object},
    {attr::Address_B[0], 712, 735,        ColumnKind::text,      {}, "", 80,  Tint_Address},
    {attr::Address_B[1], 713, 736,        ColumnKind::text,      {}, "", 80,  Tint_Address},
    {attr::Address_B[2], 714, 737,        ColumnKind::text,      {}, "", 80,  Tint_Address},
    {attr::Address_B[3], 715, 738,        ColumnKind::text,      {}, "", 80,  Tint_Address},
    {attr::Mnemonic,     716, 739,        ColumnKind::text,      {}, "", 225, Tint_White},
};

// Repeats the read table's attributes, order and widths, as the shared enumeration requires; only
// the message numbers differ, here 717 + column and 739 + column.
inline constexpr ColumnDef SDO_Server_Write_Columns[] = {
    {"",                 717, No_Message, ColumnKind::text,      {}, "", 40,  No_Tint},
    {attr::Index,        718, 740,        ColumnKind::text,      {}, "", 65,  Tint_Object},
    {attr::SubIndex,     719, 741,        ColumnKind::text,      {}, "", 61,  Tint_Object},
    {attr::NByte,        720, 742,        ColumnKind::text,      {}, "", 55,  Tint_Object},
    {attr::Address_B[0], 721, 743,        ColumnKind::text,      {}, "", 80,  Tint_Address},
    {attr::Address_B[1], 722, 744,        ColumnKind::text,      {}, "", 80,  Tint_Address},
    {attr::Address_B[2], 723, 745,        ColumnKind::text,      {}, "", 80,  Tint_Address},
    {attr::Address_B[3], 724, 746,        ColumnKind::text,      {}, "", 80,  Tint_Address},
    {attr::Mnemonic,     725, 747,        ColumnKind::text,      {}, "", 225, Tint_White},
};

// The column widths add up to 763 pixels, with the description taking 163 of them. The write table
// reaches the same total.
inline constexpr ColumnDef SDO_Client_Read_Columns[] = {
    {"",                 810, No_Message, ColumnKind::text,      {}, "", 40,  No_Tint},
    {attr::Device_ID,    811, 839,        ColumnKind::text,      {}, "", 60,  Tint_Object},
    {attr::Index,        812, 840,        ColumnKind::text,      {}, "", 55,  Tint_Object},
    {attr::SubIndex,     813, 841,        ColumnKind::text,      {}, "", 60,  Tint_Object},
    {attr::NByte,        814, 842,        ColumnKind::text,      {}, "", 45,  Tint_Object},
    {attr::Poll_Time,    815, 843,        ColumnKind::text,      {}, "", 60,  Tint_Timing},
    {attr::Address_B[0], 816, 844,        ColumnKind::text,      {}, "", 70,  Tint_Address},
    {attr::Address_B[1], 817, 845,        ColumnKind::text,      {}, "", 70,  Tint_Address},
    {attr::Address_B[2], 818, 846,        ColumnKind::text,      {}, "", 70,  Tint_Address},
    {attr::Address_B[3], 819, 847,        ColumnKind::text,      {}, "", 70,  Tint_Address},
    {attr::Mnemonic,     820, 848,        ColumnKind::text,      {}, "", 163, Tint_White},
};

// On_Change takes 68 pixels, and the description is narrower by just that much (163 - 68 = 95),
// which keeps the total at 763. A width changed in one client table needs a matching change in the
// other to keep them equal.
inline constexpr ColumnDef SDO_Client_Write_Columns[] = {
    {"",                 821, No_Message, ColumnKind::text,      {}, "", 40,  No_Tint},
    {attr::Device_ID,    822, 849,        ColumnKind::text,      {}, "", 60,  Tint_Object},
    {attr::Index,        823, 850,        ColumnKind::text,      {}, "", 55,  Tint_Object},
    {attr::SubIndex,     824, 851,        ColumnKind::text,      {}, "", 60,  Tint_Object},
    {attr::NByte,        825, 852,        ColumnKind::text,      {}, "", 45,  Tint_Object},
    {attr::Poll_Time,    826, 853,        ColumnKind::text,      {}, "", 60,  Tint_Timing},
    {attr::On_Change,    827, 854,        ColumnKind::check_box, {}, "", 68,  Tint_Timing},
    {attr::Address_B[0], 828, 855,        ColumnKind::text,      {}, "", 70,  Tint_Address},
    {attr::Address_B[1], 829, 856,        ColumnKind::text,      {}, "", 70,  Tint_Address},
    {attr::Address_B[2], 830, 857,        ColumnKind::text,      {}, "", 70,  Tint_Address},
    {attr::Address_B[3], 831, 858,        ColumnKind::text,      {}, "", 70,  Tint_Address},
    {attr::Mnemonic,     832, 859,        ColumnKind::text,      {}, "", 95,  Tint_White},
};

// All eight addresses are used here, against four in the SDO tables: Address_B[i] is column 3 + i,
// so entry 7 is column 10.
inline constexpr ColumnDef PDO_Receive_Columns[] = {
    {"",                 910, No_Message, ColumnKind::text,      {}, "", 40,  No_Tint},
    {attr::COB_ID,       911, 943,        ColumnKind::text,      {}, "", 65,  Tint_Object},
    {attr::Dimension,    912, 944,        ColumnKind::text,      {}, "", 65,  Tint_Object},
    {attr::Address_B[0], 913, 945,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[1], 914, 946,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[2], 915, 947,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[3], 916, 948,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[4], 917, 949,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[5], 918, 950,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[6], 919, 951,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[7], 920, 952,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::TimeOut,      921, 953,        ColumnKind::text,      {}, "", 65,  Tint_Timing},
    {attr::Mnemonic,     922, 954,        ColumnKind::text,      {}, "", 168, Tint_White},
};

// Column 11 holds Send_Time where the receive table has TimeOut, so code shared by the two tables
// must not treat that column number as one meaning.
inline constexpr ColumnDef PDO_Transmit_Columns[] = {
    {"",                 923, No_Message, ColumnKind::text,      {}, "", 40,  No_Tint},
    {attr::COB_ID,       924, 955,        ColumnKind::text,      {}, "", 65,  Tint_Object},
    {attr::Dimension,    925, 956,        ColumnKind::text,      {}, "", 65,  Tint_Object},
    {attr::Address_B[0], 926, 957,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[1], 927, 958,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[2], 928, 959,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[3], 929, 960,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[4], 930, 961,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[5], 931, 962,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[6], 932, 963,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Address_B[7], 933, 964,        ColumnKind::text,      {}, "", 45,  Tint_Address},
    {attr::Send_Time,    934, 965,        ColumnKind::text,      {}, "", 65,  Tint_Timing},
    {attr::On_Change,    935, 966,        ColumnKind::check_box, {}, "", 68,  Tint_Timing},
    {attr::Mnemonic,     936, 967,        ColumnKind::text,      {}, "", 105, Tint_White},
};
// clang-format on

// The key column of each grid is the one whose blank cell ends its table.
inline constexpr GridShape SNMP_Grid{SNMP_Columns, 512, snmp_col::ip_address};
// A Grid of this shape allocates every row at once: 500 rows of 9 columns are 4500 strings,
// whether filled or not.
inline constexpr GridShape SDO_Server_Read_Grid{SDO_Server_Read_Columns, 500, sdo_server_col::index};
// Shares the key column number with the read grid, which holds only while both tables keep Index
// in column 1.
inline constexpr GridShape SDO_Server_Write_Grid{SDO_Server_Write_Columns, 500, sdo_server_col::index};
// The key is the device id, not the object index: a row with an index but a blank device id ends
// the table.
inline constexpr GridShape SDO_Client_Read_Grid{SDO_Client_Read_Columns, 256, sdo_client_read_col::device_id};
inline constexpr GridShape SDO_Client_Write_Grid{SDO_Client_Write_Columns, 256, sdo_client_write_col::device_id};
// The smallest grids: 30 rows of 13 columns are 390 cells.
inline constexpr GridShape PDO_Receive_Grid{PDO_Receive_Columns, 30, pdo_receive_col::cob_id};
inline constexpr GridShape PDO_Transmit_Grid{PDO_Transmit_Columns, 30, pdo_transmit_col::cob_id};
// The editors end a table where the files' readers do.
constexpr bool keyed_by(const GridShape& grid, std::string_view key)
{
    // Compares the characters and not the pointers, so equal names match wherever they are
    // defined. A key_column outside the table is no constant expression and also stops the build.
    return grid.columns[static_cast<std::size_t>(grid.key_column)].attribute == key;
}
// Looks up SNMP_Columns[2], whose attribute is IP_Address. A column inserted before it without a
// change to snmp_col would put another attribute there and fail here.
static_assert(keyed_by(SNMP_Grid, SNMP_Key));
// A two-table format has a single key for both its sections, so the read and the write grid are
// each held to the same one.
static_assert(keyed_by(SDO_Server_Read_Grid, SDO_Server_Format.key));
static_assert(keyed_by(SDO_Server_Write_Grid, SDO_Server_Format.key));
// The SDO client file shares its root and section names with the SDO server file but not its key:
// Device_ID here, Index there.
static_assert(keyed_by(SDO_Client_Read_Grid, SDO_Client_Format.key));
static_assert(keyed_by(SDO_Client_Write_Grid, SDO_Client_Format.key));
// The attribute's text is "COB-ID" with a hyphen, unlike the identifier COB_ID; the comparison is
// on the text.
static_assert(keyed_by(PDO_Receive_Grid, PDO_Format.key));
static_assert(keyed_by(PDO_Transmit_Grid, PDO_Format.key));

// A new dialog also needs a case in dialog_grids, which otherwise returns no grids for it, and the
// hint lists built from it would be empty.
enum class TableDialog { snmp_manager, sdo_server, sdo_client, pdo };

// The grids of a dialog in page order (one for the SNMP Manager dialog, two for the others).
std::vector<const GridShape*> dialog_grids(TableDialog dialog);

// The header hint message of each data column of a grid: entry c - 1 for column c.
std::vector<int> header_hint_messages(const GridShape& grid);

// Per grid of the dialog, in page order, header_hint_messages: what Set_Lang turns into
// Hint_SNMP, Hint_Read/Hint_Write or Hint_Rece/Hint_Tran.
std::vector<std::vector<int>> dialog_header_hints(TableDialog dialog);

// The texts of header_hint_messages from the language table (a dialog's Set_Lang).
std::vector<std::string> header_hint_texts(const GridShape& grid, const Language& lang);

// The tooltip of a grid cell: entry column - 1 of `hints` for a header cell (row 0) of a data column,
// an empty text for every other cell and for a column without entry.
std::string header_tooltip(std::span<const std::string> hints, int row, int column);

#pragma once
// The CANopen rules every reader of a configuration shares, written once: what the bits of a PDO's
// COB-ID mean, the identifiers a node's predefined connection set uses and those CANopen keeps for
// later, the objects the converter gives its PDOs' data, and which address slots an SDO object of a
// given size fills in the image. The checks, the analysis, the image loaders, the EDS and the DBC use it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace canopen {

// ---- COB-ID of a PDO communication parameter (sub-index 1 of 0x1400 + i / 0x1800 + i) ----

inline constexpr std::uint32_t COBID_VALID = 0x80000000u;  // set: the PDO is not valid and uses no identifier
inline constexpr std::uint32_t COBID_RTR = 0x40000000u;    // set: no remote frames; the identifier is the same
inline constexpr std::uint32_t COBID_FRAME = 0x20000000u;  // set: a 29-bit identifier, else an 11-bit one
inline constexpr std::uint32_t CAN_ID_11_Bits = 0x7FFu;
inline constexpr std::uint32_t CAN_ID_29_Bits = 0x1FFFFFFFu;

// The identifier a COB-ID gives the PDO on the bus.
struct PdoIdentifier {
    bool valid = true;          // bit 31 clear
    bool extended = false;      // bit 29 set: a 29-bit frame
    bool out_of_range = false;  // an 11-bit identifier with bits 11..28 set
    std::uint32_t id = 0;       // 11 or 29 bits
    auto operator<=>(const PdoIdentifier&) const = default;
};

constexpr PdoIdentifier pdo_identifier(std::uint32_t cob_id)
{
    PdoIdentifier out;
    out.valid = (cob_id & COBID_VALID) == 0;
    out.extended = (cob_id & COBID_FRAME) != 0;
    out.id = out.extended ? cob_id & CAN_ID_29_Bits : cob_id & CAN_ID_11_Bits;
    out.out_of_range = !out.extended && (cob_id & (CAN_ID_29_Bits & ~CAN_ID_11_Bits)) != 0;
    return out;
}

// What the converter's editors take in a COB-ID cell: an 11-bit identifier with none of the flag bits.
inline constexpr int Editor_Cob_Id_Max = static_cast<int>(CAN_ID_11_Bits);

// ---- Identifiers of the predefined connection set ----

struct Service {
    std::uint32_t id;
    std::string_view name;
};

// The identifiers the services of node `node` use.
constexpr std::array<Service, 9> predefined_services(std::uint32_t node)
{
    return {{{0x000, "NMT"},
             {0x080, "SYNC"},
             {0x100, "TIME"},
             {0x080 + node, "EMCY"},
             {0x580 + node, "SDO"},
             {0x600 + node, "SDO"},
             {0x700 + node, "Heartbeat"},
             {0x7E4, "LSS"},
             {0x7E5, "LSS"}}};
}

struct IdentifierRange {
    std::uint32_t first, last;
    std::string_view text;
};

// Identifiers CANopen keeps for the services of every node and for later use.
inline constexpr IdentifierRange Restricted_Identifiers[] = {
    {0x001, 0x07F, "0x001..0x07F"}, {0x101, 0x180, "0x101..0x180"}, {0x581, 0x5FF, "0x581..0x5FF"},
    {0x601, 0x67F, "0x601..0x67F"}, {0x6E0, 0x6FF, "0x6E0..0x6FF"}, {0x701, 0x77F, "0x701..0x77F"},
    {0x780, 0x7FF, "0x780..0x7FF"},
};

// The identifiers the predefined connection set gives a node's first four PDOs: transmit PDO n on
// 0x080 + n * 0x100 + node, receive PDO n on 0x100 + n * 0x100 + node (n from 1).
constexpr std::array<std::uint32_t, 4> default_pdo_identifiers(std::uint32_t node, bool transmit)
{
    const std::uint32_t base = transmit ? 0x180 : 0x200;
    return {base + node, base + 0x100 + node, base + 0x200 + node, base + 0x300 + node};
}
static_assert(default_pdo_identifiers(5, true)[0] == 0x185 && default_pdo_identifiers(5, false)[3] == 0x505);

// The emergency identifiers of every node (0x081..0x0FF): not reserved, but always in use on a bus.
inline constexpr IdentifierRange Emergency_Identifiers{0x081, 0x0FF, "0x081..0x0FF"};

// Whether a PDO may take the 11-bit identifier `id` on node `node`'s bus without clashing with a
// service of the node's predefined set or a reserved range (others' use is the caller's to count).
constexpr bool identifier_open_to_pdo(std::uint32_t id, std::uint32_t node)
{
    if (id > CAN_ID_11_Bits) return false;
    for (const Service& service : predefined_services(node))
        if (service.id == id) return false;
    for (const IdentifierRange& range : Restricted_Identifiers)
        if (id >= range.first && id <= range.last) return false;
    return true;
}

// ---- The converter's PDO objects ----

// The PDOs of each list the converter describes: object 0x7000 + i holds receive PDO i's data and
// 0x7050 + i transmit PDO i's, and the SDO server keeps that many objects of each range free.
inline constexpr std::size_t PDO_List_Capacity = 30;
inline constexpr int Receive_Pdo_Objects = 0x7000;
inline constexpr int Transmit_Pdo_Objects = 0x7050;

// Whether `index` is one of the PDOs' data objects, which an SDO server row must not take.
constexpr bool is_pdo_data_object(int index)
{
    constexpr int n = static_cast<int>(PDO_List_Capacity);
    return (index >= Receive_Pdo_Objects && index < Receive_Pdo_Objects + n) ||
           (index >= Transmit_Pdo_Objects && index < Transmit_Pdo_Objects + n);
}

// ---- SDO objects in the image ----

// An SDO row of the image keeps slots 0 to 3 at 0 and puts its data bytes into slots 4 to 7: an object
// of 1 byte fills one slot, of 2 (or 3) bytes two, of 4 bytes four.
inline constexpr std::size_t Sdo_First_Address_Slot = 4;
constexpr std::size_t sdo_address_slots(int size) { return size >= 4 ? 4 : size >= 2 ? 2 : 1; }

// The least size whose object fills data slot `slot` (1 to 4): the editors check an address only there.
constexpr int sdo_least_size_filling(std::size_t slot)
{
    int size = 1;
    while (size < 4 && sdo_address_slots(size) < slot) ++size;
    return size;
}
static_assert(sdo_least_size_filling(1) == 1 && sdo_least_size_filling(2) == 2 && sdo_least_size_filling(3) == 4 &&
              sdo_least_size_filling(4) == 4);

}  // namespace canopen

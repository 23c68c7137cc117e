#pragma once
// The MIB objects the program knows by name: the standard modules of the built-in data file (made at
// build time by tools/mib_data.py) and the user's MIB files merged on top (user_mibs.h). It turns the
// names an SNMP rule may be typed with (`sysUpTime.0`, `SNMPv2-MIB::sysUpTime.0`, `ifInOctets.3`) into
// the numeric OID the rule keeps, and a numeric OID back into the name of its object.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/result.h"
#include "format/grid.h"

using OidArcs = std::vector<std::uint32_t>;

enum class MibKind { node, scalar, table, row, column };

struct MibObject {
    std::string module;
    std::string name;
    OidArcs oid;
    std::string syntax;  // as the MIB writes it: DisplayString, TimeTicks, INTEGER, ...; empty for nodes
    std::string base;    // the SMI base type under it: OCTET STRING, Integer32, Counter32, ...
    std::string access;  // read-only, read-write, read-create, not-accessible, ...; empty for nodes
    MibKind kind = MibKind::node;
    std::string description;  // only from the user's MIB files
};

struct MibDatabase {
    std::vector<MibObject> objects;
    // Indexes into `objects`, rebuilt by index_mib_objects.
    std::unordered_map<std::string, std::vector<std::size_t>> by_name;
    std::map<OidArcs, std::size_t> by_oid;  // the preferred object of each OID
    std::vector<std::size_t> sorted_names;  // by name, for completion
};

// The built-in data file's name; it lies beside the programs.
inline constexpr std::string_view Mib_Data_File_Name = "velmarion_mibs.txt";
// The file beside the running executable.
std::filesystem::path builtin_mib_data_file();

// Reads a data file as tools/mib_data.py writes it. Unreadable file: its error.
Loaded<MibDatabase> load_mib_data(const std::filesystem::path& file);
// The same from the file's text; lines that don't have the seven fields are skipped.
MibDatabase parse_mib_data(std::string_view text);
// Adds objects (those of a module and name already known only give it their description, when it has
// none) and rebuilds the indexes.
void merge_mib_objects(MibDatabase& database, std::vector<MibObject> objects);
void index_mib_objects(MibDatabase& database);

// `1.3.6.1` and `.1.3.6.1` as arcs; nothing for text that is not a numeric OID.
std::optional<OidArcs> parse_numeric_oid(std::string_view text);
// `1.3.6.1`, as the OID column writes it.
std::string numeric_oid_text(const OidArcs& oid);

// A name (`sysUpTime`, `SNMPv2-MIB::sysUpTime`, each optionally followed by a numeric instance such
// as `.0` or `.3.1`) or a numeric OID, as numeric arcs. Nothing for an unknown name or bad text.
std::optional<OidArcs> resolve_oid(const MibDatabase& database, std::string_view text);
// The object whose OID is the longest prefix of `oid`, if any.
const MibObject* object_at(const MibDatabase& database, const OidArcs& oid);
// `MODULE::name.suffix` for the longest known prefix of `oid`; nothing when no object covers it.
std::optional<std::string> oid_name(const MibDatabase& database, const OidArcs& oid);
// The object a name or numeric OID text refers to (longest prefix for numeric ones).
const MibObject* find_mib_object(const MibDatabase& database, std::string_view text);

// What the OID cell keeps of a typed text: a name becomes its numeric OID; a numeric OID, an unknown
// name and bad text stay as typed (the rules' check then tells what is wrong with them).
std::string oid_cell_text(const MibDatabase& database, std::string_view typed);
// The same for a text pasted or imported into the cell, where nobody sees the name stay a name: a name
// the MIBs don't know is refused (nothing).
std::optional<std::string> given_oid_cell_text(const MibDatabase& database, std::string_view given);
// given_oid_cell_text on the OID column of the SNMP rules, for pastes and imports into that table.
CellFilter snmp_oid_filter(std::shared_ptr<const MibDatabase> database);

// Names starting with `prefix` (case-insensitive; a `MODULE::` part limits them to that module),
// sorted, at most `limit`; each as the user would type it (no module).
std::vector<std::string> complete_mib_names(const MibDatabase& database, std::string_view prefix,
                                            std::size_t limit = 50);

// The Type column item that fits the object's syntax: "Int" for the integer types, counters, gauges,
// time ticks and enumerations, "String" for OCTET STRING and the textual conventions over it; empty
// for any other.
std::string type_offer(const MibObject& object);

// Whether an OID cell naming `object` needs an index the user gives: a table's column does, a scalar
// has the one instance ".0".
bool needs_instance_index(const MibObject& object);
// The numeric OID of an instance of `object`: a scalar's ".0", a column's "." + `index` as typed, blanks
// around it dropped. Nothing for a column with an empty index.
std::optional<std::string> instance_oid_text(const MibObject& object, std::string_view index);

std::string_view mib_kind_name(MibKind kind);

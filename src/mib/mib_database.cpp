#include "mib/mib_database.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>
#include <tuple>

#include "common/file_io.h"
#include "common/text.h"
#include "format/grid_columns.h"
#include "state/data_folder.h"

namespace {

// Keeps empty parts: n separators give n + 1 parts, and empty text gives one empty part. The field
// count in parse_mib_data and the refusal of `1..3` in parse_numeric_oid rely on that. The parts
// are views into `text`.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::optional<MibKind> kind_from_name(std::string_view name)
{
    static constexpr std::array<std::pair<std::string_view, MibKind>, 5> kinds{{
        {"node", MibKind::node},
        {"scalar", MibKind::scalar},
        {"table", MibKind::table},
        {"row", MibKind::row},
        {"column", MibKind::column},
    }};
    for (const auto& [text, kind] : kinds)
        if (text == name) return kind;
    return std::nullopt;
}

// A lone "-" marks a field without a value; it becomes an empty string, which is what type_offer
// tests for.
std::string field(std::string_view text) { return text == "-" ? std::string() : std::string(text); }

// The legacy SMIv1 modules repeat objects that the SMIv2 ones define again; a name shows its SMIv2 home.
bool legacy_module(std::string_view module) { return module.starts_with("RFC"); }

// False sorts before true, so a module outside the RFC group wins first and the alphabet decides
// only within a group: SNMPv2-MIB comes before RFC1213-MIB although R sorts before S.
bool preferred(const MibObject& a, const MibObject& b)
{
    return std::tuple(legacy_module(a.module), a.module) < std::tuple(legacy_module(b.module), b.module);
}

// `name` and the numeric instance after it: `ifInOctets.3` -> ("ifInOctets", [3]).
std::optional<std::pair<std::string_view, OidArcs>> split_instance(std::string_view text)
{
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return std::pair{text, OidArcs{}};
    const std::string_view instance = text.substr(dot + 1);
    // parse_numeric_oid drops one leading dot, so without this test `sysUpTime..0` would pass as
    // `sysUpTime.0`.
    if (instance.starts_with('.')) return std::nullopt;
    const std::optional<OidArcs> suffix = parse_numeric_oid(instance);
    if (!suffix) return std::nullopt;
    return std::pair{text.substr(0, dot), *suffix};
}

// The list under a name is in preferred order, so an empty `module` yields the preferred home of
// the name. Both name and module must match in case.
const MibObject* object_named(const MibDatabase& database, std::string_view module, std::string_view name)
{
    const auto found = database.by_name.find(std::string(name));
    if (found == database.by_name.end()) return nullptr;
    for (const std::size_t index : found->second) {
        const MibObject& object = database.objects[index];
        if (module.empty() || object.module == module) return &object;
    }
    return nullptr;
}

}  // namespace

std::filesystem::path builtin_mib_data_file()
{
    return running_program_folder() / Mib_Data_File_Name;
}

MibDatabase parse_mib_data(std::string_view text)
{
    MibDatabase database;
    database.objects.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    for (const std::string_view raw : split(text, '\n')) {
        std::string_view line = raw;
        // With CRLF line ends the '\r' would stay on the last field, and "scalar\r" matches no
        // kind, so the line would be dropped.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> fields = split(line, '\t');
        // The order is module, name, OID, syntax, base, access, kind. A line that fails a check is
        // skipped alone and without a report; the rest still load.
        if (fields.size() != 7) continue;
        std::optional<OidArcs> oid = parse_numeric_oid(fields[2]);
        const std::optional<MibKind> kind = kind_from_name(fields[6]);
        if (!oid || oid->empty() || !kind || fields[0].empty() || fields[1].empty()) continue;
        database.objects.push_back(MibObject{.module = std::string(fields[0]),
                                             .name = std::string(fields[1]),
                                             .oid = std::move(*oid),
                                             .syntax = field(fields[3]),
                                             .base = field(fields[4]),
                                             .access = field(fields[5]),
                                             .kind = *kind,
                                             .description = {}});
    }
    index_mib_objects(database);
    return database;
}

// On a read error the value is an empty database with empty indexes, which callers can still
// search.
Loaded<MibDatabase> load_mib_data(const std::filesystem::path& file)
{
    const Loaded<std::string> text = read_file(file);
    if (!text) return {{}, text.error};
    return {parse_mib_data(text.value), {}};
}

void index_mib_objects(MibDatabase& database)
{
    database.by_name.clear();
    database.by_oid.clear();
    const std::vector<MibObject>& objects = database.objects;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        database.by_name[objects[i].name].push_back(i);
        // The first object at an OID takes the place; a later one replaces it only when it is
        // preferred, so the order of the objects does not decide between modules.
        const auto [place, added] = database.by_oid.try_emplace(objects[i].oid, i);
        if (!added && preferred(objects[i], objects[place->second])) place->second = i;
    }
    for (auto& [name, indexes] : database.by_name)
        std::stable_sort(indexes.begin(), indexes.end(),
                         [&](std::size_t a, std::size_t b) { return preferred(objects[a], objects[b]); });
    // Sorting by name and then module puts equal names side by side, which complete_mib_names
    // needs to drop repeats.
    database.sorted_names.resize(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) database.sorted_names[i] = i;
    std::sort(database.sorted_names.begin(), database.sorted_names.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(objects[a].name, objects[a].module) < std::tie(objects[b].name, objects[b].module);
    });
}

// The indexes must be current on entry, because known objects are found through by_name. Objects
// are only appended in the loop, so the old positions stay right until the rebuild at the end.
void merge_mib_objects(MibDatabase& database, std::vector<MibObject> objects)
{
    for (MibObject& object : objects) {
        // Used only within this round: a push_back may move the vector's storage and leave the
        // pointer dangling.
        MibObject* known = nullptr;
        if (const auto found = database.by_name.find(object.name); found != database.by_name.end())
            for (const std::size_t index : found->second)
                if (database.objects[index].module == object.module) known = &database.objects[index];
        if (!known) {
            database.objects.push_back(std::move(object));
            continue;
        }
        // Only a missing description is taken over; the OID, syntax, access and kind of the known
        // object stay.
        if (known->description.empty()) known->description = std::move(object.description);
    }
    index_mib_objects(database);
}

std::optional<OidArcs> parse_numeric_oid(std::string_view text)
{
    if (text.starts_with('.')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    OidArcs arcs;
    for (const std::string_view part : split(text, '.')) {
        std::uint32_t arc = 0;
        // from_chars takes no sign and reports a value above 4294967295 as an error; comparing
        // `end` refuses leftovers such as the `a` in `3a`. An empty part refuses `1.3.` too.
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), arc);
        if (part.empty() || error != std::errc() || end != part.data() + part.size()) return std::nullopt;
        arcs.push_back(arc);
    }
    return arcs;
}

std::string numeric_oid_text(const OidArcs& oid)
{
    std::string text;
    for (const std::uint32_t arc : oid) {
        if (!text.empty()) text += '.';
        text += std::to_string(arc);
    }
    return text;
}

std::optional<OidArcs> resolve_oid(const MibDatabase& database, std::string_view text)
{
    text = trim(text);
    if (text.empty()) return std::nullopt;
    // A leading dot or digit settles it: such text is never looked up as a name, even when it is
    // no valid OID.
    if (text.front() == '.' || (text.front() >= '0' && text.front() <= '9')) return parse_numeric_oid(text);
    std::string_view module;
    // The module is cut off first, so that the first dot in what remains starts the instance.
    if (const std::size_t colons = text.find("::"); colons != std::string_view::npos) {
        module = text.substr(0, colons);
        text.remove_prefix(colons + 2);
    }
    const auto parts = split_instance(text);
    if (!parts) return std::nullopt;
    const MibObject* object = object_named(database, module, parts->first);
    if (!object) return std::nullopt;
    // `ifInOctets.3` gives 1.3.6.1.2.1.2.2.1.10 with 3 appended. Whether the instance suits the
    // object is not checked.
    OidArcs oid = object->oid;
    oid.insert(oid.end(), parts->second.begin(), parts->second.end());
    return oid;
}

const MibObject* object_at(const MibDatabase& database, const OidArcs& oid)
{
    // Some modules name an instance (sysUpTimeInstance is sysUpTime.0); the object with the value is the
    // better name for it, so a scalar or column above a plain node wins.
    const MibObject* nearest = nullptr;
    OidArcs prefix = oid;
    while (!prefix.empty()) {
        if (const auto found = database.by_oid.find(prefix); found != database.by_oid.end()) {
            const MibObject& object = database.objects[found->second];
            if (object.kind == MibKind::scalar || object.kind == MibKind::column) return &object;
            // Only the first hit, the longest prefix, is remembered. For 1.3.6.1.2.1.1.3.0 that
            // may be the node sysUpTimeInstance; the walk goes on to 1.3.6.1.2.1.1.3 and returns
            // the scalar sysUpTime instead.
            if (!nearest) nearest = &object;
        }
        prefix.pop_back();
    }
    return nearest;
}

std::optional<std::string> oid_name(const MibDatabase& database, const OidArcs& oid)
{
    const MibObject* object = object_at(database, oid);
    if (!object) return std::nullopt;
    std::string name = object->module + "::" + object->name;
    // The arcs past the object's own OID are the instance: with 9 arcs given and 8 in sysUpTime,
    // only `.0` is added.
    for (std::size_t i = object->oid.size(); i < oid.size(); ++i) name += '.' + std::to_string(oid[i]);
    return name;
}

std::string oid_cell_text(const MibDatabase& database, std::string_view typed)
{
    const std::string_view text = trim(typed);
    // Numeric text is returned exactly as typed, with its blanks and leading dot, and is not
    // checked here.
    if (text.empty() || text.front() == '.' || (text.front() >= '0' && text.front() <= '9')) return std::string(typed);
    const std::optional<OidArcs> oid = resolve_oid(database, text);
    return oid ? numeric_oid_text(*oid) : std::string(typed);
}

std::optional<std::string> given_oid_cell_text(const MibDatabase& database, std::string_view given)
{
    const std::string kept = oid_cell_text(database, given);
    const std::string_view text = trim(kept);
    // A resolved name now starts with a digit, so any other first character means the name was not
    // found. Malformed numbers such as `1.3.x` still pass.
    const bool numeric_or_empty = text.empty() || text.front() == '.' || (text.front() >= '0' && text.front() <= '9');
    if (!numeric_or_empty) return std::nullopt;
    return kept;
}

CellFilter snmp_oid_filter(std::shared_ptr<const MibDatabase> database)
{
    // The filter shares ownership of the database, so it can outlive the caller's pointer; it goes
    // on using this one when a newer database is loaded.
    return [database = std::move(database)](int column, std::string_view text) -> std::optional<std::string> {
        if (column != snmp_col::oid) return std::string(text);
        return given_oid_cell_text(*database, text);
    };
}

// Even a name goes through its arcs, so `RFC1213-MIB::sysUpTime` can return the SNMPv2-MIB object
// that is preferred at the same OID.
const MibObject* find_mib_object(const MibDatabase& database, std::string_view text)
{
    const std::optional<OidArcs> oid = resolve_oid(database, text);
    return oid ? object_at(database, *oid) : nullptr;
}

std::vector<std::string> complete_mib_names(const MibDatabase& database, std::string_view prefix,
                                            std::size_t limit)
{
    std::string_view module;
    if (const std::size_t colons = prefix.find("::"); colons != std::string_view::npos) {
        module = prefix.substr(0, colons);
        prefix.remove_prefix(colons + 2);
    }
    const std::string wanted = ascii_lower(prefix);
    std::vector<std::string> names;
    // Names differing only in case sort apart, so the whole list is walked; it is a few thousand names.
    for (const std::size_t index : database.sorted_names) {
        const MibObject& object = database.objects[index];
        if (!module.empty() && object.module != module) continue;
        // The size test comes first because a shorter name cannot match. An empty prefix fits
        // every name, up to the limit.
        if (object.name.size() < wanted.size() || ascii_lower(std::string_view(object.name).substr(0, wanted.size())) != wanted)
            continue;
        // Equal names from several modules are neighbours in sorted_names, so comparing with the
        // last one kept is enough.
        if (!names.empty() && names.back() == object.name) continue;
        names.push_back(object.name);
        if (names.size() >= limit) break;
    }
    return names;
}

std::string type_offer(const MibObject& object)
{
    static constexpr std::array<std::string_view, 8> numbers{"INTEGER",  "Integer32", "Unsigned32", "Counter32",
                                                             "Counter64", "Gauge32",  "TimeTicks",  "Gauge"};
    // The base type decides, so an object whose syntax is a textual convention over Integer32
    // still counts as a number; the syntax stands in when no base is given.
    const std::string& base = object.base.empty() ? object.syntax : object.base;
    // The offers are picked by position, so reordering grid_items::type would change them.
    if (std::find(numbers.begin(), numbers.end(), base) != numbers.end()) return std::string(grid_items::type[1]);
    if (base == "OCTET STRING" || base == "DisplayString") return std::string(grid_items::type[0]);
    return {};
}

std::string_view mib_kind_name(MibKind kind)
{
    switch (kind) {
    case MibKind::scalar: return "scalar";
    case MibKind::table: return "table";
    case MibKind::row: return "row";
    case MibKind::column: return "column";
    case MibKind::node: break;
    }
    return "node";
}

bool needs_instance_index(const MibObject& object) { return object.kind == MibKind::column; }

std::optional<std::string> instance_oid_text(const MibObject& object, std::string_view index)
{
    const std::string oid = numeric_oid_text(object.oid);
    if (!needs_instance_index(object)) return oid + ".0";
    // Checked with the rest of the rule when the editor's OK is pressed, as a typed OID is.
    const std::string_view arcs = trim(index);
    if (arcs.empty()) return std::nullopt;
    return oid + "." + std::string(arcs);
}

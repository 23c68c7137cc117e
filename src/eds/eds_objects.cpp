/*
 * Turns the text of an EDS or DCF file into a flat list of variables, one per index and sub-index,
 * and renders such a list as tab-separated text or JSON. The text is first cut into sections and
 * entries; a reader then takes the node ID, walks the object lists, expands each listed object and
 * finally checks the link sections. Failure travels as a non-empty string, and the first one ends
 * the parse with an empty dictionary. Sections and entries keep views into the text, so it must
 * stay alive until the parse returns.
 */
#include "eds/eds_objects.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

#include "common/file_io.h"
#include "common/json_text.h"
#include "common/text.h"

namespace {

struct Entry {
    std::string key;  // in lower case
    // Trimmed view into the parsed text; the key is an owned string because lower-casing changes
    // it.
    std::string_view value;
    int line = 0;
};

struct Section {
    std::string_view name;  // as written, for messages
    int line = 0;
    std::vector<Entry> entries;

    // The caller passes the key in lower case. The first match is the only one, since add_entry
    // refuses a repeated key within a section.
    const Entry* find(std::string_view lower_key) const
    {
        for (const Entry& e : entries)
            if (e.key == lower_key) return &e;
        return nullptr;
    }
};

struct SubSection {
    std::uint8_t sub = 0;
    // A position in IniFile::sections, not a pointer: the vector may reallocate while sections are
    // still being added.
    std::size_t section = 0;
};

// The file cut into sections, each known by its name in lower case; the sub-object sections
// ([1018sub1]) also by the index they belong to, in the order they appear.
struct IniFile {
    std::vector<Section> sections;
    std::unordered_map<std::string, std::size_t> by_name;
    std::unordered_map<std::uint16_t, std::vector<SubSection>> subs_of;

    // Takes the name in lower case. The pointer holds only until another section is added, so call
    // this once parse_ini has finished.
    const Section* find(std::string_view lower_name) const
    {
        const auto it = by_name.find(std::string(lower_name));
        return it == by_name.end() ? nullptr : &sections[it->second];
    }
};

std::string at_line(int line, const std::string& reason) { return "line " + std::to_string(line) + ": " + reason; }

// Takes bare digits without 0x. Eight digits at most fill 32 bits exactly, so no overflow check is
// needed. On failure the value may already be partly overwritten.
bool parse_hex(std::string_view text, std::uint32_t& value)
{
    if (text.empty() || text.size() > 8) return false;
    value = 0;
    for (const char c : text) {
        const int d = hex_digit(c);
        if (d < 0) return false;
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return true;
}

// An unsigned number as EDS files write them: 0x and hexadecimal, 0 and octal, or decimal.
bool parse_number(std::string_view text, std::uint32_t& value)
{
    text = trim(text);
    // A lone "0x" is too short for this branch and fails below, where x is no digit.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return parse_hex(text.substr(2), value);
    if (text.empty()) return false;
    // A leading 0 means octal only when more digits follow: "010" gives 8, "0" gives 0, and "08"
    // is refused because 8 is no octal digit.
    const std::uint64_t base = text.size() > 1 && text[0] == '0' ? 8 : 10;
    std::uint64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c >= static_cast<char>('0' + base)) return false;
        n = n * base + static_cast<std::uint64_t>(c - '0');
        // Checked after every digit, so n never exceeds 32 bits before the next multiplication and
        // the 64-bit arithmetic cannot wrap.
        if (n > 0xFFFFFFFFu) return false;
    }
    value = static_cast<std::uint32_t>(n);
    return true;
}

// "1018sub1" gives 0x1018 and 1; a name of any other form gives false.
bool sub_section_name(std::string_view lower, std::uint16_t& index, std::uint8_t& sub)
{
    // Four index digits, "sub" and one or two sub-index digits make 8 or 9 characters. Both
    // numbers are hexadecimal: "1a00sub10" is sub-index 16. These lengths also make the narrowing
    // casts below lossless.
    if (lower.size() < 8 || lower.size() > 9 || lower.substr(4, 3) != "sub") return false;
    std::uint32_t i = 0;
    std::uint32_t s = 0;
    if (!parse_hex(lower.substr(0, 4), i) || !parse_hex(lower.substr(7), s)) return false;
    index = static_cast<std::uint16_t>(i);
    sub = static_cast<std::uint8_t>(s);
    return true;
}

// Returns an empty string on success. The duplicate check compares trimmed lower-case names, so
// [DeviceInfo] and [DEVICEINFO] count as the same section.
std::string add_section(IniFile& ini, std::string_view name, int line)
{
    std::string lower = ascii_lower(trim(name));
    if (const auto it = ini.by_name.find(lower); it != ini.by_name.end())
        return at_line(line, "section [" + std::string(name) + "] again, first at line " +
                                 std::to_string(ini.sections[it->second].line));
    const std::size_t position = ini.sections.size();
    ini.sections.push_back({name, line, {}});
    std::uint16_t index = 0;
    std::uint8_t sub = 0;
    // Has to run before the next statement, which moves the lower-case name away.
    if (sub_section_name(lower, index, sub)) ini.subs_of[index].push_back({sub, position});
    ini.by_name.emplace(std::move(lower), position);
    return {};
}

// The caller passes the position of the first '=', so a value may itself contain one: "Name=a=b"
// gives the key "name" and the value "a=b".
std::string add_entry(IniFile& ini, std::string_view line_text, std::size_t equals, int line)
{
    if (ini.sections.empty()) return at_line(line, "a key before the first section");
    // Entries belong to the section opened last; the check above guarantees that there is one.
    Section& section = ini.sections.back();
    std::string key = ascii_lower(trim(line_text.substr(0, equals)));
    if (key.empty()) return at_line(line, "a value without a key");
    for (const Entry& e : section.entries)
        if (e.key == key)
            return at_line(line, std::string(trim(line_text.substr(0, equals))) + " again in [" +
                                     std::string(section.name) + "], first at line " + std::to_string(e.line));
    section.entries.push_back({std::move(key), trim(line_text.substr(equals + 1)), line});
    return {};
}

std::string parse_ini(std::string_view text, IniFile& ini)
{
    int line = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // A last line without a newline gives npos, which is cut to the text size; start then
        // moves past the end and the loop stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        ++line;
        std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Tested before comments are skipped, so a NUL inside a comment line is refused too.
        if (raw.find('\0') != std::string_view::npos) return at_line(line, "a NUL byte: this is no text file");
        const std::string_view l = trim(raw);
        if (l.empty() || l[0] == ';' || l[0] == '#') continue;
        std::string error;
        if (l[0] == '[') {
            // "[" fails on its last character and "[]" on its length, so the substr below has at
            // least one character to take.
            if (l.back() != ']' || l.size() == 2) return at_line(line, "a section name without its closing ]");
            error = add_section(ini, l.substr(1, l.size() - 2), line);
        } else if (const std::size_t equals = l.find('='); equals != std::string_view::npos) {
            error = add_entry(ini, l, equals, line);
        } else {
            return at_line(line, "neither a section, a key=value nor a comment: " + quoted_excerpt(l));
        }
        if (!error.empty()) return error;
    }
    return {};
}

// Appends to the caller's dictionary while it reads a fully parsed IniFile. node_id starts as the
// caller's choice and may be filled in by commissioned_node, so that method must run before any
// object is read.
struct Reader {
    const IniFile& ini;
    std::optional<int> node_id;
    EdsDictionary& out;

    // The number of `key` in `section`: `fallback` when the key is absent, an error when it is no number
    // or above `largest`.
    std::string number(const Section& section, std::string_view key, std::uint32_t largest, std::uint32_t& value,
                       std::optional<std::uint32_t> fallback = {}) const
    {
        const Entry* e = section.find(key);
        // Only an absent key takes the fallback. A key that is present with an empty value, such
        // as "SubNumber=", reaches parse_number and is an error.
        if (!e) {
            if (fallback) {
                value = *fallback;
                return {};
            }
            return at_line(section.line, "[" + std::string(section.name) + "] has no " + std::string(key));
        }
        if (!parse_number(e->value, value) || value > largest)
            return at_line(e->line, std::string(key) + "=" + quoted_excerpt(e->value) + " is no number up to " +
                                        std::to_string(largest));
        return {};
    }

    // $NODEID+0x80 and the like with the node ID known: the sum in hexadecimal. Without a node ID the
    // text stays as it is, for whoever configures the node.
    std::string value_text(const Entry* e, std::string& value) const
    {
        value.clear();
        if (!e) return {};
        const std::string lower = e->value.find('$') == std::string_view::npos ? std::string() : ascii_lower(e->value);
        // Without $NODEID the value is copied as written and is not checked to be a number, since
        // a default can also be text.
        if (lower.find("$nodeid") == std::string::npos || !node_id) {
            value = std::string(e->value);
            return {};
        }
        std::uint64_t sum = 0;
        std::size_t at = 0;
        // With node ID 5, "$NODEID+0x600" adds 5 and 1536 and gives 0x605. The test is <= so that
        // a trailing '+' still yields a last, empty term, which is refused instead of ignored.
        while (at <= lower.size()) {
            const std::size_t plus = std::min(lower.find('+', at), lower.size());
            const std::string_view term = trim(std::string_view(lower).substr(at, plus - at));
            std::uint32_t n = 0;
            if (term == "$nodeid")
                sum += static_cast<std::uint64_t>(*node_id);
            else if (parse_number(term, n))
                sum += n;
            else
                return at_line(e->line, quoted_excerpt(e->value) + " is not $NODEID plus numbers");
            at = plus + 1;
        }
        // The sum is kept in 64 bits and reduced to 32 here, so "0xFFFFFFFF+$NODEID" with node ID
        // 2 gives 1.
        value = hex_text(static_cast<std::uint32_t>(sum & 0xFFFFFFFFu), 1);
        return {};
    }

    std::string access(const Section& section, std::string& value) const
    {
        static constexpr std::array<std::string_view, 6> known{"ro", "wo", "rw", "rwr", "rww", "const"};
        const Entry* e = section.find("accesstype");
        if (!e) return at_line(section.line, "[" + std::string(section.name) + "] has no AccessType");
        // Stored in lower case, so "RW" and "rw" give the same text in the output. It is set
        // before the check, but on failure variable drops the whole object.
        value = ascii_lower(e->value);
        for (const std::string_view k : known)
            if (value == k) return {};
        return at_line(e->line, "AccessType=" + quoted_excerpt(e->value) + " is none of ro, wo, rw, rwr, rww, const");
    }

    // The variable that `section` describes, as sub-object `sub` of `index`.
    std::string variable(const Section& section, std::uint16_t index, std::uint8_t sub)
    {
        // Built locally and appended only after every field has been read. A failure therefore
        // adds nothing, and after a success out.objects.back() is this object, which
        // compact_objects relies on.
        EdsObject o;
        o.index = index;
        o.subindex = sub;
        o.line = section.line;
        const Entry* name = section.find("parametername");
        if (!name) return at_line(section.line, "[" + std::string(section.name) + "] has no ParameterName");
        o.name = std::string(name->value);
        std::uint32_t type = 0;
        // No fallback is passed, so a variable must have a DataType.
        std::string error = number(section, "datatype", 0xFFFF, type);
        if (error.empty()) error = access(section, o.access);
        if (error.empty()) error = value_text(section.find("defaultvalue"), o.default_value);
        if (error.empty()) error = value_text(section.find("parametervalue"), o.parameter_value);
        if (!error.empty()) return error;
        o.data_type = static_cast<std::uint16_t>(type);
        out.objects.push_back(std::move(o));
        return {};
    }

    std::string sub_objects(const Section& object, std::uint16_t index, std::uint32_t count)
    {
        static const std::vector<SubSection> none;
        const auto it = ini.subs_of.find(index);
        // A copy, because the sort below must not change the parsed file.
        std::vector<SubSection> subs = it == ini.subs_of.end() ? none : it->second;
        // SubNumber counts the sections that exist and is not the highest sub-index: an object
        // with sub-indices 0, 1 and 5 has SubNumber=3.
        if (subs.size() != count)
            return at_line(object.line, "[" + std::string(object.name) + "] says SubNumber=" + std::to_string(count) +
                                            " but the file holds " + std::to_string(subs.size()) + " of its sub-objects");
        // Sorting puts equal sub-indices side by side for the check below. [1018sub1] and
        // [1018sub01] have different names, so add_section accepts both, yet they mean the same
        // sub-object. The stable sort keeps file order, so the message points at the later one.
        std::stable_sort(subs.begin(), subs.end(), [](const SubSection& a, const SubSection& b) { return a.sub < b.sub; });
        for (std::size_t k = 1; k < subs.size(); ++k)
            if (subs[k].sub == subs[k - 1].sub)
                return at_line(ini.sections[subs[k].section].line,
                               "[" + std::string(ini.sections[subs[k].section].name) + "] names the sub-object of [" +
                                   std::string(ini.sections[subs[k - 1].section].name) + "] again");
        for (const SubSection& s : subs)
            if (std::string error = variable(ini.sections[s.section], index, s.sub); !error.empty()) return error;
        return {};
    }

    // The text of entry `k` of a [1234Name] or [1234Value] section, or nothing.
    static const Entry* compact_entry(const Section* section, int k)
    {
        // Entry keys are plain decimal, "1", "2" and so on. A missing section and a missing entry
        // both give null, and the caller then keeps what the object itself says.
        return section ? section->find(std::to_string(k)) : nullptr;
    }

    // CompactSubObj=N: sub-index 0 holds N, sub-indices 1 to N are alike, each as the object says,
    // named after it unless [1234Name] names them, holding its default unless [1234Value] gives one.
    std::string compact_objects(const Section& object, std::uint16_t index, std::uint32_t count)
    {
        // Sub-index 0 has no section of its own to read, so it is made up here: data type 5
        // (UNSIGNED8), read-only, with the count as its default and the object's line.
        out.objects.push_back({index, 0, "NrOfObjects", 5, "ro", std::to_string(count), {}, object.line});
        char lower_index[8];
        std::snprintf(lower_index, sizeof lower_index, "%04x", index);
        const Section* names = ini.find(std::string(lower_index) + "name");
        const Section* values = ini.find(std::string(lower_index) + "value");
        for (std::uint32_t k = 1; k <= count; ++k) {
            // Every pass reads the same object section again, so all the sub-objects share its
            // type, access and default; only the name and the parameter value may change below.
            if (std::string error = variable(object, index, static_cast<std::uint8_t>(k)); !error.empty()) return error;
            // Fetched anew in each pass, since the next append may move the vector's elements.
            EdsObject& o = out.objects.back();
            const Entry* name = compact_entry(names, static_cast<int>(k));
            // o.name still holds the object's own ParameterName here: with "Limit" and
            // CompactSubObj=3 the names become Limit1, Limit2 and Limit3.
            o.name = name ? std::string(name->value) : o.name + std::to_string(k);
            // An entry here replaces any ParameterValue taken from the object section and leaves
            // the default value untouched.
            if (const Entry* value = compact_entry(values, static_cast<int>(k))) {
                if (std::string error = value_text(value, o.parameter_value); !error.empty()) return error;
            }
        }
        return {};
    }

    // Appends everything one listed index stands for. listed_at is the line of the list entry,
    // needed for the message when the object has no section to point at.
    std::string object(std::uint16_t index, int listed_at)
    {
        char lower[8];
        std::snprintf(lower, sizeof lower, "%04x", index);
        const Section* section = ini.find(lower);
        if (!section) {
            char upper[8];
            std::snprintf(upper, sizeof upper, "%04X", index);
            return at_line(listed_at, "object 0x" + std::string(upper) + " is listed but has no section [" + upper + "]");
        }
        std::uint32_t type = 0;
        std::uint32_t sub_number = 0;
        std::uint32_t compact = 0;
        // Without an ObjectType the object counts as type 7, a plain variable.
        std::string error = number(*section, "objecttype", 0xFF, type, 7);
        // Up to 256, because sub-indices 0 to 255 may all be present.
        if (error.empty()) error = number(*section, "subnumber", 256, sub_number, 0);
        // Up to 254, so the sub-indices 1 to 254 made from it fit a byte.
        if (error.empty()) error = number(*section, "compactsubobj", 254, compact, 0);
        if (!error.empty()) return error;
        // SubNumber takes precedence when both counts are given.
        if (sub_number > 0) return sub_objects(*section, index, sub_number);
        if (compact > 0) return compact_objects(*section, index, compact);
        // Reached only when both counts are absent or 0. Arrays (8) and records (9) need
        // sub-objects; any other type is read as a single variable at sub-index 0.
        if (type == 8 || type == 9)
            return at_line(section->line, "[" + std::string(section->name) +
                                              "] is an array or a record with neither SubNumber nor CompactSubObj");
        return variable(*section, index, 0);
    }

    // The objects of one list section; an index listed before (here or in an earlier list) is refused.
    std::string object_list(std::string_view lower_name, std::unordered_map<std::uint16_t, int>& listed)
    {
        const Section* list = ini.find(lower_name);
        // A list may be absent; parse_eds_objects has already made sure that at least one of the
        // three exists.
        if (!list) return {};
        std::uint32_t count = 0;
        if (std::string error = number(*list, "supportedobjects", 0xFFFF, count); !error.empty()) return error;
        // A list of thousands of objects would be searched end to end for each of them.
        std::unordered_map<std::string_view, const Entry*> entries;
        // The map's keys are views of the entries' own strings and its values point into the same
        // vector. Both stay valid because the file is not changed after parsing.
        for (const Entry& e : list->entries) entries.emplace(e.key, &e);
        // The count decides what is read: each number from 1 to count must be there, and entries
        // numbered above it are ignored.
        for (std::uint32_t k = 1; k <= count; ++k) {
            const std::string key = std::to_string(k);
            const auto found = entries.find(key);
            const Entry* e = found == entries.end() ? nullptr : found->second;
            if (!e)
                return at_line(list->line, "[" + std::string(list->name) + "] says SupportedObjects=" +
                                               std::to_string(count) + " but has no " + key + "=");
            std::uint32_t index = 0;
            if (!parse_number(e->value, index) || index == 0 || index > 0xFFFF)
                return at_line(e->line, quoted_excerpt(e->value) + " is no object index");
            // emplace leaves an existing element alone, so for a repeated index first->second is
            // still the line where it was first listed. The map is shared by all the lists, which
            // catches repeats across them.
            const auto [first, fresh] = listed.emplace(static_cast<std::uint16_t>(index), e->line);
            if (!fresh)
                return at_line(e->line, "object " + std::string(e->value) + " is listed again, first at line " +
                                            std::to_string(first->second));
            if (std::string error = object(static_cast<std::uint16_t>(index), e->line); !error.empty()) return error;
        }
        return {};
    }

    // A DCF names the node it configures; its NodeID is where $NODEID points unless the caller says.
    std::string commissioned_node()
    {
        // The single m is how the file format spells this section name.
        const Section* commissioning = ini.find("devicecomissioning");
        if (!commissioning) return {};
        std::uint32_t id = 0;
        // NodeID is optional, so its absence is no error; once present it must be a number from 1
        // to 127.
        if (!commissioning->find("nodeid")) return {};
        if (std::string error = number(*commissioning, "nodeid", 127, id); !error.empty()) return error;
        if (id == 0) return at_line(commissioning->find("nodeid")->line, "NodeID=0 is no node ID (1 to 127)");
        out.node_id = static_cast<int>(id);
        // The caller's node ID wins for resolving $NODEID, while out.node_id still reports the one
        // in the file.
        if (!node_id) node_id = out.node_id;
        return {};
    }

    // An [1234ObjectLinks] section only relates objects; its numbers must still be indexes.
    std::string object_links() const
    {
        for (const Section& s : ini.sections) {
            const std::string lower = ascii_lower(s.name);
            // Four characters for the index plus the eleven of "objectlinks" make 15. Section
            // order does not matter here, and nothing is added to the dictionary.
            if (lower.size() != 15 || lower.substr(4) != "objectlinks") continue;
            std::uint32_t count = 0;
            if (std::string error = number(s, "objectlinks", 0xFFFF, count, 0); !error.empty()) return error;
            for (std::uint32_t k = 1; k <= count; ++k) {
                const Entry* e = s.find(std::to_string(k));
                std::uint32_t index = 0;
                if (!e) return at_line(s.line, "[" + std::string(s.name) + "] lacks its link " + std::to_string(k));
                if (!parse_number(e->value, index) || index > 0xFFFF)
                    return at_line(e->line, quoted_excerpt(e->value) + " is no object index");
            }
        }
        return {};
    }
};

}  // namespace

// The order of steps matters: the node ID must be known before the lists are read, because default
// values may refer to it. Each step runs only while error is still empty.
Loaded<EdsDictionary> parse_eds_objects(std::string_view text, std::optional<int> node_id)
{
    Loaded<EdsDictionary> result;
    IniFile ini;
    std::string error = parse_ini(text, ini);
    // Holds references to ini and result.value, so what it reads lands directly in the result; the
    // node ID is a copy and the caller's value stays as it was.
    Reader reader{ini, node_id, result.value};
    if (error.empty()) error = reader.commissioned_node();
    // Other INI files also get through parse_ini; having none of the three lists is what tells
    // them apart.
    if (error.empty() && !ini.find("mandatoryobjects") && !ini.find("optionalobjects") &&
        !ini.find("manufacturerobjects"))
        error = "no [MandatoryObjects], [OptionalObjects] or [ManufacturerObjects]: this is no EDS or DCF file";
    // One map for all three lists, so an object listed as both mandatory and optional is refused.
    std::unordered_map<std::uint16_t, int> listed;
    for (const std::string_view list : {"mandatoryobjects", "optionalobjects", "manufacturerobjects"})
        if (error.empty()) error = reader.object_list(list, listed);
    if (error.empty()) error = reader.object_links();
    if (!error.empty()) {
        // Drops the objects and node ID gathered before the failure, so a result with an error
        // never carries a partial dictionary.
        result.value = {};
        result.error = std::move(error);
    }
    return result;
}

Loaded<EdsDictionary> read_eds_objects(const std::filesystem::path& file, std::optional<int> node_id)
{
    const Loaded<std::string> bytes = read_file(file);
    if (!bytes) return {{}, bytes.error};
    // The decoded text is needed only during this call, since the dictionary keeps its own copies
    // of names and values.
    Loaded<EdsDictionary> result = parse_eds_objects(decode_text_file(bytes.value), node_id);
    if (!result) result.error = file.string() + ": " + result.error;
    return result;
}

std::string eds_data_type_name(std::uint16_t data_type)
{
    // Indexed by the data type code. Empty strings mark codes without a name, and these, like
    // codes beyond the table, are shown in hexadecimal: 0x07 gives UNSIGNED32, while 0x0E gives
    // its number.
    static constexpr std::array<std::string_view, 0x1C> names{
        "",           "BOOLEAN",        "INTEGER8",       "INTEGER16",       "INTEGER32",   "UNSIGNED8",
        "UNSIGNED16", "UNSIGNED32",     "REAL32",         "VISIBLE_STRING",  "OCTET_STRING", "UNICODE_STRING",
        "TIME_OF_DAY", "TIME_DIFFERENCE", "",             "DOMAIN",          "INTEGER24",   "REAL64",
        "INTEGER40",  "INTEGER48",      "INTEGER56",      "INTEGER64",       "UNSIGNED24",  "",
        "UNSIGNED40", "UNSIGNED48",     "UNSIGNED56",     "UNSIGNED64"};
    if (data_type < names.size() && !names[data_type].empty()) return std::string(names[data_type]);
    return hex_text(data_type, 4);
}

// Gives 1, 2 or 4 for types that fit a request, and otherwise 0 with the reason as the error. The
// first switch settles the accepted types, so the name is looked up only when a message needs it.
Loaded<int> sdo_request_bytes(std::uint16_t data_type)
{
    switch (data_type) {
    case 0x01: case 0x02: case 0x05: return {1, {}};
    case 0x03: case 0x06: return {2, {}};
    case 0x04: case 0x07: case 0x08: return {4, {}};
    default: break;
    }
    const std::string name = eds_data_type_name(data_type);
    switch (data_type) {
    case 0x10: case 0x16: return {0, name + " takes 3 bytes; a request carries 1, 2 or 4"};
    case 0x0C: case 0x0D: return {0, name + " takes 6 bytes; a request carries 1, 2 or 4"};
    case 0x12: case 0x18: return {0, name + " takes 5 bytes; a request carries 1, 2 or 4"};
    case 0x13: case 0x19: return {0, name + " takes 6 bytes; a request carries 1, 2 or 4"};
    case 0x14: case 0x1A: return {0, name + " takes 7 bytes; a request carries 1, 2 or 4"};
    case 0x11: case 0x15: case 0x1B: return {0, name + " takes 8 bytes; a request carries 1, 2 or 4"};
    // Strings and DOMAIN vary in length, so no byte count can be named for them.
    case 0x09: case 0x0A: case 0x0B: case 0x0F:
        return {0, name + " has no fixed size of 1, 2 or 4 bytes"};
    default: return {0, name + " is no basic data type of 1, 2 or 4 bytes"};
    }
}

// One line per variable, in dictionary order: index in hexadecimal, sub-index in decimal, name,
// type, access and value, separated by tabs.
std::string eds_objects_text(const EdsDictionary& dictionary)
{
    std::string out;
    // 64 bytes per line is only a starting estimate that saves reallocations; longer lines still
    // fit.
    out.reserve(dictionary.objects.size() * 64);
    for (const EdsObject& o : dictionary.objects) {
        out += hex_text(o.index, 4) + "\t" + std::to_string(o.subindex) + "\t" + valid_utf8(o.name) + "\t" +
               eds_data_type_name(o.data_type) + "\t" + o.access + "\t" + valid_utf8(o.value()) + "\n";
    }
    return out;
}

// Carries the same fields as the text form, but the index is a decimal number, because JSON has no
// hexadecimal literals: 0x1018 appears as 4120.
std::string eds_objects_json(const EdsDictionary& dictionary)
{
    std::string out = "[";
    for (std::size_t i = 0; i < dictionary.objects.size(); ++i) {
        const EdsObject& o = dictionary.objects[i];
        // The separator goes before each object, so no comma follows the last one.
        out += i == 0 ? "\n  " : ",\n  ";
        out += "{\"index\": " + std::to_string(o.index) + ", \"subindex\": " + std::to_string(o.subindex) +
               ", \"name\": " + json_quote(o.name) + ", \"data_type\": " + json_quote(eds_data_type_name(o.data_type)) +
               ", \"access\": " + json_quote(o.access) + ", \"default\": " + json_quote(o.value()) + "}";
    }
    // An empty dictionary gives "[]" on one line; otherwise the closing bracket gets its own line.
    return out + (dictionary.objects.empty() ? "]\n" : "\n]\n");
}

#pragma once
// Another node's object dictionary as its EDS or DCF file describes it: the objects the file lists,
// each variable with its index, sub-index, name, data type, access and default value. What the SDO
// client table needs to name an object of that node.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

// One variable of the dictionary: an object without sub-objects (sub-index 0), or one sub-object of
// an array or a record.
struct EdsObject {
    std::uint16_t index = 0;
    std::uint8_t subindex = 0;
    std::string name;
    std::uint16_t data_type = 0;
    std::string access;         // ro, wo, rw, rwr, rww or const, in lower case
    std::string default_value;  // as written, or with $NODEID replaced when the node ID is known
    std::string parameter_value;  // a DCF's configured value (same rule), empty in an EDS
    int line = 0;                 // the line of its section, from 1
    bool operator==(const EdsObject&) const = default;

    // The value the node holds: the DCF's ParameterValue when there is one, else the default value.
    const std::string& value() const { return parameter_value.empty() ? default_value : parameter_value; }
};

struct EdsDictionary {
    std::vector<EdsObject> objects;  // in the order of the lists (mandatory, optional, manufacturer),
                                     // the sub-objects of each object by sub-index
    std::optional<int> node_id;      // a DCF's [DeviceComissioning] NodeID
};

// The objects of an EDS or DCF text. Keys and section names in any case, full-line comments (; or #)
// and blank lines skipped, lines ended by LF or CR LF. $NODEID in a value is replaced by `node_id` when
// given, else by the file's own NodeID, else left as it is. The error, with an empty dictionary, is
// "line N: reason" for the first line the reader cannot take (no section, no key, a number that is none,
// a listed object without its section, a section twice, a sub-object count that the sections do not
// match, an unknown access type).
Loaded<EdsDictionary> parse_eds_objects(std::string_view text, std::optional<int> node_id = {});

// The same for a file, read within the common size cap; the error then starts with the path.
Loaded<EdsDictionary> read_eds_objects(const std::filesystem::path& file, std::optional<int> node_id = {});

// The CANopen name of a basic data type ("UNSIGNED32"), or "0x" and four hexadecimal digits for a
// number that names none.
std::string eds_data_type_name(std::uint16_t data_type);

// The N Byte an SDO request for an object of this data type takes: 1 for the 8-bit types (BOOLEAN,
// INTEGER8, UNSIGNED8), 2 for the 16-bit ones, 4 for the 32-bit ones and REAL32. For any other type the
// error says why it cannot be requested.
Loaded<int> sdo_request_bytes(std::uint16_t data_type);

// One line per object, tab-separated: 0xINDEX, sub-index, name, data type, access, value.
std::string eds_objects_text(const EdsDictionary& dictionary);
// A JSON array of {index, subindex, name, data_type, access, default}, index and subindex as numbers.
std::string eds_objects_json(const EdsDictionary& dictionary);

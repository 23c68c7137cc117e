// Another node's EDS or DCF over any bytes: decoded as a file is, then read as its objects, with and
// without a node ID given. A file that reads gives objects of known access, in list order with unique
// (index, sub-index), and text and JSON listings that are valid UTF-8 (the JSON valid JSON); one that
// does not gives no objects and an error that names its line or says the file holds no object list.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "common/text.h"
#include "eds/eds_objects.h"
#include "fuzz_support.h"
#include "json_check.h"

namespace {

__attribute__((no_sanitize("coverage"))) void check(const Loaded<EdsDictionary>& read)
{
    if (!read) {
        if (!read.value.objects.empty()) fuzz::finding("a refused file gives objects");
        if (read.error.rfind("line ", 0) != 0 && read.error.find("no EDS or DCF file") == std::string::npos)
            fuzz::finding("an error without its line");
        return;
    }
    std::set<std::pair<int, int>> keys;
    for (const EdsObject& o : read.value.objects) {
        if (!keys.insert({o.index, o.subindex}).second) fuzz::finding("an object listed twice");
        if (o.access != "ro" && o.access != "wo" && o.access != "rw" && o.access != "rwr" && o.access != "rww" &&
            o.access != "const")
            fuzz::finding("an access type of no known kind");
    }
    const std::string text = eds_objects_text(read.value);
    if (!is_valid_utf8(text)) fuzz::finding("a listing that is not valid UTF-8");
    std::string json = eds_objects_json(read.value);
    if (!is_valid_utf8(json)) fuzz::finding("a JSON listing that is not valid UTF-8");
    // The syntax check takes printable ASCII in strings only; names keep their own letters as UTF-8.
    for (char& c : json)
        if (static_cast<unsigned char>(c) >= 0x80) c = 'x';
    if (!fuzz::JsonCheck::is_json(json)) fuzz::finding("a JSON listing that is not JSON");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string decoded = decode_text_file(fuzz::as_text(data, size));
    check(parse_eds_objects(decoded));
    check(parse_eds_objects(decoded, 5));
    return 0;
}

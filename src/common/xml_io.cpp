#include "common/xml_io.h"

#include <sstream>

#include "common/file_io.h"

namespace {

// A value made only of blanks is a value as typed, so whitespace-only text is kept where it is an
// element's only content; whitespace between elements is still dropped.
constexpr unsigned parse_options =
    pugi::parse_default | pugi::parse_comments | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

Status parse_failure(const std::string& name, const pugi::xml_parse_result& parsed)
{
    return Status::failure(name + ": " + parsed.description() + " at offset " + std::to_string(parsed.offset));
}

}  // namespace

Status load_xml_file(pugi::xml_document& doc, const std::filesystem::path& file)
{
    doc.reset();
    // Read here rather than by pugixml's load_file, so that every file goes through the one reader
    // that refuses FIFOs, devices and oversized files; the buffer is pugixml's own, parsed in place.
    InputFile in;
    if (Status opened = in.open(file); !opened) return opened;
    char* buffer = static_cast<char*>(pugi::get_memory_allocation_function()(in.size() + 1));
    if (!buffer) return Status::failure("cannot read " + file.string() + ": out of memory");
    const Loaded<std::size_t> read = in.read_into(buffer);
    if (!read) {
        pugi::get_memory_deallocation_function()(buffer);
        return Status::failure(read.error);
    }
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace_own(buffer, read.value, parse_options);
    if (parsed) return {};
    doc.reset();
    return parse_failure(file.string(), parsed);
}

Status parse_xml_in_place(pugi::xml_document& doc, char* text, std::size_t size, const std::string& name)
{
    doc.reset();
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(text, size, parse_options);
    if (parsed) return {};
    doc.reset();
    return parse_failure(name, parsed);
}

Status load_xml_text(pugi::xml_document& doc, std::string_view text, const std::string& name)
{
    doc.reset();
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), parse_options);
    if (parsed) return {};
    doc.reset();
    return parse_failure(name, parsed);
}

std::string xml_to_text(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    // pugixml escapes a CR in an attribute but writes one in element text as it is, and every reader
    // turns a raw CR into LF: escaped, the value reads back as it was saved. Without indentation the
    // only CRs in the text are those of values (the one comment we write holds none).
    std::string text = std::move(out).str();
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at + 5))
        text.replace(at, 1, "&#13;");
    return text;
}

#include "common/xml_io.h"

#include <sstream>

#include "common/file_io.h"

namespace {

// Blanks that are the whole content of an element are a value (a name of blanks), not layout.
constexpr unsigned parse_options =
    pugi::parse_default | pugi::parse_comments | pugi::parse_declaration | pugi::parse_ws_pcdata_single;

Status describe(const pugi::xml_parse_result& parsed)
{
    if (parsed) return {};
    return Status::failure(std::string(parsed.description()) + " at offset " +
                           std::to_string(parsed.offset));
}

}  // namespace

Status load_xml_text(pugi::xml_document& doc, std::string_view text)
{
    doc.reset();
    return describe(doc.load_buffer(text.data(), text.size(), parse_options));
}

Status load_xml_file(pugi::xml_document& doc, const std::filesystem::path& file)
{
    doc.reset();
    const Loaded<std::string> bytes = read_file(file);
    if (!bytes) return Status::failure(bytes.error);
    const Status status = describe(doc.load_buffer(bytes.value.data(), bytes.value.size(), parse_options));
    if (!status) return Status::failure(file.string() + ": " + status.error);
    return status;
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

Status save_xml_file(const pugi::xml_document& doc, const std::filesystem::path& file)
{
    return write_file_atomically(file, xml_to_text(doc));
}

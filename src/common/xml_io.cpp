#include "common/xml_io.h"

#include <sstream>

#include "common/file_io.h"

namespace {

// A value made only of blanks is a value as typed, so whitespace-only text is kept where it is an
// element's only content; whitespace between elements is still dropped.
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
    // pugixml would open a directory and read it as an empty file; say what it is instead.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return Status::failure("cannot read " + file.string() + ": Is a directory");
    // pugixml reads the file into its own buffer and parses it in place: no second copy.
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str(), parse_options);
    if (parsed) return {};
    doc.reset();
    std::string error = file.string() + ": " + parsed.description();
    if (parsed.status != pugi::status_file_not_found && parsed.status != pugi::status_io_error)
        error += " at offset " + std::to_string(parsed.offset);
    return Status::failure(std::move(error));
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

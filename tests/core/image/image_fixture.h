/*
 * Small functions turn lists of name and value pairs into the XML of each project file, from
 * escaped attributes up to the root element. ImageProject stores such text under the project's
 * file names and builds from whatever the folder holds at that moment, so files are written before
 * build() and a later build picks up changes. The byte readers at the end let tests check the
 * result at fixed offsets.
 */
#pragma once
// A project folder in a temporary directory, the five files written from short descriptions, and an
// image built from them.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "image/image_build.h"
#include "support/temp_dir.h"

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Goes through the text once, character by character, so the '&' of an inserted entity is not
// escaped again: a<b becomes a&lt;b. Only values pass through here; element and attribute names
// are written as given.
inline std::string xml_escaped(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// <row a="1" b="2"/>
inline std::string row_xml(const Attributes& attributes)
{
    std::string out = "<row";
    for (const auto& [name, value] : attributes) out += " " + name + "=\"" + xml_escaped(value) + "\"";
    return out + "/>";
}

// An empty list gives an empty string, so the enclosing list element is still written, just
// without rows.
inline std::string rows_xml(const std::vector<Attributes>& rows)
{
    std::string out;
    for (const Attributes& row : rows) out += row_xml(row);
    return out;
}

inline const std::string version_comment = "<!--SW_VERSION = 1.001-->";

// <Par_Gen><name>value</name>...</Par_Gen> and the version comment.
inline std::string par_gen_xml(const Attributes& elements)
{
    std::string out = "<Par_Gen>";
    for (const auto& [name, value] : elements) out += "<" + name + ">" + xml_escaped(value) + "</" + name + ">";
    return out + "</Par_Gen>" + version_comment;
}

inline std::string snmp_xml(const std::vector<Attributes>& rules)
{
    return "<SNMP_Agent_Access>" + rows_xml(rules) + "</SNMP_Agent_Access>" + version_comment;
}

// A two-list file: <root><first>rows</first><second>rows</second></root> and the version comment.
inline std::string two_lists_xml(const std::string& root, const std::string& first, const std::vector<Attributes>& first_rows,
                                 const std::string& second, const std::vector<Attributes>& second_rows)
{
    return "<" + root + "><" + first + ">" + rows_xml(first_rows) + "</" + first + "><" + second + ">" +
           rows_xml(second_rows) + "</" + second + "></" + root + ">" + version_comment;
}

inline std::string sdo_server_xml(const std::vector<Attributes>& read, const std::vector<Attributes>& write = {})
{
    return two_lists_xml("DeviceNet_Master_to_SDO_CANopen", "SDO_Read", read, "SDO_Write", write);
}

// Same root and list names as the server file; only the file the text is written to tells the two
// apart.
inline std::string sdo_client_xml(const std::vector<Attributes>& read, const std::vector<Attributes>& write = {})
{
    return two_lists_xml("DeviceNet_Master_to_SDO_CANopen", "SDO_Read", read, "SDO_Write", write);
}

inline std::string pdo_xml(const std::vector<Attributes>& receive, const std::vector<Attributes>& transmit = {})
{
    return two_lists_xml("DeviceNet_Master_to_PDO", "Receive_PDO", receive, "Transmit_PDO", transmit);
}

struct ImageProject {
    TempDir dir;
    // Members are initialized in the order they are declared, so dir has to stay above files,
    // which takes its path.
    ProjectFiles files = project_files_in(dir.path());
    std::unique_ptr<Device_Image> image = std::make_unique<Device_Image>();
    ImageBytes bytes;

    void write(const std::filesystem::path& file, const std::string& text) const
    {
        // Only the file name is used, so the text lands in this project's own folder whatever
        // directory the path names.
        dir.write(file.filename().string(), text);
    }
    // Image and buffer are reused by each call, so a test that compares two builds has to copy the
    // bytes first.
    Build_Report build() { return Build_Image(*image, bytes, files); }
};

// Little-endian reads of the built bytes, for checking offsets.
inline std::uint32_t u32_at(const ImageBytes& bytes, std::size_t offset)
{
    // Each byte is widened to 32 unsigned bits before the shift, since a byte of 0x80 or more
    // shifted by 24 would not fit a signed int. at() throws if the offset runs past the end.
    return std::uint32_t{bytes.at(offset)} | std::uint32_t{bytes.at(offset + 1)} << 8 |
           std::uint32_t{bytes.at(offset + 2)} << 16 | std::uint32_t{bytes.at(offset + 3)} << 24;
}
inline std::uint16_t u16_at(const ImageBytes& bytes, std::size_t offset)
{
    return static_cast<std::uint16_t>(bytes.at(offset) | bytes.at(offset + 1) << 8);
}

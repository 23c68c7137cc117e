#pragma once
// Every reader of a project file, run over one file of a project folder: the five editors, the image
// builder (once per file it reads) and the EDS text (once per file it reads). Each says what it made
// of the file in the same terms, so that one table of hostile files can go through all of them.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "editing/pargen_file.h"
#include "editing/table_files.h"
#include "editing/snmp_file.h"
#include "eds/eds.h"
#include "image/image_build.h"

namespace hostile {

namespace fs = std::filesystem;

struct Outcome {
    std::string error;
    std::string warning;
    // An editor: its value is its empty state. The builder: the buffer was not touched. The EDS: no text.
    bool untouched = false;
    // The longest text the reader kept (editors only).
    std::size_t longest_value = 0;
    // What was read, in a form to compare: an editor's save text, the image bytes, the EDS text.
    std::string content;
};

struct Reader {
    const char* name;
    const char* file;  // the project file it reads, inside the project folder
    Outcome (*read)(const fs::path& project);
};

inline std::size_t longest(const Grid& grid)
{
    std::size_t size = 0;
    for (int r = 1; r <= grid.rows(); ++r)
        for (int c = 1; c < grid.column_count(); ++c) size = std::max(size, grid.cell(r, c).size());
    return size;
}

// The empty state of each editor: its values before any file is read.
inline bool is_empty(const Communication_Parameters& v) { return v == Communication_Parameters{}; }
inline bool is_empty(const SnmpTable& t) { return t.rules == SnmpTable{}.rules; }
inline bool is_empty(const SdoServerTables& t)
{
    return t.read == SdoServerTables{}.read && t.write == SdoServerTables{}.write;
}
inline bool is_empty(const SdoClientTables& t)
{
    return t.read == SdoClientTables{}.read && t.write == SdoClientTables{}.write;
}
inline bool is_empty(const PdoTables& t)
{
    return t.receive == PdoTables{}.receive && t.transmit == PdoTables{}.transmit;
}

template <class Value>
Outcome editor_outcome(const Loaded<Value>& loaded, std::size_t longest_value, std::string (*text)(const Value&))
{
    return {loaded.error, "", is_empty(loaded.value), longest_value, text(loaded.value)};
}

inline Outcome read_pargen(const fs::path& project)
{
    const auto loaded = Load_ParGen_File(project / "ParGen.xml");
    const Communication_Parameters& v = loaded.value;
    std::size_t size = 0;
    for (const std::string* text : {&v.SNMP_Name_of_Station, &v.CAN_ID_DEV, &v.CAN_DELAY, &v.CAN_SDO_TIMEOUT,
                                    &v.CANopen_Sync_Time, &v.SNMP_Manager_IP1, &v.SNMP_Manager_GAT4})
        size = std::max(size, text->size());
    return editor_outcome(loaded, size, pargen_file_text);
}

inline Outcome read_snmp(const fs::path& project)
{
    const auto loaded = Load_SNMP_File(project / "SNMP_Manager.xml");
    return editor_outcome(loaded, longest(loaded.value.rules), snmp_file_text);
}

inline Outcome read_sdo_server(const fs::path& project)
{
    const auto loaded = Load_SDO_Server_File(project / "SDO_Server_CANopen.xml");
    return editor_outcome(loaded, std::max(longest(loaded.value.read), longest(loaded.value.write)),
                          sdo_server_file_text);
}

inline Outcome read_sdo_client(const fs::path& project)
{
    const auto loaded = Load_SDO_Client_File(project / "SDO_Client_CANopen.xml");
    return editor_outcome(loaded, std::max(longest(loaded.value.read), longest(loaded.value.write)),
                          sdo_client_file_text);
}

inline Outcome read_pdo(const fs::path& project)
{
    const auto loaded = Load_PDO_File(project / "PDO_CANopen.xml");
    return editor_outcome(loaded, std::max(longest(loaded.value.receive), longest(loaded.value.transmit)),
                          pdo_file_text);
}

inline Outcome build_image(const fs::path& project)
{
    const auto image = std::make_unique<Device_Image>();
    ImageBytes buffer{7};
    const Build_Report report = Build_Image(*image, buffer, project_files_in(project));
    if (report && buffer.size() != Image_Size)
        return {"an image of " + std::to_string(buffer.size()) + " bytes", "", false, 0, ""};
    return {report.error, report.warning, buffer == ImageBytes{7}, 0, std::string(buffer.begin(), buffer.end())};
}

inline Outcome read_eds_text(const fs::path& project)
{
    const ProjectFiles files = project_files_in(project);
    const Loaded<EdsContent> content = eds_text(files.PDO, files.SDO_Server, LocalDateTime{});
    return {content.error, content.value.warning, content.value.text.empty(), 0, content.value.text};
}

inline constexpr Reader readers[] = {
    {"ParGen editor", "ParGen.xml", read_pargen},
    {"SNMP editor", "SNMP_Manager.xml", read_snmp},
    {"SDO server editor", "SDO_Server_CANopen.xml", read_sdo_server},
    {"SDO client editor", "SDO_Client_CANopen.xml", read_sdo_client},
    {"PDO editor", "PDO_CANopen.xml", read_pdo},
    {"image builder", "ParGen.xml", build_image},
    {"image builder", "SNMP_Manager.xml", build_image},
    {"image builder", "SDO_Server_CANopen.xml", build_image},
    {"image builder", "SDO_Client_CANopen.xml", build_image},
    {"image builder", "PDO_CANopen.xml", build_image},
    {"EDS", "PDO_CANopen.xml", read_eds_text},
    {"EDS", "SDO_Server_CANopen.xml", read_eds_text},
};

inline bool is_editor(const Reader& reader)
{
    return reader.read != build_image && reader.read != read_eds_text;
}

}  // namespace hostile

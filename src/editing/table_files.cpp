#include "editing/table_files.h"

#include "common/file_io.h"
#include "format/project_xml.h"

namespace {

// One two-table file: its format and the two grids of its tables.
template <class Tables>
struct TableFile {
    const TwoTableFormat& format;
    Grid Tables::*first;
    Grid Tables::*second;

    Loaded<Tables> load(const std::filesystem::path& file) const
    {
        Loaded<Tables> result;
        result.error = read_two_tables(file, format, result.value.*first, result.value.*second).error;
        return result;
    }
    std::string text(const Tables& tables) const
    {
        return two_tables_text(format, tables.*first, tables.*second);
    }
    Status save(const std::filesystem::path& file, const Tables& tables) const
    {
        return save_project_text(file, text(tables));
    }
};

constexpr TableFile<SdoServerTables> sdo_server{SDO_Server_Format, &SdoServerTables::read,
                                                  &SdoServerTables::write};
constexpr TableFile<SdoClientTables> sdo_client{SDO_Client_Format, &SdoClientTables::read,
                                                  &SdoClientTables::write};
constexpr TableFile<PdoTables> pdo{PDO_Format, &PdoTables::receive, &PdoTables::transmit};

}  // namespace

Loaded<SdoServerTables> Load_SDO_Server_File(const std::filesystem::path& file) { return sdo_server.load(file); }
std::string sdo_server_file_text(const SdoServerTables& tables) { return sdo_server.text(tables); }
Status Save_SDO_Server_File(const std::filesystem::path& file, const SdoServerTables& tables)
{
    return sdo_server.save(file, tables);
}

Loaded<SdoClientTables> Load_SDO_Client_File(const std::filesystem::path& file) { return sdo_client.load(file); }
std::string sdo_client_file_text(const SdoClientTables& tables) { return sdo_client.text(tables); }
Status Save_SDO_Client_File(const std::filesystem::path& file, const SdoClientTables& tables)
{
    return sdo_client.save(file, tables);
}

Loaded<PdoTables> Load_PDO_File(const std::filesystem::path& file) { return pdo.load(file); }
std::string pdo_file_text(const PdoTables& tables) { return pdo.text(tables); }
Status Save_PDO_File(const std::filesystem::path& file, const PdoTables& tables) { return pdo.save(file, tables); }

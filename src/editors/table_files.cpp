/*
 * Reads, renders and saves the SDO server, SDO client and PDO editor files, each of which holds
 * two grids. One template does the work; three constants bind it to a file format and to the two
 * grid members of a table struct, and the public functions forward to the matching constant. A
 * save writes the same text that the text function returns for those tables.
 */
#include "editors/table_files.h"

#include "common/file_io.h"
#include "format/project_xml.h"

namespace {

// One two-table file: its format and the two grids of its tables.
template <class Tables>
struct TableFile {
    // Held by reference, so the format must outlive this object; the constexpr constants below
    // need it to have static storage.
    const TwoTableFormat& format;
    // Pointers to members choose which grid goes first; reading and writing use the same pair, so
    // their order agrees.
    Grid Tables::*first;
    Grid Tables::*second;

    Loaded<Tables> load(const std::filesystem::path& file) const
    {
        Loaded<Tables> result;
        // The reader fills the grids in place, so they are returned along with the error.
        result.error = read_two_tables(file, format, result.value.*first, result.value.*second).error;
        return result;
    }
    std::string text(const Tables& tables) const
    {
        return two_tables_text(format, tables.*first, tables.*second);
    }
    Status save(const std::filesystem::path& file, const Tables& tables) const
    {
        return write_file_atomically(file, text(tables));
    }
};

constexpr TableFile<SDO_Server_Tables> sdo_server{SDO_Server_Format, &SDO_Server_Tables::read,
                                                  &SDO_Server_Tables::write};
constexpr TableFile<SDO_Client_Tables> sdo_client{SDO_Client_Format, &SDO_Client_Tables::read,
                                                  &SDO_Client_Tables::write};
constexpr TableFile<PDO_Tables> pdo{PDO_Format, &PDO_Tables::receive, &PDO_Tables::transmit};

}  // namespace

Loaded<SDO_Server_Tables> Load_SDO_Server_File(const std::filesystem::path& file) { return sdo_server.load(file); }
std::string SDO_Server_File_Text(const SDO_Server_Tables& tables) { return sdo_server.text(tables); }
Status Save_SDO_Server_File(const std::filesystem::path& file, const SDO_Server_Tables& tables)
{
    return sdo_server.save(file, tables);
}

Loaded<SDO_Client_Tables> Load_SDO_Client_File(const std::filesystem::path& file) { return sdo_client.load(file); }
std::string SDO_Client_File_Text(const SDO_Client_Tables& tables) { return sdo_client.text(tables); }
Status Save_SDO_Client_File(const std::filesystem::path& file, const SDO_Client_Tables& tables)
{
    return sdo_client.save(file, tables);
}

Loaded<PDO_Tables> Load_PDO_File(const std::filesystem::path& file) { return pdo.load(file); }
std::string PDO_File_Text(const PDO_Tables& tables) { return pdo.text(tables); }
Status Save_PDO_File(const std::filesystem::path& file, const PDO_Tables& tables) { return pdo.save(file, tables); }

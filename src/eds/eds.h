#pragma once
// The converter's CANopen EDS file: its lines as a function of the PDO and SDO server files and a
// local date and time, and the file itself.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canopen/canopen.h"
#include "common/file_io.h"
#include "common/result.h"

// One configured PDO as the EDS describes it.
struct PdoEntry {
    std::int32_t COB_ID = 0;
    int Dimension = 8;
};

// A list holds as many entries as the converter has PDO data objects.
inline constexpr std::size_t PDO_List_Capacity = canopen::PDO_List_Capacity;

struct PdoLists {
    std::vector<PdoEntry> RX_PDO_List;  // n_rx = its size
    std::vector<PdoEntry> TX_PDO_List;  // n_tx = its size
    std::size_t left_out = 0;           // rows beyond PDO_List_Capacity, not described
};

// The SDO server table holds 512 rows in each list: the editor shows no more and the image takes no
// more, so the EDS describes no more either.
inline constexpr std::size_t SDO_List_Capacity = 512;

struct SDO_Sub_Type {
    std::uint8_t Sub = 0;
    std::uint8_t Quantity = 0;  // number of data bytes
    bool Readonly = false;      // from the SDO_Read list
    std::string Mnemonic;       // always empty
    int Row = 0;                // the row in its list, from 1 as the editor numbers them; 0 when not read
    bool operator==(const SDO_Sub_Type&) const = default;
};

struct SDO_Index {
    std::uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs;
    bool operator==(const SDO_Index&) const = default;
};

struct LocalDateTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
};

// Fills the lists from the Receive_PDO and Transmit_PDO rows of PDO_CANopen.xml (a missing file gives
// two empty lists; each list ends at its first row with a blank COB-ID): COB-ID by the integer text rule with fallback 0, Dimension with fallback 8.
// Fails, naming what, when the file cannot be parsed, a list is missing, a row lacks COB-ID or
// Dimension, or a Dimension lies outside 0..8 (a PDO carries at most eight mapped bytes).
Status Read_PDO_Lists(const std::filesystem::path& file, PdoLists& lists);

// "<file>: N PDO rows beyond the 30 of each list were left out", or empty when `left_out` is 0: what the
// EDS and the DBC say about the PDOs they do not describe.
std::string pdo_left_out_warning(const std::filesystem::path& pdo_file, std::size_t left_out);

// Empties the list, then adds one sub-entry per row of SDO_Read, then SDO_Write, of
// SDO_Server_CANopen.xml (a missing file adds nothing; each list ends at its first row with a blank
// Index) to the object of its Index, creating objects in order of first appearance. Fails,
// naming what, when the file cannot be parsed, a list is missing, or a row's Index, SubIndex or NByte
// is missing, empty or not an integer. Rows beyond SDO_List_Capacity in a list are not read; they are
// counted in `left_out` when it is given.
Status Collect_SDO_Objects(const std::filesystem::path& file, std::vector<SDO_Index>& SDO_Objects,
                           std::size_t* left_out = nullptr);

// Position of the object with this Index, searching from the start, or -1.
int Find_SDO_Index(const std::vector<SDO_Index>& SDO_Objects, std::uint16_t index);

// Orders the sub-entries of every object by Sub, keeping equal ones in their order.
void Sort_Sub_Indexs(std::vector<SDO_Index>& SDO_Objects);

// MM-DD-YYYY.
std::string EDS_Date(const LocalDateTime& when);
// hh:mmAM or hh:mmPM on the 12-hour clock (00:10 is 12:10AM, 12:00 is 12:00PM).
std::string EDS_Time(const LocalDateTime& when);

LocalDateTime current_local_date_time();

// What [FileInfo] and [DeviceInfo] say about the file and the converter. A number left empty keeps
// the placeholder line (VendorNumber=0x00, ProductNumber=0x0, RevisionNumber=0x0); a given one is
// written as 0x and upper-case hexadecimal.
struct EdsIdentity {
    std::optional<std::uint32_t> VendorNumber;
    std::optional<std::uint32_t> ProductNumber;
    std::optional<std::uint32_t> RevisionNumber;
    std::uint8_t FileVersion = 1;
    std::uint8_t FileRevision = 0;
};

struct EdsContent {
    std::string text;     // the file's bytes: ASCII lines, each ended by CR LF, the last one blank
    std::string warning;  // PDO and SDO rows beyond the lists' capacity, when there are any
    // The lines of `text` without their CR LF.
    std::vector<std::string> lines() const;
};

// The whole EDS, or an error with an empty text: that of Read_PDO_Lists or Collect_SDO_Objects, or,
// when SDO server rows would make a section appear twice, one line per such section naming the rows
// (and PDO or fixed object) it would come from.
Loaded<EdsContent> eds_text(const std::filesystem::path& pdo_file, const std::filesystem::path& sdo_server_file,
                             const LocalDateTime& when, const EdsIdentity& identity = {});

// One line of the EDS as its key and value: "NrOfRXPDO=2" is {"NrOfRXPDO", "2"}.
struct EdsLine {
    std::string key;
    std::string value;
    bool operator==(const EdsLine&) const = default;
};

// The [DeviceInfo] keys that identify the converter and its PDOs, in the order the file has them.
inline constexpr std::string_view Eds_Identity_Keys[] = {"VendorName",     "VendorNumber", "ProductName",
                                                         "ProductNumber",  "RevisionNumber", "OrderCode",
                                                         "NrOfRXPDO",      "NrOfTXPDO"};

// The lines of the EDS whose key is one of Eds_Identity_Keys, in file order, as eds_text would write
// them, without making the text; or the error eds_text would give.
Loaded<std::vector<EdsLine>> eds_identity_lines(const std::filesystem::path& pdo_file,
                                                const std::filesystem::path& sdo_server_file,
                                                const EdsIdentity& identity = {});

struct [[nodiscard]] EDS_Write_Result {
    std::string error;
    std::string warning;
    explicit operator bool() const { return error.empty(); }
};

// Builds the lines and writes them to `target` through a temporary file and a rename. Any error stops
// before a file is created; a failed write leaves an existing file unchanged. Either way `error` says
// what failed. A target that is no regular file (a device, a FIFO) is refused unless `non_regular`
// says to write into it.
EDS_Write_Result Write_EDS_File(const std::filesystem::path& target, const std::filesystem::path& pdo_file,
                                const std::filesystem::path& sdo_server_file, const LocalDateTime& when,
                                const EdsIdentity& identity = {},
                                NonRegularTarget non_regular = NonRegularTarget::refuse);

#pragma once
// Building the Device_Image from the five project files and writing bank.bin.
#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/result.h"
#include "format/project_format.h"
#include "image/device_image.h"
#include "image/image_serialize.h"

// A list or a row that stops a build: where it is and what is wrong with it.
struct BuildProblem {
    std::filesystem::path file;
    std::string list;      // the list element's name
    std::size_t row = 0;   // from 1; 0 when the list itself is missing
    std::string what;      // "attribute Index is empty", "the list is missing", ...
    // "<file>: <list> row <row>: <what>", or "<file>: the list <list> is missing".
    std::string text() const;
};

// Keyed rows after the end of one list (see table_rows): not loaded.
struct ListPastEnd {
    std::filesystem::path file;
    std::string list;
    RowsAfterEnd rows;
};

// What a build or one of its loaders has to say. A non-empty `error` means the build stopped: the
// image must not be written. `warning` lists the rows that did not fit a table (one line per table);
// they are left out, never written past the table's end.
struct [[nodiscard]] Build_Report {
    std::string error;
    std::string warning;
    std::size_t dropped_rows = 0;
    // Set before loading to learn every problem instead of the first: the CAN loader then notes each bad
    // row or missing list in `problems`, leaves that row out and goes on; `error` is then set only for a
    // file that cannot be read at all.
    bool collect = false;
    std::vector<BuildProblem> problems;
    std::vector<ListPastEnd> past_end;
    explicit operator bool() const { return error.empty(); }
    void drop(std::size_t rows, const std::string& what);
};

// Sets the six table addresses, then (when ParGen.xml exists) the general fields from its elements,
// each with its fallback. A file that cannot be read or parsed sets `report.error`.
void Load_ParGen_Image(Image_General& general, const std::filesystem::path& file, Build_Report& report,
                       const UnsavedFile* unsaved = nullptr);

// Sets SNMP_Table_Address and SNMP_Row_Count, then takes every enabled rule of SNMP_Manager.xml (when
// it exists) into the next SNMP row, up to the first rule without an IP address; values have fallbacks. A file that cannot be read or parsed sets
// `report.error`; enabled rules beyond the table's capacity are counted in the report. When
// `file_rows` is given it receives, for each SNMP row taken, its rule's row in the file (from 1).
void Load_SNMP_Image(Device_Image& image, const std::filesystem::path& file, Build_Report& report,
                     std::vector<int>* file_rows = nullptr, const UnsavedFile* unsaved = nullptr);

// Fills the six CAN tables and their row counts from the SDO server, SDO client and PDO files (a
// missing file leaves its two tables empty); each list ends at its first row with a blank key. Every
// number read must be an integer: the first file that cannot be parsed, list that is missing, or
// attribute that is missing, empty or not an integer sets `report.error`, naming the file, the list,
// the row and the attribute, and ends the loading (unless `report.collect`). When `file_rows` is
// given it receives, per table, the file row (from 1) of each row loaded.
using CanFileRows = std::array<std::vector<int>, CAN_Table_Count>;
void Load_CAN_Image(Device_Image& image, const ProjectFiles& files, Build_Report& report,
                    const UnsavedFile* unsaved = nullptr, CanFileRows* file_rows = nullptr);

// Reset, the three loaders, then the serializers into `buffer` (Image_Size bytes). On error the
// image holds what was loaded before the failure and `buffer` is left as it was.
Build_Report Build_Image(Device_Image& image, ImageBytes& buffer, const ProjectFiles& files);



// Writes the image to <project folder>/bin/bank.bin, creating bin/ when it is missing, through a
// temporary file and a rename. Returns the error (naming the path) when either step fails or bin/ is a
// link that leads out of the project folder; the previous bank.bin is then unchanged.
Status Write_Image_File(const std::filesystem::path& project_folder, const ImageBytes& buffer);

// Writes the image bytes to `file` as write_file_atomically does; returns the error naming the path
// when that fails (an existing file is then unchanged).
Status write_image_bytes(const std::filesystem::path& file, const ImageBytes& buffer,
                         NonRegularTarget non_regular = NonRegularTarget::refuse);

struct ImageFileContent {
    Device_Image image;
    ImageChecksums checksums;
};

// Reads and decodes an image file; the error names the path when it cannot be read, is no regular file
// or has the wrong size (checked before a byte is read).
Status read_image_file(const std::filesystem::path& file, ImageFileContent& content);

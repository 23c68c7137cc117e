#pragma once
// The configuration seen across its tables: who writes and reads each byte of the converter's data
// area, which CAN identifiers it uses, and the mistakes that only show when the tables are read
// together (two PDOs on one COB-ID, a PDO on the node's own SDO identifier, two rows writing one byte).
// It reads the files as the image builder reads them and never changes anything: it reports.
#include <array>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/result.h"
#include "format/grid.h"
#include "format/project_format.h"
#include "format/table_registry.h"
#include "image/device_image.h"
#include "image/image_build.h"
#include "lang/language.h"

// The warnings that name one row, for an editor's marks: the attributes (columns) of that row the
// finding is about, and its sentence.
struct RowWarning {
    int row = 0;
    std::vector<std::string_view> attributes;
    std::string text;
};

// The converter's data area: the bytes an SNMP rule's Position and the tables' addresses name.
inline constexpr int Data_Area_Bytes = 2000;

enum class ByteAccess : std::uint8_t {
    write,  // SNMP Get, SDO server Write, SDO client Read, Receive PDO
    read,   // SNMP Set, SDO server Read, SDO client Write, Transmit PDO
    use,    // SNMP Trap: the rule uses the bytes, in no stated direction
};

struct ByteUse {
    std::uint16_t byte = 0;
    ByteAccess access = ByteAccess::write;
    TableRow row;
};

enum class ByteState : std::uint8_t { free, written, read, read_and_written, conflict };

// In order of weight: an error keeps the image from being built.
enum class Severity : std::uint8_t { error, warning, information };

enum class FindingKind : std::uint8_t {
    // errors
    image_not_buildable,
    // warnings
    rows_past_end,
    pdo_not_described,
    cob_id_twice,
    cob_id_predefined,
    cob_id_restricted,
    cob_id_out_of_range,
    byte_written_twice,
    snmp_past_data_area,
    sdo_object_twice,
    sdo_sub_index_255,
    sdo_pdo_object,
    sdo_profile_area,
    sdo_record_sub_index_0,
    sdo_record_wide_sub_index_0,
    sdo_client_own_node,
    // information
    bytes_never_written,
    bytes_never_read,
    tpdo_never_sent,
    snmp_no_trigger,
    totals,
};

struct Finding {
    FindingKind kind = FindingKind::totals;
    std::vector<TableRow> rows;     // the rows involved, in table order
    std::vector<std::string> args;  // what the message's %1, %2, ... stand for
    bool operator==(const Finding&) const = default;
};

Severity severity(FindingKind kind);
// A stable name for scripts and for the documentation: "cob-id-twice", "byte-written-twice", ...
std::string_view finding_code(FindingKind kind);
// The language-table slot of the finding's sentence.
int finding_message(FindingKind kind);
// The finding's sentence in the language of `lang`.
std::string finding_text(const Finding& finding, const Language& lang);
void append_finding_text(std::string& out, const Finding& finding, const Language& lang);
// "error", "warning" or "information"; the language-table slot of the word shown in the windows.
std::string_view severity_name(Severity severity);
int severity_message(Severity severity);

struct Totals {
    int bytes_used = 0;
    int pdos = 0;
    int sdo_objects = 0;  // distinct (Index, SubIndex) pairs of the SDO server
    int identifiers = 0;  // distinct CAN identifiers the converter uses, predefined ones included
};

struct ConfigurationAnalysis {
    std::vector<Finding> findings;  // warnings first, then information, each group in table order
    std::vector<ByteUse> memory;    // sorted by byte, then by row
    Totals totals;

    int warning_count() const;
    int error_count() const;
    // The uses of one byte (empty for a free byte).
    std::span<const ByteUse> uses_of(int byte) const;
    ByteState state_of(int byte) const;
};

// What the analysis reads: the image as built from the five files, and the file row of each SNMP row.
struct AnalysisInput {
    Device_Image image;
    std::vector<int> snmp_file_rows;  // for SNMP_Rows[i], its rule's row in the file
    CanFileRows can_file_rows;        // for row i of a CAN table, its row in the file
    // What reading found before the analysis: rows that keep the image from being built (those rows are
    // left out of `image`) and keyed rows after a table's end.
    std::vector<Finding> reading_findings;
};

// Reads the five files as the image builder does (fallbacks for ParGen.xml and the SNMP rules, strict
// numbers in the SDO and PDO files), except that a row or list that would stop the build becomes a
// finding of its own and the reading goes on. The error names the file that cannot be read at all.
// With `unsaved`, that file is read from the text an editor holds.
Status load_analysis_input(const ProjectFiles& files, AnalysisInput& input, const UnsavedFile* unsaved = nullptr);

// A table as an editor holds it, before it is saved.
struct HeldTable {
    ProjectTable table = ProjectTable::snmp;
    const Grid& grid;
};

// As above, except that the tables in `held` are read from their grids instead of their files, as the
// image builder would read the file that the editor saves from them (its filled rows, every column);
// `held` names every table of the files it names. The other files are read from `files`. For a held
// SNMP table the image's rules hold only what the analysis reads of them (Position, Number_Bytes, Mode,
// Time and the triggers), so such an image is not one to write.
Status load_analysis_input(const ProjectFiles& files, std::span<const HeldTable> held, AnalysisInput& input);

// The findings of what a collecting build report noted while reading `files`: rows and lists that
// keep the image from being built, and keyed rows after a table's end.
std::vector<Finding> reading_findings(const ProjectFiles& files, const Build_Report& report);

ConfigurationAnalysis analyse_configuration(const AnalysisInput& input);

// The line above the findings, in the window and the report alike: msg::no_findings when there are none,
// msg::no_warnings when only information remains, 0 when there are errors or warnings.
int findings_summary_message(const ConfigurationAnalysis& analysis);

// The number of warnings of the configuration's saved files; 0 when a file cannot be read (the step
// that asks reports that itself).
int configuration_warning_count(const ProjectFiles& files);

// The findings that keep the image from being built (errors), in table order; empty when a file cannot
// be read at all (the step that builds reports that itself).
std::vector<Finding> configuration_errors(const ProjectFiles& files);

// An error finding as one line for a message box: its sentence, then "file, list, row N".
std::string error_finding_text(const Finding& finding, const Language& lang);

// The warnings of `analysis` on the rows of `table`, in row order, in the language of `lang`.
std::vector<RowWarning> row_warnings(const ConfigurationAnalysis& analysis, ProjectTable table, const Language& lang);

// The marks an editor puts on the cells of `table`: for each (row, column) a warning is about, its
// sentences, one line each; rows past the grid's are left out.
using CellNotes = std::map<std::pair<int, int>, std::string>;
CellNotes cell_notes(const ConfigurationAnalysis& analysis, ProjectTable table, const Language& lang);

// One line per finding, "severity code file:table:row[,file:table:row...] message", for the terminal.
std::string findings_text(const ConfigurationAnalysis& analysis, const Language& lang);
// The same lines written to `out` as they are made.
void write_findings_text(std::ostream& out, const ConfigurationAnalysis& analysis, const Language& lang);
// The findings as a JSON array of {severity, code, message, rows: [{file, table, row}]}.
std::string findings_json(const ConfigurationAnalysis& analysis, const Language& lang);
// The memory map: every used byte with its writers and readers.
std::string memory_map_text(const ConfigurationAnalysis& analysis);
std::string memory_map_json(const ConfigurationAnalysis& analysis);
// One line per (byte, row): byte,access,file,table,row.
std::string memory_map_csv(const ConfigurationAnalysis& analysis);

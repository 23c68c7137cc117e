#pragma once
// The configuration's wiring: for every used range of the data area, where its bytes come from (an SNMP
// Get rule, an SDO request the converter reads, a receive PDO, a master writing an SDO server object)
// and where they go (a transmit PDO, an SDO server object a master reads, an SDO request the converter
// writes, an SNMP Set or Trap rule), each end with the row's mnemonic. Read from the same analysis as
// the memory map, so both always agree on which row touches which byte.
#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"

// One end of a path: a row and the places of the range's bytes in its data (from 1: the byte's place
// in a PDO's frame, in an SDO object's value, in an SNMP rule's bytes).
struct WiringEnd {
    TableRow row;
    std::string what;  // "SNMP Get 192.168.1.10 1.3.6.1.2.1.1.3.0", "TPDO COB-ID 0x181", "SDO read node 5 0x2000:1"
    std::string mnemonic;
    int first_place = 0;
    int last_place = 0;
    bool operator==(const WiringEnd&) const = default;
};

// A range of consecutive bytes that the same rows move, each byte at the next place of every row.
struct WiringRow {
    int first_byte = 0;
    int last_byte = 0;
    std::vector<WiringEnd> sources;
    std::vector<WiringEnd> destinations;
    bool operator==(const WiringRow&) const = default;
};

// The mnemonic of each row that has one, as its editor shows it.
using RowMnemonics = std::map<TableRow, std::string>;

// The rows in byte order.
std::vector<WiringRow> wiring_rows(const AnalysisInput& input, const ConfigurationAnalysis& analysis,
                                   const RowMnemonics& mnemonics);

// A WiringEnd seen in place: its texts live only as long as the call that gives it.
struct WiringEndView {
    TableRow row;
    std::string_view what;
    std::string_view mnemonic;
    int first_place = 0;
    int last_place = 0;
};
// Each range of wiring_rows, in its order, without making the rows (for a text of them all): its bytes
// and its ends, as wiring_rows gives them.
using WiringRangeVisit = std::function<void(int first_byte, int last_byte, std::span<const WiringEndView> sources,
                                            std::span<const WiringEndView> destinations)>;
void for_each_wiring_range(const AnalysisInput& input, const ConfigurationAnalysis& analysis,
                           const RowMnemonics& mnemonics, const WiringRangeVisit& visit);

// One byte of a PDO's CAN frame.
struct FrameByte {
    int address = -1;  // the data-area byte it carries; -1 past the PDO's Dimension
    // The rows at the other end of the byte, each with its place of this byte: those that write the
    // byte a transmit PDO sends, or read the byte a receive PDO writes.
    std::vector<WiringEnd> others;
    bool operator==(const FrameByte&) const = default;
};

// A receive or transmit PDO and the eight bytes of its frame.
struct PdoFrame {
    WiringEnd pdo;  // its row, "RPDO COB-ID 0x205", its mnemonic; places 1 to the bytes it carries
    std::array<FrameByte, 8> bytes;
    bool operator==(const PdoFrame&) const = default;
};

// Every PDO of `input`, the receive PDOs first, each list in table order; `wiring` is what wiring_rows
// gives for the same input, so that a frame names the same rows as the wiring does. A PDO's bytes are
// those the analysis counts (a Dimension out of 1 to 8 carries 1 or 8); a byte outside the data area
// has no other end.
std::vector<PdoFrame> pdo_frames(const AnalysisInput& input, const std::vector<WiringRow>& wiring,
                                 const RowMnemonics& mnemonics);

// What a frame byte's box says: the mnemonics of the rows at its other end joined by " + ", a row
// without one named by what it is; empty for a byte past the Dimension or without another end.
std::string frame_byte_label(const FrameByte& byte);

// The mnemonics of the seven tables' rows, read with the editors' loaders; the error names a file that
// cannot be read (the mnemonics read before it stay).
Loaded<RowMnemonics> load_row_mnemonics(const ProjectFiles& files);
// Adds the mnemonics of `table`'s rows as `grid` holds them.
void add_row_mnemonics(ProjectTable table, const Grid& grid, RowMnemonics& mnemonics);

// The range's bytes in the language's words: "Byte 102", "Bytes 0 to 3".
std::string wiring_range_text(const WiringRow& row, const Language& lang);
std::string wiring_range_text(int first_byte, int last_byte, const Language& lang);

// One end as "file:table:row what (bytes FIRST-LAST) "mnemonic"" (byte N for one place, no mnemonic
// when the row has none).
std::string wiring_end_text(const WiringEnd& end);
// The same, appended to `out`.
void append_wiring_end_text(std::string& out, const WiringEnd& end);
void append_wiring_end_text(std::string& out, const WiringEndView& end);

// One line per range: "bytes FIRST-LAST: SOURCES -> DESTINATIONS", each end as
// "file:table:row what (places) "mnemonic"", several ends joined by " + ", "(no source)" or
// "(no destination)" where an end is missing.
std::string wiring_text(const std::vector<WiringRow>& rows);
// An array of {first_byte, last_byte, sources: [...], destinations: [...]}, each end
// {file, table, row, what, mnemonic, first_place, last_place}.
std::string wiring_json(const std::vector<WiringRow>& rows);
// One line per (range, end): first_byte,last_byte,side,file,table,row,what,mnemonic,first_place,last_place.
std::string wiring_csv(const std::vector<WiringRow>& rows);

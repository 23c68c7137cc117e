#pragma once
// SDO client requests made from another node's EDS: for each object named, a row of the SDO client's
// Read or Write table that asks the node for it, with the N Byte its data type takes, its name as the
// mnemonic and free bytes of the data area for its data.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "editing/cell_operations.h"
#include "eds/eds_objects.h"

struct SdoRequestChoice {
    std::uint16_t index = 0;
    std::optional<std::uint8_t> subindex;  // none: every sub-object of the index
};

// "0x6000" or "0x6000:1" (both numbers by the integer text rule), or nothing for any other text.
std::optional<SdoRequestChoice> sdo_request_choice(std::string_view text);

struct SdoRequestRows {
    std::vector<CellChange> cells;     // the cells of the new rows, row by row
    std::vector<std::string> refused;  // one line per object left out: "0x1018:1 Vendor Id: reason"
    int first_row = 0;                 // the new rows; first_row > last_row when there are none
    int last_row = -1;
};

// The bytes of the data area a new SDO client row may take: those of the first `limit` (the memory an
// SDO request reaches) that no row uses.
std::vector<bool> free_request_bytes(const ConfigurationAnalysis& analysis, int limit = 1500);

// The rows after the end of `table` (an SDO client Read table when `read`, else a Write table) that ask
// node `node` for the objects chosen, in the order chosen. An object is left out, with the reason, when
// the file does not hold it, its data type takes no N Byte of 1, 2 or 4, its access forbids the request
// (a read of a write-only object, a write of a read-only one), the data area has no free bytes for it
// left in `free_bytes` (taken bytes are marked there), or the table is full.
SdoRequestRows plan_sdo_requests(const Grid& table, bool read, const EdsDictionary& objects, int node,
                                 std::span<const SdoRequestChoice> chosen, std::vector<bool>& free_bytes,
                                 int poll_time = 1000);

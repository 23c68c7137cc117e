#pragma once
// Where new rows go in the converter's data area: at the lowest run of bytes that no row of any table
// writes, reads or uses, so that an added rule or PDO never shares a byte with what is there. It reads
// the analysis's memory map and changes nothing.
#include <bitset>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "common/result.h"
#include "format/grid_columns.h"
#include "format/project_format.h"
#include "lang/language.h"

// The bytes of the data area that some row uses, in any direction.
using DataAreaUse = std::bitset<Data_Area_Bytes>;

// The bytes the analysed configuration's rows use.
DataAreaUse data_area_use(const ConfigurationAnalysis& analysis);

// The bytes the configuration's rows use, where each file named in `unsaved` counts with the rows an
// editor holds (its text) in place of the saved ones. The error names a file that cannot be read at all;
// `use` is then left as it was.
Status data_area_use(const ProjectFiles& files, std::span<const UnsavedFile> unsaved, DataAreaUse& use);

// The addresses the CAN tables may name (0..1499): a run that is to go on the bus must lie below it.
inline constexpr int Can_Reachable_Bytes = NByte_IN < NByte_OUT ? NByte_IN : NByte_OUT;

// The first byte of the lowest run of `bytes` free bytes that ends at or before `area_end`; nothing when
// there is none. A request of less than one byte asks for one.
std::optional<int> lowest_free_run(const DataAreaUse& used, int bytes, int area_end = Data_Area_Bytes);

struct Placement {
    std::vector<int> positions;  // the first byte of each request, in request order
    int unplaced = -1;           // the first request that found no room (positions is then empty), or -1
    int unplaced_bytes = 0;      // its size
    int area_end = Data_Area_Bytes;
    bool placed() const { return unplaced < 0; }
};

// Places the requests one after another, each at the lowest free run left by the ones before it. When
// one of them finds no room none is placed: the data area is said to be full before anything is added.
Placement place_runs(const DataAreaUse& used, std::span<const int> sizes, int area_end = Data_Area_Bytes);

// The bytes a successful placement takes, added to `used`.
void mark_placed(DataAreaUse& used, const Placement& placement, std::span<const int> sizes);

// Why a placement failed, in the language of `lang`; empty for one that succeeded.
std::string placement_failure_text(const Placement& placement, const Language& lang);

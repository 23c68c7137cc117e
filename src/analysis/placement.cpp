/*
 * Turns the rows of a configuration into a bitmap of used data-area bytes and searches it for
 * room. The bitmap comes from a finished analysis, or from the project files with the editors'
 * unsaved texts swapped in. place_runs works on its own copy of the bitmap, so a caller that goes
 * on placing must hand the result and the same sizes to mark_placed first. A failed placement
 * keeps the two numbers its message needs.
 */
#include "analysis/placement.h"

#include <algorithm>
#include <memory>

#include "format/table_registry.h"
#include "lang/messages.h"

DataAreaUse data_area_use(const ConfigurationAnalysis& analysis)
{
    DataAreaUse used;
    for (const ByteUse& use : analysis.memory) used.set(use.byte);
    return used;
}

namespace {

// Whether `table` lives in `file` of `files`.
bool table_in_file(const ProjectFiles& files, ProjectTable table, const std::filesystem::path& file)
{
    return files.*table_info(table).file == file;
}

// The bytes of `analysis` whose rows belong to tables `keep` says yes to.
template <class Keep>
void mark_uses(const ConfigurationAnalysis& analysis, Keep keep, DataAreaUse& used)
{
    for (const ByteUse& use : analysis.memory)
        if (keep(use.row.table)) used.set(use.byte);
}

}  // namespace

Status data_area_use(const ProjectFiles& files, std::span<const UnsavedFile> unsaved, DataAreaUse& use)
{
    const auto is_unsaved = [&](ProjectTable table) {
        return std::ranges::any_of(unsaved, [&](const UnsavedFile& u) { return table_in_file(files, table, u.file); });
    };
    DataAreaUse used;
    // One reading per file an editor holds, since the analysis reads at most one file from memory; each
    // gives only its own tables' bytes, the saved reading the rest.
    const auto input = std::make_unique<AnalysisInput>();
    if (Status loaded = load_analysis_input(files, *input); !loaded) return loaded;
    // Tables with an unsaved text are skipped here, so a byte that just their saved rows used
    // comes out free.
    mark_uses(analyse_configuration(*input), [&](ProjectTable t) { return !is_unsaved(t); }, used);
    for (const UnsavedFile& file : unsaved) {
        if (Status loaded = load_analysis_input(files, *input, &file); !loaded) return loaded;
        mark_uses(analyse_configuration(*input), [&](ProjectTable t) { return table_in_file(files, t, file.file); },
                  used);
    }
    // Assigned after the last reading has succeeded, so the early returns above leave `use`
    // unchanged.
    use = used;
    return {};
}

std::optional<int> lowest_free_run(const DataAreaUse& used, int bytes, int area_end)
{
    bytes = std::max(bytes, 1);
    area_end = std::clamp(area_end, 0, Data_Area_Bytes);
    int run = 0;
    for (int byte = 0; byte < area_end; ++byte) {
        run = used.test(static_cast<std::size_t>(byte)) ? 0 : run + 1;
        // With bytes 0 and 2 used and 3 asked for, the run reaches 3 at byte 5, and 5 - 3 + 1
        // gives 3 as its start.
        if (run == bytes) return byte - bytes + 1;
    }
    return std::nullopt;
}

Placement place_runs(const DataAreaUse& used, std::span<const int> sizes, int area_end)
{
    Placement placement;
    placement.area_end = area_end;
    DataAreaUse taken = used;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::optional<int> first = lowest_free_run(taken, sizes[i], area_end);
        if (!first) {
            placement.positions.clear();
            placement.unplaced = static_cast<int>(i);
            // The same minimum of one byte as in lowest_free_run, so the message states the size
            // that was searched for.
            placement.unplaced_bytes = std::max(sizes[i], 1);
            return placement;
        }
        placement.positions.push_back(*first);
        for (int b = 0; b < std::max(sizes[i], 1); ++b) taken.set(static_cast<std::size_t>(*first + b));
    }
    return placement;
}

void mark_placed(DataAreaUse& used, const Placement& placement, std::span<const int> sizes)
{
    // A failed placement has no positions, so nothing is marked for it.
    for (std::size_t i = 0; i < placement.positions.size() && i < sizes.size(); ++i)
        for (int b = 0; b < std::max(sizes[i], 1); ++b) used.set(static_cast<std::size_t>(placement.positions[i] + b));
}

std::string placement_failure_text(const Placement& placement, const Language& lang)
{
    if (placement.placed()) return {};
    // `area_end` is exclusive; the message gets the last address, 1499 for an end of 1500.
    const std::vector<std::string> parts{std::to_string(placement.unplaced_bytes), std::to_string(placement.area_end - 1)};
    return fill_placeholders(lang.text(msg::data_area_full), parts);
}

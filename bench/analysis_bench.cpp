// The configuration analysis of the largest configuration: the model and findings alone (what an editor
// refreshes after an edit), and with the five files read first.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/analysis.h"
#include "maximal_configuration.h"
#include "table_csv/project_tables.h"

namespace {

void BM_Analyse_Configuration(benchmark::State& state)
{
    const auto input = std::make_unique<AnalysisInput>();
    if (!load_analysis_input(Maximal_Configuration::get().files(), *input)) state.SkipWithError("load");
    for (auto _ : state) {
        const ConfigurationAnalysis analysis = analyse_configuration(*input);
        benchmark::DoNotOptimize(analysis.findings.data());
    }
}
BENCHMARK(BM_Analyse_Configuration)->Unit(benchmark::kMicrosecond);

void BM_Load_And_Analyse_Configuration(benchmark::State& state)
{
    const auto input = std::make_unique<AnalysisInput>();
    for (auto _ : state) {
        if (!load_analysis_input(Maximal_Configuration::get().files(), *input)) state.SkipWithError("load");
        const ConfigurationAnalysis analysis = analyse_configuration(*input);
        benchmark::DoNotOptimize(analysis.findings.data());
    }
}
BENCHMARK(BM_Load_And_Analyse_Configuration)->Unit(benchmark::kMicrosecond);

// What an editor of the largest configuration does to refresh its marks, for each of the four editors'
// files (argument: 0 SNMP, 1 SDO server, 2 SDO client, 3 PDO): the analysis over the grids it holds
// and the other saved files, and, to compare, over the text its saver would write, parsed again.
constexpr ProjectTable editor_tables[] = {ProjectTable::snmp, ProjectTable::sdo_server_read,
                                          ProjectTable::sdo_client_read, ProjectTable::pdo_receive};

struct EditorFile {
    Loaded<TableFile> file;
    std::vector<HeldTable> held;
    explicit EditorFile(ProjectTable first)
        : file(load_table_file(Maximal_Configuration::get().files(), first))
    {
        for (const TableInfo& t : Table_Registry) {
            if (t.file != table_info(first).file) continue;
            file.value.table = t.table;
            held.push_back({t.table, table_grid(file.value)});
        }
    }
};

void BM_Marks_From_Held_Tables(benchmark::State& state)
{
    const EditorFile editor(editor_tables[state.range(0)]);
    const auto input = std::make_unique<AnalysisInput>();
    for (auto _ : state) {
        if (!load_analysis_input(Maximal_Configuration::get().files(), editor.held, *input))
            state.SkipWithError("load");
        const ConfigurationAnalysis analysis = analyse_configuration(*input);
        benchmark::DoNotOptimize(analysis.findings.data());
    }
}
BENCHMARK(BM_Marks_From_Held_Tables)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_Marks_From_Saved_Text(benchmark::State& state)
{
    const EditorFile editor(editor_tables[state.range(0)]);
    const auto input = std::make_unique<AnalysisInput>();
    for (auto _ : state) {
        const UnsavedFile unsaved{editor.file.value.path, table_file_text(editor.file.value)};
        if (!load_analysis_input(Maximal_Configuration::get().files(), *input, &unsaved)) state.SkipWithError("load");
        const ConfigurationAnalysis analysis = analyse_configuration(*input);
        benchmark::DoNotOptimize(analysis.findings.data());
    }
}
BENCHMARK(BM_Marks_From_Saved_Text)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

// The wiring of the largest configuration: the rows from an analysis already made (what a window
// refreshes), with the analysis and the mnemonics too, and the frames of its PDOs from those rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/wiring.h"
#include "maximal_configuration.h"

namespace {

void BM_Wiring_Rows(benchmark::State& state)
{
    const ProjectFiles& files = Maximal_Configuration::get().files();
    const auto input = std::make_unique<AnalysisInput>();
    if (!load_analysis_input(files, *input)) state.SkipWithError("load");
    const ConfigurationAnalysis analysis = analyse_configuration(*input);
    const Loaded<RowMnemonics> mnemonics = load_row_mnemonics(files);
    if (!mnemonics) state.SkipWithError(mnemonics.error.c_str());
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<WiringRow> wiring = wiring_rows(*input, analysis, mnemonics.value);
        rows = wiring.size();
        benchmark::DoNotOptimize(wiring.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_Wiring_Rows)->Unit(benchmark::kMicrosecond);

// The frames of every PDO from the wiring (what the PDO Bytes page shows).
void BM_Pdo_Frames(benchmark::State& state)
{
    const ProjectFiles& files = Maximal_Configuration::get().files();
    const auto input = std::make_unique<AnalysisInput>();
    if (!load_analysis_input(files, *input)) state.SkipWithError("load");
    const ConfigurationAnalysis analysis = analyse_configuration(*input);
    const Loaded<RowMnemonics> mnemonics = load_row_mnemonics(files);
    const std::vector<WiringRow> wiring = wiring_rows(*input, analysis, mnemonics.value);
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::vector<PdoFrame> pictured = pdo_frames(*input, wiring, mnemonics.value);
        frames = pictured.size();
        benchmark::DoNotOptimize(pictured.data());
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_Pdo_Frames)->Unit(benchmark::kMicrosecond);

void BM_Analyse_And_Wire(benchmark::State& state)
{
    const ProjectFiles& files = Maximal_Configuration::get().files();
    const auto input = std::make_unique<AnalysisInput>();
    if (!load_analysis_input(files, *input)) state.SkipWithError("load");
    const Loaded<RowMnemonics> mnemonics = load_row_mnemonics(files);
    for (auto _ : state) {
        const std::vector<WiringRow> wiring = wiring_rows(*input, analyse_configuration(*input), mnemonics.value);
        benchmark::DoNotOptimize(wiring.data());
    }
}
BENCHMARK(BM_Analyse_And_Wire)->Unit(benchmark::kMicrosecond);

}  // namespace

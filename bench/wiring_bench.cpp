// The wiring of the largest configuration: the rows from an analysis already made (what a window
// refreshes), with the analysis and the mnemonics too, and the frames of its PDOs from those rows.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/wiring.h"
#include "maximal_configuration.h"

namespace {

// The largest configuration read, analysed and its mnemonics collected, as each benchmark starts.
struct Wired {
    explicit Wired(benchmark::State& state)
    {
        const ProjectFiles& files = Maximal_Configuration::get().files();
        if (!load_analysis_input(files, *input)) state.SkipWithError("load");
        analysis = analyse_configuration(*input);
        Loaded<RowMnemonics> loaded = load_row_mnemonics(files);
        if (!loaded) state.SkipWithError(loaded.error.c_str());
        mnemonics = std::move(loaded.value);
    }
    std::unique_ptr<AnalysisInput> input = std::make_unique<AnalysisInput>();
    ConfigurationAnalysis analysis;
    RowMnemonics mnemonics;
};

void BM_Wiring_Rows(benchmark::State& state)
{
    const Wired wired(state);
    std::size_t rows = 0;
    for (auto _ : state) {
        const std::vector<WiringRow> wiring = wiring_rows(*wired.input, wired.analysis, wired.mnemonics);
        rows = wiring.size();
        benchmark::DoNotOptimize(wiring.data());
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_Wiring_Rows)->Unit(benchmark::kMicrosecond);

// The frames of every PDO from the wiring (what the PDO Bytes page shows).
void BM_Pdo_Frames(benchmark::State& state)
{
    const Wired wired(state);
    const std::vector<WiringRow> wiring = wiring_rows(*wired.input, wired.analysis, wired.mnemonics);
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::vector<PdoFrame> pictured = pdo_frames(*wired.input, wiring, wired.mnemonics);
        frames = pictured.size();
        benchmark::DoNotOptimize(pictured.data());
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_Pdo_Frames)->Unit(benchmark::kMicrosecond);

void BM_Analyse_And_Wire(benchmark::State& state)
{
    const Wired wired(state);
    for (auto _ : state) {
        const std::vector<WiringRow> wiring =
            wiring_rows(*wired.input, analyse_configuration(*wired.input), wired.mnemonics);
        benchmark::DoNotOptimize(wiring.data());
    }
}
BENCHMARK(BM_Analyse_And_Wire)->Unit(benchmark::kMicrosecond);

}  // namespace

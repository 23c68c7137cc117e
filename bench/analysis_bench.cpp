// The configuration analysis of the largest configuration: the model and findings alone (what an editor
// refreshes after an edit), and with the five files read first.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/analysis.h"
#include "maximal_configuration.h"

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

}  // namespace

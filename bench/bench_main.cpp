// The benchmark program's main: Google Benchmark's, and then the window benchmarks' QApplication is
// destroyed while Qt is still whole, so that the program ends with status 0.
#include <benchmark/benchmark.h>

#ifdef VELMARION_BENCH_WINDOWS
#include "offscreen_app.h"
#endif

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef VELMARION_BENCH_WINDOWS
    close_offscreen_application();
#endif
    return 0;
}

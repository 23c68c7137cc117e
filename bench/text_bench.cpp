/*
 * Times Text_To_Int on five short texts: decimal, prefixed, padded with spaces, and with trailing
 * letters.
 */
#include <benchmark/benchmark.h>

#include "common/text.h"

namespace {

void BM_TextToInt(benchmark::State& state)
{
    const char* texts[] = {"0x2000", "  -2147483648", "$FFFFFFFF", "12abc", "1499"};
    for (auto _ : state)
        for (const char* t : texts) benchmark::DoNotOptimize(Text_To_Int(t, -1));
    // The 5 must match the number of texts above.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_TextToInt);

}  // namespace

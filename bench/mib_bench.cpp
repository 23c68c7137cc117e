// The MIB names: reading the built-in data file (once per SNMP editor), a name typed into the OID
// cell, a numeric OID named for its tooltip, and the completion list of a few typed letters.
#include <benchmark/benchmark.h>

#include "mib/mib_database.h"

namespace {

const MibDatabase& builtin()
{
    static const MibDatabase database = load_mib_data(builtin_mib_data_file()).value;
    return database;
}

void BM_Load_Builtin_Mib_Data(benchmark::State& state)
{
    for (auto _ : state) {
        Loaded<MibDatabase> loaded = load_mib_data(builtin_mib_data_file());
        if (!loaded || loaded.value.objects.empty()) state.SkipWithError(("no MIB data: " + loaded.error).c_str());
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_Load_Builtin_Mib_Data)->Unit(benchmark::kMillisecond);

void BM_Resolve_And_Name_Oid(benchmark::State& state)
{
    const MibDatabase& database = builtin();
    for (auto _ : state) {
        const std::optional<OidArcs> oid = resolve_oid(database, "IF-MIB::ifInOctets.3");
        if (!oid) state.SkipWithError("ifInOctets unknown");
        benchmark::DoNotOptimize(oid_name(database, *oid));
    }
}
BENCHMARK(BM_Resolve_And_Name_Oid);

void BM_Complete_Mib_Names(benchmark::State& state)
{
    const MibDatabase& database = builtin();
    for (auto _ : state) benchmark::DoNotOptimize(complete_mib_names(database, "ifIn", 200));
}
BENCHMARK(BM_Complete_Mib_Names)->Unit(benchmark::kMicrosecond);

}  // namespace

// Importing a full SNMP table from CSV: 512 rules, every column given, the list columns matched
// against their items (Position against its 2000).
#include <benchmark/benchmark.h>

#include "editing/snmp_file.h"
#include "maximal_configuration.h"
#include "table_csv/table_csv.h"

namespace {

const std::string& full_snmp_csv()
{
    // Made on the first call and kept, so the load and the export behind this text run once,
    // before the timed loop.
    static const std::string csv = export_table_csv(Load_SNMP_File(Maximal_Configuration::get().files().SNMP_Manager).value.rules);
    return csv;
}

void BM_Import_Full_SNMP_Csv(benchmark::State& state)
{
    const std::string& csv = full_snmp_csv();
    const Grid empty = empty_snmp_rules();
    for (auto _ : state) {
        TableImport imported = import_table_csv(csv, empty);
        // The rows are counted as well because an import that dropped some would do less work and
        // report too short a time.
        if (!imported || filled_rows(imported.grid) != 512) state.SkipWithError("the CSV did not import whole");
        benchmark::DoNotOptimize(imported);
    }
}
BENCHMARK(BM_Import_Full_SNMP_Csv)->Unit(benchmark::kMillisecond);

void BM_Export_Full_SNMP_Csv(benchmark::State& state)
{
    // Loaded before the loop, so that the time is that of the export alone, without reading the
    // file.
    const Grid rules = Load_SNMP_File(Maximal_Configuration::get().files().SNMP_Manager).value.rules;
    for (auto _ : state) benchmark::DoNotOptimize(export_table_csv(rules));
}
BENCHMARK(BM_Export_Full_SNMP_Csv)->Unit(benchmark::kMillisecond);

}  // namespace

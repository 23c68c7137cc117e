// The Browse Agent window's tree of a walk at its cap of 20000 objects: a table of 20 columns of 1000
// rows named by the built-in MIBs, and as many objects that no MIB knows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "mib/mib_database.h"
#include "snmp/walk_tree.h"

namespace {

const MibDatabase& builtin()
{
    static const MibDatabase database = load_mib_data(builtin_mib_data_file()).value;
    return database;
}

std::vector<WalkObject> objects(const std::string& table)
{
    std::vector<WalkObject> out;
    for (int column = 1; column <= 20; ++column)
        for (int row = 1; row <= 1000; ++row) {
            WalkObject object;
            object.answer.kind = SnmpAnswerKind::value;
            object.answer.oid = table + '.' + std::to_string(column) + '.' + std::to_string(row);
            out.push_back(std::move(object));
        }
    return out;
}

void BM_Walk_Tree_20000_Objects(benchmark::State& state, const char* table)
{
    const MibDatabase& names = builtin();
    if (names.objects.empty()) state.SkipWithError("no MIB data");
    const std::vector<WalkObject> walked = objects(table);
    for (auto _ : state) benchmark::DoNotOptimize(walk_tree(walked, &names));
}
BENCHMARK_CAPTURE(BM_Walk_Tree_20000_Objects, ifTable, "1.3.6.1.2.1.2.2.1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Walk_Tree_20000_Objects, unknown, "1.3.6.1.4.1.99999.1.1")->Unit(benchmark::kMillisecond);

}  // namespace

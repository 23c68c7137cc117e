// An agent's objects as rules: 512 rules given their Positions in the data area, then the same rules put
// on the bus as SDO server objects (half read, half written), as Browse Agent and add-rules do.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/placement.h"
#include "format/grid_columns.h"
#include "snmp/agent_rules.h"

namespace {

constexpr int Rules = 512;

std::vector<AgentObject> objects()
{
    std::vector<AgentObject> out;
    for (int i = 0; i < Rules; ++i)
        out.push_back({"1.3.6.1.4.1.99.1." + std::to_string(i + 1) + ".0", "Integer32", 4,
                       "TEST-MIB::value" + std::to_string(i + 1), 2});
    return out;
}

void BM_Place_512_Rules(benchmark::State& state)
{
    const std::vector<AgentObject> given = objects();
    AgentSettings agent;
    agent.address = "10.0.0.9";
    for (auto _ : state) {
        SnmpTable rules;
        DataAreaUse used;
        const AddedRows added = add_rules_for_objects(rules, given, agent, used);
        if (added.failure || added.rows.size() != Rules) state.SkipWithError("the rules were not added");
        benchmark::DoNotOptimize(rules.rules.cell(Rules, snmp_col::position));
    }
}
BENCHMARK(BM_Place_512_Rules)->Unit(benchmark::kMillisecond);

void BM_Publish_512_Rules_As_Sdo_Objects(benchmark::State& state)
{
    AgentSettings agent;
    agent.address = "10.0.0.9";
    SnmpTable rules;
    DataAreaUse used;
    const AddedRows added = add_rules_for_objects(rules, objects(), agent, used);
    if (added.failure) state.SkipWithError("the rules were not added");
    // Half of them write to the agent: their bytes come from objects a master writes.
    for (int row = 2; row <= Rules; row += 2) rules.rules.set_cell(row, snmp_col::mode, "Set");
    for (auto _ : state) {
        PdoTables pdo;
        SdoServerTables sdo;
        const Publication published = publish_rules_on_can(rules, added.rows, 5, PublishAs::sdo, pdo, sdo);
        if (published.failure || published.rows.size() != Rules) state.SkipWithError("the rules were not published");
        benchmark::DoNotOptimize(published.rows.data());
    }
}
BENCHMARK(BM_Publish_512_Rules_As_Sdo_Objects)->Unit(benchmark::kMillisecond);

}  // namespace

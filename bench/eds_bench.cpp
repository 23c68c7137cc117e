// The EDS text of the largest configuration: 30 + 30 PDOs of eight bytes and 1000 SDO server rows.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include "eds/eds.h"
#include "maximal_configuration.h"

namespace {

void BM_EDS_Text(benchmark::State& state)
{
    const ProjectFiles& files = Maximal_Configuration::get().files();
    // A fixed time instead of the clock gives every run the same input, so the byte counts can be
    // compared.
    const LocalDateTime when{2024, 1, 2, 15, 30};
    std::size_t bytes = 0;
    for (auto _ : state) {
        const Loaded<EdsContent> content = eds_text(files.PDO, files.SDO_Server, when);
        if (!content) state.SkipWithError(content.error.c_str());
        // Overwritten, not added up: the counter shows the size of one text, whatever the number
        // of iterations.
        bytes = content.value.text.size();
        benchmark::DoNotOptimize(content.value.text.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EDS_Text)->Unit(benchmark::kMicrosecond);

// The floor: pugixml parsing the two files the EDS reads.
void BM_EDS_Parse_Two_Files(benchmark::State& state)
{
    const ProjectFiles& files = Maximal_Configuration::get().files();
    // The default options drop comments and the XML declaration; the two added flags keep both in
    // the tree.
    constexpr unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;
    for (auto _ : state) {
        for (const std::filesystem::path* path : {&files.PDO, &files.SDO_Server}) {
            // Declared inside the loop, so freeing each tree is part of the measured time.
            pugi::xml_document doc;
            if (!doc.load_file(path->c_str(), options)) state.SkipWithError("parse");
            benchmark::DoNotOptimize(doc.first_child());
        }
    }
}
BENCHMARK(BM_EDS_Parse_Two_Files)->Unit(benchmark::kMicrosecond);

}  // namespace

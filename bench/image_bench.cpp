// Building the image of the largest configuration, beside the bare cost of parsing its five files.
#include <benchmark/benchmark.h>

#include <memory>

#include <pugixml.hpp>

#include "maximal_configuration.h"

namespace {

void BM_Build_Image(benchmark::State& state)
{
    const ProjectFiles& files = Maximal_Configuration::get().files();
    // The image and the byte buffer are made once and reused by the passes, so allocating the
    // image is not timed.
    const auto image = std::make_unique<Device_Image>();
    ImageBytes bytes;
    for (auto _ : state) {
        const Build_Report report = Build_Image(*image, bytes, files);
        // A pass counts as good only if the build succeeds and the buffer holds exactly Image_Size
        // bytes.
        if (!report || bytes.size() != Image_Size) state.SkipWithError(report.error.c_str());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_Build_Image)->Unit(benchmark::kMicrosecond);

// The floor: pugixml parsing the same five files, with the options the loaders use, and nothing else.
void BM_Parse_Five_Files(benchmark::State& state)
{
    // Takes the paths from the same configuration as BM_Build_Image, so the difference between the
    // two times is the work beyond parsing.
    const ProjectFiles& f = Maximal_Configuration::get().files();
    const std::filesystem::path* paths[] = {&f.ParGen, &f.SNMP_Manager, &f.SDO_Server, &f.SDO_Client, &f.PDO};
    constexpr unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;
    for (auto _ : state) {
        for (const std::filesystem::path* path : paths) {
            pugi::xml_document doc;
            // The document is new for each file, so opening, reading, parsing and freeing it are
            // all part of the time.
            if (!doc.load_file(path->c_str(), options)) state.SkipWithError("parse");
            benchmark::DoNotOptimize(doc.first_child());
        }
    }
}
BENCHMARK(BM_Parse_Five_Files)->Unit(benchmark::kMicrosecond);

void BM_Serialize_Image(benchmark::State& state)
{
    const auto image = std::make_unique<Device_Image>();
    ImageBytes bytes;
    // Built once before the loop, which leaves file reading and parsing out of the timing.
    if (!Build_Image(*image, bytes, Maximal_Configuration::get().files())) state.SkipWithError("build");
    for (auto _ : state) {
        // The bytes are returned in a new object on each pass, so creating and releasing it is
        // timed as well.
        ImageBytes serialized = serialize_image(*image);
        benchmark::DoNotOptimize(serialized.data());
    }
}
BENCHMARK(BM_Serialize_Image)->Unit(benchmark::kMicrosecond);

}  // namespace

// Building the image of the largest configuration, beside the bare cost of parsing its five files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "maximal_configuration.h"

namespace {

// The floor: pugixml parsing the same five files, with the options the loaders use, and nothing else.
// False when a file cannot be parsed.
bool parse_five_files(const ProjectFiles& f)
{
    const std::filesystem::path* paths[] = {&f.ParGen, &f.SNMP_Manager, &f.SDO_Server, &f.SDO_Client, &f.PDO};
    constexpr unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_declaration;
    bool parsed = true;
    for (const std::filesystem::path* path : paths) {
        pugi::xml_document doc;
        parsed = doc.load_file(path->c_str(), options) && parsed;
        benchmark::DoNotOptimize(doc.first_child());
    }
    return parsed;
}

// While one lives, pugixml's blocks are kept when a document frees them and given again to the next
// request of the same size, instead of going back to the C library, which returns the memory of a
// freed document to the system and has the next parse fault it in again: depending on the state of the
// heap, that makes the same parse take from 350 us to 900 us. Every document must be made and
// destroyed within its life.
class KeptPugixmlBlocks {
public:
    KeptPugixmlBlocks()
        : allocate_(pugi::get_memory_allocation_function()), deallocate_(pugi::get_memory_deallocation_function())
    {
        pugi::set_memory_management_functions(take, give_back);
    }
    ~KeptPugixmlBlocks() { pugi::set_memory_management_functions(allocate_, deallocate_); }
    KeptPugixmlBlocks(const KeptPugixmlBlocks&) = delete;
    KeptPugixmlBlocks& operator=(const KeptPugixmlBlocks&) = delete;

private:
    // Each block starts with its size, in a header that keeps the rest aligned as malloc's blocks are.
    static constexpr std::size_t Header = alignof(std::max_align_t);
    struct Kept {
        std::size_t size;
        void* block;
    };
    static std::vector<Kept>& kept()
    {
        static std::vector<Kept> blocks;  // for the program's life: the next benchmark run finds them
        return blocks;
    }
    static void* take(std::size_t size)
    {
        std::vector<Kept>& blocks = kept();
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].size == size) {
                void* block = blocks[i].block;
                blocks[i] = blocks.back();
                blocks.pop_back();
                return static_cast<char*>(block) + Header;
            }
        void* block = std::malloc(size + Header);
        if (!block) return nullptr;
        *static_cast<std::size_t*>(block) = size;
        return static_cast<char*>(block) + Header;
    }
    static void give_back(void* pointer)
    {
        void* block = static_cast<char*>(pointer) - Header;
        kept().push_back({*static_cast<std::size_t*>(block), block});
    }

    pugi::allocation_function allocate_;
    pugi::deallocation_function deallocate_;
};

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

void BM_Parse_Five_Files(benchmark::State& state)
{
    const ProjectFiles& files = Maximal_Configuration::get().files();
    for (auto _ : state)
        if (!parse_five_files(files)) state.SkipWithError("parse");
}
BENCHMARK(BM_Parse_Five_Files)->Unit(benchmark::kMicrosecond);

// The build and the floor in each iteration, one after the other, so that they run in the same state
// of the machine: the counters give each one's time per iteration and `ratio`, the build's time over the
// floor's, which is the figure to watch (the iteration's own time is the sum of the two). The floor
// parses here with its blocks kept (KeptPugixmlBlocks): it then costs what the parse costs and no
// more, whatever the heap's state, so the ratio is the build's against the parse at its fastest.
void BM_Build_Image_Over_Parse(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const ProjectFiles& files = Maximal_Configuration::get().files();
    const auto image = std::make_unique<Device_Image>();
    ImageBytes bytes;
    Clock::duration build{};
    Clock::duration parse{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const Build_Report report = Build_Image(*image, bytes, files);
        benchmark::DoNotOptimize(bytes.data());
        const Clock::time_point built = Clock::now();
        bool parsed = false;
        {
            const KeptPugixmlBlocks kept;
            parsed = parse_five_files(files);
        }
        parse += Clock::now() - built;
        build += built - start;
        if (!report || !parsed) state.SkipWithError("build or parse");
    }
    const auto microseconds = [](Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); };
    state.counters["build_us"] = benchmark::Counter(microseconds(build), benchmark::Counter::kAvgIterations);
    state.counters["parse_us"] = benchmark::Counter(microseconds(parse), benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = parse.count() > 0 ? microseconds(build) / microseconds(parse) : 0.0;
}
BENCHMARK(BM_Build_Image_Over_Parse)->Unit(benchmark::kMicrosecond);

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

// Reading another node's EDS: a file of 2000 objects, half of them plain variables and half records of
// three sub-objects, as a large device's dictionary has.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "eds/eds_objects.h"

namespace {

std::string large_eds(int objects)
{
    // The list and the sections grow in the same pass but in separate strings, because the whole
    // list has to come before the first object's section.
    std::string list = "[ManufacturerObjects]\r\nSupportedObjects=" + std::to_string(objects) + "\r\n";
    std::string body;
    // snprintf cuts longer text silently. With 2000 objects the longest block is 126 characters,
    // so a longer template or name needs this size checked again.
    char line[160];
    for (int k = 0; k < objects; ++k) {
        const int index = 0x2000 + k;
        // Entries count from 1 while k counts from 0: the first is "1=0x2000" and, of 2000, the
        // last is "2000=0x27CF".
        std::snprintf(line, sizeof line, "%d=0x%04X\r\n", k + 1, index);
        list += line;
        if (k % 2 == 0) {
            std::snprintf(line, sizeof line,
                          "\r\n[%04X]\r\nParameterName=Variable %d\r\nObjectType=0x7\r\nDataType=0x0007\r\n"
                          "AccessType=rw\r\nDefaultValue=0x00000000\r\nPDOMapping=1\r\n",
                          index, k);
            body += line;
            continue;
        }
        std::snprintf(line, sizeof line, "\r\n[%04X]\r\nSubNumber=3\r\nParameterName=Record %d\r\nObjectType=0x9\r\n",
                      index, k);
        body += line;
        for (int sub = 0; sub < 3; ++sub) {
            // Sub-objects 0 to 2 get a default relative to the node id, such as $NODEID+0x2, so
            // the reader meets formulas as well as plain numbers.
            std::snprintf(line, sizeof line,
                          "\r\n[%04Xsub%X]\r\nParameterName=Field %d\r\nObjectType=0x7\r\nDataType=0x0006\r\n"
                          "AccessType=ro\r\nDefaultValue=$NODEID+0x%X\r\nPDOMapping=0\r\n",
                          index, sub, sub, sub);
            body += line;
        }
    }
    return list + body;
}

void BM_EDS_Objects_2000(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "velmarion-bench-2000.eds";
    // Binary mode keeps the \r\n pairs as written. The temporary stream closes at the end of this
    // statement, so the file is complete before the first read.
    std::ofstream(file, std::ios::binary) << large_eds(2000);
    std::size_t count = 0;
    for (auto _ : state) {
        const Loaded<EdsDictionary> read = read_eds_objects(file, 5);
        if (!read) state.SkipWithError(read.error.c_str());
        count = read.value.objects.size();
        benchmark::DoNotOptimize(read.value.objects.data());
    }
    std::filesystem::remove(file);
    state.counters["objects"] = static_cast<double>(count);
}
BENCHMARK(BM_EDS_Objects_2000)->Unit(benchmark::kMillisecond);

}  // namespace

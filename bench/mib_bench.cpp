// The MIB names: reading the built-in data file (once per SNMP editor), a name typed into the OID
// cell, a numeric OID named for its tooltip, the completion list of a few typed letters, and a user MIB
// folder of growing size up to the folder's object limit (the parser's time grows with the square).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "mib/mib_database.h"
#include "mib/user_mibs.h"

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

// A folder of MIB files of 20,000 objects at most each (the file limit), `objects` in all, each a
// scalar under one enterprise root: the shape of a maker's large MIB.
class MibFolder {
public:
    explicit MibFolder(std::size_t objects)
    {
        folder_ = std::filesystem::temp_directory_path() / ("velmarion-bench-mibs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (std::size_t file = 0, done = 0; done < objects; ++file) {
            const std::size_t count = std::min(objects - done, Mib_File_Object_Limit - 1);
            const std::string module = "BENCH" + std::to_string(file) + "-MIB";
            std::string text = module + " DEFINITIONS ::= BEGIN\n";
            const std::string root = "bench" + std::to_string(file);
            text += root + " OBJECT IDENTIFIER ::= { iso 3 6 1 4 1 99999 " + std::to_string(file + 1) + " }\n";
            for (std::size_t k = 1; k < count; ++k)
                text += "b" + std::to_string(file) + "o" + std::to_string(k) + " OBJECT IDENTIFIER ::= { " + root +
                        " " + std::to_string(k) + " }\n";
            std::ofstream(folder_ / (module + ".txt")) << text << "END\n";
            done += count;
        }
    }
    ~MibFolder() { std::filesystem::remove_all(folder_); }
    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

void BM_Load_User_Mib_Folder(benchmark::State& state)
{
    const MibFolder folder(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const UserMibs user = load_user_mibs(folder.path());
        if (!user.problems.empty()) state.SkipWithError(user.problems.front().reason.c_str());
        benchmark::DoNotOptimize(user.objects.data());
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_Load_User_Mib_Folder)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(static_cast<std::int64_t>(Mib_Folder_Object_Limit))
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Load, check and save of each configuration file with every table full, as the dialogs do on show
// and on OK.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "editing/checks.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own for the files written by the benchmarks, removed when the program ends.
class BenchFolder {
public:
    // The process id in the name keeps two runs of the program at the same time out of each
    // other's files.
    BenchFolder() : path_(fs::temp_directory_path() / ("velmarion-bench-" + std::to_string(::getpid())))
    {
        fs::create_directories(path_);
    }
    ~BenchFolder()
    {
        // The error_code overload reports a failure instead of throwing, which would end the
        // program from inside a destructor; a folder that cannot be removed is simply left behind.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& bench_folder()
{
    // Made on the first call and shared by the benchmarks after it. Its destructor runs at normal
    // program exit, so the returned reference stays valid while benchmarks run.
    static const BenchFolder folder;
    return folder.path();
}

std::string text(int value) { return std::to_string(value); }

SnmpTable full_snmp_table()
{
    SnmpTable table;
    Grid& g = table.rules;
    for (int r = 1; r <= g.rows(); ++r) {
        const std::string cells[] = {"Y", "192.168." + text(r / 256) + "." + text(r % 256), "2", "Public",
                                     "1.3.6.1.4.1.2680.1.2.7.3.2." + text(r), "Int", "Get", "N", "N", "Y",
                                     "1000", text(r), "4", "None", "Rule " + text(r)};
        g.set_row_cells(r, cells);
    }
    return table;
}

void fill_sdo_server(Grid& g)
{
    for (int r = 1; r <= g.rows(); ++r) {
        // The decimal digits of 2000 + r are put behind "0x" as they are, so row 300 gets
        // "0x2300", then 44 (300 % 256), 4 and the four numbers 300 to 303.
        const std::string cells[] = {"0x" + text(2000 + r), text(r % 256), "4", text(r), text(r + 1),
                                     text(r + 2), text(r + 3), "Object " + text(r)};
        g.set_row_cells(r, cells);
    }
}

void fill_sdo_client(Grid& g, bool with_on_change)
{
    for (int r = 1; r <= g.rows(); ++r) {
        // The first cell stays within 1 to 127: row 126 gives 127 and row 127 starts again at 1.
        std::vector<std::string> cells = {text(1 + r % 127), "0x" + text(2000 + r), text(r % 256), "4", "100"};
        // The extra cell must go in here, before the four numbers, to keep the later cells under
        // their columns: ten cells without it, eleven with it.
        if (with_on_change) cells.push_back("Y");
        // Four numbers per row with no overlap between rows: row 1 takes 4 to 7, row 2 takes 8 to
        // 11.
        for (int b = 0; b < 4; ++b) cells.push_back(text(4 * r + b));
        cells.push_back("Request " + text(r));
        g.set_row_cells(r, cells);
    }
}

void fill_pdo(Grid& g, bool transmit)
{
    for (int r = 1; r <= g.rows(); ++r) {
        // Again decimal digits behind "0x": row 1 gives "0x181" and row 30 gives "0x210". The
        // eight numbers that follow are 8 to 15 for row 1 and 240 to 247 for row 30.
        std::vector<std::string> cells = {"0x" + text(180 + r), "8"};
        for (int b = 0; b < 8; ++b) cells.push_back(text(8 * r + b));
        cells.push_back("100");
        if (transmit) cells.push_back("Y");
        cells.push_back("PDO " + text(r));
        g.set_row_cells(r, cells);
    }
}

// One benchmark state argument: 1 saves through the atomic write (temporary file, fsync, rename), as
// OK does; 0 only builds the saved text, which shows the work apart from the disk.
template <class T>
void load_check_save(benchmark::State& state, const T& full, Loaded<T> (*load)(const fs::path&),
                     std::optional<CheckFailure> (*check)(const T&), Status (*save)(const fs::path&, const T&),
                     std::string (*text_of)(const T&), const char* name)
{
    const fs::path file = bench_folder() / name;
    // Written before the timed loop, so that the first load finds a file. After SkipWithError here
    // the loop below does not run at all.
    if (!save(file, full)) state.SkipWithError("cannot write the fixture");
    const bool to_disk = state.range(0) != 0;
    for (auto _ : state) {
        const Loaded<T> loaded = load(file);
        // An engaged optional means that a rule was broken, so success needs `loaded` to be true
        // and `failure` to be empty.
        const auto failure = check(loaded.value);
        if (!loaded || failure) state.SkipWithError("the fixture does not load or check");
        if (to_disk) {
            // This replaces the file that the next iteration loads, so what is saved must load and
            // pass the check again.
            const Status saved = save(file, loaded.value);
            benchmark::DoNotOptimize(saved);
        } else {
            const std::string text = text_of(loaded.value);
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetLabel(to_disk ? "atomic save" : "save text only");
}

void BM_ParGen(benchmark::State& state)
{
    // There is no table to fill here: default-constructed parameters are the fixture, and they
    // must pass the check as they stand.
    load_check_save(state, Communication_Parameters{}, Load_ParGen_File, check_communication_parameters,
                    Save_ParGen_File, pargen_file_text, "ParGen.xml");
}

void BM_SNMP_512(benchmark::State& state)
{
    load_check_save(state, full_snmp_table(), Load_SNMP_File, check_snmp_rules, Save_SNMP_File, snmp_file_text,
                    "SNMP_Manager.xml");
}

void BM_SDO_Server_500_500(benchmark::State& state)
{
    SdoServerTables tables;
    fill_sdo_server(tables.read);
    fill_sdo_server(tables.write);
    load_check_save(state, tables, Load_SDO_Server_File, check_sdo_server_tables, Save_SDO_Server_File,
                    sdo_server_file_text, "SDO_Server_CANopen.xml");
}

void BM_SDO_Client_256_256(benchmark::State& state)
{
    SdoClientTables tables;
    // The flag must match the table: only the write rows carry the additional "Y" cell.
    fill_sdo_client(tables.read, false);
    fill_sdo_client(tables.write, true);
    load_check_save(state, tables, Load_SDO_Client_File, check_sdo_client_tables, Save_SDO_Client_File,
                    sdo_client_file_text, "SDO_Client_CANopen.xml");
}

void BM_PDO_30_30(benchmark::State& state)
{
    PdoTables tables;
    fill_pdo(tables.receive, false);
    fill_pdo(tables.transmit, true);
    load_check_save(state, tables, Load_PDO_File, check_pdo_tables, Save_PDO_File, pdo_file_text,
                    "PDO_CANopen.xml");
}

// Each benchmark is registered twice, with 0 for the text alone and 1 for the save to disk.
BENCHMARK(BM_ParGen)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SNMP_512)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDO_Server_500_500)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDO_Client_256_256)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PDO_30_30)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

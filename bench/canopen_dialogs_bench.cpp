// Showing the SDO server, SDO client and PDO dialogs with full files (500 + 500, 256 + 256 and 30 + 30
// rows): from show() to the end of the first paint of the first grid, which covers the load, the reset
// of the grids and the layout.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "editors/USet_PDO_Access.h"
#include "editors/USet_SDO_Client_Access.h"
#include "editors/USet_SDO_Server_Access.h"
#include "gui/grid/grid_view.h"
#include "offscreen_app.h"
#include "paint_watch.h"

namespace fs = std::filesystem;

namespace {

// Every data cell holds a text of typical length: numbers in the number columns, "Y" in check boxes,
// a short description in the last column.
void fill(Grid& grid)
{
    for (int r = 1; r <= grid.rows(); ++r)
        for (int c = 1; c < grid.column_count(); ++c) {
            const ColumnDef& column = grid.column(c);
            grid.set_cell(r, c, column.kind == ColumnKind::check_box ? std::string("Y")
                                : column.attribute == "Mnemonic" ? "Object number " + std::to_string(r)
                                                                 : std::to_string((r * 7 + c) % 1500));
        }
}

// A project folder for one benchmark, removed afterwards.
struct BenchProject {
    AppState app;
    fs::path folder;
    explicit BenchProject(const char* name)
    {
        folder = fs::temp_directory_path() / (std::string("velmarion-bench-") + name + "-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        Default_Language_Table(app.lang);
        app.project_folder = folder;
        app.files.SDO_Server = folder / "SDO_Server_CANopen.xml";
        app.files.SDO_Client = folder / "SDO_Client_CANopen.xml";
        app.files.PDO = folder / "PDO_CANopen.xml";
    }
    ~BenchProject()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

template <class Dialog>
void show_to_first_paint(benchmark::State& state, BenchProject& project, Status saved)
{
    if (!saved) state.SkipWithError("cannot write the tables");
    Dialog dialog(project.app);
    PaintWatch watch;
    dialog.grid_view(0)->viewport()->installEventFilter(&watch);
    for (auto _ : state) {
        watch.painted = false;
        const auto start = std::chrono::steady_clock::now();
        dialog.show();
        while (!watch.painted) QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (filled_rows(dialog.table(1)) != dialog.table(1).rows()) state.SkipWithError("the file was not loaded");
        dialog.hide();
        QCoreApplication::processEvents();
    }
}

void BM_ShowSdoServerDialogWithFullFile(benchmark::State& state)
{
    offscreen_application();
    BenchProject project("sdo-server");
    SdoServerTables tables;
    fill(tables.read);
    fill(tables.write);
    show_to_first_paint<TFSet_SDO_Server_Access>(
        state, project, Save_SDO_Server_File(project.app.files.SDO_Server, tables));
}
BENCHMARK(BM_ShowSdoServerDialogWithFullFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShowSdoClientDialogWithFullFile(benchmark::State& state)
{
    offscreen_application();
    BenchProject project("sdo-client");
    SdoClientTables tables;
    fill(tables.read);
    fill(tables.write);
    show_to_first_paint<TFSet_SDO_Client_Access>(
        state, project, Save_SDO_Client_File(project.app.files.SDO_Client, tables));
}
BENCHMARK(BM_ShowSdoClientDialogWithFullFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShowPdoDialogWithFullFile(benchmark::State& state)
{
    offscreen_application();
    BenchProject project("pdo");
    PdoTables tables;
    fill(tables.receive);
    fill(tables.transmit);
    show_to_first_paint<TFSet_PDO_Access>(state, project, Save_PDO_File(project.app.files.PDO, tables));
}
BENCHMARK(BM_ShowPdoDialogWithFullFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

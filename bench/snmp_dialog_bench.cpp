// Showing the SNMP Manager dialog with a full file of 512 rules: from show() to the end of the first
// paint of the grid, which covers the reset, the 2000 Position items, the load and the layout.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "editors/USNMPManagerAccess.h"
#include "gui/grid/grid_view.h"
#include "offscreen_app.h"
#include "paint_watch.h"

namespace fs = std::filesystem;

namespace {

SnmpTable full_rules()
{
    SnmpTable table;
    for (int r = 1; r <= table.rules.rows(); ++r) {
        const std::string n = std::to_string(r);
        const std::string cells[] = {"Y", "192.168." + std::to_string(r / 256) + "." + std::to_string(r % 256), "2",
                                     "Public", "1.3.6.1.4.1.2680.1.2.7.3.2." + n, "Int", "Get", "N", "N", "Y",
                                     "1000", n, "4", "None", "Rule " + n};
        table.rules.set_row_cells(r, cells);
    }
    return table;
}

void BM_ShowSnmpDialogWithFullFile(benchmark::State& state)
{
    offscreen_application();
    // The process id keeps benchmark processes that run at the same time out of each other's
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("velmarion-bench-snmp-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    AppState app;
    Default_Language_Table(app.lang);
    app.project_folder = folder;
    app.files.SNMP_Manager = folder / "SNMP_Manager.xml";
    if (!Save_SNMP_File(app.files.SNMP_Manager, full_rules())) state.SkipWithError("cannot write the rules");

    TFSNMPManagerAccess dialog(app);
    PaintWatch watch;
    // A scroll area paints its contents on its viewport, so the filter sits there and not on the
    // view itself.
    dialog.findChild<GridView*>("ACG_SNMP")->viewport()->installEventFilter(&watch);
    for (auto _ : state) {
        // Left true by the previous iteration, the flag would end the wait below before anything
        // is painted.
        watch.painted = false;
        const auto start = std::chrono::steady_clock::now();
        dialog.show();
        while (!watch.painted) QCoreApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Hiding comes after the end time is taken; its events are handled here so that they do
        // not fall into the next measurement.
        dialog.hide();
        QCoreApplication::processEvents();
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
// With manual time the result is what SetIterationTime was given, which leaves the hiding out.
BENCHMARK(BM_ShowSnmpDialogWithFullFile)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

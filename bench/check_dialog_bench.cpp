// The Configuration Check with the maximal configuration: the wiring page's first showing (its 847
// ranges and their ends made into rows, laid out and painted), which the window leaves until the page
// is opened.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <chrono>

#include "analysis/config_check_dialog.h"
#include "state/app_state.h"
#include "maximal_configuration.h"
#include "offscreen_app.h"
#include "paint_watch.h"

namespace {

void BM_Check_Wiring_Page_First_Show(benchmark::State& state)
{
    offscreen_application();
    AppState app;
    Default_Language_Table(app.lang);
    app.project_folder = Maximal_Configuration::get().folder();
    app.files = Maximal_Configuration::get().files();
    ConfigCheckDialog dialog(app, [](TableRow) {});
    auto* pages = dialog.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    auto* wiring = dialog.findChild<QTreeWidget*>(QStringLiteral("LV_Wiring"));
    PaintWatch watch;
    wiring->viewport()->installEventFilter(&watch);
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dialog.show();  // analyses the configuration and shows the findings
        QCoreApplication::processEvents();
        watch.painted = false;
        state.ResumeTiming();
        pages->setCurrentWidget(wiring);
        while (!watch.painted) QCoreApplication::processEvents();
        state.PauseTiming();
        rows = static_cast<std::size_t>(wiring->topLevelItemCount());
        dialog.hide();
        state.ResumeTiming();
    }
    state.counters["ranges"] = static_cast<double>(rows);
}
BENCHMARK(BM_Check_Wiring_Page_First_Show)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

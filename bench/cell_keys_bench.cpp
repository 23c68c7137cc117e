// Spreadsheet work on the shown SNMP Manager dialog: pasting a whole table of 512 rules x 15 columns
// from the clipboard with Ctrl+V, and taking it back with Ctrl+Z. Each is timed from the key to the
// end of the event-loop pass that repaints the grid.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "editors/USNMPManagerAccess.h"
#include "editing/cell_operations.h"
#include "gui/grid/grid_view.h"
#include "offscreen_app.h"

namespace fs = std::filesystem;

namespace {

QString full_table_text()
{
    CellRows rows;
    for (int r = 1; r <= SNMP_Grid.rows; ++r) {
        const std::string n = std::to_string(r);
        rows.push_back({"Y", "192.168." + std::to_string(r / 256) + "." + std::to_string(r % 256), "2", "Public",
                        "1.3.6.1.4.1.2680.1.2.7.3.2." + n, "Int", "Get", "N", "N", "Y", "1000", n, "4", "None",
                        "Rule " + n});
    }
    return QString::fromStdString(tab_separated_text(rows));
}

double press(GridView& view, Qt::Key key)
{
    const auto start = std::chrono::steady_clock::now();
    QKeyEvent event(QEvent::KeyPress, key, Qt::ControlModifier);
    QApplication::sendEvent(&view, &event);
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The dialog on an empty configuration, shown, its grid focused at the first cell.
struct ShownDialog {
    fs::path folder = fs::temp_directory_path() / ("velmarion-bench-cells-" + std::to_string(::getpid()));
    AppState app;
    std::unique_ptr<TFSNMPManagerAccess> dialog;
    GridView* view = nullptr;

    ShownDialog()
    {
        offscreen_application();
        fs::create_directories(folder);
        Default_Language_Table(app.lang);
        app.project_folder = folder;
        app.files.SNMP_Manager = folder / "SNMP_Manager.xml";
        dialog = std::make_unique<TFSNMPManagerAccess>(app);
        dialog->show();
        QCoreApplication::processEvents();
        view = dialog->grid_view(0);
        view->setFocus();
        QGuiApplication::clipboard()->setText(full_table_text());
    }
    ~ShownDialog()
    {
        dialog.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

void BM_PasteFullSnmpTable(benchmark::State& state)
{
    ShownDialog shown;
    for (auto _ : state) {
        shown.view->set_current_cell(1, 1);
        state.SetIterationTime(press(*shown.view, Qt::Key_V));
        if (shown.view->grid().cell(SNMP_Grid.rows, snmp_col::mnemonic).empty()) state.SkipWithError("not pasted");
        press(*shown.view, Qt::Key_Z);
    }
}
BENCHMARK(BM_PasteFullSnmpTable)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UndoFullSnmpPaste(benchmark::State& state)
{
    ShownDialog shown;
    for (auto _ : state) {
        shown.view->set_current_cell(1, 1);
        press(*shown.view, Qt::Key_V);
        state.SetIterationTime(press(*shown.view, Qt::Key_Z));
        if (!shown.view->grid().cell(SNMP_Grid.rows, snmp_col::mnemonic).empty()) state.SkipWithError("not undone");
    }
}
BENCHMARK(BM_UndoFullSnmpPaste)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

#pragma once
// The "Configuration Check" window: the findings of the configuration analysis in a list (an icon per
// severity, the rows involved under each finding), the converter's data area as a grid of its 2000
// bytes, coloured by who writes and reads them, and the wiring: each used byte range with the rows it
// comes from and goes to, a range that lacks either marked; and each PDO's frame as eight boxes, each with
// the data-area byte it carries and the mnemonic of the rows at its other end. Double-clicking a finding,
// a row, a byte or a PDO opens the editor of that table at that row. It reads the files each time it is
// shown and changes nothing.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>

#include "analysis/analysis.h"
#include "analysis/memory_map_view.h"
#include "analysis/pdo_frames_view.h"
#include "analysis/wiring.h"
#include "state/app_state.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TitleBand;
class ReportExport;

// Where a row of a table is shown for editing; the window waits until that editor closes.
using OpenTableRow = std::function<void(TableRow row)>;

class ConfigCheckDialog final : public QDialog {
    Q_OBJECT
public:
    ConfigCheckDialog(AppState& app, OpenTableRow open_row, QWidget* parent = nullptr);
    ~ConfigCheckDialog() override;

    void Set_Lang();
    // Reads the five files again and shows what the analysis finds.
    void refresh();

    const ConfigurationAnalysis& analysis() const { return analysis_; }
    // The words that name a table row in the windows: "Set PDO Access / Receive PDO, row 3".
    static QString row_caption(const TableRow& row, const Language& lang);

    // "Export Report...": the report of the active configuration, written off the window thread.
    void export_report();
    ReportExport& report_export() const { return *report_export_; }
    // "Compare With...": the differences between the active configuration and another one, in the list
    // of the differences page; double-clicking a row difference opens its editor at that row. The other
    // folder is asked with a folder dialog that starts in PROJECTS.
    void compare_with();

protected:
    void showEvent(QShowEvent* event) override;
    // Enter on a row of the lists opens its editor and stays with the list (the item view would pass the
    // key on to the Close button as well).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill_findings();
    // The wiring page's rows are made when the page shows (a maximal configuration's take megabytes):
    // wiring_changed fills it at once when it shows, else leaves that to its first showing.
    void wiring_changed();
    void fill_wiring();
    void open(const TableRow& row);
    void show_differences(const std::filesystem::path& other);

    AppState& app_;
    OpenTableRow open_row_;
    ConfigurationAnalysis analysis_;
    std::vector<WiringRow> wiring_;
    bool wiring_stale_ = false;  // LV_Wiring does not show wiring_ yet
    std::vector<PdoFrame> frames_;
    std::string load_error_;
    ReportExport* report_export_ = nullptr;

    TitleBand* title_ = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* LV_Findings = nullptr;
    MemoryMapView* MM_Bytes = nullptr;
    std::array<QLabel*, 5> legend_{};
    QTreeWidget* LV_Differences = nullptr;
    QTreeWidget* LV_Wiring = nullptr;
    QScrollArea* TS_PDO_Bytes = nullptr;
    PdoFramesView* I_PDO_Bytes = nullptr;
    QPushButton* Btn_Export_Report = nullptr;
    QPushButton* Btn_Compare = nullptr;
    QPushButton* Btn_Close = nullptr;
};

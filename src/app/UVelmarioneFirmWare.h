#pragma once
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "format/table_registry.h"
#include "state/app_state.h"
#include "gui/background_job.h"
#include "gui/qt_translation.h"
#include "app/windows_on_first_use.h"
#include "options/USoftOptions.h"

class ClickableLabel;
class QAbstractButton;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class ReportExport;

// What Steps 2 to 8 do once a configuration is active, one hook per step. The steps connect their hooks
// at start (see create_windows) and make their windows when a hook first runs; a hook left empty does nothing. Without an
// active configuration the main window refuses every one of these steps itself, so a hook never runs
// then.
struct StepActions {
    std::function<void()> Set_Communication;  // Step 2: the Set Communication dialog, modal
    std::function<void()> SNMP_Manager;       // Step 3: the SNMP Manager Access dialog, modal
    std::function<void()> SDO_Server;         // Step 4: the Set SDO Server Access dialog, modal
    std::function<void()> SDO_Client;         // Step 5: the Set SDO Client Access dialog, modal
    std::function<void()> PDO_Access;         // Step 6: the Set PDO Access dialog, modal
    std::function<void()> Build_EDS_File;     // Step 7: ask for the EDS file's name, then write it
    std::function<void()> Update_Device;      // Step 8: build and write the image, then the update dialog
    std::function<void()> Configuration_Check;  // the Configuration Check window, modal
    // Opens the editor of a table with one of its rows current, indexed by ProjectTable.
    std::array<std::function<void(int row)>, Project_Tables.size()> Open_Row;
};

// The main window: the eight steps, the state of the active configuration, the About, Options and
// Close buttons, the maker's link and the update-check timer. It owns the New Configuration, Open
// Configuration, About and Software Options dialogs (FNew_Project, FOpenConf, FAbout, FSoftOptions), added
// in that order to windows() after itself and made when first needed.
class TFVelmarioneFirmWare final : public QWidget {
    Q_OBJECT
public:
    // `app` has been through start_up. `fetch` makes the version request (replaced in tests).
    explicit TFVelmarioneFirmWare(AppState& app, VersionFetch fetch = http_get_version_answer);
    ~TFVelmarioneFirmWare() override;

    void Set_Lang();
    // Applies the current language table to this window, then to every window registered through
    // follow_language, in the order they registered; Qt's own texts follow the language too.
    void Change_Language();
    void follow_language(std::function<void()> set_lang);
    StepActions& steps() { return steps_; }
    // Every other window of the program, by objectName, each made as a child of this one when first needed.
    WindowsOnFirstUse& windows() { return windows_; }
    // After the EDS is written: with warnings, a line beside Step 7 says how many, with a link to the
    // Configuration Check window; without, the line goes.
    void show_check_warnings(int warnings);

    void Btn_Click(QAbstractButton* button);
    void Create_New_Project();
    void Open_Project();
    // The automatic update check: the request runs off this thread; its answer shows or hides LL_Update
    // and re-arms the timer for two hours.
    void Timer_UpdateTimer();
    // Runs the timer exactly when both internet flags are on; starting it keeps its interval.
    void set_update_timer();
    // Closes the window as its close box does, for a termination signal: nobody may be there to
    // answer a box, so a settings file that cannot be written is reported on stderr instead.
    void close_on_signal();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // A step button: where it sits, its caption and hint in the language table, its picture and the
    // hook it runs (none for Step 1).
    struct StepButton {
        QPushButton* TFVelmarioneFirmWare::*member;
        const char* name;
        int step;
        int left;
        int caption;
        int hint;
        const char* icon;
        std::function<void()> StepActions::*action;
    };
    static const StepButton step_buttons[];

    void build_title_area();
    void build_steps();
    void build_bottom();
    void show_status();
    // The status line's first line tells the file a window wrote, until the configuration changes.
    void show_file_written(const std::filesystem::path& file);
    void show_options();
    void show_update_result(bool newer);
    const std::function<void()>* step_action(const QAbstractButton* button) const;

    AppState& app_;
    VersionFetch fetch_;
    StepActions steps_;
    std::vector<std::function<void()>> language_followers_;
    QtTexts qt_texts_;
    bool centred_ = false;
    bool closing_on_signal_ = false;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* LL_Update = nullptr;
    QLabel* L_Begin = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* L_Name_Conf = nullptr;
    QLabel* L_Name_Conf_L2 = nullptr;
    QToolButton* Btn_Info = nullptr;
    QToolButton* Btn_Opz = nullptr;
    QToolButton* Btn_Close = nullptr;
    QLabel* L_Step[8] = {};
    QPushButton* Btn_New = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Prm_Gen = nullptr;
    QPushButton* Btn_SNMP_Manager_Access = nullptr;
    QPushButton* Btn_SDO_Server_CANopen = nullptr;
    QPushButton* Btn_SDO_Client_CANopen = nullptr;
    QPushButton* Btn_PDO_CANopen = nullptr;
    QPushButton* Btn_CANopen_EDS = nullptr;
    QPushButton* Btn_CreateBin = nullptr;
    QPushButton* Btn_Check = nullptr;
    QLabel* LL_Check_Warnings = nullptr;
    // The icon row under the steps: what is done with a whole configuration.
    QToolButton* Btn_Export_Report = nullptr;
    ReportExport* report_export_ = nullptr;
    int check_warnings_ = 0;  // beside Step 7: the checks across the tables come before the EDS
    ClickableLabel* L_Korvex = nullptr;
    QFrame* Shape1 = nullptr;
    QTimer* Timer_Update = nullptr;

    WindowsOnFirstUse windows_;

    BackgroundJob update_check_{this};  // last member: waits for a running request before the rest goes
};

#pragma once
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "state/app_state.h"
#include "gui/background_job.h"
#include "options/version_check.h"

class ClickableLabel;
class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TitleBand;

// Makes the version request: the answer's body for a URL, empty on any failure.
using VersionFetch = std::function<std::string(const std::string&)>;

// Software Options: the language of the windows, the internet and update-check flags, a check for a
// newer version by hand, and the two table settings. The flags and the language name are stored only
// at OK; a language picked here is applied to the windows at once.
class TFSoftOptions final : public QDialog {
    Q_OBJECT
public:
    // `change_language` re-applies the language table to the windows that follow it, this one
    // included. `fetch` makes the version request (replaced in tests).
    TFSoftOptions(AppState& app, std::function<void()> change_language, VersionFetch fetch = http_get_version_answer,
                  QWidget* parent = nullptr);

    void Set_Lang();
    void Create_Lang_List();
    void Update_Lang_Page(int Num_Page);
    void Update_CheckBox();
    // Slot 1 to 6 of the page shown; a slot without a language does nothing.
    void LangClick(int slot);
    void Btn_NextClick(const QAbstractButton* button);
    // Runs the check off the window's thread; the answer shows a download link or "no update".
    void Btn_Check_UpdateClick();
    void Btn_OKClick();

    const std::string& language_in_use() const { return Language_In_Use; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* build_language_tab();
    QWidget* build_connection_tab();
    QWidget* build_settings_tab();
    void show_slot(int slot, const std::string& file_name);
    void show_page_label(int Num_Page);
    void show_check_result(bool newer);

    AppState& app_;
    std::function<void()> change_language_;
    VersionFetch fetch_;

    int Show_Page = 1;
    std::vector<std::string> SL_Languages;
    std::string Language_In_Use;
    unsigned showing_ = 0;  // a manual check's answer counts only for the showing that asked

    TitleBand* title_ = nullptr;
    QTabWidget* PC_Options = nullptr;
    QWidget* TS_Language = nullptr;
    QWidget* TS_Con_Options = nullptr;
    QWidget* TS_Soft_Settings = nullptr;
    QLabel* L_Sel_Lang = nullptr;
    ClickableLabel* I_L[6] = {};
    ClickableLabel* L_L[6] = {};
    QLabel* L_Page_Lang = nullptr;
    QPushButton* Btn_Prev = nullptr;
    QPushButton* Btn_Next = nullptr;
    QCheckBox* CB_En_Con = nullptr;
    QCheckBox* CB_Update = nullptr;
    QPushButton* Btn_Check_Update = nullptr;
    QLabel* LL_Check_Update = nullptr;
    QCheckBox* CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox* CB_DoubleClick_Auto_Size = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    BackgroundJob manual_check_{this};  // last member: the first to go, waiting for a running request
};

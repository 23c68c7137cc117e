#pragma once
#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "project/project_manager.h"
#include "state/app_state.h"

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class TitleBand;

// Open Configuration: lists the configurations found in the projects folder and preselects the active
// one. The name chosen stays from one showing to the next. The list's context menu (and F2, Delete)
// renames, duplicates, deletes, exports and imports configurations.
class TFOpenConf final : public QDialog {
public:
    explicit TFOpenConf(AppState& app, QWidget* parent = nullptr);
    void Set_Lang();
    void Load_Existing_Configuration();

    // The name selected in the list; empty until a name was selected once.
    const std::string& chosen_name() const { return Name_Conf; }

    // The actions on the selected configuration (and Import, on none). Each asks what it needs first.
    void rename_selected();
    void duplicate_selected();
    void delete_selected();
    void export_selected();
    void import_archive();

    // Called after the active configuration was renamed or deleted and the settings were saved.
    void set_active_changed_handler(std::function<void()> handler) { active_changed_ = std::move(handler); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill_and_preselect();
    void ListBox1Click(int row);
    QAction* add_list_action(int caption);
    std::optional<std::string> ask_name(int caption, const QString& label, const std::string& proposed);
    // Asks for a new name, starting with `proposed`, until `apply` takes one (its name comes back) or
    // the user cancels; a refused name is told and offered again to mend.
    std::optional<std::string> name_until_done(int caption, std::string proposed,
                                               const std::function<ProjectChange(const std::string&)>& apply);
    std::filesystem::path choose_archive(bool for_saving);
    // The row's name, or nothing when no row is selected.
    std::optional<std::string> selected_name() const;
    // Refills the list and selects `name` (or keeps the selection when it is empty).
    void refill(const std::string& name);
    // Keeps the chosen name, the settings and the main window true after `from` became `to` (empty: gone).
    void follow(const std::string& from, const std::string& to);
    void tell_failure(int caption, const std::string& error);

    AppState& app_;
    std::function<void()> active_changed_;
    QAction* Act_Rename = nullptr;
    QAction* Act_Duplicate = nullptr;
    QAction* Act_Delete = nullptr;
    QAction* Act_Export = nullptr;
    QAction* Act_Import = nullptr;
    std::vector<std::string> SL;
    std::string Name_Conf;
    TitleBand* title_ = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "state/app_state.h"

class QLabel;
class QListWidget;
class QPushButton;
class TitleBand;

// Open Configuration: lists the configurations found in the projects folder and preselects the active
// one. The name chosen stays from one showing to the next.
class TFOpenConf final : public QDialog {
public:
    explicit TFOpenConf(const AppState& app, QWidget* parent = nullptr);
    void Set_Lang();
    void Load_Existing_Configuration();

    // The name selected in the list; empty until a name was selected once.
    const std::string& chosen_name() const { return Name_Conf; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fill_and_preselect();
    void ListBox1Click(int row);

    const AppState& app_;
    std::vector<std::string> SL;
    std::string Name_Conf;
    TitleBand* title_ = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

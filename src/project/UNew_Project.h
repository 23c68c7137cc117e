#pragma once
#include <QDialog>

#include "state/app_state.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TitleBand;

// New Configuration: asks for a name and creates the configuration's folder. On OK the new
// configuration is the active one and the project file paths follow it.
class TFNew_Project final : public QDialog {
public:
    explicit TFNew_Project(AppState& app, QWidget* parent = nullptr);
    void Set_Lang();
    // The OK action: refuses an empty name, an existing folder or a folder that cannot be created with
    // an error box and stays open; otherwise closes with OK.
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    AppState& app_;
    TitleBand* title_ = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* E_New_Proj = nullptr;
    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

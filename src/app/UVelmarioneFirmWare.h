#pragma once
#include <QMainWindow>

#include "app/app_state.h"

class QLabel;

// The main window.
class TFVelmarioneFirmWare final : public QMainWindow {
    Q_OBJECT
public:
    explicit TFVelmarioneFirmWare(AppState& app, QWidget* parent = nullptr);
    void Set_Lang();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppState& app_;
    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QLabel* L_Status1 = nullptr;
    QLabel* L_Status2 = nullptr;
};

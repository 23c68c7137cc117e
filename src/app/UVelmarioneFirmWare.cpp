#include "app/UVelmarioneFirmWare.h"

#include <QCloseEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/control.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"

TFVelmarioneFirmWare::TFVelmarioneFirmWare(AppState& app, QWidget* parent) : QMainWindow(parent), app_(app)
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    L_SW_Code = control<QLabel>(central, "L_SW_Code");
    L_SW_Desc = control<QLabel>(central, "L_SW_Desc");
    L_Status1 = control<QLabel>(central, "L_Status1");
    L_Status2 = control<QLabel>(central, "L_Status2");
    for (QLabel* label : {L_SW_Code, L_SW_Desc, L_Status1, L_Status2}) layout->addWidget(label);
    setCentralWidget(central);
    setFixedSize(694, 572);
    Set_Lang();
}

void TFVelmarioneFirmWare::Set_Lang()
{
    setWindowTitle(to_qt(Window_Title));
    L_SW_Code->setText(to_qt(Software_Code));
    L_SW_Desc->setText(to_qt(Software_Description));
    if (app_.has_project()) {
        L_Status1->setText(to_qt(app_.lang.text(11)));
        L_Status2->setText(to_qt(app_.settings.projectname));
    } else {
        L_Status1->setText(to_qt(app_.lang.text(9)));
        L_Status2->setText(to_qt(app_.lang.text(10)));
    }
}

void TFVelmarioneFirmWare::closeEvent(QCloseEvent* event)
{
    if (const Status saved = Save_Setting(app_); !saved) tell(this, saved.error);
    event->accept();
}

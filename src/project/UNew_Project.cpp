/*
 * Asks for a name, creates the configuration and makes it the active one in the shared AppState.
 * The constructor builds and connects the controls and has Set_Lang write their texts; each
 * showing starts with an empty name box. The OK button and Enter both lead to Btn_OKClick, which
 * creates first and changes the state only on success, so Cancel or a refused name leaves the
 * state as it was. The dialog holds a reference to the AppState, which must outlive it.
 */
#include "project/UNew_Project.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/dialog_frame.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "lang/messages.h"
#include "project/project_store.h"

TFNew_Project::TFNew_Project(AppState& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("FNew_Project"));
    title_ = new TitleBand(this);
    Label1 = control<QLabel>(this, "Label1");
    E_New_Proj = control<QLineEdit>(this, "E_New_Proj");
    Btn_OK = control<QPushButton>(this, "Btn_OK");
    Btn_Cancel = control<QPushButton>(this, "Btn_Cancel");
    // Enter in the name box runs the OK action itself; a default button would run it a second time.
    for (QPushButton* button : {Btn_OK, Btn_Cancel}) button->setAutoDefault(false);

    auto* body = new QVBoxLayout;
    body->addWidget(Label1);
    body->addWidget(E_New_Proj);
    body->addStretch();
    frame_dialog(this, title_, body, {Btn_OK, Btn_Cancel}, 0);
    setFixedSize(331, 162);

    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    // Comes after the title band and the controls are made, since Set_Lang writes to them.
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    static constexpr ControlText<TFNew_Project, QPushButton> buttons[] = {
        {&TFNew_Project::Btn_OK, msg::new_project_ok, msg::new_project_ok_hint},
        {&TFNew_Project::Btn_Cancel, msg::new_project_cancel, msg::new_project_cancel_hint},
    };
    const Language& lang = app_.lang;
    setWindowTitle(to_qt(lang.text(msg::new_project_title)));
    title_->set_description(to_qt(lang.text(msg::new_project_description)));
    Label1->setText(to_qt(lang.text(msg::new_project_name_label)));
    // Reads the label's text back, so the label must be set first.
    set_accessible_name(E_New_Proj, Label1->text());
    set_hint(E_New_Proj, to_qt(lang.text(msg::new_project_name_hint)));
    set_control_texts(*this, buttons, lang);
}

void TFNew_Project::showEvent(QShowEvent* event)
{
    E_New_Proj->clear();
    E_New_Proj->setFocus();
    QDialog::showEvent(event);
}

void TFNew_Project::Btn_OKClick()
{
    const std::string name = from_qt(E_New_Proj->text());
    // Any outcome but `created` is told and leaves the dialog open with the typed name still in
    // the box, ready to be mended.
    const CreateOutcome outcome = create_configuration(app_.projects_folder, name);
    if (outcome != CreateOutcome::created) {
        tell(this, to_qt(app_.lang.text(message_of(outcome))));
        return;
    }
    app_.settings.projectname = name;
    app_.project_folder = app_.projects_folder / name;
    // Called once the new folder is in the state, so that the file paths follow it; accept comes
    // last, when the state is complete.
    Set_Files(app_);
    accept();
}

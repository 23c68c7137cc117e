#include "project/UOpenConf.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/dialog_frame.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "lang/messages.h"
#include "project/project_store.h"

TFOpenConf::TFOpenConf(const AppState& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("FOpenConf"));
    title_ = new TitleBand(this);
    Label1 = control<QLabel>(this, "Label1");
    ListBox1 = control<QListWidget>(this, "ListBox1");
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    Btn_OK = control<QPushButton>(this, "Btn_OK");
    Btn_Cancel = control<QPushButton>(this, "Btn_Cancel");
    Btn_OK->setDefault(true);

    auto* body = new QVBoxLayout;
    body->addWidget(Label1);
    body->addWidget(ListBox1, 1);
    frame_dialog(this, title_, body, {Btn_OK, Btn_Cancel});
    setFixedSize(377, 351);

    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFOpenConf::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    static constexpr ControlText<TFOpenConf, QPushButton> buttons[] = {
        {&TFOpenConf::Btn_OK, msg::open_project_ok, msg::open_project_ok_hint},
        {&TFOpenConf::Btn_Cancel, msg::open_project_cancel, msg::open_project_cancel_hint},
    };
    const Language& lang = app_.lang;
    setWindowTitle(to_qt(lang.text(msg::open_project_title)));
    title_->set_description(to_qt(lang.text(msg::open_project_description)));
    Label1->setText(to_qt(lang.text(msg::open_project_list_label)));
    set_accessible_name(ListBox1, Label1->text());
    set_hint(ListBox1, to_qt(lang.text(msg::open_project_list_hint)));
    set_control_texts(*this, buttons, lang);
}

void TFOpenConf::Load_Existing_Configuration() { SL = list_configurations(app_.projects_folder); }

void TFOpenConf::showEvent(QShowEvent* event)
{
    fill_and_preselect();
    QDialog::showEvent(event);
}

void TFOpenConf::fill_and_preselect()
{
    Load_Existing_Configuration();
    ListBox1->clear();
    for (const std::string& name : SL) ListBox1->addItem(to_qt(name));
    if (SL.empty()) return;  // the name chosen at an earlier showing stays
    const std::string current = app_.has_project() ? app_.project_folder.filename().string() : std::string();
    const int found = Search_Open_Conf(SL, current);
    ListBox1->setCurrentRow(found == -1 ? 0 : found);
    Name_Conf = SL[static_cast<std::size_t>(ListBox1->currentRow())];
    ListBox1->setFocus();
}

void TFOpenConf::ListBox1Click(int row)
{
    // Emptying the list reports "no row"; that is not a choice.
    if (row < 0 || static_cast<std::size_t>(row) >= SL.size()) return;
    Name_Conf = SL[static_cast<std::size_t>(row)];
}

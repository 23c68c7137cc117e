#include "editors/USNMPManagerAccess.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "editors/checks.h"
#include "editors/grid_row_buttons.h"
#include "editors/grid_view.h"
#include "gui/control.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "lang/messages.h"

namespace {
constexpr int Title_Height = 69;
constexpr int Button_Strip_Height = 40;
constexpr int Delete_Question = msg::snmp_delete_question;

QStringList position_items()
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(grid_items::position.size()));
    for (const std::string_view position : grid_items::position) items.append(to_qt(position));
    return items;
}
}  // namespace

TFSNMPManagerAccess::TFSNMPManagerAccess(AppState& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("FSNMPManagerAccess"));
    title_ = new TitleBand(this);
    title_->setFixedHeight(Title_Height);
    ACG_SNMP = new GridView(table_.rules, app_.settings, this);
    ACG_SNMP->setObjectName(QStringLiteral("ACG_SNMP"));
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("P_Buttons"));
    strip->setFixedHeight(Button_Strip_Height);
    build_buttons(strip);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addWidget(ACG_SNMP, 1);
    layout->addWidget(strip);
    resize(1190, 337);
    Set_Lang();
}

TFSNMPManagerAccess::~TFSNMPManagerAccess()
{
    // The grid view reads table_ until it is gone; QDialog would delete it only after table_.
    delete ACG_SNMP;
}

void TFSNMPManagerAccess::build_buttons(QWidget* strip)
{
    const TableButtons buttons = build_table_buttons(strip);
    Btn_OK = buttons.OK;
    Btn_Cancel = buttons.Cancel;
    Btn_DelRow = buttons.DelRow;
    Btn_InsRow = buttons.InsRow;
    Btn_CopyRow = buttons.CopyRow;
    Btn_PasteRow = buttons.PasteRow;
    connect(Btn_OK, &QPushButton::clicked, this, &TFSNMPManagerAccess::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect_row_buttons(Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow,
                        {.lang = &app_.lang,
                         .buffer = &app_.row_copy_buffer,
                         .flags = &Do_Copy_SNMP,
                         .delete_question = Delete_Question,
                         .current_page = {},  // one grid, always page 0
                         .grid_on_page = [this](int) { return ACG_SNMP; }});
}

void TFSNMPManagerAccess::Set_Lang()
{
    const auto text = [this](int index) { return to_qt(app_.lang.text(index)); };
    setWindowTitle(text(msg::snmp_title));
    title_->set_description(text(msg::snmp_description));
    const std::pair<QPushButton*, std::pair<int, int>> buttons[] = {
        {Btn_OK, {msg::snmp_ok, msg::snmp_ok_hint}},
        {Btn_Cancel, {msg::snmp_cancel, msg::snmp_cancel_hint}},
        {Btn_DelRow, {msg::snmp_delete_row, msg::snmp_delete_row_hint}},
        {Btn_InsRow, {msg::snmp_insert_row, msg::snmp_insert_row_hint}},
        {Btn_CopyRow, {msg::snmp_copy_row, msg::snmp_copy_row_hint}},
        {Btn_PasteRow, {msg::snmp_paste_row, msg::snmp_paste_row_hint}},
    };
    for (const auto& [button, texts] : buttons) {
        button->setText(text(texts.first));
        button->setToolTip(text(texts.second));
    }
    ACG_SNMP->set_header_texts(app_.lang);
    Hint_SNMP = header_hint_texts(SNMP_Grid, app_.lang);
    ACG_SNMP->set_hints(Hint_SNMP);
}

void TFSNMPManagerAccess::FormShow()
{
    ACG_SNMP->finish_editing();
    Loaded<SnmpTable> loaded = Load_SNMP_File(app_.files.SNMP_Manager);
    table_ = std::move(loaded.value);
    ACG_SNMP->setColumnHidden(snmp_col::on_command, false);
    ACG_SNMP->set_column_items(snmp_col::position, position_items());
    ACG_SNMP->all_cells_changed();
    Do_Copy_SNMP.reset();
    ACG_SNMP->setFocus();
    // The box comes once the dialog is on screen, so that it has a window to stand over.
    if (!loaded.error.empty())
        QTimer::singleShot(0, this, [this, error = std::move(loaded.error)] { tell(this, error); });
}

void TFSNMPManagerAccess::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

bool TFSNMPManagerAccess::Controllo_dati()
{
    const std::optional<CheckFailure> failure = check_snmp_rules(table_);
    if (failure) tell(this, compose(*failure, app_.lang));
    return !failure;
}

void TFSNMPManagerAccess::Btn_OKClick()
{
    ACG_SNMP->finish_editing();
    if (!Controllo_dati()) return;
    if (const Status saved = Save_SNMP_File(app_.files.SNMP_Manager, table_); !saved) {
        tell(this, saved.error);
        return;
    }
    accept();
}

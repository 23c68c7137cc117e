#include "editors/UParGen.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>

#include "editing/checks.h"
#include "gui/address_fields.h"
#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "lang/messages.h"

namespace {
constexpr int Client_Width = 312;
constexpr int Box_Left = 8;
constexpr int Box_Top = 70;
constexpr int Box_Width = Client_Width - 2 * Box_Left;
// Tall enough for the title and the toggle button, which ends 21 pixels below the box's top.
constexpr int Collapsed_Height = 26;
constexpr int Edit_Height = 21;
constexpr int Message_Exit_Without_Saving = msg::pargen_exit_without_saving;

// The first row below the widget, in its parent's coordinates. QRect::bottom() would give one
// less.
int bottom(const QWidget* widget) { return widget->y() + widget->height(); }

// The 11 x 11 collapse and expand buttons: a small framed minus or plus, drawn directly because a
// styled tool button has no room for an icon at that size.
class BoxToggleButton final : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;
    // Stores the sign without asking for a repaint, which is enough because box_toggle_button
    // calls it while creating the button.
    void set_plus(bool plus) { plus_ = plus; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The half-pixel inset puts the one-pixel pen on pixel centres, from 0.5 to 10.5, so that
        // the frame is not clipped at the widget's edge.
        const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.fillRect(frame, underMouse() ? palette().light() : palette().button());
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame);
        painter.setPen(QPen(palette().color(QPalette::ButtonText), 1));
        const double middle = height() / 2.0;
        painter.drawLine(QPointF(3, middle), QPointF(width() - 3, middle));
        // The upright stroke turns the minus into a plus.
        if (plus_) painter.drawLine(QPointF(width() / 2.0, 3), QPointF(width() / 2.0, height() - 3));
    }

private:
    bool plus_ = false;
};

// Both toggles of a box get the same place at its right end, so only one of them may be visible at
// a time; set_box_expanded sees to that.
QAbstractButton* box_toggle_button(QGroupBox* box, const char* name, bool plus)
{
    auto* button = control<BoxToggleButton>(box, name);
    button->set_plus(plus);
    button->setGeometry(280, 10, 11, 11);
    // Clicking the toggle leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    // Makes Qt repaint the button when the mouse enters or leaves, which the underMouse() test in
    // paintEvent depends on.
    button->setAttribute(Qt::WA_Hover);
    return button;
}

QLineEdit* edit_at(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* edit = control<QLineEdit>(parent, name);
    edit->setGeometry(left, top, width, Edit_Height);
    return edit;
}

template <class W>
W* placed(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    W* widget = control<W>(parent, name);
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Like a maximum length, but only for what the user types or pastes: a longer text that the program
// puts in stays whole (QLineEdit::setMaxLength would cut it) and can be shortened, not lengthened.
void limit_typing(QLineEdit* edit, int limit)
{
    // textEdited comes from the user's edits only, not from setText. Each edit sets the maximum to
    // the present length, but not below the limit: with a limit of 20, a text of 30 shortened to
    // 25 can't grow past 25 again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, limit](const QString& text) {
        edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    });
}

void show_limited_text(QLineEdit* edit, const QString& text, int limit)
{
    // The maximum has to be raised before the text is set, or QLineEdit would cut the text to the
    // old one.
    edit->setMaxLength(std::max(limit, static_cast<int>(text.size())));
    edit->setText(text);
}
}  // namespace

// Each pair links a text field of the parameters to the edit that shows it. An edit without an
// entry here would be neither filled, read back nor watched for changes. The table holds member
// pointers, so it exists before any control does.
const TFParGen::TextBinding TFParGen::text_bindings[17] = {
    {&Communication_Parameters::SNMP_Manager_IP1, &TFParGen::E_IP1_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_IP2, &TFParGen::E_IP2_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_IP3, &TFParGen::E_IP3_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_IP4, &TFParGen::E_IP4_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_SM1, &TFParGen::E_SM1_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_SM2, &TFParGen::E_SM2_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_SM3, &TFParGen::E_SM3_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_SM4, &TFParGen::E_SM4_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_GAT1, &TFParGen::E_GAT1_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_GAT2, &TFParGen::E_GAT2_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_GAT3, &TFParGen::E_GAT3_SNMP_Manager},
    {&Communication_Parameters::SNMP_Manager_GAT4, &TFParGen::E_GAT4_SNMP_Manager},
    {&Communication_Parameters::SNMP_Name_of_Station, &TFParGen::E_SNMP_Manager_Name_Station},
    {&Communication_Parameters::CAN_ID_DEV, &TFParGen::E_ID_CANopen},
    {&Communication_Parameters::CAN_DELAY, &TFParGen::E_NO_Delay_CANopen},
    {&Communication_Parameters::CAN_SDO_TIMEOUT, &TFParGen::E_SDO_TO_CANopen},
    {&Communication_Parameters::CANopen_Sync_Time, &TFParGen::E_CANopen_Sync_Time},
};

// The same links for the check boxes. The baud rate is in neither table, because its value is the
// index of a combo box entry.
const TFParGen::CheckBinding TFParGen::check_bindings[4] = {
    {&Communication_Parameters::SNMP_Manager_EN_GAT, &TFParGen::CB_SNMP_Manager_En_GAT},
    {&Communication_Parameters::CAN_SET_OPE, &TFParGen::CB_Set_Ope_CANopen},
    {&Communication_Parameters::CAN_NET_OPE, &TFParGen::CB_Net_Ope_CANopen},
    {&Communication_Parameters::CANopen_Enable_Sync, &TFParGen::CB_CANopen_En_Sync},
};

// The order matters: the build functions create the controls that the address chain and the signal
// connections point to, and Collapse_Expand_Creation sets the flags that Move_GroupBoxs reads to
// size the boxes.
TFParGen::TFParGen(AppState& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setObjectName(QStringLiteral("FParGen"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    title_ = new TitleBand(this);
    title_->setGeometry(0, 0, Client_Width, Box_Top - 4);
    build_snmp_manager_box();
    build_canopen_box();
    build_buttons();
    // The order in which the "." key moves the focus. Set_Lang also relies on it: three groups of
    // four, in the order address, subnet mask, gateway.
    address_chain_ = {E_IP1_SNMP_Manager,  E_IP2_SNMP_Manager,  E_IP3_SNMP_Manager,  E_IP4_SNMP_Manager,
                      E_SM1_SNMP_Manager,  E_SM2_SNMP_Manager,  E_SM3_SNMP_Manager,  E_SM4_SNMP_Manager,
                      E_GAT1_SNMP_Manager, E_GAT2_SNMP_Manager, E_GAT3_SNMP_Manager, E_GAT4_SNMP_Manager};
    // Sends the key presses of these edits through eventFilter before the edits see them.
    for (QLineEdit* edit : address_chain_) edit->installEventFilter(this);
    limit_typing(E_SNMP_Manager_Name_Station, Station_Name_Length);
    connect_change_signals();

    // The boxes stay hidden until Move_GroupBoxs has placed them, and it shows them itself.
    GB_SNMP_Manager->hide();
    GB_CANopen->hide();
    Collapse_Expand_Creation();
    Move_GroupBoxs();
    Set_Lang();
}

void TFParGen::build_snmp_manager_box()
{
    GB_SNMP_Manager = control<QGroupBox>(this, "GB_SNMP_Manager");
    // A provisional height; Move_GroupBoxs derives the real one from the lowest edit.
    GB_SNMP_Manager->resize(Box_Width, Collapsed_Height);
    QGroupBox* box = GB_SNMP_Manager;
    L_SNMP_Manager_IP_Add = placed<QLabel>(box, "L_SNMP_Manager_IP_Add", 12, 34, 260, 16);
    // The four edits of a row are 40 wide with gaps of 6, so they start at 12, 58, 104 and 150 and
    // end at 190.
    E_IP1_SNMP_Manager = edit_at(box, "E_IP1_SNMP_Manager", 12, 52, 40);
    E_IP2_SNMP_Manager = edit_at(box, "E_IP2_SNMP_Manager", 58, 52, 40);
    E_IP3_SNMP_Manager = edit_at(box, "E_IP3_SNMP_Manager", 104, 52, 40);
    E_IP4_SNMP_Manager = edit_at(box, "E_IP4_SNMP_Manager", 150, 52, 40);
    L_SNMP_Manager_SM_Add = placed<QLabel>(box, "L_SNMP_Manager_SM_Add", 12, 86, 260, 16);
    E_SM1_SNMP_Manager = edit_at(box, "E_SM1_SNMP_Manager", 12, 104, 40);
    E_SM2_SNMP_Manager = edit_at(box, "E_SM2_SNMP_Manager", 58, 104, 40);
    E_SM3_SNMP_Manager = edit_at(box, "E_SM3_SNMP_Manager", 104, 104, 40);
    E_SM4_SNMP_Manager = edit_at(box, "E_SM4_SNMP_Manager", 150, 104, 40);
    CB_SNMP_Manager_En_GAT = placed<QCheckBox>(box, "CB_SNMP_Manager_En_GAT", 12, 136, 260, 18);
    E_GAT1_SNMP_Manager = edit_at(box, "E_GAT1_SNMP_Manager", 12, 156, 40);
    E_GAT2_SNMP_Manager = edit_at(box, "E_GAT2_SNMP_Manager", 58, 156, 40);
    E_GAT3_SNMP_Manager = edit_at(box, "E_GAT3_SNMP_Manager", 104, 156, 40);
    E_GAT4_SNMP_Manager = edit_at(box, "E_GAT4_SNMP_Manager", 150, 156, 40);
    L_SNMP_Manager_Name_Station = placed<QLabel>(box, "L_SNMP_Manager_Name_Station", 12, 190, 260, 16);
    // Starts at 12 and is 178 wide, so it ends at 190 like the rows of four above it.
    E_SNMP_Manager_Name_Station = edit_at(box, "E_SNMP_Manager_Name_Station", 12, 208, 178);
    Btn_SNMP_Manager_Collapse = box_toggle_button(box, "Btn_SNMP_Manager_Collapse", false);
    Btn_SNMP_Manager_Expande = box_toggle_button(box, "Btn_SNMP_Manager_Expande", true);
    connect(Btn_SNMP_Manager_Collapse, &QAbstractButton::clicked, this, [this] { Btn_GB_Collapse(GB_SNMP_Manager); });
    connect(Btn_SNMP_Manager_Expande, &QAbstractButton::clicked, this, [this] { Btn_GB_Expande(GB_SNMP_Manager); });
}

void TFParGen::build_canopen_box()
{
    GB_CANopen = control<QGroupBox>(this, "GB_CANopen");
    GB_CANopen->resize(Box_Width, Collapsed_Height);
    QGroupBox* box = GB_CANopen;
    L_CANopen_IDDev = placed<QLabel>(box, "L_CANopen_IDDev", 12, 31, 180, 16);
    E_ID_CANopen = edit_at(box, "E_ID_CANopen", 200, 28, 84);
    L_CANopen_Baud = placed<QLabel>(box, "L_CANopen_Baud", 12, 57, 180, 16);
    CB_Baud_CANopen = placed<QComboBox>(box, "CB_Baud_CANopen", 200, 54, 84, Edit_Height);
    // Only listed entries can be chosen, so the current index is enough to identify the rate.
    CB_Baud_CANopen->setEditable(false);
    CB_Set_Ope_CANopen = placed<QCheckBox>(box, "CB_Set_Ope_CANopen", 12, 81, 272, 18);
    // The long caption takes the whole row; its delay edit sits under the end of it.
    CB_Net_Ope_CANopen = placed<QCheckBox>(box, "CB_Net_Ope_CANopen", 12, 105, 272, 18);
    E_NO_Delay_CANopen = edit_at(box, "E_NO_Delay_CANopen", 200, 126, 84);
    L_CANopen_SDOc_TO = placed<QLabel>(box, "L_CANopen_SDOc_TO", 12, 163, 186, 16);
    E_SDO_TO_CANopen = edit_at(box, "E_SDO_TO_CANopen", 200, 160, 84);
    CB_CANopen_En_Sync = placed<QCheckBox>(box, "CB_CANopen_En_Sync", 12, 193, 186, 18);
    E_CANopen_Sync_Time = edit_at(box, "E_CANopen_Sync_Time", 200, 192, 84);
    Btn_CANopen_Collapse = box_toggle_button(box, "Btn_CANopen_Collapse", false);
    Btn_CANopen_Expande = box_toggle_button(box, "Btn_CANopen_Expande", true);
    connect(Btn_CANopen_Collapse, &QAbstractButton::clicked, this, [this] { Btn_GB_Collapse(GB_CANopen); });
    connect(Btn_CANopen_Expande, &QAbstractButton::clicked, this, [this] { Btn_GB_Expande(GB_CANopen); });
}

void TFParGen::build_buttons()
{
    Btn_OK = placed<QPushButton>(this, "Btn_OK", 56, 0, 92, 30);
    Btn_Cancel = placed<QPushButton>(this, "Btn_Cancel", 164, 0, 92, 30);
    for (QPushButton* button : {Btn_OK, Btn_Cancel}) {
        // A click leaves the focus where it was, so a failed check finds it on the control the user
        // was typing in; Enter on a focused button presses it.
        button->setAutoDefault(true);
        button->setFocusPolicy(Qt::TabFocus);
    }
    // Enter elsewhere is OK, as in the other dialogs.
    Btn_OK->setDefault(true);
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);
}

void TFParGen::connect_change_signals()
{
    // These signals also fire when the program sets a value. Code that fills the controls must
    // therefore clear or restore the flag afterwards, as FormShow and Set_Lang do.
    const auto changed = [this] { is_change_ = true; };
    for (const TextBinding& binding : text_bindings) connect(this->*binding.edit, &QLineEdit::textChanged, this, changed);
    for (const CheckBinding& binding : check_bindings) connect(this->*binding.box, &QCheckBox::toggled, this, changed);
    connect(CB_Baud_CANopen, &QComboBox::currentIndexChanged, this, changed);
}

// Sets every visible text from the current language. It can run again on a filled dialog, since it
// leaves the entered values, the chosen baud rate and the change flag as they were.
void TFParGen::Set_Lang()
{
    using T = TFParGen;
    static constexpr ControlText<T, QPushButton> buttons[] = {
        {&T::Btn_OK, msg::pargen_ok, msg::pargen_ok_hint},
        {&T::Btn_Cancel, msg::pargen_cancel, msg::pargen_cancel_hint},
    };
    static constexpr ControlText<T, QLabel> labels[] = {
        {&T::L_SNMP_Manager_IP_Add, msg::pargen_ip_address, no_text},
        {&T::L_SNMP_Manager_SM_Add, msg::pargen_subnet_mask, no_text},
        {&T::L_SNMP_Manager_Name_Station, msg::pargen_station_name, no_text},
        {&T::L_CANopen_IDDev, msg::pargen_device_id, no_text},
        {&T::L_CANopen_Baud, msg::pargen_baudrate, no_text},
        {&T::L_CANopen_SDOc_TO, msg::pargen_sdo_timeout, no_text},
    };
    static constexpr ControlText<T, QCheckBox> check_boxes[] = {
        {&T::CB_SNMP_Manager_En_GAT, msg::pargen_gateway, msg::pargen_gateway_enable_hint},
        {&T::CB_Set_Ope_CANopen, msg::pargen_set_operational, msg::pargen_set_operational_hint},
        {&T::CB_Net_Ope_CANopen, msg::pargen_network_start, msg::pargen_network_start_hint},
        {&T::CB_CANopen_En_Sync, msg::pargen_enable_sync, msg::pargen_enable_sync_hint},
    };
    static constexpr ControlText<T, QLineEdit> edits[] = {
        {&T::E_IP1_SNMP_Manager, no_text, msg::pargen_ip_1_hint},
        {&T::E_IP2_SNMP_Manager, no_text, msg::pargen_ip_2_hint},
        {&T::E_IP3_SNMP_Manager, no_text, msg::pargen_ip_3_hint},
        {&T::E_IP4_SNMP_Manager, no_text, msg::pargen_ip_4_hint},
        {&T::E_SM1_SNMP_Manager, no_text, msg::pargen_subnet_1_hint},
        {&T::E_SM2_SNMP_Manager, no_text, msg::pargen_subnet_2_hint},
        {&T::E_SM3_SNMP_Manager, no_text, msg::pargen_subnet_3_hint},
        {&T::E_SM4_SNMP_Manager, no_text, msg::pargen_subnet_4_hint},
        {&T::E_GAT1_SNMP_Manager, no_text, msg::pargen_gateway_1_hint},
        {&T::E_GAT2_SNMP_Manager, no_text, msg::pargen_gateway_2_hint},
        {&T::E_GAT3_SNMP_Manager, no_text, msg::pargen_gateway_3_hint},
        {&T::E_GAT4_SNMP_Manager, no_text, msg::pargen_gateway_4_hint},
        {&T::E_SNMP_Manager_Name_Station, no_text, msg::pargen_station_name_hint, msg::pargen_station_name},
        {&T::E_ID_CANopen, no_text, msg::pargen_device_id_hint, msg::pargen_device_id},
        {&T::E_NO_Delay_CANopen, no_text, msg::pargen_start_delay_hint, msg::pargen_start_delay},
        {&T::E_SDO_TO_CANopen, no_text, msg::pargen_sdo_timeout_hint, msg::pargen_sdo_timeout},
        {&T::E_CANopen_Sync_Time, no_text, msg::pargen_sync_time_hint, msg::pargen_sync_time},
    };
    const Language& lang = app_.lang;
    setWindowTitle(to_qt(lang.text(msg::pargen_title)));
    title_->set_description(to_qt(lang.text(msg::pargen_description)));
    GB_SNMP_Manager->setTitle(to_qt(lang.text(msg::pargen_snmp_group)));
    GB_CANopen->setTitle(to_qt(lang.text(msg::pargen_canopen_group)));
    // Reads the title back, so this must follow setTitle.
    set_accessible_name(GB_SNMP_Manager, GB_SNMP_Manager->title());
    set_accessible_name(GB_CANopen, GB_CANopen->title());
    set_control_texts(*this, buttons, lang);
    set_control_texts(*this, labels, lang);
    set_control_texts(*this, check_boxes, lang);
    set_control_texts(*this, edits, lang);
    // The four edits of an address share its label; the name says which part each one holds.
    const int address_labels[] = {msg::pargen_ip_address, msg::pargen_subnet_mask, msg::pargen_gateway};
    for (std::size_t i = 0; i < address_chain_.size(); ++i) {
        // For index 5, 5 / 4 = 1 picks the subnet mask and 5 % 4 + 1 = 2 names its second part.
        const int part = static_cast<int>(i % 4) + 1;
        set_accessible_name(address_chain_[i], address_part_name(lang, address_labels[i / 4], part));
    }
    set_accessible_name(CB_Baud_CANopen, to_qt(lang.text(msg::pargen_baudrate)));
    set_hint(CB_Baud_CANopen, to_qt(lang.text(msg::pargen_baudrate_hint)));
    // The mouse-only box toggles are named by their hint, "Collapse" or "Expand".
    for (QAbstractButton* button : {Btn_SNMP_Manager_Collapse, Btn_CANopen_Collapse}) {
        set_accessible_name(button, to_qt(lang.text(msg::pargen_collapse_hint)));
        set_hint(button, to_qt(lang.text(msg::pargen_collapse_hint)));
    }
    for (QAbstractButton* button : {Btn_SNMP_Manager_Expande, Btn_CANopen_Expande}) {
        set_accessible_name(button, to_qt(lang.text(msg::pargen_expand_hint)));
        set_hint(button, to_qt(lang.text(msg::pargen_expand_hint)));
    }

    // The baud items are not translated, but rebuilding them must not count as a change by the user.
    const bool was_changed = is_change_;
    // Read before clear() drops the selection. In the constructor's call the list is still empty
    // and the index is -1, so Default_Baud is chosen below.
    const int baud = CB_Baud_CANopen->currentIndex();
    CB_Baud_CANopen->clear();
    for (const BaudItem& item : Baud_Table) CB_Baud_CANopen->addItem(to_qt(item.text));
    CB_Baud_CANopen->setCurrentIndex(baud >= 0 ? baud : Default_Baud);
    // Refilling the list has fired currentIndexChanged and set the flag.
    is_change_ = was_changed;
}

// Opens both boxes at the start. It sets flags and visibility only; the heights follow in
// Move_GroupBoxs.
void TFParGen::Collapse_Expand_Creation()
{
    set_box_expanded(GB_SNMP_Manager, true);
    set_box_expanded(GB_CANopen, true);
}

// Switches one box between its states; any box other than GB_SNMP_Manager is taken as GB_CANopen.
// The caller must run Move_GroupBoxs afterwards, because the expanded height and the places of the
// widgets below are set there.
void TFParGen::set_box_expanded(QGroupBox* box, bool expanded)
{
    const bool snmp = box == GB_SNMP_Manager;
    (snmp ? GB_SNMP_Manager_Visible : GB_CANopen_Visible) = expanded;
    QAbstractButton* collapse = snmp ? Btn_SNMP_Manager_Collapse : Btn_CANopen_Collapse;
    QAbstractButton* expand = snmp ? Btn_SNMP_Manager_Expande : Btn_CANopen_Expande;
    // Everything under the title strip goes with the box's height: hidden controls can't take the
    // focus, so Tab and the "." key never land in an edit nobody can see.
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The two toggles are left out because one of them has to stay visible in either state.
        if (child != collapse && child != expand) child->setVisible(expanded);
    }
    collapse->setVisible(expanded);
    expand->setVisible(!expanded);
    // Move_GroupBoxs sizes expanded boxes only, so the collapsed height has to be set here.
    if (!expanded) box->resize(Box_Width, Collapsed_Height);
}

void TFParGen::Btn_GB_Collapse(QGroupBox* box)
{
    set_box_expanded(box, false);
    Move_GroupBoxs();
}

void TFParGen::Btn_GB_Expande(QGroupBox* box)
{
    set_box_expanded(box, true);
    Move_GroupBoxs();
}

// Works from top to bottom, since each position depends on the height of what stands above. With
// both boxes collapsed, the first spans 70 to 96 and the second 102 to 128, the buttons start at
// 141 and the dialog is 182 high. With both expanded, the boxes end at 314 and 548 and the dialog
// is 602 high.
void TFParGen::Move_GroupBoxs()
{
    GB_SNMP_Manager->move(Box_Left, Box_Top);
    // The edit's position is relative to the box, so its bottom plus a margin is the box's height:
    // 208 + 21 + 15 = 244.
    if (GB_SNMP_Manager_Visible) GB_SNMP_Manager->resize(Box_Width, bottom(E_SNMP_Manager_Name_Station) + 15);
    GB_SNMP_Manager->show();
    GB_CANopen->move(Box_Left, bottom(GB_SNMP_Manager) + 6);
    if (GB_CANopen_Visible) GB_CANopen->resize(Box_Width, bottom(E_CANopen_Sync_Time) + 15);
    GB_CANopen->show();
    const int buttons_top = bottom(GB_CANopen) + 13;
    Btn_OK->move(Btn_OK->x(), buttons_top);
    Btn_Cancel->move(Btn_Cancel->x(), buttons_top);
    // The fixed size follows the boxes, so the user can't resize the dialog but each toggle does.
    setFixedSize(Client_Width, bottom(GB_CANopen) + 54);
}

// Fills the controls and thereby sets the change flag; the caller clears it.
void TFParGen::show_values(const Communication_Parameters& values)
{
    for (const TextBinding& binding : text_bindings) {
        QLineEdit* edit = this->*binding.edit;
        // The station name has a typing limit, so its maximum length must first be fitted to the
        // loaded text.
        if (edit == E_SNMP_Manager_Name_Station)
            show_limited_text(edit, to_qt(values.*binding.value), Station_Name_Length);
        else
            edit->setText(to_qt(values.*binding.value));
    }
    for (const CheckBinding& binding : check_bindings) (this->*binding.box)->setChecked(values.*binding.value);
    // CAN_BAUD is used as a position in the list, so the entries must keep the order of
    // Baud_Table.
    CB_Baud_CANopen->setCurrentIndex(values.CAN_BAUD);
}

// Builds the parameters anew from the controls, with the texts exactly as typed and not yet
// checked. A field that no control supplies keeps the default of Communication_Parameters.
Communication_Parameters TFParGen::values() const
{
    Communication_Parameters values;
    for (const TextBinding& binding : text_bindings) values.*binding.value = from_qt((this->*binding.edit)->text());
    for (const CheckBinding& binding : check_bindings) values.*binding.value = (this->*binding.box)->isChecked();
    values.CAN_BAUD = CB_Baud_CANopen->currentIndex();
    return values;
}

void TFParGen::FormShow()
{
    Loaded<Communication_Parameters> loaded = Load_ParGen_File(app_.files.ParGen);
    // Shown even after a failed load, because the value then holds defaults or what was read up to
    // the failure.
    show_values(loaded.value);
    Move_GroupBoxs();
    // Must come after show_values, whose setters count as changes.
    is_change_ = false;
    // The edit is hidden while its box is collapsed, and then the focus is left alone.
    if (E_IP1_SNMP_Manager->isVisibleTo(this) && E_IP1_SNMP_Manager->isEnabled()) E_IP1_SNMP_Manager->setFocus();
    // The box comes once the dialog is on screen, so that it has a window to stand over.
    if (!loaded.error.empty())
        QTimer::singleShot(0, this, [this, error = std::move(loaded.error)] { tell(this, error); });
}

void TFParGen::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Loading again then would discard what the user has typed.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

bool TFParGen::event(QEvent* event)
{
    // Runs whenever the window becomes active; the event still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return QDialog::event(event);
}

void TFParGen::FormActivate()
{
    // Brings a window whose frame starts above the screen's origin back down, so that its title
    // bar can be reached.
    if (y() < 0) move(x(), 0);
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && dot_moves_to_next_field(address_chain_, edit, static_cast<QKeyEvent*>(event)->text())) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFParGen::keyPressEvent(QKeyEvent* event)
{
    // Escape is the Cancel button, question included; QDialog would close without asking.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Handled without calling QDialog, so the dialog stays open when the user declines the
        // question.
        Btn_CancelClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Checks what the controls hold now, not what was loaded. A failure is shown to the user here, so
// the caller only has to stop.
bool TFParGen::Controllo_Dati()
{
    const std::optional<CheckFailure> failure = check_communication_parameters(values());
    if (failure) tell(this, compose(*failure, app_.lang));
    return !failure;
}

// Closes the dialog only after the check and the save have both succeeded; otherwise it stays open
// with the entries intact, so that the user can correct them or try again.
void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati()) return;
    if (const Status saved = Save_ParGen_File(app_.files.ParGen, values()); !saved) {
        tell(this, saved.error);
        return;
    }
    accept();
}

void TFParGen::Btn_CancelClick()
{
    // The question appears only when the flag is set. The flag records that something was changed,
    // not that the values differ: typing a digit and deleting it again still leads to the
    // question.
    if (is_change_ && !ask(this, to_qt(app_.lang.text(Message_Exit_Without_Saving)))) return;
    reject();
}

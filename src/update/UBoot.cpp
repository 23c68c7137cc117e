#include "update/UBoot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <thread>

#include "gui/address_fields.h"
#include "gui/control.h"
#include "gui/links.h"
#include "gui/control_texts.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "lang/messages.h"
#include "update/update_busy.h"

namespace {
// Heights of the stacked panels; together they make the client area's height.
constexpr int Title_Height = 69;
constexpr int IP_Height = 49;
constexpr int Options_Height = 72;
constexpr int Button_Height = 40;
// Also the base for placing the warnings link in the title band.
constexpr int Client_Width = 449;

// The fixed height keeps each panel at its share of the dialog's fixed size.
QWidget* panel(QWidget* parent, const char* name, int height)
{
    auto* p = control<QWidget>(parent, name);
    p->setFixedHeight(height);
    return p;
}

// Execute's buttons are off and the cursor is busy from the first echo request until the update
// program has ended; whichever way Execute ends, both come back.
class ExecuteRunning {
public:
    // The flag is held by reference and must outlive this object. The button pointers are copied
    // into a vector because the initializer list's array is gone once the declaration ends.
    ExecuteRunning(bool& flag, std::initializer_list<QWidget*> buttons) : flag_(flag), buttons_(buttons)
    {
        flag_ = true;
        for (QWidget* b : buttons_) b->setEnabled(false);
        // Qt keeps override cursors on a stack, so this call needs exactly one restore, which the
        // destructor makes.
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~ExecuteRunning()
    {
        QApplication::restoreOverrideCursor();
        // The buttons are enabled whatever their state was before, so only buttons that are
        // normally on belong in the list.
        for (QWidget* b : buttons_) b->setEnabled(true);
        flag_ = false;
    }
    // A copy would restore the cursor and clear the flag a second time, while the run may still be
    // going on.
    ExecuteRunning(const ExecuteRunning&) = delete;
    ExecuteRunning& operator=(const ExecuteRunning&) = delete;

private:
    bool& flag_;
    std::vector<QWidget*> buttons_;
};
}  // namespace

// The clock starts as PingTiming's own default and stays so until set_clock replaces it.
TFBoot::TFBoot(AppState& app, std::unique_ptr<EchoTransport> echo, QWidget* parent)
    : QDialog(parent), app_(app), echo_(std::move(echo)), clock_(PingTiming{}.now)
{
    setObjectName(QStringLiteral("FBoot"));
    // A caller may hand in its own transport; without one, real ICMP echo requests are used.
    if (!echo_) echo_ = std::make_unique<IcmpEchoClient>();
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    // Without margins or spacing the panels' heights add up to exactly the client height: 69 + 49
    // + 72 + 40 = 230.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The build methods set the member pointers that set_tab_order, the connections and Set_Lang
    // use, so all four must run first. Their order here is also the order from top to bottom.
    layout->addWidget(build_title_panel());
    layout->addWidget(build_ip_panel());
    layout->addWidget(build_options_panel());
    layout->addWidget(build_button_panel());
    setFixedSize(Client_Width, Title_Height + IP_Height + Options_Height + Button_Height);
    set_tab_order();

    connect(Btn_Cancel, &QPushButton::clicked, this, &TFBoot::reject);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);
    Set_Lang();
}

TFBoot::~TFBoot() = default;

QWidget* TFBoot::build_title_panel()
{
    auto* band = new TitleBand(this);
    band->setFixedHeight(Title_Height);
    P_Title = band;
    L_SW_Code = band->code_label();
    L_SW_Desc = band->description_label();
    // Right of the software code: the band has room there, and nothing of the dialog moves for it.
    LL_Check_Warnings = action_link_label(band, "LL_Check_Warnings", [this] {
        // Looked up at the time of the click, so a handler given later through set_check_warnings
        // works, and an empty one does nothing.
        if (show_check_) show_check_();
    });
    LL_Check_Warnings->setWordWrap(true);
    LL_Check_Warnings->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Placed by hand, outside any layout: x = 449 - 12 - 240 = 197, which leaves 12 pixels to the
    // right edge.
    LL_Check_Warnings->setGeometry(Client_Width - 12 - 240, 8, 240, 32);
    LL_Check_Warnings->hide();
    // Keeps the link out of the tab chain that set_tab_order lays down.
    LL_Check_Warnings->setFocusPolicy(Qt::NoFocus);
    return P_Title;
}

QWidget* TFBoot::build_ip_panel()
{
    P_IP_Address = panel(this, "P_IP_Address", IP_Height);
    L_IP_Address = control<QLabel>(P_IP_Address, "L_IP_Address");
    E_IP1 = control<QLineEdit>(P_IP_Address, "E_IP1");
    E_IP2 = control<QLineEdit>(P_IP_Address, "E_IP2");
    E_IP3 = control<QLineEdit>(P_IP_Address, "E_IP3");
    E_IP4 = control<QLineEdit>(P_IP_Address, "E_IP4");
    auto* layout = new QHBoxLayout(P_IP_Address);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->addWidget(L_IP_Address, 1);
    for (QLineEdit* field : {E_IP1, E_IP2, E_IP3, E_IP4}) {
        if (field != E_IP1) layout->addWidget(new QLabel(QStringLiteral("."), P_IP_Address));
        field->setText(QStringLiteral("0"));
        limit_address_part(field);
        field->setFixedWidth(40);
        field->setAlignment(Qt::AlignRight);
        field->installEventFilter(this);
        layout->addWidget(field);
    }
    return P_IP_Address;
}

QWidget* TFBoot::build_options_panel()
{
    P_Options = panel(this, "P_Options", Options_Height);
    L_Update_Option = control<QLabel>(P_Options, "L_Update_Option");
    CB_Update_Options = control<QComboBox>(P_Options, "CB_Update_Options");
    CB_Update_Option_Read_Back = control<QCheckBox>(P_Options, "CB_Update_Option_Read_Back");
    auto* layout = new QGridLayout(P_Options);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->addWidget(L_Update_Option, 0, 0);
    layout->addWidget(CB_Update_Options, 0, 1);
    layout->addWidget(CB_Update_Option_Read_Back, 1, 1);
    // The second column takes all spare width, so the combo box grows and the label keeps its
    // size.
    layout->setColumnStretch(1, 1);
    return P_Options;
}

QWidget* TFBoot::build_button_panel()
{
    P_Button = panel(this, "P_Button", Button_Height);
    Btn_Cancel = control<QPushButton>(P_Button, "Btn_Cancel");
    Btn_Update = control<QPushButton>(P_Button, "Btn_Update");
    // Enter in an address field must not start an update the user did not ask for.
    Btn_Cancel->setAutoDefault(false);
    Btn_Update->setAutoDefault(false);
    auto* layout = new QHBoxLayout(P_Button);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->addStretch(1);
    layout->addWidget(Btn_Cancel);
    layout->addWidget(Btn_Update);
    return P_Button;
}

void TFBoot::set_tab_order()
{
    const QWidget* order[] = {E_IP1, E_IP2, E_IP3, E_IP4, CB_Update_Options, CB_Update_Option_Read_Back,
                              Btn_Cancel, Btn_Update};
    // Each call places one widget right after its predecessor, so the pairs have to be linked from
    // front to back to form one chain.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
}

// Runs in the constructor and again on every new showing, so it has to be repeatable. It resets
// the option list to its first item, which is why FormShow restores the remembered option only
// afterwards.
void TFBoot::Set_Lang()
{
    using T = TFBoot;
    static constexpr ControlText<T, QLabel> labels[] = {
        {&T::L_SW_Desc, msg::boot_description, no_text},
        {&T::L_IP_Address, msg::boot_ip_address, no_text},
        {&T::L_Update_Option, msg::boot_update_option, no_text},
    };
    static constexpr ControlText<T, QLineEdit> edits[] = {
        {&T::E_IP1, no_text, msg::boot_ip_1_hint},
        {&T::E_IP2, no_text, msg::boot_ip_2_hint},
        {&T::E_IP3, no_text, msg::boot_ip_3_hint},
        {&T::E_IP4, no_text, msg::boot_ip_4_hint},
    };
    static constexpr ControlText<T, QPushButton> buttons[] = {
        {&T::Btn_Cancel, msg::boot_cancel, msg::boot_cancel_hint},
        {&T::Btn_Update, msg::boot_update, msg::boot_update_hint},
    };
    const Language& lang = app_.lang;
    const auto text = [&lang](int index) { return to_qt(lang.text(index)); };
    setWindowTitle(text(msg::boot_title));
    set_control_texts(*this, labels, lang);
    set_control_texts(*this, edits, lang);
    // Without clearing, each further call would add the three items once more.
    CB_Update_Options->clear();
    // The position in this list is the option number that goes to execute_update and comes back
    // through memory_.option: 0 is firmware and configuration, 1 firmware, 2 configuration.
    // Changing the order changes what is updated.
    CB_Update_Options->addItems(
        {text(msg::boot_firmware_and_configuration), text(msg::boot_firmware), text(msg::boot_configuration)});
    CB_Update_Options->setCurrentIndex(0);
    set_accessible_name(CB_Update_Options, text(msg::boot_update_option));
    set_hint(CB_Update_Options, text(msg::boot_update_option_hint));
    CB_Update_Option_Read_Back->setText(text(msg::boot_read_back));
    set_accessible_name(CB_Update_Option_Read_Back, text(msg::boot_read_back));
    set_hint(CB_Update_Option_Read_Back, text(msg::boot_read_back_hint));
    // The label asks for the address; the four edits are named after the address and their part.
    QLineEdit* const fields[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    // Parts are numbered from 1 for the name but from 0 in the array, so part 1 names E_IP1.
    for (int part = 1; part <= 4; ++part)
        set_accessible_name(fields[part - 1], address_part_name(lang, msg::pargen_ip_address, part));
    set_control_texts(*this, buttons, lang);
    // The link's text depends on the language as well as on the count.
    show_check_warnings();
}

// May be called before or after the dialog is shown, since the link is brought up to date at once
// and again by Set_Lang.
void TFBoot::set_check_warnings(int count, std::function<void()> show_check)
{
    check_warnings_ = count;
    show_check_ = std::move(show_check);
    show_check_warnings();
}

void TFBoot::show_check_warnings()
{
    show_check_warnings_line(LL_Check_Warnings, check_warnings_, app_.lang);
}

void TFBoot::FormShow()
{
    Set_Lang();
    if (!app_.settings.ipaddress.empty()) {
        const SplitAddress split = Split_IP_Address(app_.settings.ipaddress);
        if (split.valid) {
            QLineEdit* fields[] = {E_IP1, E_IP2, E_IP3, E_IP4};
            for (std::size_t i = 0; i < split.parts.size(); ++i) show_address_part(fields[i], to_qt(split.parts[i]));
        }
    }
    CB_Update_Options->setCurrentIndex(memory_.option);
    CB_Update_Option_Read_Back->setChecked(memory_.read_back);
    E_IP1->setFocus(Qt::OtherFocusReason);
    E_IP1->selectAll();
}

// Spontaneous show events come from the window system. Refilling the form on those would discard
// what the user has typed so far.
void TFBoot::showEvent(QShowEvent* event)
{
    // A window coming back from being minimised is not a new showing.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

// Returning true keeps the event from the field; every event other than a "." typed into an
// address field goes on as usual.
bool TFBoot::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (QLineEdit* field : {E_IP1, E_IP2, E_IP3, E_IP4})
            if (watched == field) return KeyPress(field, static_cast<QKeyEvent*>(event)->text());
    }
    return QDialog::eventFilter(watched, event);
}

// A "." moves on to the next address field and is never typed into one.
bool TFBoot::KeyPress(QLineEdit* field, const QString& typed)
{
    QLineEdit* const chain[] = {E_IP1, E_IP2, E_IP3, E_IP4};
    return dot_moves_to_next_field(chain, field, typed);
}

// The four texts go out as typed, without any check here.
IpFields TFBoot::ip_fields() const
{
    return {from_qt(E_IP1->text()), from_qt(E_IP2->text()), from_qt(E_IP3->text()), from_qt(E_IP4->text())};
}

// Takes effect with the next ping_timing call, since each timing gets its own copy of the clock.
void TFBoot::set_clock(std::function<std::chrono::milliseconds()> now) { clock_ = std::move(now); }

// The wait sleeps on the GUI thread, so the window can repaint and react only when process_events
// is called between the steps.
PingTiming TFBoot::ping_timing() const
{
    PingTiming timing;
    timing.now = clock_;
    timing.wait = [](std::chrono::milliseconds step) { std::this_thread::sleep_for(step); };
    timing.process_events = [] { QCoreApplication::processEvents(); };
    return timing;
}

// Qt brings Escape and the title bar's close button here too, so disabling Btn_Cancel alone would
// not be enough. Closing during a run would take the dialog away while Btn_UpdateClick is still
// using it.
void TFBoot::reject()
{
    if (executing_) return;
    QDialog::reject();
}

void TFBoot::Btn_UpdateClick()
{
    if (executing_) return;  // a press that the echo attempts' event processing let through
    // The choices are read before the run starts, so input handled while it is under way cannot
    // alter them.
    const int option = CB_Update_Options->currentIndex();
    const bool read_back = CB_Update_Option_Read_Back->isChecked();
    // Declared outside the block because it is needed after the guards in there have ended.
    UpdateResult result;
    {
        // The block's end restores the cursor and the buttons and removes the indication before
        // show_update_result opens its message box.
        ExecuteRunning running(executing_, {Btn_Update, Btn_Cancel});
        UpdateRunningIndication indication(to_qt(app_.lang.text(Msg_Update_Running)), this);
        ProgramWait wait;
        // The callback refers to `indication`, so `wait` is declared after it and is destroyed
        // first.
        wait.on_poll = [&indication] { indication.poll(); };
        // Returns only when the run is over; until then events are handled through the timing's
        // process_events and the indication is refreshed by on_poll.
        result = execute_update(app_, memory_, ip_fields(), option, read_back, *echo_, ping_timing(), wait);
    }
    ping_res_ = result.ping.ping_res;
    show_update_result(result);
}

void TFBoot::show_update_result(const UpdateResult& result)
{
    switch (result.outcome) {
    case UpdateOutcome::started: {
        // The busy window is gone: say whether the converter got what it was sent.
        const ProgramRun& run = result.program;
        // A program that has not ended yet is no failure, so only one that ended without success
        // gets the error box.
        const BoxKind kind = !run.ended || program_succeeded(run) ? BoxKind::information : BoxKind::error;
        tell(this, to_qt(compose(program_outcome(run), app_.lang)), kind);
        break;
    }
    // No program result exists to report here, so the text is a fixed message, shown as a warning
    // rather than an error.
    case UpdateOutcome::device_not_found:
        tell(this, to_qt(app_.lang.text(Msg_Device_Not_Found)), BoxKind::warning);
        break;
    case UpdateOutcome::address_error: {
        // The system's reason (an unresolvable name, no permission for ICMP) says what to mend.
        QString text = to_qt(app_.lang.text(Msg_Check_IP_Address));
        if (!result.error) text += QStringLiteral("\n\n") + to_qt(compose(result.error, app_.lang));
        tell(this, text, BoxKind::error);
        break;
    }
    case UpdateOutcome::start_failed: tell(this, to_qt(compose(result.error, app_.lang)), BoxKind::error); break;
    }
}

/*
 * Builds the main window and turns its clicks into work. The constructor lays out the controls,
 * fills in their texts and registers four dialogs that are made when first needed. The step table
 * drives the layout, the captions and the choice of hook, so a click goes from Btn_Click through
 * step_action to a function in steps_. The status lines show the active configuration or the last
 * file written. A timer and a background job take turns: the timer stops while a request is out,
 * and the answer starts it again. Closing the window saves the settings.
 */
#include "app/UVelmarioneFirmWare.h"

#include <algorithm>

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <iostream>

#include "app/UAbout.h"
#include "app/app_resources.h"
#include "gui/clickable_label.h"
#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/keyboard.h"
#include "gui/links.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "lang/messages.h"
#include "report/report_export.h"
#include "options/version_check.h"
#include "project/UNew_Project.h"
#include "project/UOpenConf.h"

namespace {

// Milliseconds: the first check comes one minute after the timer starts, later ones two hours
// after the previous answer.
constexpr int first_check_delay_ms = 60'000;
constexpr int later_check_interval_ms = 7'200'000;

// The first column ends at 80 + 170 = 250, so the second one, at 258 in the table below, leaves a
// gap of 8 pixels.
constexpr int step_button_left = 80;
constexpr QSize step_button_size(170, 36);
constexpr QSize step_icon_size(24, 24);
constexpr QSize icon_button_size(50, 50);
// Used for the shortcut and for the text in the button's hint, so the hint names the key that
// works.
const QKeySequence check_key_sequence(Qt::Key_F7);

// Rows are 44 pixels apart, counted from step 1: step 1 has its label at 128 and its button at
// 112, step 8 at 436 and 420. With buttons 36 high this leaves 8 pixels between rows.
int step_label_top(int step) { return 128 + 44 * (step - 1); }
int step_button_top(int step) { return step_label_top(step) - 16; }

// Takes the font by value, so the widget it was read from keeps its own size.
QFont with_pixel_size(QFont font, int pixels)
{
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

// One row per button, read by build_steps, Set_Lang and step_action; a new step button needs a row
// here and its member. The two Step 1 buttons have no hook because Btn_Click handles them itself,
// before it asks for an active configuration. The order of the rows is also the order in which the
// buttons are made. Btn_Check shares row 7 with the EDS button, in the second column.
const TFVelmarioneFirmWare::StepButton TFVelmarioneFirmWare::step_buttons[] = {
    {&TFVelmarioneFirmWare::Btn_New, "Btn_New", 1, step_button_left, msg::new_configuration_caption,
     msg::new_configuration_hint, "new", nullptr},
    {&TFVelmarioneFirmWare::Btn_Open, "Btn_Open", 1, 258, msg::open_configuration_caption, msg::open_configuration_hint,
     "open", nullptr},
    {&TFVelmarioneFirmWare::Btn_Prm_Gen, "Btn_Prm_Gen", 2, step_button_left, msg::set_communication_caption,
     msg::set_communication_hint, "communication", &StepActions::Set_Communication},
    {&TFVelmarioneFirmWare::Btn_SNMP_Manager_Access, "Btn_SNMP_Manager_Access", 3, step_button_left,
     msg::snmp_manager_caption, msg::snmp_manager_hint, "snmp", &StepActions::SNMP_Manager},
    {&TFVelmarioneFirmWare::Btn_SDO_Server_CANopen, "Btn_SDO_Server_CANopen", 4, step_button_left,
     msg::sdo_server_caption, msg::sdo_server_hint, "sdo_server", &StepActions::SDO_Server},
    {&TFVelmarioneFirmWare::Btn_SDO_Client_CANopen, "Btn_SDO_Client_CANopen", 5, step_button_left,
     msg::sdo_client_caption, msg::sdo_client_hint, "sdo_client", &StepActions::SDO_Client},
    {&TFVelmarioneFirmWare::Btn_PDO_CANopen, "Btn_PDO_CANopen", 6, step_button_left, msg::pdo_access_caption,
     msg::pdo_access_hint, "pdo", &StepActions::PDO_Access},
    {&TFVelmarioneFirmWare::Btn_CANopen_EDS, "Btn_CANopen_EDS", 7, step_button_left, msg::eds_file_caption,
     msg::eds_file_hint, "eds", &StepActions::Build_EDS_File},
    {&TFVelmarioneFirmWare::Btn_CreateBin, "Btn_CreateBin", 8, step_button_left, msg::update_device_caption,
     msg::update_device_hint, "update", &StepActions::Update_Device},
    {&TFVelmarioneFirmWare::Btn_Check, "Btn_Check", 7, 258, msg::check_title, msg::check_hint, "check",
     &StepActions::Configuration_Check},
};

// The window keeps a reference to the application state, so that state must outlive it. The
// controls must exist before the timer, status and language calls below, which use them without
// checking.
TFVelmarioneFirmWare::TFVelmarioneFirmWare(AppState& app, VersionFetch fetch)
    : QWidget(nullptr,
              Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      app_(app), fetch_(std::move(fetch))
{
    setObjectName(QStringLiteral("FVelmarioneFirmWare"));
    setWindowIcon(app_icon(QStringLiteral("velmarion")));
    // build_bottom must come after build_steps, because it places the line and the export button
    // from the position of Btn_CreateBin.
    build_title_area();
    build_steps();
    build_bottom();
    // The check button came after the specified controls: it is the last Tab stop, after the maker's link;
    // the icon row under the steps came later still.
    setTabOrder(L_Korvex, Btn_Check);
    setTabOrder(Btn_Check, Btn_Export_Report);
    // Btn_CreateBin stands at 420, which gives a height of 572.
    setFixedSize(694, Btn_CreateBin->y() + 152);

    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(QStringLiteral("Timer_Update"));
    // Set before set_update_timer, which starts the timer with whatever interval it holds.
    Timer_Update->setInterval(first_check_delay_ms);
    connect(Timer_Update, &QTimer::timeout, this, &TFVelmarioneFirmWare::Timer_UpdateTimer);
    set_update_timer();

    setWindowTitle(to_qt(Window_Title));
    show_status();
    // This callback holds a pointer to the window, so the destructor has to take it out again.
    app_.file_written = [this](const std::filesystem::path& file) { show_file_written(file); };
    qt_texts_.follow(app_.settings.language);
    Set_Lang();

    // Each takes the language and the state of the moment it is made; made, it follows the language.
    windows_.add(QStringLiteral("FNew_Project"), [this]() -> QWidget* { return new TFNew_Project(app_, this); });
    // The handler updates the status lines when the active configuration changes while the dialog
    // is still open, without waiting for its result.
    windows_.add(QStringLiteral("FOpenConf"), [this]() -> QWidget* {
        auto* open = new TFOpenConf(app_, this);
        open->set_active_changed_handler([this] { show_status(); });
        return open;
    });
    windows_.add(QStringLiteral("FAbout"), [this]() -> QWidget* { return new TFAbout(app_, this); });
    windows_.add(QStringLiteral("FSoftOptions"), [this]() -> QWidget* {
        return new TFSoftOptions(app_, [this] { Change_Language(); }, fetch_, this);
    });
    // A window that has not been made yet is skipped, not made just to be translated. FAbout has
    // no follower because its labels are fixed texts.
    follow_language([this] {
        if (auto* made = windows_.made<TFNew_Project>(u"FNew_Project")) made->Set_Lang();
    });
    follow_language([this] {
        if (auto* made = windows_.made<TFOpenConf>(u"FOpenConf")) made->Set_Lang();
    });
    follow_language([this] {
        if (auto* made = windows_.made<TFSoftOptions>(u"FSoftOptions")) made->Set_Lang();
    });
}

// The application state lives on after the window; without this, the next file written would call
// into a destroyed object.
TFVelmarioneFirmWare::~TFVelmarioneFirmWare() { app_.file_written = nullptr; }

void TFVelmarioneFirmWare::build_title_area()
{
    L_SW_Code = control<QLabel>(this, "L_SW_Code");
    L_SW_Code->setText(to_qt(Software_Code));
    style_software_code(L_SW_Code, 30);
    L_SW_Code->move(16, 8);
    L_SW_Desc = control<QLabel>(this, "L_SW_Desc");
    L_SW_Desc->setText(to_qt(Software_Description));
    style_grey_bold(L_SW_Desc);
    L_SW_Desc->move(16, 42);

    LL_Update = link_label(this, "LL_Update");
    LL_Update->setFont(with_pixel_size(font(), 11));
    // Between the software code and the icon buttons, above the description.
    LL_Update->setGeometry(208, 19, 304, 20);
    // Hidden until show_update_result learns of a newer version.
    LL_Update->hide();

    L_Begin = control<QLabel>(this, "L_Begin");
    style_grey_bold(L_Begin);
    L_Begin->move(16, 84);
    Shape2 = control<QFrame>(this, "Shape2");
    Shape2->setGeometry(80, 70, 348, 36);
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setStyleSheet(QStringLiteral("QFrame#Shape2 { border: 1px solid silver; }"));
    L_Name_Conf = control<QLabel>(this, "L_Name_Conf");
    L_Name_Conf_L2 = control<QLabel>(this, "L_Name_Conf_L2");
    // Two lines of small text fit the frame, as the positions expect.
    const QFont status_font = with_pixel_size(font(), 11);
    L_Name_Conf->setGeometry(87, 75, 336, 13);
    L_Name_Conf_L2->setGeometry(87, 88, 336, 14);
    for (QLabel* line : {L_Name_Conf, L_Name_Conf_L2}) line->setFont(status_font);

    struct IconButton {
        QToolButton* TFVelmarioneFirmWare::*member;
        const char* name;
        const char* icon;
    };
    const IconButton icon_buttons[] = {
        {&TFVelmarioneFirmWare::Btn_Info, "Btn_Info", "info"},
        {&TFVelmarioneFirmWare::Btn_Opz, "Btn_Opz", "options"},
        {&TFVelmarioneFirmWare::Btn_Close, "Btn_Close", "close"},
    };
    // The buttons land at 516, 574 and 632. The first starts 4 pixels after LL_Update ends at 512,
    // and the last ends at 682 in a window 694 wide.
    int left = 516;
    for (const IconButton& b : icon_buttons) {
        QToolButton* button = control<QToolButton>(this, b.name);
        button->setGeometry(QRect(QPoint(left, 8), icon_button_size));
        button->setIcon(app_icon(QString::fromLatin1(b.icon)));
        button->setIconSize(QSize(36, 36));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, button] { Btn_Click(button); });
        this->*b.member = button;
        left += 58;
    }
}

void TFVelmarioneFirmWare::build_steps()
{
    for (int step = 1; step <= 8; ++step) {
        QLabel* label = control<QLabel>(this, qPrintable(QStringLiteral("L_Step_%1").arg(step)));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setGeometry(16, step_label_top(step), 60, 16);
        L_Step[step - 1] = label;
    }
    // Each button is stored through its member pointer, which is what Btn_Click and step_action
    // later compare with the clicked button.
    for (const StepButton& b : step_buttons) {
        QPushButton* button = control<QPushButton>(this, b.name);
        button->setGeometry(QRect(QPoint(b.left, step_button_top(b.step)), step_button_size));
        button->setIcon(app_icon(QString::fromLatin1(b.icon)));
        button->setIconSize(step_icon_size);
        connect(button, &QPushButton::clicked, this, [this, button] { Btn_Click(button); });
        press_on_enter(*button);
        this->*b.member = button;
    }
    // The hook is looked up at the click, not here, since the steps connect theirs only after the
    // window has been built.
    LL_Check_Warnings = action_link_label(this, "LL_Check_Warnings", [this] {
        if (steps_.Configuration_Check) steps_.Configuration_Check();
    });
    LL_Check_Warnings->setWordWrap(true);
    LL_Check_Warnings->setFont(with_pixel_size(font(), 11));
    LL_Check_Warnings->setGeometry(Btn_Check->geometry().right() + 9, step_button_top(7), 240, 36);
    LL_Check_Warnings->hide();
    // Not a Tab stop: Btn_Check beside it runs the same hook from the keyboard.
    LL_Check_Warnings->setFocusPolicy(Qt::NoFocus);
    // A shortcut of its own: the button's setText would replace a shortcut set on the button.
    auto* check_key = new QShortcut(check_key_sequence, this);
    // The key clicks the button instead of calling the hook, so it passes the same test for an
    // active configuration in Btn_Click.
    connect(check_key, &QShortcut::activated, Btn_Check, &QPushButton::click);
}

void TFVelmarioneFirmWare::build_bottom()
{
    L_Korvex = control<ClickableLabel>(this, "L_Korvex");
    L_Korvex->setText(maker_address());
    style_grey_bold(L_Korvex);
    L_Korvex->move(565, step_label_top(8));
    L_Korvex->adjustSize();
    // The maker's address is a link: Tab reaches it, Enter or Space opens it.
    L_Korvex->take_keyboard();
    set_accessible_name(L_Korvex, L_Korvex->text());
    connect(L_Korvex, &ClickableLabel::clicked, this, [] { open_in_browser(to_qt(home_page_url())); });

    Shape1 = control<QFrame>(this, "Shape1");
    Shape1->setFrameShape(QFrame::HLine);
    Shape1->setFrameShadow(QFrame::Plain);
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { color: silver; }"));
    Shape1->setGeometry(10, Btn_CreateBin->y() + 51, 674, 1);

    // Below the line, where nothing stood: the existing controls keep their places.
    report_export_ = new ReportExport(this);
    report_export_->setObjectName(QStringLiteral("Report_Export"));
    // After a failed export the status line stays as it was.
    connect(report_export_, &ReportExport::finished, this, [this](const QString& file, const QString& error) {
        if (error.isEmpty()) show_file_written(path_from_qt(file));
    });
    Btn_Export_Report = control<QToolButton>(this, "Btn_Export_Report");
    Btn_Export_Report->setIcon(app_icon(QStringLiteral("report")));
    Btn_Export_Report->setIconSize(QSize(24, 24));
    Btn_Export_Report->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Btn_Export_Report->setAutoRaise(true);
    press_on_enter(*Btn_Export_Report);
    Btn_Export_Report->setGeometry(16, Shape1->y() + 8, 220, 32);
    // This click does not go through Btn_Click, so it needs its own test for an active
    // configuration.
    connect(Btn_Export_Report, &QToolButton::clicked, this, [this] {
        if (!app_.has_project()) return tell(this, to_qt(app_.lang.text(msg::project_not_valid)));
        report_export_->start(app_.project_folder, app_.lang);
    });
}

// Runs at construction and at each change of language, so it must be repeatable. It writes no
// status lines; callers use show_status for those.
void TFVelmarioneFirmWare::Set_Lang()
{
    const Language& lang = app_.lang;
    // The eight captions must have consecutive numbers in the language table: step 3 reads
    // msg::step_1 + 2.
    for (int step = 1; step <= 8; ++step) L_Step[step - 1]->setText(to_qt(lang.text(msg::step_1 + step - 1)));
    L_Begin->setText(to_qt(lang.text(msg::begin)));
    L_Begin->adjustSize();
    // The icon buttons have no caption: their hint names them.
    const std::pair<QToolButton*, int> icon_hints[] = {
        {Btn_Info, msg::info_hint}, {Btn_Opz, msg::options_hint}, {Btn_Close, msg::close_hint}};
    for (const auto& [button, hint] : icon_hints) {
        set_accessible_name(button, to_qt(lang.text(hint)));
        set_hint(button, to_qt(lang.text(hint)));
    }
    for (const StepButton& b : step_buttons) {
        (this->*b.member)->setText(to_qt(lang.text(b.caption)));
        set_accessible_name(this->*b.member, to_qt(lang.text(b.caption)));
        set_hint(this->*b.member, to_qt(lang.text(b.hint)));
    }
    set_accessible_name(LL_Update, to_qt(lang.text(msg::new_version_available)));
    Btn_Export_Report->setText(to_qt(lang.text(msg::export_report)));
    set_accessible_name(Btn_Export_Report, to_qt(lang.text(msg::export_report)));
    // Writes the line again from the stored count, so its wording follows the language without a
    // new check.
    if (LL_Check_Warnings) show_check_warnings(check_warnings_);
    // Wide enough for its caption in the active language (a few pixels of the room after it), the
    // warnings line beside it.
    Btn_Check->resize(std::clamp(Btn_Check->sizeHint().width(), step_button_size.width(), step_button_size.width() + 16),
                      Btn_Check->height());
    // right() is the last pixel inside the button, so adding 9 leaves 8 free. At the widest, 186
    // pixels, right() is 443 and the line runs from 452 to 692, just inside the window's 694; a
    // larger allowance for the caption would push it out.
    LL_Check_Warnings->move(Btn_Check->geometry().right() + 9, LL_Check_Warnings->y());
    // Must follow the loop above, which has just given this button its hint without the key.
    set_hint(Btn_Check, to_qt(lang.text(msg::check_hint)) + QStringLiteral(" (") +
                            check_key_sequence.toString(QKeySequence::NativeText) + QStringLiteral(")"));
}

void TFVelmarioneFirmWare::show_check_warnings(int warnings)
{
    // Kept for Set_Lang, which has to show the same count in another language.
    check_warnings_ = warnings;
    show_check_warnings_line(LL_Check_Warnings, warnings, app_.lang);
}

void TFVelmarioneFirmWare::Change_Language()
{
    // The texts loaded, not the stored name: Options changes that only at OK.
    qt_texts_.follow(app_.lang.name);
    Set_Lang();
    // Set_Lang leaves the status lines to where the configuration changes; a new language must not
    // leave them in the old one.
    show_status();
    for (const auto& set_lang : language_followers_) set_lang();
    refresh_mnemonics();
}

// Followers are never removed, so whatever the function captures must stay valid as long as this
// window can change language.
void TFVelmarioneFirmWare::follow_language(std::function<void()> set_lang)
{
    language_followers_.push_back(std::move(set_lang));
}

// Also ends a "file written" message, since both lines are set anew from the current state.
void TFVelmarioneFirmWare::show_status()
{
    const Language& lang = app_.lang;
    if (app_.has_project()) {
        L_Name_Conf->setText(to_qt(lang.text(msg::configuration_opened)));
        L_Name_Conf_L2->setText(to_qt(app_.settings.projectname));
    } else {
        L_Name_Conf->setText(to_qt(lang.text(msg::no_configuration_opened)));
        L_Name_Conf_L2->setText(to_qt(lang.text(msg::no_configuration_help)));
    }
    // Removes the full path that show_file_written may have left as the hint.
    L_Name_Conf->setToolTip(QString());
}

void TFVelmarioneFirmWare::show_file_written(const std::filesystem::path& file)
{
    const QString path = path_to_qt(file);
    // The text holds %1 where the path goes. It is measured with the %1 still in it, so the path
    // gets slightly less than the room left: if the text takes 100 of the 336 pixels, the path is
    // cut to 236.
    const QString text = to_qt(app_.lang.text(msg::file_written));
    // The line is short: a long path loses its middle there, and its hint has it whole.
    const QString shown = L_Name_Conf->fontMetrics().elidedText(path, Qt::ElideMiddle,
                                                                L_Name_Conf->width() - L_Name_Conf->fontMetrics().horizontalAdvance(text));
    // replace changes the string it is called on, so each use works on a copy and the %1 is still
    // there for the hint.
    L_Name_Conf->setText(QString(text).replace(QStringLiteral("%1"), shown));
    L_Name_Conf->setToolTip(QString(text).replace(QStringLiteral("%1"), path));
}

// Gives a pointer into steps_, not a copy, and null for a button without a hook in the table. A
// hook that nobody has connected still gives a pointer, to an empty function, so the caller must
// test both.
const std::function<void()>* TFVelmarioneFirmWare::step_action(const QAbstractButton* button) const
{
    for (const StepButton& b : step_buttons)
        if (b.action && this->*b.member == button) return &(steps_.*b.action);
    return nullptr;
}

// The order matters: New, Open, Close, Info and Options come before the test for an active
// configuration and work without one. Whatever is left is a step that needs it.
void TFVelmarioneFirmWare::Btn_Click(QAbstractButton* button)
{
    if (button == Btn_New) return Create_New_Project();
    if (button == Btn_Open) return Open_Project();
    if (button == Btn_Close) {
        close();
        return;
    }
    if (button == Btn_Info) {
        windows_.get<TFAbout>(u"FAbout").exec();
        return;
    }
    if (button == Btn_Opz) return show_options();
    if (!app_.has_project()) {
        tell(this, to_qt(app_.lang.text(msg::project_not_valid)));
        return;
    }
    if (const std::function<void()>* action = step_action(button); action && *action) (*action)();
}

void TFVelmarioneFirmWare::Create_New_Project()
{
    if (windows_.get<TFNew_Project>(u"FNew_Project").exec() == QDialog::Accepted) show_status();
}

void TFVelmarioneFirmWare::Open_Project()
{
    auto& open = windows_.get<TFOpenConf>(u"FOpenConf");
    if (open.exec() != QDialog::Accepted) return;
    // The name goes into the settings first, because reopen_configuration is given nothing but the
    // application state. The status is shown afterwards, so it tells whether the configuration
    // really opened.
    app_.settings.projectname = open.chosen_name();
    // A name chosen at an earlier showing whose folder has gone since leaves no configuration active.
    reopen_configuration(app_);
    show_status();
    Set_Files(app_);
}

void TFVelmarioneFirmWare::show_options()
{
    if (windows_.get<TFSoftOptions>(u"FSoftOptions").exec() != QDialog::Accepted) return;
    // A failed save is reported, but the timer still follows the flags as they now stand in
    // memory.
    if (const Status saved = Save_Setting(app_); !saved) tell(this, saved.error);
    set_update_timer();
}

void TFVelmarioneFirmWare::set_update_timer()
{
    // A running timer is left alone, because starting it again would begin its wait anew. While a
    // request is out the timer stays stopped, and show_update_result calls here again when the
    // answer is in.
    if (!update_timer_enabled(app_.settings))
        Timer_Update->stop();
    else if (!Timer_Update->isActive() && !update_check_.busy())
        Timer_Update->start();
}

void TFVelmarioneFirmWare::Timer_UpdateTimer()
{
    // A QTimer repeats by default; without the stop it could fire again during a slow request.
    Timer_Update->stop();
    // The request gets its own copy of fetch_, so the work off this thread does not touch the
    // window. Only the second function, which takes the answer, uses it.
    update_check_.start([fetch = fetch_] { return Check_Version(maker_url(), fetch); },
                        [this](bool newer) { show_update_result(newer); });
}

void TFVelmarioneFirmWare::show_update_result(bool newer)
{
    if (newer) {
        show_download_link(LL_Update, app_.lang.text(msg::new_version_available));
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    // The timer is stopped at this point, so the new interval counts from the start below. That
    // start also depends on the job no longer being busy when this runs.
    Timer_Update->setInterval(later_check_interval_ms);
    // The flags may have been turned off while the request was out.
    set_update_timer();
}

void TFVelmarioneFirmWare::showEvent(QShowEvent* event)
{
    // Only the first showing centres the window; later ones leave it where the user put it. With
    // 1920 by 1040 pixels available and a window of 694 by 572, the centres are (959, 519) and
    // (346, 285), so it moves to (613, 234).
    if (!centred_) {
        centred_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    if (Btn_Prm_Gen->isEnabled() && Btn_Prm_Gen->focusPolicy() != Qt::NoFocus) Btn_Prm_Gen->setFocus();
    QWidget::showEvent(event);
}

void TFVelmarioneFirmWare::closeEvent(QCloseEvent* event)
{
    Timer_Update->stop();
    if (const Status saved = Save_Setting(app_); !saved) {
        if (closing_on_signal_) std::cerr << "velmarion: the settings were not saved: " << saved.error << std::endl;
        else tell(this, saved.error);
    }
    // The window closes even when the settings could not be saved, so a file that cannot be
    // written does not keep the program open.
    event->accept();
}

void TFVelmarioneFirmWare::close_on_signal()
{
    // close() delivers the close event before it returns, so the flag needs to be set only around
    // this call. Clearing it lets a later close by the user show its error in a box again.
    closing_on_signal_ = true;
    close();
    closing_on_signal_ = false;
}

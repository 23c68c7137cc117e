/*
 * Runs the modal-style options dialog with three tabs: language choice, connection and update
 * check, and general settings. The constructor builds the controls and Set_Lang gives them their
 * texts; each show event then reloads the state from app_.settings, so edits dropped by a cancel
 * don't reappear. The language tab pages through the files found in the language folder, six slots
 * at a time, and a click on a slot loads that language at once, after a question. The remaining
 * choices stay in the controls until OK copies them into the settings. A manual update check
 * reports back later, and its result is matched to the showing that started it.
 */
#include "options/USoftOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/clickable_label.h"
#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/dialog_frame.h"
#include "gui/links.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"
#include "gui/title_band.h"
#include "lang/messages.h"
#include "options/language_list.h"

namespace {
// Side in pixels of both the flag label and the box its picture is scaled into; sharing one
// constant keeps a scaled flag from being cut off.
constexpr int flag_size = 48;

// Keeps a control's place in its layout while it is hidden, so that the page doesn't jump about.
template <class W>
W* steady(W* widget)
{
    // sizePolicy() returns a copy, so the changed policy has to be set back on the widget to take
    // effect.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
    return widget;
}

// Builds the object name of a slot's control: prefix "I_L" and slot 4 give "I_L4".
QString numbered_name(const char* prefix, int slot) { return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(slot); }
}  // namespace

TFSoftOptions::TFSoftOptions(AppState& app, std::function<void()> change_language, VersionFetch fetch, QWidget* parent)
    : QDialog(parent), app_(app), change_language_(std::move(change_language)), fetch_(std::move(fetch))
{
    setObjectName(QStringLiteral("FSoftOptions"));
    title_ = new TitleBand(this);
    PC_Options = control<QTabWidget>(this, "PC_Options");
    TS_Language = build_language_tab();
    TS_Con_Options = build_connection_tab();
    TS_Soft_Settings = build_settings_tab();
    // The tabs start without titles; Set_Lang finds each page by indexOf, so their order here can
    // change without touching the texts.
    for (QWidget* page : {TS_Language, TS_Con_Options, TS_Soft_Settings}) PC_Options->addTab(page, QString());
    Btn_OK = control<QPushButton>(this, "Btn_OK");
    Btn_Cancel = control<QPushButton>(this, "Btn_Cancel");
    Btn_OK->setDefault(true);

    auto* body = new QVBoxLayout;
    body->addWidget(PC_Options, 1);
    frame_dialog(this, title_, body, {Btn_OK, Btn_Cancel});
    setFixedSize(470, 430);

    connect(Btn_OK, &QPushButton::clicked, this, &TFSoftOptions::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Has to come after all the controls are built, since it writes to them through their member
    // pointers.
    Set_Lang();
}

QWidget* TFSoftOptions::build_language_tab()
{
    auto* page = control<QWidget>(this, "TS_Language");
    L_Sel_Lang = control<QLabel>(page, "L_Sel_Lang");
    auto* slot_grid = new QGridLayout;
    slot_grid->setHorizontalSpacing(10);
    for (int slot = 1; slot <= 6; ++slot) {
        ClickableLabel* picture = steady(control<ClickableLabel>(page, qPrintable(numbered_name("I_L", slot))));
        picture->setFixedSize(flag_size, flag_size);
        picture->setAlignment(Qt::AlignCenter);
        ClickableLabel* name = steady(control<ClickableLabel>(page, qPrintable(numbered_name("L_L", slot))));
        name->setMinimumWidth(120);
        // A language is chosen by its name from the keyboard too; the flag beside it is for the mouse.
        name->take_keyboard();
        // Slots 1 to 3 down the left column, 4 to 6 down the right one.
        const int row = (slot - 1) % 3;
        // The integer division comes first, so the result is 0 or 2, leaving the odd column beside
        // it for the name. Slot 5 gives row (5 - 1) % 3 = 1 and column 4 / 3 * 2 = 2, with its
        // name in column 3.
        const int column = (slot - 1) / 3 * 2;
        slot_grid->addWidget(picture, row, column);
        slot_grid->addWidget(name, row, column + 1);
        connect(picture, &ClickableLabel::clicked, this, [this, slot] { LangClick(slot); });
        connect(name, &ClickableLabel::clicked, this, [this, slot] { LangClick(slot); });
        I_L[slot - 1] = picture;
        L_L[slot - 1] = name;
    }
    // The spare width goes to the two name columns, 1 and 3; the flags in 0 and 2 have a fixed
    // size.
    slot_grid->setColumnStretch(1, 1);
    slot_grid->setColumnStretch(3, 1);

    L_Page_Lang = control<QLabel>(page, "L_Page_Lang");
    L_Page_Lang->setAlignment(Qt::AlignCenter);
    Btn_Prev = steady(control<QPushButton>(page, "Btn_Prev"));
    Btn_Next = steady(control<QPushButton>(page, "Btn_Next"));
    for (QPushButton* button : {Btn_Prev, Btn_Next}) {
        // Without this, a paging button with the focus would take over from OK as the button that
        // Enter presses.
        button->setAutoDefault(false);
        // Both buttons share one handler, which tells the direction from the button passed to it.
        connect(button, &QPushButton::clicked, this, [this, button] { Btn_NextClick(button); });
    }
    auto* paging = new QHBoxLayout;
    paging->addWidget(Btn_Prev);
    paging->addWidget(L_Page_Lang, 1);
    paging->addWidget(Btn_Next);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(L_Sel_Lang);
    layout->addSpacing(6);
    layout->addLayout(slot_grid);
    layout->addStretch();
    layout->addLayout(paging);
    return page;
}

QWidget* TFSoftOptions::build_connection_tab()
{
    auto* page = control<QWidget>(this, "TS_Con_Options");
    CB_En_Con = control<QCheckBox>(page, "CB_En_Con");
    CB_Update = control<QCheckBox>(page, "CB_Update");
    Btn_Check_Update = control<QPushButton>(page, "Btn_Check_Update");
    Btn_Check_Update->setAutoDefault(false);
    LL_Check_Update = link_label(page, "LL_Check_Update");
    LL_Check_Update->hide();
    // toggled also fires when code changes a tick, so the setChecked calls in showEvent refresh
    // the enabled states too.
    for (QCheckBox* box : {CB_En_Con, CB_Update})
        connect(box, &QCheckBox::toggled, this, &TFSoftOptions::Update_CheckBox);
    connect(Btn_Check_Update, &QPushButton::clicked, this, &TFSoftOptions::Btn_Check_UpdateClick);

    auto* indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(CB_Update, 1);
    auto* check = new QHBoxLayout;
    check->addWidget(Btn_Check_Update);
    check->addStretch();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(CB_En_Con);
    layout->addLayout(indented);
    layout->addSpacing(12);
    layout->addLayout(check);
    layout->addWidget(LL_Check_Update);
    layout->addStretch();
    return page;
}

QWidget* TFSoftOptions::build_settings_tab()
{
    auto* page = control<QWidget>(this, "TS_Soft_Settings");
    CB_Soft_Set_Jump_Table = control<QCheckBox>(page, "CB_Soft_Set_Jump_Table");
    CB_DoubleClick_Auto_Size = control<QCheckBox>(page, "CB_DoubleClick_Auto_Size");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(CB_Soft_Set_Jump_Table);
    layout->addWidget(CB_DoubleClick_Auto_Size);
    layout->addStretch();
    return page;
}

void TFSoftOptions::Set_Lang()
{
    using T = TFSoftOptions;
    // The tables hold pointers to members rather than controls, so they can be compile-time
    // constants; set_control_texts applies them to this dialog.
    static constexpr ControlText<T, QPushButton> buttons[] = {
        {&T::Btn_Prev, msg::options_previous, no_text},
        {&T::Btn_Next, msg::options_next, no_text},
        {&T::Btn_Check_Update, msg::options_check_update, no_text},
        {&T::Btn_OK, msg::options_ok, no_text},
        {&T::Btn_Cancel, msg::options_cancel, no_text},
    };
    static constexpr ControlText<T, QCheckBox> check_boxes[] = {
        {&T::CB_En_Con, msg::options_enable_connection, no_text},
        {&T::CB_Update, msg::options_check_at_start, no_text},
        {&T::CB_Soft_Set_Jump_Table, msg::options_enter_jumps, no_text},
        {&T::CB_DoubleClick_Auto_Size, msg::options_double_click_auto_size, no_text},
    };
    const Language& lang = app_.lang;
    setWindowTitle(to_qt(lang.text(msg::options_title)));
    title_->set_description(to_qt(lang.text(msg::options_description)));
    PC_Options->setTabText(PC_Options->indexOf(TS_Language), to_qt(lang.text(msg::options_language_tab)));
    PC_Options->setTabText(PC_Options->indexOf(TS_Con_Options), to_qt(lang.text(msg::options_connection_tab)));
    PC_Options->setTabText(PC_Options->indexOf(TS_Soft_Settings), to_qt(lang.text(msg::options_settings_tab)));
    // The page tabs are announced as a list named after the dialog.
    set_accessible_name(PC_Options->tabBar(), windowTitle());
    set_accessible_name(LL_Check_Update, to_qt(lang.text(msg::options_new_version_available)));
    L_Sel_Lang->setText(to_qt(lang.text(msg::options_selected_language)));
    // Only a placeholder: show_page_label replaces it with the real numbers once the language list
    // is known.
    L_Page_Lang->setText(to_qt(lang.text(msg::options_page) + "1" + lang.text(msg::options_page_separator) + "1"));
    set_control_texts(*this, buttons, lang);
    set_control_texts(*this, check_boxes, lang);
}

void TFSoftOptions::showEvent(QShowEvent* event)
{
    // Marks a new showing, so that the result of an update check started in an earlier one is
    // ignored.
    ++showing_;
    // Must be set before the list is created, because Update_Lang_Page prints it in the label.
    Language_In_Use = app_.settings.language;
    Create_Lang_List();
    // setChecked below emits toggled only when the tick changes. This call covers the case where
    // the stored values equal the present ticks and no signal comes.
    Update_CheckBox();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    CB_En_Con->setChecked(app_.settings.enable_internet);
    CB_Update->setChecked(app_.settings.enable_update);
    CB_Soft_Set_Jump_Table->setChecked(app_.settings.enable_jump_field_tables);
    CB_DoubleClick_Auto_Size->setChecked(app_.settings.Double_Click_Auto_Size);
    QDialog::showEvent(event);
}

void TFSoftOptions::Create_Lang_List()
{
    // The folder is listed again at each showing, so language files added or removed in between
    // are noticed. The page goes back to 1 because the old number may no longer exist.
    SL_Languages = list_language_files(app_.language_folder);
    Show_Page = 1;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::show_page_label(int Num_Page)
{
    const int pages = language_page_count(SL_Languages.size());
    // With no language file there is no page to number.
    const int shown = pages == 0 ? 0 : Num_Page;
    const Language& lang = app_.lang;
    L_Page_Lang->setText(to_qt(lang.text(msg::options_page) + std::to_string(shown) +
                               lang.text(msg::options_page_separator) + std::to_string(pages)));
}

// Fills the language tab for one page. The number isn't clamped here: callers keep it between 1
// and the page count, or pass 1 when there are no files. In that case both paging buttons are
// hidden, as 1 > 1 and 1 < 0 are false.
void TFSoftOptions::Update_Lang_Page(int Num_Page)
{
    L_Sel_Lang->setText(to_qt(app_.lang.text(msg::options_selected_language) + Language_In_Use));
    show_page_label(Num_Page);
    const int pages = language_page_count(SL_Languages.size());
    Btn_Prev->setVisible(Num_Page > 1);
    Btn_Next->setVisible(Num_Page < pages);
    const int shown = languages_on_page(SL_Languages.size(), Num_Page);
    for (int slot = 1; slot <= 6; ++slot) {
        // Slot 1 stays even on an empty page in the page rule; with no language at all it has nothing
        // to show.
        const bool used = slot <= shown;
        // Visibility is set before show_slot runs, because show_slot hides the picture again when
        // the language has no usable flag.
        I_L[slot - 1]->setVisible(used);
        L_L[slot - 1]->setVisible(used);
        if (used) show_slot(slot, SL_Languages[language_index(Num_Page, slot)]);
    }
}

// Puts a language's name and flag into a slot. The name is always shown, so a language without a
// flag can still be chosen by it.
void TFSoftOptions::show_slot(int slot, const std::string& file_name)
{
    const std::string name = language_name_of(file_name);
    L_L[slot - 1]->setText(to_qt(name));
    set_accessible_name(L_L[slot - 1], to_qt(name));
    ClickableLabel* picture = I_L[slot - 1];
    const std::filesystem::path flag = flag_picture(app_.language_folder, name);
    const QPixmap pixmap = flag.empty() ? QPixmap() : QPixmap(path_to_qt(flag));
    // A null pixmap stands for both a flag that wasn't found and a file Qt could not load.
    // Clearing the label also drops the flag left from the page shown before.
    if (pixmap.isNull()) {
        picture->clear();
        picture->hide();
        return;
    }
    // The longer side becomes 48 and the shape is kept: a 96 by 64 picture turns into 48 by 32,
    // centred by the label's alignment.
    picture->setPixmap(pixmap.scaled(flag_size, flag_size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFSoftOptions::Btn_NextClick(const QAbstractButton* button)
{
    const int pages = language_page_count(SL_Languages.size());
    // The bounds are checked here as well as by hiding the buttons: on page 3 of 3, 3 >= 4 is
    // false and the page stays.
    if (button == Btn_Next && pages >= Show_Page + 1) ++Show_Page;
    if (button == Btn_Prev && Show_Page >= 2) --Show_Page;
    Update_Lang_Page(Show_Page);
}

void TFSoftOptions::LangClick(int slot)
{
    // Keeps the index into SL_Languages in range: a slot beyond those filled on the present page
    // has no file behind it.
    if (slot < 1 || slot > languages_on_page(SL_Languages.size(), Show_Page)) return;
    const std::string name = language_name_of(SL_Languages[language_index(Show_Page, slot)]);
    if (name == Language_In_Use) return;  // nothing would change
    const Language& lang = app_.lang;
    // The question is put together before the load, so it appears in the language still in use.
    // Declining it leaves everything as it was.
    const std::string question = lang.text(msg::options_change_language_from) + Language_In_Use +
                                 lang.text(msg::options_change_language_to) + name +
                                 lang.text(msg::options_change_language_end);
    if (!ask(this, to_qt(question))) return;
    Language_In_Use = name;
    // The stored language name changes only at OK; the load may fall back to English on its own copy.
    std::string loading = name;
    Load_Language(app_.lang, loading, app_.language_folder);
    // Called after the load, so the callback finds the new texts in app_.lang. The test matters
    // because calling an empty std::function throws.
    if (change_language_) change_language_();
    // Set_Lang writes this label without the language's name and the page label as a placeholder,
    // so both are written again after the callback, in the new language.
    L_Sel_Lang->setText(to_qt(app_.lang.text(msg::options_selected_language) + Language_In_Use));
    show_page_label(Show_Page);
}

// The start-up check depends on the connection box, and the manual check on both boxes. A disabled
// CB_Update keeps its tick, so OK still stores it.
void TFSoftOptions::Update_CheckBox()
{
    CB_Update->setEnabled(CB_En_Con->isChecked());
    Btn_Check_Update->setEnabled(CB_En_Con->isChecked() && CB_Update->isChecked());
}

void TFSoftOptions::Btn_Check_UpdateClick()
{
    const unsigned showing = showing_;
    // The job gets its own copy of fetch_ and doesn't capture the dialog. The number captured
    // beside it is compared when the result arrives: a check begun in showing 3 shows nothing once
    // the dialog has been reopened as showing 4.
    manual_check_.start([fetch = fetch_] { return Check_Version(maker_url(), fetch); },
                        [this, showing](bool newer) {
                            if (showing == showing_) show_check_result(newer);
                        });
}

void TFSoftOptions::show_check_result(bool newer)
{
    const int message = newer ? msg::options_new_version_available : msg::options_no_update;
    if (newer) {
        show_download_link(LL_Check_Update, app_.lang.text(message));
    } else {
        // The same label serves as the download link, so its format is set to plain text
        // explicitly for the message without one.
        LL_Check_Update->setTextFormat(Qt::PlainText);
        LL_Check_Update->setText(to_qt(app_.lang.text(message)));
    }
    // Assistive tools get the bare message in both cases, whatever the link's text contains.
    set_accessible_name(LL_Check_Update, to_qt(app_.lang.text(message)));
    LL_Check_Update->show();
}

void TFSoftOptions::Btn_OKClick()
{
    // A reference, so the assignments go straight into the application's settings. They are
    // complete before accept() closes the dialog, so whoever acts on the accepted result reads the
    // new values.
    Settings& settings = app_.settings;
    settings.language = Language_In_Use;
    settings.enable_internet = CB_En_Con->isChecked();
    settings.enable_update = CB_Update->isChecked();
    settings.enable_jump_field_tables = CB_Soft_Set_Jump_Table->isChecked();
    settings.Double_Click_Auto_Size = CB_DoubleClick_Auto_Size->isChecked();
    accept();
}

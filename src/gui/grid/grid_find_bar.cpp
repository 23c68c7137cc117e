/*
 * Lays out the search band and runs each search on whichever grid the target callback gives at
 * that moment. The buttons, Enter in the field and the window shortcuts lead to find(), which gets
 * a position from find_cell and makes it the view's current cell. Each search starts from that
 * cell, so repeated ones walk on with no search position kept here. Set_Lang supplies the captions
 * and the not-found text, so it has to run before a failed search can show a message.
 */
#include "gui/grid/grid_find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include "editing/cell_operations.h"
#include "gui/grid/grid_model.h"
#include "gui/grid/grid_row_buttons.h"
#include "gui/grid/grid_view.h"
#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/qt_text.h"

GridFindBar::GridFindBar(std::function<GridView*()> target, QWidget* parent)
    : GridBand(std::move(target), parent)
{
    setObjectName(QStringLiteral("P_Find"));
    L_Find = control<QLabel>(this, "L_Find");
    E_Find = control<QLineEdit>(this, "E_Find");
    Btn_Find_Previous = control<QPushButton>(this, "Btn_Find_Previous");
    Btn_Find_Next = control<QPushButton>(this, "Btn_Find_Next");
    CB_Match_Case = control<QCheckBox>(this, "CB_Match_Case");
    L_Find_Status = make_status("L_Find_Status");
    Btn_Find_Close = make_close_button("Btn_Find_Close");
    L_Find->setBuddy(E_Find);
    for (QPushButton* button : {Btn_Find_Previous, Btn_Find_Next}) {
        // Enter belongs to the field and the grid, not to a default button.
        button->setAutoDefault(false);
        // A mouse click leaves the focus where it was, in the field or the grid; the buttons take
        // it through Tab alone.
        button->setFocusPolicy(Qt::TabFocus);
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 0);
    row->addWidget(L_Find);
    row->addWidget(E_Find, 1);
    row->addWidget(Btn_Find_Previous);
    row->addWidget(Btn_Find_Next);
    row->addWidget(CB_Match_Case);
    row->addWidget(L_Find_Status, 1);
    row->addWidget(Btn_Find_Close);

    connect(E_Find, &QLineEdit::returnPressed, this, [this] { find(true); });
    // textEdited reports the user's typing but not setText(), and a message about the previous
    // text no longer applies once the text differs.
    connect(E_Find, &QLineEdit::textEdited, this, [this] { say(QString()); });
    connect(Btn_Find_Next, &QPushButton::clicked, this, [this] { find(true); });
    connect(Btn_Find_Previous, &QPushButton::clicked, this, [this] { find(false); });
    hide();
}

void GridFindBar::Set_Lang(const Language& lang)
{
    const auto text = [&lang](int index) { return to_qt(lang.text(index)); };
    L_Find->setText(text(msg::find_label));
    set_accessible_name(E_Find, text(msg::find_label));
    set_hint(E_Find, text(msg::find_text_hint));
    Btn_Find_Next->setText(text(msg::find_next));
    set_accessible_name(Btn_Find_Next, Btn_Find_Next->text());
    set_hint(Btn_Find_Next, hint_with_key(text(msg::find_next_hint), Find_Next_Key));
    Btn_Find_Previous->setText(text(msg::find_previous));
    set_accessible_name(Btn_Find_Previous, Btn_Find_Previous->text());
    set_hint(Btn_Find_Previous, hint_with_key(text(msg::find_previous_hint), Find_Previous_Key));
    CB_Match_Case->setText(text(msg::find_match_case));
    set_accessible_name(CB_Match_Case, CB_Match_Case->text());
    set_hint(CB_Match_Case, text(msg::find_match_case_hint));
    set_accessible_name(Btn_Find_Close, text(msg::find_close));
    set_hint(Btn_Find_Close, hint_with_key(text(msg::find_close_hint), QKeyCombination(Qt::Key_Escape)));
    not_found_ = text(msg::find_not_found);
    // This class puts either nothing or the not-found text in the label, so a label that isn't
    // empty can simply be rewritten in the new language.
    if (!L_Find_Status->text().isEmpty()) say(not_found_);
}

void GridFindBar::install_keys(QWidget* window)
{
    const std::pair<QKeyCombination, std::function<void()>> keys[] = {
        {Find_Key, [this] { open(); }},
        {Find_Next_Key, [this] { find(true); }},
        {Find_Previous_Key, [this] { find(false); }},
    };
    for (const auto& [key, act] : keys) {
        auto* shortcut = new QShortcut(key, window);
        shortcut->setContext(Qt::WindowShortcut);
        // connect() keeps its own copy of `act`, so the local array may go when this method
        // returns. With the bar as context object, the connection ends with the bar even if the
        // window lives on.
        connect(shortcut, &QShortcut::activated, this, act);
    }
}

void GridFindBar::open()
{
    // The clear button's picture loads the icon theme, which costs the window its first opening: the
    // field gets the button only when the bar is first shown.
    if (!E_Find->isClearButtonEnabled()) E_Find->setClearButtonEnabled(true);
    show();
    E_Find->setFocus(Qt::ShortcutFocusReason);
    E_Find->selectAll();
}

bool GridFindBar::find(bool forward)
{
    const QString needle = E_Find->text();
    GridView* view = target();
    if (needle.isEmpty() || !view) {
        open();
        return false;
    }
    // Has to come before the grid is read and the current cell moves, so that the search doesn't
    // run beside an open editor.
    view->finish_editing();
    const Qt::CaseSensitivity cs = CB_Match_Case->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const std::optional<CellPosition> found =
        find_cell(view->grid(), {view->current_row(), view->current_column()}, forward,
                  [&needle, cs](const std::string& text) { return to_qt(text).contains(needle, cs); });
    if (!found) {
        say(not_found_);
        return false;
    }
    // Removes the message an earlier failed search may have left.
    say(QString());
    view->set_current_cell(found->row, found->column);
    view->scrollTo(view->currentIndex());
    return true;
}

void GridFindBar::say(const QString& status) { L_Find_Status->setText(status); }

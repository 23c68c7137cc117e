/*
 * Replaces one text with another in the cells of a grid and shows how many cells changed. The
 * constructor builds the row of controls and sends Enter in either field, and the button, to
 * replace_all. That method commits an open cell editor, gathers the cells to search, gets a plan
 * from plan_replace and hands it to apply_cell_plan. The count stays in the status label until a
 * field is edited or the language is set again. Set_Lang has to run first, because the wording of
 * the count comes from the language it stores.
 */
#include "gui/grid/grid_replace_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <functional>

#include "editing/cell_operations.h"
#include "gui/control.h"
#include "gui/control_texts.h"
#include "gui/grid/grid_cell_keys.h"
#include "gui/grid/grid_row_buttons.h"
#include "gui/grid/grid_view.h"
#include "gui/qt_text.h"
#include "lang/messages.h"

GridReplaceBar::GridReplaceBar(std::function<GridView*()> target, QWidget* parent)
    : GridBand(std::move(target), parent)
{
    setObjectName(QStringLiteral("P_Replace"));
    L_Replace_Find = control<QLabel>(this, "L_Replace_Find");
    E_Replace_Find = control<QLineEdit>(this, "E_Replace_Find");
    L_Replace_With = control<QLabel>(this, "L_Replace_With");
    E_Replace_With = control<QLineEdit>(this, "E_Replace_With");
    CB_Whole_Cell = control<QCheckBox>(this, "CB_Whole_Cell");
    CB_In_Selection = control<QCheckBox>(this, "CB_In_Selection");
    Btn_Replace_All = control<QPushButton>(this, "Btn_Replace_All");
    L_Replace_Status = make_status("L_Replace_Status");
    Btn_Replace_Close = make_close_button("Btn_Replace_Close");
    // A buddy label passes the focus to its field when the mnemonic in the label's text is
    // pressed.
    L_Replace_Find->setBuddy(E_Replace_Find);
    L_Replace_With->setBuddy(E_Replace_With);
    // Enter belongs to the fields, not to a default button.
    Btn_Replace_All->setAutoDefault(false);
    // Tab still reaches the button, but a click on it leaves the focus in the field or cell where
    // it was.
    Btn_Replace_All->setFocusPolicy(Qt::TabFocus);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 0);
    row->addWidget(L_Replace_Find);
    row->addWidget(E_Replace_Find, 1);
    row->addWidget(L_Replace_With);
    row->addWidget(E_Replace_With, 1);
    row->addWidget(CB_Whole_Cell);
    row->addWidget(CB_In_Selection);
    row->addWidget(Btn_Replace_All);
    row->addWidget(L_Replace_Status, 1);
    row->addWidget(Btn_Replace_Close);

    for (QLineEdit* field : {E_Replace_Find, E_Replace_With}) {
        connect(field, &QLineEdit::returnPressed, this, &GridReplaceBar::replace_all);
        // textEdited comes from typing, not from setText, so an old count disappears once the user
        // changes what it was counted for.
        connect(field, &QLineEdit::textEdited, L_Replace_Status, &QLabel::clear);
    }
    connect(Btn_Replace_All, &QPushButton::clicked, this, &GridReplaceBar::replace_all);
    // Qt shows a child together with its parent unless the child was hidden explicitly, so this
    // keeps the bar closed until open() is called.
    hide();
}

void GridReplaceBar::Set_Lang(const Language& lang)
{
    // Only the address is kept for replace_all, so the language object must outlive its use by
    // this bar.
    lang_ = &lang;
    const auto text = [&lang](int index) { return to_qt(lang.text(index)); };
    L_Replace_Find->setText(text(msg::find_label));
    set_accessible_name(E_Replace_Find, text(msg::replace_find));
    set_hint(E_Replace_Find, text(msg::replace_find_hint));
    L_Replace_With->setText(text(msg::replace_with));
    set_accessible_name(E_Replace_With, text(msg::replace_with));
    set_hint(E_Replace_With, text(msg::replace_with_hint));
    CB_Whole_Cell->setText(text(msg::replace_whole_cell));
    set_accessible_name(CB_Whole_Cell, CB_Whole_Cell->text());
    set_hint(CB_Whole_Cell, text(msg::replace_whole_cell_hint));
    CB_In_Selection->setText(text(msg::replace_in_selection));
    set_accessible_name(CB_In_Selection, CB_In_Selection->text());
    set_hint(CB_In_Selection, text(msg::replace_in_selection_hint));
    Btn_Replace_All->setText(text(msg::replace_all));
    set_accessible_name(Btn_Replace_All, Btn_Replace_All->text());
    set_hint(Btn_Replace_All, text(msg::replace_all_hint));
    set_accessible_name(Btn_Replace_Close, text(msg::replace_close));
    set_hint(Btn_Replace_Close, hint_with_key(text(msg::replace_close_hint), QKeyCombination(Qt::Key_Escape)));
    // A count shown so far is worded in the previous language.
    L_Replace_Status->clear();
}

void GridReplaceBar::install_keys(QWidget* window)
{
    auto* shortcut = new QShortcut(Replace_Key, window);
    // The shortcut belongs to the window and fires wherever the focus is in it; the connection
    // ends with the bar.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &GridReplaceBar::open);
}

void GridReplaceBar::open()
{
    show();
    E_Replace_Find->setFocus(Qt::ShortcutFocusReason);
    // With the old text selected, typing replaces it and Enter repeats the last search.
    E_Replace_Find->selectAll();
}

int GridReplaceBar::replace_all()
{
    GridView* view = target();
    if (!view || E_Replace_Find->text().isEmpty()) return 0;
    // Commits text still being typed, so that the search sees it and a later commit can't
    // overwrite the replacement. With no grid or an empty find text this point isn't reached, and
    // an open editor stays open.
    view->finish_editing();
    const ReplaceRequest request{from_qt(E_Replace_Find->text()), from_qt(E_Replace_With->text()),
                                 CB_Whole_Cell->isChecked()};
    // selected_cells falls back to the current cell when nothing is selected, so this choice
    // doesn't yield an empty list.
    const std::vector<CellPosition> cells =
        CB_In_Selection->isChecked() ? view->selected_cells() : all_data_cells(view->grid());
    const ViewColumnItems items(*view);
    const PastePlan plan = plan_replace(view->grid(), cells, request, std::cref(items), view->cell_filter());
    // Refused cells are not counted: five changes and two refusals give 5. A plan holding only
    // refusals is still passed on below, and as it has no changed cell, the first cell searched
    // becomes the focus.
    const int replaced = static_cast<int>(plan.changes.size());
    // The user named the text to change, so rows in use are what a replace is for: no question.
    if (!plan.changes.empty() || !plan.refused.empty())
        apply_cell_plan(*view, plan, plan.changes.empty() ? cells.front() : CellPosition{plan.changes.front().row,
                                                                                          plan.changes.front().column},
                        false);
    // The count is also written when nothing matched, so a search without a result shows 0 instead
    // of an empty label.
    const std::vector<std::string> count{std::to_string(replaced)};
    if (lang_) L_Replace_Status->setText(to_qt(fill_placeholders(lang_->text(msg::replace_count), count)));
    return replaced;
}

#include "gui/grid/grid_row_buttons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

#include "gui/grid/grid_view.h"
#include "gui/control.h"
#include "gui/prompts.h"
#include "gui/qt_text.h"

namespace {
// The row a button acts on, with what the user typed into an open editor already in the grid.
int target_row(GridView& view)
{
    view.finish_editing();
    return view.current_row();
}
}  // namespace

bool delete_current_row(GridView& view, const Language& lang, int question_message)
{
    const int row = target_row(view);
    const QString question = to_qt(lang.text(question_message)) + QString::number(row);
    if (!ask(view.window(), question)) return false;
    view.apply_change(row, view.grid().rows(), {row, view.current_column()},
                      [row](Grid& grid) { Delete_Row(row, grid); });
    return true;
}

void insert_current_row(GridView& view)
{
    const int row = target_row(view);
    view.apply_change(row, view.grid().rows(), {row, view.current_column()},
                      [row](Grid& grid) { Insert_Row(row, grid); });
}

void copy_current_row(GridView& view, RowCopyBuffer& buffer, CopyFlags& flags, int page)
{
    Copy_Row(view.grid(), target_row(view), buffer);
    flags.copied_on(page);
}

PasteOutcome paste_current_row(GridView& view, const RowCopyBuffer& buffer, const CopyFlags& flags, int page,
                               const Language& lang)
{
    const int row = target_row(view);
    const auto ask_overwrite = [&](int message) { return ask(view.window(), to_qt(lang.text(message))); };
    PasteOutcome outcome = PasteOutcome::declined;
    view.apply_change(row, row, {row, view.current_column()}, [&](Grid& grid) {
        outcome = Paste_Row(grid, row, flags.valid_on(page), buffer, ask_overwrite);
    });
    if (const int message = message_of(outcome); message >= 0) tell(view.window(), lang.text(message));
    return outcome;
}

void connect_row_buttons(QPushButton* delete_button, QPushButton* insert_button, QPushButton* copy_button,
                         QPushButton* paste_button, RowButtonTargets targets)
{
    const auto shared = std::make_shared<RowButtonTargets>(std::move(targets));
    const auto page = [shared] { return shared->current_page ? shared->current_page() : 0; };
    const auto view = [shared, page]() -> GridView* { return shared->grid_on_page(page()); };
    QObject::connect(delete_button, &QPushButton::clicked, delete_button, [shared, view] {
        if (GridView* v = view()) delete_current_row(*v, *shared->lang, shared->delete_question);
    });
    QObject::connect(insert_button, &QPushButton::clicked, insert_button, [view] {
        if (GridView* v = view()) insert_current_row(*v);
    });
    QObject::connect(copy_button, &QPushButton::clicked, copy_button, [shared, view, page] {
        if (GridView* v = view()) copy_current_row(*v, *shared->buffer, *shared->flags, page());
    });
    QObject::connect(paste_button, &QPushButton::clicked, paste_button, [shared, view, page] {
        if (GridView* v = view()) paste_current_row(*v, *shared->buffer, *shared->flags, page(), *shared->lang);
    });
}

TableButtons build_table_buttons(QWidget* band)
{
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(8, 5, 8, 5);
    TableButtons b;
    b.OK = control<QPushButton>(band, "Btn_OK");
    b.Cancel = control<QPushButton>(band, "Btn_Cancel");
    b.DelRow = control<QPushButton>(band, "Btn_DelRow");
    b.InsRow = control<QPushButton>(band, "Btn_InsRow");
    b.CopyRow = control<QPushButton>(band, "Btn_CopyRow");
    b.PasteRow = control<QPushButton>(band, "Btn_PasteRow");
    for (QPushButton* button : {b.OK, b.Cancel, b.DelRow, b.InsRow, b.CopyRow, b.PasteRow}) {
        // No default button: Enter belongs to the grid. A click leaves the focus on the grid, so the
        // current cell stays marked and a failed check leaves focus and selection where they were.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        button->setMinimumWidth(100);
        row->addWidget(button);
    }
    row->addStretch(1);
    for (QPushButton* button : {b.DelRow, b.InsRow, b.CopyRow, b.PasteRow}) {
        // A shortcut of the button itself is off while the button is hidden or disabled.
        auto* shortcut = new QShortcut(row_button_key(b, button), button);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
    }
    return b;
}

QKeySequence row_button_key(const TableButtons& buttons, const QPushButton* button)
{
    if (!button) return {};
    if (button == buttons.DelRow) return Delete_Row_Key;
    if (button == buttons.InsRow) return Insert_Row_Key;
    if (button == buttons.CopyRow) return Copy_Row_Key;
    if (button == buttons.PasteRow) return Paste_Row_Key;
    return {};
}

QString hint_with_key(const QString& hint, const QKeySequence& key)
{
    if (key.isEmpty()) return hint;
    // The key reads the same in every language. NativeText would take the key names from Qt's
    // translation ("Strg+Umschalt+Entf"); outside macOS, whose symbols no translation touches, the
    // portable form is the native one in English.
#ifdef Q_OS_MACOS
    const QString keys = key.toString(QKeySequence::NativeText);
#else
    const QString keys = key.toString(QKeySequence::PortableText);
#endif
    return hint + QStringLiteral(" (") + keys + QLatin1Char(')');
}

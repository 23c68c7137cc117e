/*
 * Two event filters on the application and one on single buttons give the windows their common
 * keys. The application-wide pair sees the events of every widget before the widget does, so no
 * window has to register itself: one turns Shift+F10 into a context menu event, the other marks
 * the buttons of a window as it shows. A flag set once that pair is in place lets the later
 * refresh of mnemonics run.
 */
#include "gui/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QWidget>

#include "gui/mnemonics.h"

namespace {
bool conventions_installed = false;

class ContextMenuKey final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
        QWidget* focus = QApplication::focusWidget();
        // The application filter can meet one key press several times, at the native window and
        // again at parent widgets; acting only for the focused widget opens one menu per press.
        if (!focus || watched != focus) return false;
        // Where the Menu key would open it: at the text cursor or current item, else the control's corner.
        QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        // A point outside the control is replaced by its middle: a control of 200 by 30 pixels
        // gets (100, 15).
        if (!focus->rect().contains(at)) at = QPoint(focus->width() / 2, focus->height() / 2);
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at), key->modifiers());
        QApplication::sendEvent(focus, &menu);
        return true;
    }
};
// Each window, when it shows, gives its buttons their mnemonics (after its texts are set).
class MnemonicsOnShow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->isWindow()) assign_mnemonics(*widget);
        // False lets the show event continue to the window.
        return false;
    }
};

class EnterPresses final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        if (!is_plain_enter(*static_cast<QKeyEvent*>(event))) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // A disabled button leaves the key unconsumed, so it travels on as usual.
        if (!button || !button->isEnabled()) return false;
        button->click();
        return true;
    }
};
}  // namespace

bool is_plain_enter(const QKeyEvent& key)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that bit is masked out first; Ctrl+Enter still
    // leaves a bit set and fails.
    return enter && !(key.modifiers() & ~Qt::KeypadModifier);
}

// The button is the filter's parent, so the filter is deleted with it.
void press_on_enter(QAbstractButton& button) { button.installEventFilter(new EnterPresses(&button)); }

void install_keyboard_conventions(QApplication& application)
{
    application.installEventFilter(new ContextMenuKey(&application));
    application.installEventFilter(new MnemonicsOnShow(&application));
    conventions_installed = true;
}

void refresh_mnemonics()
{
    if (!conventions_installed) return;
    // Hidden windows can be skipped, since the show filter marks them when they appear.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) assign_mnemonics(*window);
}

#include "gui/window_size_memory.h"

#include <QEvent>
#include <QWidget>

void remember_window_size(QWidget* window, AppState& app) { new WindowSizeMemory(window, app); }

WindowSizeMemory::WindowSizeMemory(QWidget* window, AppState& app) : QObject(window), window_(window), app_(app)
{
    if (const std::optional<WindowSize> kept = kept_window_size(app_.settings, window_->objectName().toStdString())) {
        const QSize size(kept->width, kept->height);
        // A size kept by another version of the window may no longer fit it: then its own size stays.
        const QSize smallest = window_->minimumSize().expandedTo(window_->minimumSizeHint());
        const QSize fitting = size.expandedTo(smallest).boundedTo(window_->maximumSize());
        if (fitting == size) window_->resize(size);
    }
    window_->installEventFilter(this);
}

bool WindowSizeMemory::eventFilter(QObject* watched, QEvent* event)
{
    // A window minimised or restored by the system is no new showing and no closing.
    if (watched == window_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show) shown_size_ = window_->size();
        if (event->type() == QEvent::Hide) keep_size();
    }
    return QObject::eventFilter(watched, event);
}

void WindowSizeMemory::keep_size()
{
    const QSize size = window_->size();
    if (size == shown_size_) return;  // not resized: the settings file stays as it is
    shown_size_ = size;
    if (!keep_window_size(app_.settings, window_->objectName().toStdString(), {size.width(), size.height()})) return;
    // A size is not worth a message box: when the file cannot be written, the main window says so as the
    // program ends, and the size is written then with everything else.
    (void)Save_Setting(app_);
}

#pragma once
// A resizable window that comes back at the size the user gave it, in this run and the next: the size
// is kept in the settings file under the window's objectName.
#include <QObject>
#include <QSize>

#include "state/app_state.h"

class QWidget;

// Gives `window` the size the settings keep for it (at once, as it is created) and, each time it is
// hidden at a size other than the one it was shown at, keeps the new size and writes the settings file.
// A size the settings do not keep, or one the window cannot take, leaves the window as it is. The
// memory is a child of `window`; `app` must outlive it.
void remember_window_size(QWidget* window, AppState& app);

class WindowSizeMemory final : public QObject {
    Q_OBJECT
public:
    WindowSizeMemory(QWidget* window, AppState& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keep_size();

    QWidget* window_;
    AppState& app_;
    QSize shown_size_;  // as the window was shown last, before the user resized it
};

#pragma once
// SIGTERM and SIGINT close the main window the way its close box does, so that the settings are
// written: the signal handler only writes a byte to a pipe, and the window's thread does the rest.
#include <QObject>

class QSocketNotifier;
class QWidget;

class CloseOnSignal final : public QObject {
public:
    // Installs the handlers; only one instance may exist at a time. Throws std::runtime_error when the
    // pipe cannot be made.
    explicit CloseOnSignal(QWidget* window);
    // Puts the default handlers back.
    ~CloseOnSignal() override;
    CloseOnSignal(const CloseOnSignal&) = delete;
    CloseOnSignal& operator=(const CloseOnSignal&) = delete;

private:
    void close_window();

    QWidget* window_;
    QSocketNotifier* notifier_ = nullptr;
};

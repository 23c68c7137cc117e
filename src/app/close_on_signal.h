#pragma once
// SIGTERM and SIGINT close the main window the way its close box does, so that the settings are
// written (a failure to write them goes to stderr, not into a box that nobody answers): the signal
// handler only writes a byte to a pipe, and the window's thread does the rest.
#include <QObject>

class QSocketNotifier;
class TFVelmarioneFirmWare;

class CloseOnSignal final : public QObject {
public:
    // Installs the handlers; only one instance may exist at a time. Throws std::runtime_error when the
    // pipe cannot be made.
    explicit CloseOnSignal(TFVelmarioneFirmWare* window);
    // Puts the default handlers back.
    ~CloseOnSignal() override;
    CloseOnSignal(const CloseOnSignal&) = delete;
    CloseOnSignal& operator=(const CloseOnSignal&) = delete;

private:
    void close_window();

    TFVelmarioneFirmWare* window_;
    QSocketNotifier* notifier_ = nullptr;
};

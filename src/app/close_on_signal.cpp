#include "app/close_on_signal.h"

#include "app/UVelmarioneFirmWare.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

int signal_pipe[2] = {-1, -1};
constexpr int handled_signals[] = {SIGTERM, SIGINT};

extern "C" void on_signal(int)
{
    const int saved_errno = errno;
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a pending close.
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    errno = saved_errno;
}

void set_handler(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : handled_signals) sigaction(signal, &action, nullptr);
}

}  // namespace

CloseOnSignal::CloseOnSignal(TFVelmarioneFirmWare* window) : window_(window)
{
    if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error(std::string("cannot make the signal pipe: ") + std::strerror(errno));
    notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignal::close_window);
    set_handler(on_signal);
}

CloseOnSignal::~CloseOnSignal()
{
    set_handler(SIG_DFL);
    delete notifier_;
    for (int& fd : signal_pipe) {
        ::close(fd);
        fd = -1;
    }
}

void CloseOnSignal::close_window()
{
    char bytes[16];
    while (::read(signal_pipe[0], bytes, sizeof bytes) > 0) {
    }
    // Close the open dialogs and boxes first (as Cancel would), so that the code waiting for them
    // returns before the main window goes.
    for (int tries = 0; tries < 16; ++tries) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == window_ || !modal->close()) break;
    }
    QMetaObject::invokeMethod(window_, &TFVelmarioneFirmWare::close_on_signal, Qt::QueuedConnection);
}

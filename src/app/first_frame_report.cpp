#include "app/first_frame_report.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>

namespace {

long long monotonic_ns()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QString name_of(const QWindow* window)
{
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window) return widget->objectName();
    return window->objectName();
}

class FirstFrameReport final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Expose || !watched->isWindowType()) return false;
        auto* window = static_cast<QWindow*>(watched);
        if (!window->isTopLevel() || !window->isExposed() || reported_.contains(window)) return false;
        reported_.insert(window);
        // The expose event draws the frame while it is delivered; the line is written once it has been.
        QMetaObject::invokeMethod(
            this,
            [window = QPointer<QWindow>(window)] {
                const long long at = monotonic_ns();
                if (!window) return;
                const QRect where = window->geometry();
                std::printf("frame %s %lld %d %d %d %d\n", qPrintable(name_of(window)), at, where.x(), where.y(),
                            where.width(), where.height());
                std::fflush(stdout);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QSet<const QWindow*> reported_;
};

}  // namespace

void report_first_frames(QCoreApplication& application)
{
    if (qEnvironmentVariable("VELMARION_REPORT_FRAMES") != QLatin1String("1")) return;
    application.installEventFilter(new FirstFrameReport(&application));
}

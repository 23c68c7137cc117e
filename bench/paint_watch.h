#pragma once
// For the window benchmarks: notes when the watched widget gets its paint event; the paint has ended
// once the event loop pass that delivered it returns.
#include <QEvent>
#include <QObject>

class PaintWatch final : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

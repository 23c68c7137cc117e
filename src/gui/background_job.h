#pragma once
// Runs one piece of blocking work (a web request, a network probe) on a thread of its own, so that
// the windows keep answering, and hands its result to a callback on the thread of `receiver`.
//
// Keep the job a member of its receiver (or let it end before the receiver does): the destructor waits
// for a running work function, and a result that arrives after the receiver is gone is dropped by Qt.
#include <QMetaObject>
#include <QObject>
#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

class BackgroundJob {
public:
    explicit BackgroundJob(QObject* receiver) : receiver_(receiver) {}
    ~BackgroundJob() { join(); }
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // True from start() until `done` has run.
    bool busy() const { return *busy_; }

    // Runs `work()` on another thread, then `done(result)` on the receiver's thread. Refused (false)
    // while an earlier job is still busy.
    template <class Work, class Done>
    bool start(Work work, Done done)
    {
        if (*busy_) return false;
        join();
        *busy_ = true;
        thread_ = std::thread([receiver = receiver_, busy = busy_, work = std::move(work),
                               done = std::move(done)]() mutable {
            auto result = work();
            QMetaObject::invokeMethod(
                receiver,
                [busy, done = std::move(done), result = std::move(result)]() mutable {
                    *busy = false;
                    done(std::move(result));
                },
                Qt::QueuedConnection);
        });
        return true;
    }

private:
    void join()
    {
        if (thread_.joinable()) thread_.join();
    }

    QObject* receiver_;
    // Read and written on the receiver's thread only; shared so that a queued result never touches a
    // job that has gone.
    std::shared_ptr<bool> busy_ = std::make_shared<bool>(false);
    std::thread thread_;
};

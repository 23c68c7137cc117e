/*
 * Loads the MIB names on a worker thread and posts each result to this object's thread as a queued
 * call to publish. The worker writes no member itself, so the members need no lock. The first call
 * brings the built-in names, the second the merged ones with the problems.
 */
#include "mib/mib_names.h"

#include <QMetaObject>
#include <QPointer>

MibNames::MibNames(QObject* parent) : QObject(parent), database_(std::make_shared<MibDatabase>()) {}

// Destroying a joinable std::thread ends the program, so this waits until loading is done.
MibNames::~MibNames()
{
    // The results it posts are dropped with this object.
    if (worker_.joinable()) worker_.join();
}

void MibNames::start(std::filesystem::path builtin_file, std::filesystem::path mib_folder)
{
    if (started()) return;
    worker_ = std::thread([this, builtin_file = std::move(builtin_file), mib_folder = std::move(mib_folder)] {
        Loaded<MibDatabase> builtin = load_mib_data(builtin_file);
        std::vector<MibLoadProblem> problems;
        if (!builtin) problems.push_back({builtin_file.filename().string(), {}, builtin.error});
        auto first = std::make_shared<const MibDatabase>(builtin.value);
        QMetaObject::invokeMethod(this, [this, first] { publish(first, false, {}); }, Qt::QueuedConnection);

        UserMibs user = load_user_mibs(mib_folder);
        problems.insert(problems.end(), user.problems.begin(), user.problems.end());
        std::shared_ptr<const MibDatabase> merged = first;
        if (!user.objects.empty()) {
            // `first` holds its own copy, so the original can be moved and changed while the
            // window reads that one.
            MibDatabase database = std::move(builtin.value);
            merge_mib_objects(database, std::move(user.objects));
            merged = std::make_shared<const MibDatabase>(std::move(database));
        }
        QMetaObject::invokeMethod(
            this, [this, merged, problems = std::move(problems)] { publish(merged, true, problems); },
            Qt::QueuedConnection);
    });
}

void MibNames::publish(std::shared_ptr<const MibDatabase> database, bool last, std::vector<MibLoadProblem> problems)
{
    database_ = std::move(database);
    emit database_changed();
    if (!last) return;
    // Posting this call was the worker's last step, so the wait is short. From here finished_
    // keeps started() true.
    if (worker_.joinable()) worker_.join();
    problems_ = std::move(problems);
    finished_ = true;
    emit finished_loading();
}

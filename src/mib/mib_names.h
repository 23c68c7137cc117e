#pragma once
// The MIB names of a window: the built-in data and the user's MIBS folder, read off the window thread.
// Until the user's files are read the built-in names serve; each finished step replaces the database
// as a whole, so a window holding the previous one keeps a valid copy.
#include <QObject>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "mib/user_mibs.h"

class MibNames final : public QObject {
    Q_OBJECT
public:
    explicit MibNames(QObject* parent = nullptr);
    ~MibNames() override;

    // Starts reading the data file and then the folder; later calls do nothing.
    void start(std::filesystem::path builtin_file, std::filesystem::path mib_folder);
    bool started() const { return worker_.joinable() || finished_; }
    // Both read.
    bool finished() const { return finished_; }
    // Never null; empty before the built-in data is read.
    std::shared_ptr<const MibDatabase> database() const { return database_; }
    // The files that did not load (the built-in file first, when it could not be read).
    const std::vector<MibLoadProblem>& problems() const { return problems_; }

signals:
    void database_changed();
    void finished_loading();

private:
    void publish(std::shared_ptr<const MibDatabase> database, bool last, std::vector<MibLoadProblem> problems);

    std::shared_ptr<const MibDatabase> database_;
    std::vector<MibLoadProblem> problems_;
    bool finished_ = false;
    std::thread worker_;
};

#pragma once
// Helpers for the window tests: scripted message boxes, file dialogs and line prompts, acting on a modal dialog from inside its
// exec(), catching the addresses handed to the web browser, and a fake version server.
#include <QApplication>
#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "gui/prompts.h"

// While it lives, tell() and ask() show nothing: every box is recorded, and questions take the next
// queued answer (No when none is left).
class ScriptedPrompts {
public:
    ScriptedPrompts()
    {
        prompts::script([this](const prompts::Record& r) { records.push_back(r); },
                        [this](const QString&) {
                            if (answers.empty()) return false;
                            const bool answer = answers.front();
                            answers.pop_front();
                            return answer;
                        });
    }
    ~ScriptedPrompts() { prompts::unscript(); }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    QStringList texts() const
    {
        QStringList all;
        for (const prompts::Record& r : records) all << r.text;
        return all;
    }

    std::vector<prompts::Record> records;
    std::deque<bool> answers;
};

// While it lives, choose_path() shows no file dialog: each request is recorded and `answer` is the
// path chosen (an empty path: Cancel).
class ScriptedPaths {
public:
    explicit ScriptedPaths(std::filesystem::path first = {}) : answer(std::move(first))
    {
        prompts::script_paths([this](const PathRequest& request) {
            requests.push_back(request);
            return answer;
        });
    }
    ~ScriptedPaths()
    {
        prompts::script_paths(nullptr);
        prompts::script_chosen_filter({});
    }
    // The filter the scripted dialog reports as chosen (a PDF's paper, say).
    void choose_filter(QString filter) { prompts::script_chosen_filter(std::move(filter)); }
    ScriptedPaths(const ScriptedPaths&) = delete;
    ScriptedPaths& operator=(const ScriptedPaths&) = delete;

    std::filesystem::path answer;
    std::vector<PathRequest> requests;
};

// While it lives, ask_line() shows no prompt: each question is recorded and takes the next queued
// answer (Cancel when none is left).
class ScriptedLines {
public:
    explicit ScriptedLines(std::deque<std::optional<QString>> queued = {}) : answers(std::move(queued))
    {
        prompts::script_lines([this](const QString& title, const QString& label, const QString& proposed) {
            asked.push_back({title, label, proposed});
            const bool cancel = answers.empty() || !answers.front().has_value();
            const QString line = cancel ? QString() : *answers.front();
            if (!answers.empty()) answers.pop_front();
            return cancel ? std::nullopt : std::optional<QString>(line);
        });
    }
    ~ScriptedLines() { prompts::script_lines(nullptr); }
    ScriptedLines(const ScriptedLines&) = delete;
    ScriptedLines& operator=(const ScriptedLines&) = delete;

    struct Asked {
        QString title;
        QString label;
        QString proposed;
    };
    std::deque<std::optional<QString>> answers;
    std::vector<Asked> asked;
};

// The text of the last box shown, empty when none was.
inline QString last_text(const ScriptedPrompts& prompts)
{
    return prompts.records.empty() ? QString() : prompts.records.back().text;
}

// Runs `act` on the next modal window once it is shown, from inside its event loop; afterwards the
// window is closed if `act` left it open, so that a failing test never hangs in exec().
inline void on_next_modal(std::function<void(QWidget*)> act, int tries = 300)
{
    QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (tries > 0) on_next_modal(std::move(act), tries - 1);
            return;
        }
        act(modal);
        if (modal->isVisible()) modal->close();
    });
}

// Takes the place of the web browser for http and https addresses while it lives.
class BrowserCatcher : public QObject {
    Q_OBJECT
public:
    BrowserCatcher();
    ~BrowserCatcher() override;
    QStringList opened;

public slots:
    void open(const QUrl& url);
};

// The maker's version server, as the windows' fetch function sees it. The answer can be held back
// until release() so that a test can look at the windows while the request is out.
class FakeVersionServer {
public:
    explicit FakeVersionServer(std::string answer = {}) : answer_(std::move(answer)) {}

    std::function<std::string(const std::string&)> fetch()
    {
        return [this](const std::string& url) {
            {
                std::lock_guard lock(mutex_);
                urls_.push_back(url);
                threads_.push_back(std::this_thread::get_id());
            }
            if (held_) release_signal_.wait();
            std::lock_guard lock(mutex_);
            return answer_;
        };
    }
    void set_answer(std::string answer)
    {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    // Holds every answer back until release().
    void hold() { held_ = true; }
    void release()
    {
        if (held_.exchange(false)) release_promise_.set_value();
    }
    int calls() const
    {
        std::lock_guard lock(mutex_);
        return static_cast<int>(urls_.size());
    }
    std::vector<std::string> urls() const
    {
        std::lock_guard lock(mutex_);
        return urls_;
    }
    std::vector<std::thread::id> threads() const
    {
        std::lock_guard lock(mutex_);
        return threads_;
    }

private:
    mutable std::mutex mutex_;
    std::string answer_;
    std::vector<std::string> urls_;
    std::vector<std::thread::id> threads_;
    std::atomic<bool> held_{false};
    std::promise<void> release_promise_;
    std::shared_future<void> release_signal_ = release_promise_.get_future().share();
};

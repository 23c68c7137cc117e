#pragma once
// Every message box, file dialog and line prompt goes through these, so that tests can script the
// answers instead of facing a real modal window.
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

class QWidget;

enum class BoxKind { error, warning, information };

// Shows a box with one OK button.
void tell(QWidget* parent, const QString& text, BoxKind kind = BoxKind::error);
inline void tell(QWidget* parent, std::string_view text, BoxKind kind = BoxKind::error);

// The button of a question that Enter presses.
enum class DefaultAnswer { no, yes };

// Asks a Yes/No question; true for Yes.
bool ask(QWidget* parent, const QString& text, DefaultAnswer default_answer = DefaultAnswer::no);

enum class PathKind { open_file, save_file, folder };

// What a file dialog asks for: PathRequest::save(QStringLiteral("ZIP (*.zip)")).titled(...).
struct PathRequest {
    PathKind kind = PathKind::open_file;
    QString title;
    std::filesystem::path start;  // the folder to start in, or a proposed file in it
    QString filters;              // "ZIP (*.zip)", several parted by ";;"; empty for folders
    QString default_suffix;       // added by the dialog to a typed name without one
    QString selected_filter;      // the one of `filters` the dialog starts with; empty: the first
    QString object_name;          // for a dialog known by its name

    static PathRequest open(QString filters) { return with(PathKind::open_file, std::move(filters)); }
    static PathRequest save(QString filters) { return with(PathKind::save_file, std::move(filters)); }
    static PathRequest folder() { return with(PathKind::folder, QString()); }
    PathRequest titled(QString text) && { title = std::move(text); return std::move(*this); }
    PathRequest starting_at(std::filesystem::path path) && { start = std::move(path); return std::move(*this); }
    PathRequest with_suffix(QString suffix) && { default_suffix = std::move(suffix); return std::move(*this); }
    PathRequest selecting(QString filter) && { selected_filter = std::move(filter); return std::move(*this); }
    PathRequest named(QString name) && { object_name = std::move(name); return std::move(*this); }

private:
    static PathRequest with(PathKind kind, QString filters)
    {
        PathRequest request;
        request.kind = kind;
        request.filters = std::move(filters);
        return request;
    }
};

// Shows the file dialog; the chosen path, empty when the user cancelled. `chosen_filter`, when given,
// receives the filter the user picked.
std::filesystem::path choose_path(QWidget* parent, const PathRequest& request, QString* chosen_filter = nullptr);

// Asks for one line of text; nothing when the user cancelled.
std::optional<QString> ask_line(QWidget* parent, const QString& title, const QString& label, const QString& proposed);

namespace prompts {
// For tests: while a script is set, tell() records the text and ask() returns the next scripted
// answer (No when the script has run out) instead of showing a box.
struct Record {
    BoxKind kind;
    QString text;
    bool question;
    DefaultAnswer default_answer = DefaultAnswer::no;  // of a question
};
void script(std::function<void(const Record&)> observer, std::function<bool(const QString&)> answer);
void unscript();

// For tests: while set, choose_path() and ask_line() return what these give instead of showing a window.
using PathAnswer = std::function<std::filesystem::path(const PathRequest&)>;
using LineAnswer = std::function<std::optional<QString>(const QString& title, const QString& label,
                                                        const QString& proposed)>;
void script_paths(PathAnswer answer);
// For tests: the filter choose_path() reports as the user's while its answers are scripted; empty:
// the request's selected filter.
void script_chosen_filter(QString filter);
void script_lines(LineAnswer answer);
}  // namespace prompts

#include "gui/qt_text.h"
inline void tell(QWidget* parent, std::string_view text, BoxKind kind) { tell(parent, to_qt(text), kind); }

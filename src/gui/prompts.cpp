/*
 * Each prompt first looks for a scripted answer in the state below and returns it without opening
 * a window; otherwise it runs a modal Qt dialog and turns the result into a plain value. Boxes and
 * questions are scripted together through a flag, while paths and lines are scripted whenever
 * their function is non-empty. That state is shared by the whole program, so a script stays in
 * force until it is replaced or cleared.
 */
#include "gui/prompts.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "gui/qt_text.h"

namespace {
std::function<void(const prompts::Record&)> observer;
std::function<bool(const QString&)> answerer;
// Kept apart from the two functions above, so that a script with neither of them still suppresses
// the boxes.
bool scripted = false;
prompts::PathAnswer path_answer;
prompts::LineAnswer line_answer;
QString chosen_filter_answer;
}  // namespace

void prompts::script_paths(PathAnswer answer) { path_answer = std::move(answer); }
void prompts::script_chosen_filter(QString filter) { chosen_filter_answer = std::move(filter); }
void prompts::script_lines(LineAnswer answer) { line_answer = std::move(answer); }

void prompts::script(std::function<void(const Record&)> watch, std::function<bool(const QString&)> answer)
{
    observer = std::move(watch);
    answerer = std::move(answer);
    scripted = true;
}

// Ends the script of boxes and questions only; path and line answers end when script_paths or
// script_lines is given an empty function.
void prompts::unscript()
{
    observer = nullptr;
    answerer = nullptr;
    scripted = false;
}

void tell(QWidget* parent, const QString& text, BoxKind kind)
{
    if (scripted) {
        if (observer) observer({kind, text, false});
        return;
    }
    const QString title = QStringLiteral("Velmarion");
    switch (kind) {
    case BoxKind::error: QMessageBox::critical(parent, title, text); break;
    case BoxKind::warning: QMessageBox::warning(parent, title, text); break;
    case BoxKind::information: QMessageBox::information(parent, title, text); break;
    }
}

bool ask(QWidget* parent, const QString& text, DefaultAnswer default_answer)
{
    if (scripted) {
        if (observer) observer({BoxKind::information, text, true, default_answer});
        // The observer has already seen the question here; without an answerer the result is No,
        // even if the default answer is yes.
        return answerer ? answerer(text) : false;
    }
    const QMessageBox::StandardButton default_button =
        default_answer == DefaultAnswer::yes ? QMessageBox::Yes : QMessageBox::No;
    // Any result other than the Yes button counts as No.
    return QMessageBox::question(parent, QStringLiteral("Velmarion"), text, QMessageBox::Yes | QMessageBox::No,
                                 default_button) == QMessageBox::Yes;
}

std::filesystem::path choose_path(QWidget* parent, const PathRequest& request, QString* chosen_filter)
{
    if (path_answer) {
        // Written before the path answer runs, so it is set even if that answer is an empty path;
        // the real dialog sets it only on acceptance.
        if (chosen_filter) *chosen_filter = chosen_filter_answer.isEmpty() ? request.selected_filter : chosen_filter_answer;
        return path_answer(request);
    }
    QFileDialog dialog(parent, request.title);
    if (!request.object_name.isEmpty()) dialog.setObjectName(request.object_name);
    switch (request.kind) {
    case PathKind::open_file:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    case PathKind::save_file:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case PathKind::folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (!request.start.empty()) {
        std::error_code error;
        // An existing folder is opened as it is, anything else is proposed as a file: "out/a.zip"
        // that is no folder goes to selectFile. The error_code overload returns false instead of
        // throwing when the path can't be examined.
        if (request.kind == PathKind::folder || std::filesystem::is_directory(request.start, error))
            dialog.setDirectory(path_to_qt(request.start));
        else
            dialog.selectFile(path_to_qt(request.start));
    }
    // The list has to be set before a filter is selected, because the selection is made from that
    // list. "ZIP (*.zip);;All (*)" becomes two entries.
    if (!request.filters.isEmpty()) dialog.setNameFilters(request.filters.split(QStringLiteral(";;")));
    if (!request.selected_filter.isEmpty()) dialog.selectNameFilter(request.selected_filter);
    if (!request.default_suffix.isEmpty()) dialog.setDefaultSuffix(request.default_suffix);
    // On cancel the path is empty and chosen_filter keeps what the caller had in it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    if (chosen_filter) *chosen_filter = dialog.selectedNameFilter();
    return path_from_qt(dialog.selectedFiles().constFirst());
}

std::optional<QString> ask_line(QWidget* parent, const QString& title, const QString& label, const QString& proposed)
{
    if (line_answer) return line_answer(title, label, proposed);
    bool ok = false;
    const QString line = QInputDialog::getText(parent, title, label, QLineEdit::Normal, proposed, &ok);
    // The flag tells a cancelled prompt from an accepted empty line, which is returned as an empty
    // string.
    if (!ok) return std::nullopt;
    return line;
}

/*
 * Shows message boxes, or hands them to a test's callbacks while a script is set. tell() and ask()
 * both check the shared `scripted` flag first, so a scripted call opens no window and returns at
 * once.
 */
#include "gui/prompts.h"

#include <QMessageBox>

namespace {
std::function<void(const prompts::Record&)> observer;
std::function<bool(const QString&)> answerer;
// Kept apart from the two callbacks because either may be empty while a script is set.
bool scripted = false;
}  // namespace

void prompts::script(std::function<void(const Record&)> watch, std::function<bool(const QString&)> answer)
{
    observer = std::move(watch);
    answerer = std::move(answer);
    scripted = true;
}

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

bool ask(QWidget* parent, const QString& text)
{
    if (scripted) {
        if (observer) observer({BoxKind::information, text, true});
        // The observer has already seen the question by now; without an answerer the reply is No.
        return answerer ? answerer(text) : false;
    }
    // No is the default button, so pressing Enter straight away does not confirm.
    return QMessageBox::question(parent, QStringLiteral("Velmarion"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

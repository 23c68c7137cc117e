#pragma once
// Every message box goes through these, so that tests can script the answers instead of facing a real
// modal box.
#include <QString>
#include <functional>
#include <string_view>

class QWidget;

enum class BoxKind { error, warning, information };

// Shows a box with one OK button.
void tell(QWidget* parent, const QString& text, BoxKind kind = BoxKind::error);
inline void tell(QWidget* parent, std::string_view text, BoxKind kind = BoxKind::error);

// Asks a Yes/No question; true for Yes.
bool ask(QWidget* parent, const QString& text);

namespace prompts {
// For tests: while a script is set, tell() records the text and ask() returns the next scripted
// answer (No when the script has run out) instead of showing a box.
struct Record {
    BoxKind kind;
    QString text;
    bool question;
};
void script(std::function<void(const Record&)> observer, std::function<bool(const QString&)> answer);
void unscript();
}  // namespace prompts

#include "gui/qt_text.h"
inline void tell(QWidget* parent, std::string_view text, BoxKind kind) { tell(parent, to_qt(text), kind); }

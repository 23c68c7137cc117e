#include "gui/mnemonics.h"

#include <QAbstractButton>
#include <QSet>
#include <QToolButton>
#include <QWidget>

namespace {

// The letter after a single "&", or a null character when the caption has none ("&&" is a literal, and
// so is an "&" before anything but a letter or digit, as in "Save & Exit").
QChar mnemonic_of(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (caption[i + 1].isLetterOrNumber()) return caption[i + 1].toLower();
    }
    return QChar();
}

bool is_ascii_alnum(QChar c) { return c.unicode() < 0x80 && c.isLetterOrNumber(); }

// Where the mnemonic goes in `caption`: -1 when every letter is taken.
qsizetype free_place(const QString& caption, const QSet<QChar>& taken)
{
    const auto usable = [&](qsizetype i, bool ascii_only) {
        const QChar c = caption[i];
        return c.isLetterOrNumber() && (!ascii_only || is_ascii_alnum(c)) && !taken.contains(c.toLower());
    };
    for (const bool ascii_only : {true, false}) {
        for (qsizetype i = 0; i < caption.size(); ++i)
            if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && usable(i, ascii_only)) return i;
        for (qsizetype i = 0; i < caption.size(); ++i)
            if (usable(i, ascii_only)) return i;
    }
    return -1;
}

}  // namespace

QStringList with_mnemonics(const QStringList& captions)
{
    QSet<QChar> taken;
    for (const QString& caption : captions)
        if (const QChar c = mnemonic_of(caption); !c.isNull()) taken.insert(c);
    QStringList out;
    for (const QString& caption : captions) {
        if (!mnemonic_of(caption).isNull() || caption.isEmpty()) {
            out << caption;
            continue;
        }
        QString shown = caption;
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const qsizetype at = free_place(shown, taken);
        if (at < 0) {
            out << shown;
            continue;
        }
        taken.insert(shown[at].toLower());
        out << shown.left(at) + QLatin1Char('&') + shown.mid(at);
    }
    return out;
}

void assign_mnemonics(QWidget& window)
{
    QList<QAbstractButton*> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() != &window || button->text().isEmpty()) continue;
        // A tool button showing only its icon has no caption to mark.
        if (const auto* tool = qobject_cast<QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        buttons << button;
    }
    QStringList captions;
    for (const QAbstractButton* button : buttons) captions << button->text();
    const QStringList marked = with_mnemonics(captions);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        if (buttons[i]->text() != marked[i]) buttons[i]->setText(marked[i]);
}

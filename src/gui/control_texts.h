#pragma once
// Set_Lang as tables: which control of a window shows which text and which hint of the language table,
// and what a screen reader announces for it.
#include <QString>
#include <QWidget>
#include <cstddef>

#include "gui/qt_text.h"
#include "lang/language.h"
#include "lang/messages.h"

inline constexpr int no_text = -1;

// The text of slot `index` of the language table, for a control.
inline QString text_of(const Language& lang, int index) { return to_qt(lang.text(index)); }

// The name a screen reader announces for `control`, without the blanks that pad some captions.
inline void set_accessible_name(QWidget* control, const QString& name) { control->setAccessibleName(name.trimmed()); }

// The tooltip, which a screen reader reads out as the control's description.
inline void set_hint(QWidget* control, const QString& hint)
{
    control->setToolTip(hint);
    control->setAccessibleDescription(hint);
}

// The name of one of the four edits of an address: "IP ADDRESS, part 1 of 4" from the address's label
// and the part (1 to 4).
inline QString address_part_name(const Language& lang, int label, int part)
{
    return to_qt(lang.text(msg::address_part)).arg(to_qt(lang.text(label)).trimmed(), QString::number(part));
}

// A menu caption ("Choose OID...") as a window title: without the dots that say it asks for more.
inline QString caption_without_dots(const Language& lang, int caption)
{
    QString text = to_qt(lang.text(caption));
    while (text.endsWith(QLatin1Char('.')) || text.endsWith(QChar(0x2026))) text.chop(1);
    return text.trimmed();
}

template <class Window, class Control>
struct ControlText {
    Control* Window::*control;
    int text;  // no_text: the control keeps its text (an edit box, a list)
    int hint;  // no_text: the control keeps its hint
    int name = no_text;  // what a screen reader calls the control when it is not `text`
};

// Gives each control of the table its text, hint and accessible name from `lang`.
template <class Window, class Control, std::size_t N>
void set_control_texts(Window& window, const ControlText<Window, Control> (&table)[N], const Language& lang)
{
    for (const ControlText<Window, Control>& entry : table) {
        Control* control = window.*entry.control;
        if constexpr (requires { control->setText(QString()); })
            if (entry.text != no_text) control->setText(to_qt(lang.text(entry.text)));
        if (const int name = entry.name != no_text ? entry.name : entry.text; name != no_text)
            set_accessible_name(control, to_qt(lang.text(name)));
        if (entry.hint != no_text) set_hint(control, to_qt(lang.text(entry.hint)));
    }
}

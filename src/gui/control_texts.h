#pragma once
// Set_Lang as tables: which control of a window shows which text and which hint of the language table.
#include <cstddef>

#include "gui/qt_text.h"
#include "lang/language.h"

inline constexpr int no_text = -1;

template <class Window, class Control>
struct ControlText {
    Control* Window::*control;
    int text;  // no_text: the control keeps its text (an edit box, a list)
    int hint;  // no_text: the control keeps its hint
};

// Gives each control of the table its text and hint from `lang`.
template <class Window, class Control, std::size_t N>
void set_control_texts(Window& window, const ControlText<Window, Control> (&table)[N], const Language& lang)
{
    for (const ControlText<Window, Control>& entry : table) {
        Control* control = window.*entry.control;
        if constexpr (requires { control->setText(QString()); })
            if (entry.text != no_text) control->setText(to_qt(lang.text(entry.text)));
        if (entry.hint != no_text) control->setToolTip(to_qt(lang.text(entry.hint)));
    }
}

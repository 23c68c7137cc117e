/*
 * Builds a dialog's outer layout, with the button row inside the body so that it shares the body's
 * margins.
 */
#include "gui/dialog_frame.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/title_band.h"

void frame_dialog(QDialog* dialog, TitleBand* title, QVBoxLayout* body, std::initializer_list<QPushButton*> buttons,
                  int body_stretch)
{
    auto* row = new QHBoxLayout;
    // The leading stretch takes the spare width and so pushes the buttons right.
    row->addStretch();
    for (QPushButton* button : buttons) row->addWidget(button);
    body->setContentsMargins(12, 6, 12, 10);
    body->addLayout(row);
    // The dialog must not have a layout yet.
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addLayout(body, body_stretch);
}

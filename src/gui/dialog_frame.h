#pragma once
// The frame shared by the small dialogs: the title band on top, the dialog's own controls under it, and
// a right-aligned row of buttons at the bottom.
#include <initializer_list>

class QDialog;
class QPushButton;
class QVBoxLayout;
class TitleBand;

// Puts `title` above `body` (given the usual margins) and appends to `body` a right-aligned row of
// `buttons`; `body_stretch` is the body's share of the height the title band leaves.
void frame_dialog(QDialog* dialog, TitleBand* title, QVBoxLayout* body, std::initializer_list<QPushButton*> buttons,
                  int body_stretch = 1);

#pragma once
// Keys that work the same in every window of the program.
class QApplication;

// Shift+F10 opens the context menu of the focused control, as the Menu key does.
void install_keyboard_conventions(QApplication& application);

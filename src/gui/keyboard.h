#pragma once
// Keys that work the same in every window of the program.
class QAbstractButton;
class QApplication;
class QKeyEvent;

// Shift+F10 opens the context menu of the focused control, as the Menu key does; every window's
// buttons get mnemonics of their own (Alt+letter) when it shows.
void install_keyboard_conventions(QApplication& application);

// After texts changed in windows already shown (a language change): their buttons get mnemonics again.
// Nothing until install_keyboard_conventions ran.
void refresh_mnemonics();

// Enter (Return or the keypad's) on the focused `button` presses it, as Space does; outside a dialog a
// button takes only Space.
void press_on_enter(QAbstractButton& button);

// Whether `key` is Enter as a press of a button or a row takes it: Return or the keypad's Enter, with
// no modifier but the keypad's.
bool is_plain_enter(const QKeyEvent& key);

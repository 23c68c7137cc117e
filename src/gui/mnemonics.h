#pragma once
// Alt+letter for every button of a window: each caption gets a letter of its own, unique in the window,
// whatever the language.
#include <QString>
#include <QStringList>

class QWidget;

// The captions with a mnemonic each ("&OK", "E&xit"): a caption that has one keeps it; the others take
// the first free letter that starts a word, else any free letter or digit (ASCII first), compared
// without case. A caption with no free letter is left without one. A lone "&" of a caption without a
// mnemonic is shown as itself ("&&").
QStringList with_mnemonics(const QStringList& captions);

// Gives every visible-to-be button of `window` (its push buttons, tool buttons with text, check boxes
// and radio buttons, not those of other windows inside it) a mnemonic of its own.
void assign_mnemonics(QWidget& window);

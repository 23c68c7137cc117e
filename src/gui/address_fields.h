#pragma once
// The fields of IP addresses, one per part: a "." typed into one moves on to the next field of its
// chain (the next part, or the first part of the next address) and is never typed into a field, as in
// the Set Communication and Update Device windows.
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <span>

// A part is a byte, so it takes at most three characters from the keyboard or a paste.
inline constexpr int Address_Part_Length = 3;

// Limits what is typed or pasted into `field` to Address_Part_Length characters. A longer text that the
// program puts in stays whole (a maximum length alone would cut it) and can be shortened, not lengthened.
inline void limit_address_part(QLineEdit* field)
{
    field->setMaxLength(Address_Part_Length);
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        field->setMaxLength(std::max(Address_Part_Length, static_cast<int>(text.size())));
    });
}

// Shows `text` in a field limited by limit_address_part, whole.
inline void show_address_part(QLineEdit* field, const QString& text)
{
    field->setMaxLength(std::max(Address_Part_Length, static_cast<int>(text.size())));
    field->setText(text);
}

// True when `typed` is that dot: then the next field of `chain` after `field`, if any that can take the
// focus, has it.
inline bool dot_moves_to_next_field(std::span<QLineEdit* const> chain, QLineEdit* field, const QString& typed)
{
    if (typed != QStringLiteral(".")) return false;
    const auto at = std::find(chain.begin(), chain.end(), field);
    if (at != chain.end() && at + 1 != chain.end()) {
        QLineEdit* next = *(at + 1);
        if (next->isEnabled() && next->isVisibleTo(next->window())) next->setFocus(Qt::TabFocusReason);
    }
    return true;
}

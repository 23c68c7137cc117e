#pragma once
// The fields of IP addresses, one per part: a "." typed into one moves on to the next field of its
// chain (the next part, or the first part of the next address) and is never typed into a field, as in
// the Set Communication and Update Device windows.
#include <QLineEdit>
#include <QString>
#include <algorithm>
#include <span>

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

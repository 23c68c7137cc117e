/*
 * Keeps one entry per window name and calls its maker on the first get, after which get and made
 * return the stored pointer.
 */
#include "app/windows_on_first_use.h"

void WindowsOnFirstUse::add(QString object_name, std::function<QWidget*()> make)
{
    if (const std::optional<std::size_t> i = index_of(object_name)) {
        // Replaced in place, so its turn in make_all stays; the null window makes the next get
        // call the new maker.
        entries_[*i] = {std::move(object_name), std::move(make), nullptr};
        return;
    }
    entries_.push_back({std::move(object_name), std::move(make), nullptr});
}

std::optional<std::size_t> WindowsOnFirstUse::index_of(QStringView object_name) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == object_name) return i;
    return std::nullopt;
}

QWidget* WindowsOnFirstUse::get(QStringView object_name)
{
    const std::optional<std::size_t> i = index_of(object_name);
    if (!i) return nullptr;
    // The QPointer turns null when its window is destroyed, so such a window is made again here.
    if (!entries_[*i].window) {
        // By index: a window being made may add others.
        QWidget* window = entries_[*i].make();
        Q_ASSERT(window && window->objectName() == entries_[*i].name);
        entries_[*i].window = window;
    }
    return entries_[*i].window;
}

QWidget* WindowsOnFirstUse::made(QStringView object_name) const
{
    const std::optional<std::size_t> i = index_of(object_name);
    return i ? entries_[*i].window.data() : nullptr;
}

void WindowsOnFirstUse::make_all()
{
    // The size is read anew each turn, so windows added while another is made get their turn too.
    for (std::size_t i = 0; i < entries_.size(); ++i) get(QString(entries_[i].name));
}

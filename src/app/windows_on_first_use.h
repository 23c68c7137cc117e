#pragma once
// The windows the main window reaches but does not show at start: each is made the first time something
// needs it (its button or step, another window, a look-up by its objectName), so that starting the
// program pays for the main window alone.
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class WindowsOnFirstUse {
public:
    // Adds the window whose objectName is `object_name`; `make` makes it, once, when it is first needed.
    // Added again, the name leads to the new one from then on.
    void add(QString object_name, std::function<QWidget*()> make);

    // The window of that objectName, made now if it has not been yet; null for a name never added.
    QWidget* get(QStringView object_name);
    template <class W>
    W& get(QStringView object_name)
    {
        return *static_cast<W*>(get(object_name));
    }
    // The window if it has been made, else null: a window that is not there yet needs no new texts.
    QWidget* made(QStringView object_name) const;
    template <class W>
    W* made(QStringView object_name) const
    {
        return static_cast<W*>(made(object_name));
    }
    // Makes every window not made yet, in the order they were added.
    void make_all();

private:
    struct Entry {
        QString name;
        std::function<QWidget*()> make;
        QPointer<QWidget> window;
    };
    std::optional<std::size_t> index_of(QStringView object_name) const;

    std::vector<Entry> entries_;
};

#pragma once
// Web links: the maker's pages open in the user's default browser, and link labels show an anchor
// whose target opens there when clicked.
#include <QString>
#include <functional>
#include <string_view>

struct Language;
class QLabel;
class QWidget;

// Asks the default browser to open `url`; a browser that cannot be started is not reported.
void open_in_browser(const QString& url);

// The maker's address as shown to the user: the site's base address without "http://" or "https://".
QString maker_address();

// Shows `<a href="...">text</a>` for the download page in `label`; the link text is escaped so that a
// translated text cannot change the anchor.
void show_download_link(QLabel* label, std::string_view link_text);

// A label that renders an anchor and opens its target in the default browser when clicked, or when
// it has the focus (Tab reaches it) and Enter, Return or Space is pressed.
QLabel* link_label(QWidget* parent, const char* name);

// A label whose link runs `action` inside the program instead of opening a browser; reached with Tab,
// Enter, Return or Space run it as a click does.
QLabel* action_link_label(QWidget* parent, const char* name, std::function<void()> action);
// Shows `sentence` followed by `link_text` as the label's link (both escaped), and names the label so
// for screen readers.
void show_action_link(QLabel* label, const QString& sentence, const QString& link_text);

// The line that says how many warnings the configuration check found, with a link to its window:
// shown (and a Tab stop) only when there are any.
void show_check_warnings_line(QLabel* label, int warnings, const Language& lang);

#include "gui/links.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

#include "gui/control.h"
#include "gui/qt_text.h"
#include "options/version_check.h"

void open_in_browser(const QString& url) { QDesktopServices::openUrl(QUrl(url)); }

QString maker_address()
{
    QString address = to_qt(maker_url());
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")})
        if (address.startsWith(scheme, Qt::CaseInsensitive)) return address.mid(scheme.size());
    return address;
}

void show_download_link(QLabel* label, std::string_view link_text)
{
    label->setTextFormat(Qt::RichText);
    label->setText(to_qt(download_link(from_qt(to_qt(link_text).toHtmlEscaped()))));
}

QLabel* link_label(QWidget* parent, const char* name)
{
    auto* label = control<QLabel>(parent, name);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& target) { open_in_browser(target); });
    return label;
}

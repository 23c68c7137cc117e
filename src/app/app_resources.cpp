#include "app/app_resources.h"

#include <QFile>

// The resource file lives in a static library: nothing would pull its registration into the program
// unless something calls it, so the first use of an icon does.
static void register_app_icons() { Q_INIT_RESOURCE(app_icons); }

QIcon app_icon(const QString& name)
{
    static const bool registered = (register_app_icons(), true);
    (void)registered;
    const QString file = QStringLiteral(":/icons/%1.svg").arg(name);
    return QFile::exists(file) ? QIcon(file) : QIcon();
}

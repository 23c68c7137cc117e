// The window tests' helpers that need moc, compiled once for all of them.
#include "support/gui_helpers.h"

BrowserCatcher::BrowserCatcher()
{
    for (const char* scheme : {"http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

BrowserCatcher::~BrowserCatcher()
{
    for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void BrowserCatcher::open(const QUrl& url) { opened << url.toString(); }

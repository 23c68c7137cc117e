/*
 * Keeps at most one Qt translator installed: each change of language removes it, loads the same
 * object anew and installs it again.
 */
#include "gui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QString qt_locale_of(std::string_view language_name)
{
    if (language_name == "Deutsch") return QStringLiteral("de");
    if (language_name == "Italiano") return QStringLiteral("it");
    return QStringLiteral("en");
}

QtTexts::QtTexts() : translator_(std::make_unique<QTranslator>()) {}

QtTexts::~QtTexts()
{
    if (installed_) QCoreApplication::removeTranslator(translator_.get());
}

bool QtTexts::follow(std::string_view language_name)
{
    if (installed_) QCoreApplication::removeTranslator(translator_.get());
    // Cleared before the load, so that a failed load leaves nothing for the destructor or the next
    // call to remove.
    installed_ = false;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator_->load(QStringLiteral("qtbase_") + qt_locale_of(language_name), folder)) return false;
    installed_ = QCoreApplication::installTranslator(translator_.get());
    return installed_;
}

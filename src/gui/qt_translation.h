#pragma once
// Qt's own texts (Yes, No, Cancel, the labels of the file dialog) in the language the user chose, from
// the translations that come with Qt.
#include <QString>
#include <memory>
#include <string_view>

class QTranslator;

// The locale of Qt's translation for one of our language names: "de" for Deutsch, "it" for Italiano,
// "en" for English and for any language file a user made (there is no telling what it is).
QString qt_locale_of(std::string_view language_name);

// Holds the one translation of Qt's texts that is installed in the application.
class QtTexts {
public:
    QtTexts();
    ~QtTexts();
    QtTexts(const QtTexts&) = delete;
    QtTexts& operator=(const QtTexts&) = delete;

    // Installs Qt's translation (qtbase_<locale>.qm in Qt's translations folder) for `language_name`
    // in place of the previous one. False when it cannot be loaded: Qt's built-in English texts are
    // shown then.
    bool follow(std::string_view language_name);

private:
    std::unique_ptr<QTranslator> translator_;
    bool installed_ = false;
};

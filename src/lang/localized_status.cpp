#include "lang/localized_status.h"

std::string compose(const Localized_Status& status, const Language& lang)
{
    if (status) return {};
    const std::string& text = lang.text(status.message);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            out += text[i + 1] == '1' ? status.subject : status.reason;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string in_english(const Localized_Status& status)
{
    static const Language built_in = [] {
        Language lang;
        Default_Language_Table(lang);
        return lang;
    }();
    return compose(status, built_in);
}

/*
 * Turns a status into display text, either from a given table or from one English table that is
 * built on first use and then kept.
 */
#include "lang/localized_status.h"

std::string compose(const Localized_Status& status, const Language& lang)
{
    if (status) return {};
    const std::string parts[] = {status.subject, status.reason};
    return fill_placeholders(lang.text(status.message), parts);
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

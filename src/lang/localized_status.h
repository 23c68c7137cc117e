#pragma once
// A failure whose text comes from the language table, so that it reads in the active language: the
// core gives the slot and the parts, the window (or the command line) composes the text.
#include <string>
#include <utility>

#include "lang/language.h"

struct [[nodiscard]] Localized_Status {
    int message = 0;      // language-table index of the text; 0 = success
    std::string subject;  // put where the text has "%1" (an address, a file, a folder)
    std::string reason;   // put where the text has "%2": the system's own words, as it gave them
    explicit operator bool() const { return message == 0; }
    static Localized_Status failure(int message, std::string subject = {}, std::string reason = {})
    {
        return {message, std::move(subject), std::move(reason)};
    }
    bool operator==(const Localized_Status&) const = default;
};

// The text of slot `status.message` with every "%1" replaced by the subject and every "%2" by the
// reason; an empty text for a success.
std::string compose(const Localized_Status& status, const Language& lang);

// compose() over the built-in English texts.
std::string in_english(const Localized_Status& status);

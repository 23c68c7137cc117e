/*
 * Builds a failure's message from language-table texts, with the row number only when row_prefix
 * is not negative.
 */
#include "lang/check_failure.h"

std::string compose(const CheckFailure& failure, const Language& lang)
{
    std::string text;
    if (failure.row_prefix >= 0) text = lang.text(failure.row_prefix) + std::to_string(failure.row);
    return text + lang.text(failure.message) + failure.suffix;
}

/*
 * Fills the English login table and no other.
 */
#include "kernel/texts/LanguageEnglish.h"

namespace {
// Position matters: the prompt at 2 is repeated at 5, and dropping either shifts later entries.
const char* const englishLoginTexts[] = {
    "Cancel",
    "account",
    "Please enter user name or e-mail",
    "password",
    "Please enter the login password",
    "Please enter user name or e-mail",
    "login",
    "fast registration",
    "forget the password?",
};
}

LanguageEnglish::LanguageEnglish()
    : loginTextData(makeTextArray(englishLoginTexts))
{
}

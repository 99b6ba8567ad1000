/*
 * Turns a language code into its English name through QLocale; an unknown code like "xx" stays
 * "xx".
 */
#include "Platform/Services/Translation/TranslationTypes.h"

#include <QLocale>

namespace platform {

QString languageDisplayName(const QString& code)
{
    const QLocale::Language language = QLocale::codeToLanguage(code);
    return language == QLocale::AnyLanguage ? code : QLocale::languageToString(language);
}

} // namespace platform

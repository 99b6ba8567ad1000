#include "Platform/Store/TextFolding.h"

#include <memory>
#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace platform::TextFolding {

namespace {

// Transliterators are costly to build and not thread-safe: one per thread.
icu::Transliterator* markRemover()
{
    thread_local std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("NFD; [:Nonspacing Mark:] Remove; NFC"), UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return transliterator.get();
}

} // namespace

QString fold(const QString& text)
{
    if (text.isEmpty()) {
        return text;
    }
    icu::UnicodeString value(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    if (icu::Transliterator* remover = markRemover()) {
        remover->transliterate(value);
    }
    value.foldCase();
    return QString(reinterpret_cast<const QChar*>(value.getBuffer()), value.length());
}

QString containsPattern(const QString& text)
{
    QString escaped;
    const QString folded = fold(text);
    escaped.reserve(folded.size() + 8);
    for (const QChar c : folded) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            escaped.append(QLatin1Char('\\'));
        }
        escaped.append(c);
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace platform::TextFolding

/*
 * Converts text to Latin script without combining marks. It runs one lazily built ICU compound
 * transliterator over a UTF-16 copy of the QString, and returns the input unchanged when that
 * transliterator could not be built.
 */
#include "ZephBaseLibrary/Account/StringTransforms.h"

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace base {

namespace {

// Made once: building a compound transliterator costs far more than running it.
const icu::Transliterator* latinWithoutMarks()
{
    // The function-local static is initialised once and thread-safely under C++ rules. A failed
    // build stores null and is never retried.
    static const std::unique_ptr<icu::Transliterator> transliterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Any-Latin; NFD; [:Nonspacing Mark:] Remove; NFC"), UTRANS_FORWARD,
            status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return transliterator.get();
}

} // namespace

QString transformToLatinStripDiacritics(const QString& text)
{
    const icu::Transliterator* transliterator = latinWithoutMarks();
    if (!transliterator)
        return text;
    // QString and ICU both hold 16-bit code units, so the text is copied across as is, with no
    // encoding conversion.
    icu::UnicodeString value(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    transliterator->transliterate(value);
    // The length is read back from ICU, so a transliteration that lengthens or shortens the text
    // is kept.
    return QString(reinterpret_cast<const QChar*>(value.getBuffer()), value.length());
}

} // namespace base

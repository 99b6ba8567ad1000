/*
 * Produces the folded search form of a text and LIKE patterns over it. fold lower-cases pure-ASCII
 * text directly; otherwise it copies the UTF-16 data into an ICU string, strips nonspacing marks
 * through withoutMarks and applies ICU case folding. containsPattern folds its input, escapes the
 * LIKE wildcards and wraps the result in "%".
 */
#include "Platform/Store/TextFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace platform::TextFolding {

namespace {

// Checks UTF-16 units, so empty text counts as ASCII.
bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

// Decompose, drop the nonspacing marks, compose again: what the transliterator
// "NFD; [:Nonspacing Mark:] Remove; NFC" does, at a fraction of its cost.
icu::UnicodeString withoutMarks(const icu::UnicodeString& text)
{
    // Both lookups share one status, so a failure in either returns the text unchanged.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        return text;
    }
    const icu::UnicodeString decomposed = nfd->normalize(text, status);
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length();) {
        const UChar32 c = decomposed.char32At(i);
        // "é" decomposes to "e" plus U+0301, a nonspacing mark, so only "e" is kept.
        if (u_charType(c) != U_NON_SPACING_MARK) {
            kept.append(c);
        }
        // Steps one or two UTF-16 units so that surrogate pairs stay whole.
        i += U16_LENGTH(c);
    }
    const icu::UnicodeString composed = nfc->normalize(kept, status);
    // If composing fails, the decomposed text without marks is returned.
    return U_SUCCESS(status) ? composed : kept;
}

} // namespace

QString fold(const QString& text)
{
    // ASCII has no marks, and folding it is lower-casing.
    if (isAscii(text)) {
        // "ABC" becomes "abc".
        return text.toLower();
    }
    icu::UnicodeString value =
        withoutMarks(icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size())));
    value.foldCase();
    return QString(reinterpret_cast<const QChar*>(value.getBuffer()), value.length());
}

QString containsPattern(const QString& text)
{
    QString escaped;
    const QString folded = fold(text);
    // The extra 8 leaves room for a few escapes.
    escaped.reserve(folded.size() + 8);
    for (const QChar c : folded) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            escaped.append(QLatin1Char('\\'));
        }
        escaped.append(c);
    }
    // "50%" folds to "50%" and becomes "%50\%%".
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace platform::TextFolding

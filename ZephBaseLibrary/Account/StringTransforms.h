#pragma once

#include <QString>

namespace base {

// The text in Latin letters without diacritics ("Кафе Crème" gives "Kafe Creme"); the text
// unchanged when the transliterator is not available.
QString transformToLatinStripDiacritics(const QString& text);

} // namespace base

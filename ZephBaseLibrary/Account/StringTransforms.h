#pragma once

#include <QString>

namespace base {

// The text with its diacritics stripped ("Café Élan" gives "Cafe Elan"); letters that have no
// decomposed form are kept as they are.
QString transformToLatinStripDiacritics(const QString& text);

} // namespace base

#pragma once

#include <QString>

namespace platform {

// Search text in the object store is compared in a folded form: decomposed, combining marks
// removed, case folded. SQLite's own NOCASE only knows ASCII, so "Élan" would miss "elan".
namespace TextFolding {

QString fold(const QString& text);

// A LIKE pattern that finds `text` anywhere in a folded column, with the wildcards "%" and "_"
// (and the escape character itself) taken literally. Use with ESCAPE '\'.
QString containsPattern(const QString& text);

} // namespace TextFolding
} // namespace platform

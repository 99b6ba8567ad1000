#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>

namespace platform {

// A private JSON file (mode 0600 in a 0700 folder) that is replaced atomically and never
// overwritten when it cannot be read: such a file is moved aside and reported instead.
namespace ProtectedFile {

struct Loaded {
    QJsonObject object;
    // False when an unreadable file could not be moved aside: saving would destroy it.
    bool writable = true;
};

// Checks a parsed object; returns an empty string when it is fine, else what is wrong with it.
using Check = std::function<QString(const QJsonObject&)>;

// A missing file loads as an empty object. `what` names the file in console lines.
Loaded load(const QString& path, const QString& what, const Check& check = {});

// Writes through a temporary file and a rename; false (with a console line) on failure.
bool save(const QString& path, const QJsonObject& object, const QString& what);

// Where a damaged file goes: beside it, with the time of the move in its name.
QString damagedPath(const QString& path);

} // namespace ProtectedFile
} // namespace platform

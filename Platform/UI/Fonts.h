#pragma once

#include <QFont>
#include <QStringList>

namespace platform {

// The app's named fonts ("Axiforma-Regular", "Poppins-SemiBold", ...) mapped onto the free Inter
// and Open Sans files. load() runs once at start; a missing file is an error then, not a silent
// fallback later. Sizes are in points, which are the layer's pixels.
class Fonts {
public:
    static const QString kDefaultRoot;

    // Empty on success, else a message naming every file that could not be loaded.
    static QString load(const QString& fontRoot = kDefaultRoot);
    static bool isLoaded();
    static QStringList names();
    static bool has(const QString& name);
    // An unknown name gives the default font and one console line.
    static QFont font(const QString& name, qreal size);
};

} // namespace platform

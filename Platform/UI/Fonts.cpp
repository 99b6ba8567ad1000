/*
 * Registers the app's fonts from files below a font root and builds QFonts by a name from the
 * fixed table. load() adds each distinct file to Qt's application font database once, takes the
 * family Qt reports for it, and maps every table name whose file loaded to that family with the
 * table's weight and italic flag. font() looks a name up in that map; an unknown name falls back
 * to the default font with one console error per name.
 */
#include "Platform/UI/Fonts.h"

#include "Platform/Core/Console.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QSet>

namespace platform {

namespace {

struct Entry {
    const char* name;
    const char* file; // below the font root
    QFont::Weight weight;
    bool italic;
};

// Several names may share one file; load() registers such a file only once.
const Entry kEntries[] = {
    {"Axiforma-Light", "opentype/inter/Inter-Light.otf", QFont::Light, false},
    {"Axiforma-Regular", "opentype/inter/Inter-Regular.otf", QFont::Normal, false},
    {"Axiforma-Medium", "opentype/inter/Inter-Medium.otf", QFont::Medium, false},
    {"Axiforma-SemiBold", "opentype/inter/Inter-SemiBold.otf", QFont::DemiBold, false},
    {"Axiforma-Bold", "opentype/inter/Inter-Bold.otf", QFont::Bold, false},
    {"Axiforma-Black", "opentype/inter/Inter-Black.otf", QFont::Black, false},
    {"Poppins-Light", "truetype/open-sans/OpenSans-Light.ttf", QFont::Light, false},
    {"Poppins-Regular", "truetype/open-sans/OpenSans-Regular.ttf", QFont::Normal, false},
    {"Poppins-Italic", "truetype/open-sans/OpenSans-Italic.ttf", QFont::Normal, true},
    // Open Sans has no 500 weight; Medium takes the nearest heavier file.
    {"Poppins-Medium", "truetype/open-sans/OpenSans-Semibold.ttf", QFont::DemiBold, false},
    {"Poppins-SemiBold", "truetype/open-sans/OpenSans-Semibold.ttf", QFont::DemiBold, false},
    {"Poppins-Bold", "truetype/open-sans/OpenSans-Bold.ttf", QFont::Bold, false},
    {"Poppins-ExtraBold", "truetype/open-sans/OpenSans-ExtraBold.ttf", QFont::ExtraBold, false},
};

struct Loaded {
    QString family;
    QFont::Weight weight;
    bool italic;
};

QHash<QString, Loaded>& loaded()
{
    static QHash<QString, Loaded> fonts;
    return fonts;
}

} // namespace

const QString Fonts::kDefaultRoot = QStringLiteral("/usr/share/fonts");

QString Fonts::load(const QString& fontRoot)
{
    // Caches each path's family, empty for a failed file, so a shared file is added and reported
    // once.
    QHash<QString, QString> familyOfFile;
    QStringList missing;
    for (const Entry& e : kEntries) {
        const QString path = QDir(fontRoot).filePath(e.file);
        if (!familyOfFile.contains(path)) {
            const int id = QFontDatabase::addApplicationFont(path);
            const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
            if (families.isEmpty()) {
                missing.append(path);
                // The empty family makes later entries with the same file skip loading and stay
                // unmapped.
                familyOfFile.insert(path, QString());
                continue;
            }
            // Only the first family Qt reports for a file is used.
            familyOfFile.insert(path, families.constFirst());
        }
        const QString family = familyOfFile.value(path);
        if (!family.isEmpty())
            loaded().insert(e.name, {family, e.weight, e.italic});
    }
    if (missing.isEmpty())
        return {};
    missing.removeDuplicates();
    return "Cannot load the app's fonts (install fonts-inter and fonts-open-sans): " + missing.join(", ");
}

bool Fonts::isLoaded()
{
    // True only when every table name is mapped; loading again cannot exceed the count, as inserts
    // replace by name.
    return loaded().size() == int(std::size(kEntries));
}

QStringList Fonts::names()
{
    QStringList result;
    for (const Entry& e : kEntries)
        result.append(e.name);
    return result;
}

bool Fonts::has(const QString& name)
{
    return loaded().contains(name);
}

QFont Fonts::font(const QString& name, qreal size)
{
    QFont font;
    const auto it = loaded().constFind(name);
    if (it == loaded().constEnd()) {
        // Function-local static, so each unknown name is reported once for the process.
        static QSet<QString> reported;
        if (!reported.contains(name)) {
            reported.insert(name);
            Console::error(QString("Unknown font \"%1\"; using the default font").arg(name));
        }
    } else {
        font = QFont(it->family);
        font.setWeight(it->weight);
        font.setItalic(it->italic);
    }
    // Rounds to whole pixels with a floor of 1: 0.4 gives 1, 12.6 gives 13.
    font.setPixelSize(qMax(1, qRound(size)));
    return font;
}

} // namespace platform

#pragma once

#include <QLatin1Char>
#include <QString>
#include <QStringList>

// Texts the benchmarks fill their records with: the same for every run, with accents and capitals
// where the search and translation paths care about them.
namespace benchtext {

// `length` words picked from a small list by `seed`.
inline QString phrase(int seed, int length)
{
    static const QStringList words{"Élan",    "bakery",    "crème",    "sourdough", "Über",   "naïve",
                                   "morning", "croissant", "festival", "recipe",    "garden", "coffee",
                                   "señor",   "winter",    "butter",   "market"};
    QStringList picked;
    for (int i = 0; i < length; ++i)
        picked << words.at((seed * 7 + i * 13) % words.size());
    return picked.join(QLatin1Char(' '));
}

// An article of about 2,000 words, with line breaks now and then.
inline QString article()
{
    const QString sentence =
        QStringLiteral("The new shop opens on Monday and every reader can save the articles "
                       "they like for later. ");
    QString text;
    while (text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 2000) {
        text += sentence;
        if (text.size() % 5 == 0)
            text += QLatin1Char('\n');
    }
    return text;
}

} // namespace benchtext

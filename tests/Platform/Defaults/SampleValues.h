/*
 * Shared fixtures for the store tests: a map holding one value of each kind the store keeps, a
 * typed JSON value with its own key, and a generator of large text tagged with a round number. The
 * probe writes these values and the test reads them back and compares them strictly by type. Each
 * entry must therefore already have the exact type a read returns, or the comparison fails even
 * when the value matches.
 */
#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>
#include <limits>

namespace defaultstest {

// One value of every kind the store keeps, in the exact types a read gives back.
inline QVariantMap sampleValues()
{
    // The milliseconds are not zero, so a save that drops them fails the check on msec() in the
    // test.
    const QDateTime date(QDate(2026, 12, 15), QTime(12, 34, 56, 789), Qt::UTC);
    // Edge cases in the entries below: the string needs quote, newline and backslash escaping. The
    // integer is 2^53 + 1, which a double cannot hold exactly. 2.0 must stay a double. The data
    // holds a NUL and an 0xff byte, with the length given so the NUL is kept. One map key contains
    // a slash, and one list is empty.
    return {
        {QStringLiteral("string"), QStringLiteral("héllo \"world\"\n\\")},
        {QStringLiteral("emptyString"), QString()},
        {QStringLiteral("true"), true},
        {QStringLiteral("false"), false},
        {QStringLiteral("integer"), QVariant::fromValue(qint64(9007199254740993))}, // past 2^53
        {QStringLiteral("negative"), QVariant::fromValue(qint64(-42))},
        {QStringLiteral("wholeDouble"), 2.0},
        {QStringLiteral("double"), 0.1},
        {QStringLiteral("infinity"), std::numeric_limits<double>::infinity()},
        {QStringLiteral("date"), date},
        {QStringLiteral("data"), QByteArray("\x00\xff binary\n", 10)},
        {QStringLiteral("list"), QVariantList{QVariant::fromValue(qint64(1)), QStringLiteral("two"), 3.5,
                                              QVariantList{true}, QByteArray("x")}},
        {QStringLiteral("cookies"), QVariantList{QVariantMap{{QStringLiteral("name"), QStringLiteral("sid")},
                                                             {QStringLiteral("expires"), date.addDays(30)},
                                                             {QStringLiteral("secure"), true}}}},
        {QStringLiteral("map"),
         QVariantMap{
             {QStringLiteral("a/b"), 1.5},
             {QStringLiteral("nested"), QVariantMap{{QStringLiteral("n"), QVariant::fromValue(qint64(7))}}},
             {QStringLiteral("empty"), QVariantList()}}},
    };
}

inline QJsonValue sampleJson()
{
    // The array mixes text, an integer and a JSON null, and "x" is a fraction, so the typed round
    // trip covers every JSON kind but a bare number.
    return QJsonObject{{QStringLiteral("postId"), QStringLiteral("42")},
                       {QStringLiteral("isBookMarked"), true},
                       {QStringLiteral("tags"), QJsonArray{QStringLiteral("a"), 1, QJsonValue::Null}},
                       {QStringLiteral("nested"), QJsonObject{{QStringLiteral("x"), 1.25}}}};
}

// Kept out of sampleValues, so the test expects the store to hold samples.size() + 1 keys.
inline const QString typedKey = QStringLiteral("typed");

// A large value whose content tells which round wrote it.
inline QString roundValue(qint64 round, int size)
{
    // Both the prefix and the repeated letter depend on the round, so a mix of two saves shows.
    // For example, round 27 with size 3 gives "27:bbb", because 27 % 26 = 1 selects 'b'.
    return QString::number(round) + QLatin1Char(':') + QString(size, QChar(char16_t(u'a' + round % 26)));
}

} // namespace defaultstest

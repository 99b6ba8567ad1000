/*
 * Turns hex colour strings into QColor. parseHex normalises and reads the digits, and the two
 * public overloads add the fallbacks for absent or unreadable text and apply the alpha.
 */
#include "App/Settings/HexColor.h"

namespace app {

namespace {

std::optional<QColor> parseHex(const QString& text)
{
    QString digits = text.trimmed().toUpper();
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    // A three-digit form is doubled digit by digit before the length check, so "#abc" becomes
    // "AABBCC".
    if (digits.size() == 3)
        digits =
            QString(digits[0]).repeated(2) + QString(digits[1]).repeated(2) + QString(digits[2]).repeated(2);
    if (digits.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    // Like a scanner, a bad digit stops the number: what was read so far is the value.
    if (!ok) {
        uint partial = 0;
        for (const QChar c : digits) {
            const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c);
            if (digit < 0)
                break;
            partial = partial * 16 + uint(digit);
        }
        // For example, "12G456" stops at G with partial 0x12, which gives blue 0x12 with red and
        // green 0, not the grey fallback.
        return QColor::fromRgb(QRgb(partial));
    }
    return QColor::fromRgb(QRgb(rgb));
}

} // namespace

QColor hexStringToUIColor(const std::optional<QString>& hex)
{
    return hexStringToUIColor(hex, 1.0);
}

QColor hexStringToUIColor(const std::optional<QString>& hex, double alpha)
{
    if (!hex)
        return QColor(Qt::black);
    std::optional<QColor> color = parseHex(*hex);
    if (!color)
        return QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    color->setAlphaF(float(alpha));
    return *color;
}

} // namespace app

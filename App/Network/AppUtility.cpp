/*
 * Implements the small helpers: an anchored email check, reads of the stored currency symbol and
 * user token, and proportional image scaling with transparent fill.
 */
#include "App/Network/AppUtility.h"

#include "App/Settings/StoredKeys.h"
#include "Platform/Core/Console.h"

#include <QPainter>
#include <QRegularExpression>

namespace app {

bool AppUtility::isValidEmail(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Z0-9a-z._%+-]+@([A-Za-z0-9-]+\\.)+[A-Za-z]{2,}")));
    return pattern.match(text).hasMatch();
}

QString AppUtility::currencySymbol()
{
    const std::optional<QString> symbol = UserDefaultsKeys::newCurrency_symbol.string();
    if (!symbol) {
        platform::Console::error(QStringLiteral("Logic is wrong App/AppUtility currencySymbol 193"));
        return QString();
    }
    return *symbol;
}

bool AppUtility::isUserLoggedIn()
{
    // An empty stored token counts as logged out.
    const std::optional<QString> token = UserDefaultsKeys::userAccessToken.string();
    return token && !token->isEmpty();
}

QImage AppUtility::resized(const QImage& image, const QSize& target)
{
    if (image.isNull() || image.width() == 0 || image.height() == 0) {
        return QImage();
    }
    // For a 400×200 image and a 100×100 target the ratio is min(0.25, 0.5) = 0.25, giving 100×50;
    // a larger target scales the image up.
    const double ratio =
        qMin(double(target.width()) / image.width(), double(target.height()) / image.height());
    const QSize size(qRound(image.width() * ratio), qRound(image.height() * ratio));
    // A side that rounds to zero gives a null image rather than an empty canvas.
    if (size.isEmpty()) {
        return QImage();
    }
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    return result;
}

} // namespace app

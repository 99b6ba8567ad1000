#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace app {

// Small helpers used across the app.
class AppUtility {
public:
    static inline const QString defaultApi = QStringLiteral("defaultApi");

    // The whole text is one address; any top-level domain of two letters or more.
    static bool isValidEmail(const QString& text);
    // The stored currency symbol, or "" (and a console line) when none is stored.
    static QString currencySymbol();
    static bool isUserLoggedIn();
    // Scaled to fit inside `target`, keeping the proportions.
    static QImage resized(const QImage& image, const QSize& target);
};

} // namespace app

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace app {

// The custom alert's texts.
struct AlertTexts {
    QString title;
    QString message;
    QString actionTitle;
    std::optional<QString> cancelTitle; // none: no cancel button
};

struct ExitAlertTexts {
    QString message;
    QString exitTitle;
    QString cancelTitle;
};

// The web page's options, in the order the sheet lists them.
struct PageOptionTitles {
    QString refresh;
    QString share;
    QString copy;
    QString openExternally;
    QString purgeCache; // destructive
    QString cancel;
};

struct ErrorAlertTexts {
    QString title;
    QString message;
};

struct ToastText {
    QString message;
    QString imageName;
};

// Every prompt of the app, each translated whole before its presenter runs (on the main thread,
// once, and only while the owner exists).
namespace PromptTranslations {

void registrationRefused(QObject* owner, std::function<void(const AlertTexts&)> present);
void newVersion(QObject* owner, std::function<void(const AlertTexts&)> present);
void leaveConsent(QObject* owner, std::function<void(const ExitAlertTexts&)> present);
void webPageOptions(QObject* owner, std::function<void(const PageOptionTitles&)> present);
// The refused launch and the refused site switch: "Error" and the error's message.
void requestRefused(const QString& errorMessage, QObject* owner,
                    std::function<void(const ErrorAlertTexts&)> present);

void networkStatus(bool reachable, QObject* owner, std::function<void(const ToastText&)> present);
void countryFirst(QObject* owner, std::function<void(const QString&)> present);
void chatOpener(QObject* owner, std::function<void(const QString&)> present);

// An empty delivered title falls back to "Error".
ErrorAlertTexts errorAlertTexts(const QStringList& translated);

} // namespace PromptTranslations

} // namespace app

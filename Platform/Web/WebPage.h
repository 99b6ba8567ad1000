#pragma once

#include "Platform/Web/WebTypes.h"

#include <QWebEnginePage>
#include <functional>
#include <optional>

namespace platform {

// A page whose policy questions and script panels are answered by its owner, never by
// built-in dialogs. Unset answers: allow, alert dismissed, confirm false, prompt cancelled.
class WebPage : public QWebEnginePage {
    Q_OBJECT
    Q_DISABLE_COPY(WebPage)
public:
    explicit WebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

    static platform::NavigationType navigationType(QWebEnginePage::NavigationType type);

    std::function<bool(const NavigationAction&)> onNavigation;
    std::function<void(const QUrl& origin, const QString& message)> onAlert;
    std::function<bool(const QUrl& origin, const QString& message)> onConfirm;
    std::function<std::optional<QString>(const QUrl& origin, const QString& message,
                                         const QString& defaultText)>
        onPrompt;

protected:
    bool acceptNavigationRequest(const QUrl& url, QWebEnginePage::NavigationType type,
                                 bool isMainFrame) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
};

} // namespace platform

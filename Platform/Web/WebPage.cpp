/*
 * Routes QWebEnginePage's navigation and JavaScript dialog hooks to std::function members that the
 * owner assigns, so the engine never shows its own dialogs. navigationType maps Qt's navigation
 * kinds onto the platform enum carried in NavigationAction.
 */
#include "Platform/Web/WebPage.h"

namespace platform {

WebPage::WebPage(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent)
{
}

platform::NavigationType WebPage::navigationType(QWebEnginePage::NavigationType type)
{
    // Only these four kinds map one to one. Typed URLs, redirects and any other kind fall through
    // to Other.
    switch (type) {
    case NavigationTypeLinkClicked:
        return platform::NavigationType::Link;
    case NavigationTypeFormSubmitted:
        return platform::NavigationType::Form;
    case NavigationTypeBackForward:
        return platform::NavigationType::BackForward;
    case NavigationTypeReload:
        return platform::NavigationType::Reload;
    default:
        return platform::NavigationType::Other;
    }
}

bool WebPage::acceptNavigationRequest(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame)
{
    // An unset handler allows the navigation. Otherwise the handler's answer goes straight back to
    // the engine, and false cancels the load.
    return !onNavigation || onNavigation(NavigationAction{url, navigationType(type), isMainFrame});
}

void WebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg)
{
    if (onAlert) {
        onAlert(securityOrigin, msg);
    }
}

bool WebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg)
{
    // With no handler this short-circuits to false without calling anything.
    return onConfirm && onConfirm(securityOrigin, msg);
}

bool WebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                               QString* result)
{
    // nullopt means the prompt was cancelled. result is written only when there is an answer, so
    // an empty string still counts as accepted, because the return value tests has_value and not
    // the text.
    const std::optional<QString> answer =
        onPrompt ? onPrompt(securityOrigin, msg, defaultValue) : std::nullopt;
    if (answer && result) {
        *result = *answer;
    }
    return answer.has_value();
}

} // namespace platform

#pragma once

#include "App/Content/Post.h"
#include "App/Settings/AppSettings.h"
#include "Platform/Core/Published.h"

#include <QList>
#include <QObject>
#include <optional>

namespace app {

enum class LoginRoute { home, signIn };

// Where the sign-in settings send the user: first match of the module switch, the
// sign-in-first rule without a token, a stored token, guest browsing.
LoginRoute loginRouteFor(const AppSettings& settings, bool hasUserToken, bool isGuestLogin);

// The application's delegate: app-wide state that outlives every screen.
class AppDelegate : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(AppDelegate)
public:
    static AppDelegate& shared();

    // The in-memory bookmark list; read and replaced on the main thread.
    std::optional<QList<PostBookMark>> bookMarkArray;
    // True while the interface language is being changed: routing then leads home at once.
    bool isChangingLanguage = false;

    // Applies the sign-in settings to the stored session; the shell shows the route it publishes.
    void routeLogin();
    platform::Published<std::optional<LoginRoute>> loginRoute{std::nullopt};

private:
    AppDelegate() = default;
};

} // namespace app

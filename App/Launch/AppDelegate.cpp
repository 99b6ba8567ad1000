/*
 * Picks the start route from the sign-in settings and the stored session, and holds the single app
 * delegate.
 */
#include "App/Launch/AppDelegate.h"

#include "App/Settings/AllSettingsReader.h"
#include "App/Settings/StoredKeys.h"

namespace app {

LoginRoute loginRouteFor(const AppSettings& settings, bool hasUserToken, bool isGuestLogin)
{
    if (!settings.general || !settings.general->loginSettings)
        return LoginRoute::home;
    const LoginSettings& login = *settings.general->loginSettings;
    // Only an exact 1 disables sign-in; an absent switch goes on to the next rules.
    if (login.disableLoginSignupModule == 1)
        return LoginRoute::home;
    if (login.isLoginFirstScreen == 1 && !hasUserToken)
        return LoginRoute::signIn;
    if (hasUserToken)
        return LoginRoute::home;
    if (login.guestBrowsingAllowedBool == 1 && isGuestLogin)
        return LoginRoute::home;
    // For example, guest browsing set to 1 without a guest login, or left absent, falls through to
    // home; only an explicit 0 forces sign-in.
    if (login.guestBrowsingAllowedBool == 0)
        return LoginRoute::signIn;
    return LoginRoute::home;
}

AppDelegate& AppDelegate::shared()
{
    static AppDelegate* delegate = new AppDelegate;
    return *delegate;
}

void AppDelegate::routeLogin()
{
    // During a language change the stored session is not consulted.
    if (isChangingLanguage) {
        loginRoute = LoginRoute::home;
        return;
    }
    loginRoute = loginRouteFor(getAllSettings(), UserDefaultsKeys::userAccessToken.contains(),
                               UserDefaultsKeys::isGuestLogin.boolean());
}

} // namespace app

/*
 * Ends a preview session by removing the access token, the guest flag and the cached
 * configuration, app choice, tab and search keys from the defaults.
 */
#include "App/Multisite/DemoUserAppsVC.h"

#include "App/Content/ContentKeys.h"
#include "App/Settings/StoredKeys.h"

#include <QGuiApplication>

namespace app {

void DemoUserAppsVC::resetAppData()
{
    UserDefaultsKeys::userAccessToken.remove();
    UserDefaultsKeys::isGuestLogin.set(false);
    TypedDefaultsKeys::allSettings.remove();
    TypedDefaultsKeys::ConfirmScreen.remove();
    TypedDefaultsKeys::internationalLanguageFirst.remove();
    TypedDefaultsKeys::isTabBarEnabled.remove();
    TypedDefaultsKeys::tabBarSeletedIndex.remove();
    TypedDefaultsKeys::tabbarModel.remove();
    TypedDefaultsKeys::bookMarkedValue.remove();
    TypedDefaultsKeys::multisiteApps.remove();
    TypedDefaultsKeys::selectedApp.remove();
    TypedDefaultsKeys::recenltySearchedBlog.remove();
    TypedDefaultsKeys::recenltySearchedPage.remove();
    TypedDefaultsKeys::recentlySearchedTag.remove();
    // The language type is written back as "LTR" rather than removed, and the layout direction is
    // switched at once to match it.
    TypedDefaultsKeys::internationalLanguageType.write(QStringLiteral("LTR"));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace app

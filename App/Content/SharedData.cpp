/*
 * Answers app-wide questions from the stored configuration and the defaults, and keeps the
 * session's tokens and user there. Each bookmark check reads the configuration through
 * getAllSettings; the two display checks first ask isBookmarkEnabled and then read it again for
 * their own switch. logout clears and synchronizes the session keys before it routes, then wipes
 * the offline store, the dashboard cache and the in-memory bookmarks.
 */
#include "App/Content/SharedData.h"

#include "App/Content/ContentKeys.h"
#include "App/Content/CoreDataManager.h"
#include "App/Content/DiskCache.h"
#include "App/Launch/AppDelegate.h"
#include "App/Settings/AllSettingsReader.h"
#include "App/Translation/LanguageSetup.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Services/Haptics/ImpactFeedbackGenerator.h"

namespace app {

namespace {

// A switch that counts as on unless it is present and 0.
bool notOff(const std::optional<qint64>& value)
{
    return !value || *value != 0;
}

} // namespace

SharedData& SharedData::shared()
{
    // A function-local static, built on the first call and returned on every later one.
    static SharedData data;
    return data;
}

bool SharedData::isOfflineModeOn() const
{
    return UserDefaultsKeys::isOfflineMode.boolean(true);
}

bool SharedData::isBookmarkEnabled() const
{
    const AppSettings settings = getAllSettings();
    if (!settings.general || !settings.general->loginSettings)
        return false;
    const std::optional<qint64>& disable = settings.general->loginSettings->disableLoginSignupModule;
    // For example, an absent switch gives false; 0 with no post settings gives true; 0 with
    // enableBookmarking set to 0 gives false.
    if (!disable || *disable != 0)
        return false;
    return !settings.postSettings || notOff(settings.postSettings->enableBookmarking);
}

bool SharedData::showBookmarkInPostList() const
{
    if (!isBookmarkEnabled())
        return false;
    const AppSettings settings = getAllSettings();
    return !settings.postSettings || notOff(settings.postSettings->showBookmarkIconOnPostListingPage);
}

bool SharedData::showBookmarkInCategoryHeader() const
{
    if (!isBookmarkEnabled())
        return false;
    const AppSettings settings = getAllSettings();
    return !settings.categorySettings || notOff(settings.categorySettings->showBookmarkInHeader);
}

void SharedData::playHapticFeedback(bool isBottomMenu) const
{
    const AppSettings settings = getAllSettings();
    std::optional<qint64> enabled;
    if (settings.appearance) {
        const Appearance& appearance = *settings.appearance;
        if (isBottomMenu && appearance.bottomMenu && appearance.bottomMenu->bottomMenuStyle)
            enabled = appearance.bottomMenu->bottomMenuStyle->enableHapticOnTouch;
        else if (!isBottomMenu && appearance.sideMenu && appearance.sideMenu->settings)
            enabled = appearance.sideMenu->settings->enableHapticOnTouch;
    }
    // When there is no appearance or matching menu section, enabled stays absent, and an absent
    // value never equals 1.
    if (enabled == 1)
        platform::ImpactFeedbackGenerator(platform::ImpactStyle::medium).impactOccurred();
}

void SharedData::storeToken(const std::optional<QString>& token, const QString& key) const
{
    const PlainDefaultsKey storedKey(key);
    if (token && !token->isEmpty())
        storedKey.set(*token);
    else
        storedKey.remove();
    // The defaults are synchronized after each token change.
    platform::Defaults::standard().synchronize();
}

void SharedData::saveAccessToken(const std::optional<QString>& token) const
{
    storeToken(token, UserDefaultsKeys::userAccessToken.key());
}

void SharedData::saveRefreshToken(const std::optional<QString>& token) const
{
    storeToken(token, UserDefaultsKeys::userRefreshToken.key());
}

void SharedData::saveUser(const std::optional<UserDetailModel>& user) const
{
    if (user)
        TypedDefaultsKeys::newUsers.write(*user);
    else
        TypedDefaultsKeys::newUsers.remove();
}

void SharedData::logout() const
{
    TypedDefaultsKeys::tabBarSeletedIndex.remove();
    TypedDefaultsKeys::recenltySearchedBlog.remove();
    TypedDefaultsKeys::recenltySearchedPage.remove();
    TypedDefaultsKeys::bookMarkedValue.remove();
    saveAccessToken(std::nullopt);
    saveRefreshToken(std::nullopt);
    TypedDefaultsKeys::newUsers.remove();
    UserDefaultsKeys::isGuestLogin.set(false);
    // The keys are synchronized before routeLogin below, which reads the access token and guest
    // flag, so it routes as a signed-out user.
    platform::Defaults::standard().synchronize();

    const AppSettings settings = getAllSettings();
    // The route is recomputed only when the configuration forbids guest browsing with an exact 0;
    // otherwise no route is published here.
    if (settings.general && settings.general->loginSettings &&
        settings.general->loginSettings->guestBrowsingAllowedBool == 0)
        AppDelegate::shared().routeLogin();

    CoreDataManager::shared().deleteAllData();
    DiskCache().clearDashboardCache();

    // The list is cleared and listeners notified only when it held bookmarks, so logging out with
    // none posts nothing.
    std::optional<QList<PostBookMark>>& bookmarks = AppDelegate::shared().bookMarkArray;
    if (bookmarks && !bookmarks->isEmpty()) {
        bookmarks.reset();
        platform::NotificationCenter::shared().post(loginLogoutNotificationBookMark);
    }
}

void SharedData::setUpLanguage(const AppSettings& settings, std::function<void()> completion) const
{
    LanguageSetup::run(settings, std::move(completion));
}

} // namespace app

#pragma once

#include "App/Content/User.h"
#include "App/Settings/AppSettings.h"

#include <QString>
#include <functional>
#include <optional>

namespace app {

// The user's session and a few app-wide preferences, kept in the defaults.
class SharedData {
    Q_DISABLE_COPY(SharedData)
public:
    static SharedData& shared();

    static inline const QString userDidUpdateNotification = QStringLiteral("userDidUpdateNotification");
    static inline const QString loginLogoutNotificationBookMark =
        QStringLiteral("loginLogoutNotificationBookMark");

    // The user's offline-reading switch; never set counts as on.
    bool isOfflineModeOn() const;

    // Bookmarks are offered only when the configuration keeps sign-in (its disable switch present and 0).
    bool isBookmarkEnabled() const;
    bool showBookmarkInPostList() const;
    bool showBookmarkInCategoryHeader() const;

    // Plays a medium impact when the menu's "enable_haptic_on_touch" is exactly 1.
    void playHapticFeedback(bool isBottomMenu) const;

    // An absent or empty token removes the key.
    void saveAccessToken(const std::optional<QString>& token) const;
    void saveRefreshToken(const std::optional<QString>& token) const;
    void saveUser(const std::optional<UserDetailModel>& user) const;

    // Ends the session: session keys and tokens, the offline store, the dashboard file and the
    // in-memory bookmarks. Languages, the configuration and the master token stay.
    void logout() const;

    // Sets up the interface languages from a freshly loaded configuration; the completion runs
    // once, on the main thread.
    void setUpLanguage(const AppSettings& settings, std::function<void()> completion) const;

private:
    SharedData() = default;
    void storeToken(const std::optional<QString>& token, const QString& key) const;
};

} // namespace app

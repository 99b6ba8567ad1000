/*
 * Maps the aws_directory section: one entry for each kind of asset, from which asset addresses are
 * built. iconFolder picks an icon folder by style name. attributeIconURL builds an attribute icon
 * address from the base parts (awsURL, userId, appID) and this directory, and all of its arguments
 * other than the name are optional. Most entries are single-string records, so each value is
 * reached in two steps, such as directory.icons.bold or directory.loginRegister.background.
 */
#pragma once

#include "App/Settings/Record.h"

namespace app {

struct CountriesFlagURL {
#define ZEPH_COUNTRIES_FLAG_URL_FIELDS(F) F(QString, flagURL, "flag_url")
    ZEPH_RECORD(CountriesFlagURL, ZEPH_COUNTRIES_FLAG_URL_FIELDS)
};

struct CustomCMS {
#define ZEPH_CUSTOM_CMS_FIELDS(F) F(QString, customCMS, "CustomCms")
    ZEPH_RECORD(CustomCMS, ZEPH_CUSTOM_CMS_FIELDS)
};

struct LoginRegister {
#define ZEPH_LOGIN_REGISTER_FIELDS(F) F(QString, background, "background")
    ZEPH_RECORD(LoginRegister, ZEPH_LOGIN_REGISTER_FIELDS)
};

struct Icons {
// One string for each of the four styles iconFolder names (light, regular, bold, flaticon).
// defaultPath, under the key "default", is a fifth entry besides them.
#define ZEPH_ICONS_FIELDS(F)                                                                                 \
    F(QString, light, "light")                                                                               \
    F(QString, regular, "regular")                                                                           \
    F(QString, bold, "bold")                                                                                 \
    F(QString, flaticon, "flaticon")                                                                         \
    F(QString, defaultPath, "default")
    ZEPH_RECORD(Icons, ZEPH_ICONS_FIELDS)
};

struct AppIcon {
#define ZEPH_APP_ICON_FIELDS(F) F(QString, display, "Display")
    ZEPH_RECORD(AppIcon, ZEPH_APP_ICON_FIELDS)
};

struct ConsentScreen {
#define ZEPH_CONSENT_SCREEN_FIELDS(F) F(QString, background, "background")
    ZEPH_RECORD(ConsentScreen, ZEPH_CONSENT_SCREEN_FIELDS)
};

struct UserProfile {
#define ZEPH_USER_PROFILE_FIELDS(F) F(QString, profileImage, "profile_image")
    ZEPH_RECORD(UserProfile, ZEPH_USER_PROFILE_FIELDS)
};

struct SocialIcon {
#define ZEPH_SOCIAL_ICON_FIELDS(F) F(QString, defaultSocial, "default")
    ZEPH_RECORD(SocialIcon, ZEPH_SOCIAL_ICON_FIELDS)
};

struct AwsDirectory {
// The keys mix capitalised names with snake_case, and several differ from their member names:
// login_screen holds loginRegister. For customCMS, the key CustomCms appears twice, once for the
// section and once inside it, so its value sits at CustomCms.CustomCms. Keys must stay exactly as
// the service sends them.
#define ZEPH_AWS_DIRECTORY_FIELDS(F)                                                                         \
    F(CountriesFlagURL, countriesFlagURL, "CountriesFlagUrl")                                                \
    F(CustomCMS, customCMS, "CustomCms")                                                                     \
    F(LoginRegister, loginRegister, "login_screen")                                                          \
    F(Icons, icons, "Icons")                                                                                 \
    F(AppIcon, appIcon, "AppIcon")                                                                           \
    F(ConsentScreen, consentScreen, "consent_screen")                                                        \
    F(UserProfile, userProfile, "user_profile")                                                              \
    F(SocialIcon, socialIcon, "SocialIcon")
    ZEPH_RECORD(AwsDirectory, ZEPH_AWS_DIRECTORY_FIELDS)

    // The icon folder for a style name: "bold", "regular", "light" exactly, anything else flaticon.
    // Nothing when that folder is absent or empty.
    std::optional<QString> iconFolder(const QString& styleName) const;
};

// Address of an attribute icon: a name that already is an http(s) URL is used as it stands.
QString attributeIconURL(const QString& iconName, const std::optional<QString>& awsURL,
                         const std::optional<qint64>& userId, const std::optional<qint64>& appID,
                         const std::optional<AwsDirectory>& directory);

} // namespace app

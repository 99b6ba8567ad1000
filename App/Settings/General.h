/*
 * Declares three settings records: General, which nests a LoginSettings record under
 * login_settings, LoginSettings itself, and LoginsignupScreen, whose colours are ColorStyleObject
 * records. All three use the same X-macro form as the other settings headers, where each F entry
 * names a type, a member and its key.
 */
#pragma once

#include "App/Settings/ColorStyleObject.h"

namespace app {

// Every field is qint64, including those whose names end in Bool. The type, not the name, decides
// how a value is held, so code that wants a bool must convert.
struct LoginSettings {
#define ZEPH_LOGIN_SETTINGS_FIELDS(F)                                                                        \
    F(qint64, guestBrowsingAllowedBool, "guest_browsing_allowed_bool")                                       \
    F(qint64, userRegistrationAllowedBool, "user_registration_allowed_bool")                                 \
    F(qint64, socialLoginGoogleAllowedBool, "social_login_google_allowed_bool")                              \
    F(qint64, socialLoginAppleAllowedBool, "social_login_apple_allowed_bool")                                \
    F(qint64, isLoginFirstScreen, "is_login_first_screen")                                                   \
    F(qint64, disableLoginSignupModule, "disable_login_signup_module")                                       \
    F(qint64, enableLoginWithEmail, "enable_login_with_email")
    ZEPH_RECORD(LoginSettings, ZEPH_LOGIN_SETTINGS_FIELDS)
};

// Dates, times, the timezone and the terms page URL are all kept as QString as given; nothing in
// this record parses or checks them.
struct General {
// loginSettings is a nested record, not a flag. Its entry uses the LoginSettings type, so that
// struct must be complete before this list is expanded, which is why it is declared above.
#define ZEPH_GENERAL_FIELDS(F)                                                                               \
    F(QString, title, "title")                                                                               \
    F(QString, timezone, "timezone")                                                                         \
    F(QString, dateFormat, "date_format")                                                                    \
    F(QString, timeFormat, "time_format")                                                                    \
    F(QString, websiteTermsConditionsPageURL, "website_terms_conditions_page_url")                           \
    F(qint64, forceAppToUpdateLatestVersion, "force_app_to_update_latest_version")                           \
    F(QString, defaultLanguage, "default_language")                                                          \
    F(qint64, enableLanguageSelection, "enable_language_selection")                                          \
    F(qint64, enableAutoTranslate, "enable_auto_translate")                                                  \
    F(LoginSettings, loginSettings, "login_settings")                                                        \
    F(qint64, enableOfflineMode, "enable_offline_mode")
    ZEPH_RECORD(General, ZEPH_GENERAL_FIELDS)
};

// Login and signup screen layout. Text values such as the layout name and background image are
// QString, the social icons' stack status is qint64, and the four colours are ColorStyleObject
// records.
struct LoginsignupScreen {
#define ZEPH_LOGINSIGNUP_SCREEN_FIELDS(F)                                                                    \
    F(QString, designId, "design_id")                                                                        \
    F(QString, loginScreenLayout, "login_screen_layout")                                                     \
    F(QString, loginScreenBgImage, "login_screen_bg_image")                                                  \
    F(qint64, loginScreenSocialIconsStackStatus, "login_screen_social_icons_stack_status")                   \
    F(QString, loginScreenSocialIconsShape, "login_screen_social_icons_shape")                               \
    F(ColorStyleObject, loginScreenSecondaryTextColorObject, "login_screen_secondary_text_color_object")     \
    F(ColorStyleObject, loginScreenPrimaryTextColorObject, "login_screen_primary_text_color_object")         \
    F(ColorStyleObject, loginScreenButtonColorObject, "login_screen_button_color_object")                    \
    F(ColorStyleObject, loginScreenButtonTextColorObject, "login_screen_button_text_color_object")
    ZEPH_RECORD(LoginsignupScreen, ZEPH_LOGINSIGNUP_SCREEN_FIELDS)
};

} // namespace app

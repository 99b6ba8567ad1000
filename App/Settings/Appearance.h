/*
 * Describes how the app looks. Appearance groups the global style, the side and bottom menus, the
 * home screen as text, the customer-information items, the login module, the app-icon screen and
 * the product settings. BaseStyle holds header and button colours as ColorStyleObject values and
 * the standard icons as DefaultIconObject values, one entry for each place an icon appears. Every
 * record here nests by value through its field list. The one behaviour declared here is
 * areHeaderIconsBlack on BaseStyle. Entries typed with records from the included headers, such as
 * SideMenu, BottomMenu and ProductSettings, take their shape from those headers.
 */
#pragma once

#include "App/Settings/BottomMenu.h"
#include "App/Settings/ColorStyleObject.h"
#include "App/Settings/General.h"
#include "App/Settings/ProductSettings.h"
#include "App/Settings/SideMenu.h"

namespace app {

// Style data in three kinds: nine colours as ColorStyleObject, headerFontName and buttonShape as
// plain strings, and the icon set as DefaultIconObject records.
struct BaseStyle {
// The icons are grouped by prefix. The header group has exactly eight entries: hamburger menu,
// back, search, share, wishlist, bookmark, cart and profile. Then come four listing icons (sort,
// filter, list view, grid view), ten profile icons and nine setting icons. A new icon needs both a
// member and a key, and the key must match the service document exactly as written. Colours are
// grouped as header primary, secondary, background, separator, text and icon, plus three button
// colours.
#define ZEPH_BASE_STYLE_FIELDS(F)                                                                            \
    F(ColorStyleObject, buttonColorObject, "button_color_object")                                            \
    F(ColorStyleObject, headerPrimaryColorObject, "header_primary_color_object")                             \
    F(ColorStyleObject, headerSecondaryColorObject, "header_secondary_color_object")                         \
    F(QString, headerFontName, "header_font_name")                                                           \
    F(ColorStyleObject, headerBackgroundColorObject, "header_background_color_object")                       \
    F(ColorStyleObject, headerSeperatorColorObject, "header_seperator_color_object")                         \
    F(ColorStyleObject, headerTextColorObject, "header_text_color_object")                                   \
    F(ColorStyleObject, headerIconColorObject, "header_icon_color_object")                                   \
    F(ColorStyleObject, buttonBackgroundColorObject, "button_background_color_object")                       \
    F(ColorStyleObject, buttonTextColorObject, "button_text_color_object")                                   \
    F(QString, buttonShape, "button_shape")                                                                  \
    F(DefaultIconObject, headerHamburgerMenuIcon, "header_hamburger_menu_icon")                              \
    F(DefaultIconObject, headerBackIcon, "header_back_icon")                                                 \
    F(DefaultIconObject, headerSearchIcon, "header_search_icon")                                             \
    F(DefaultIconObject, headerShareIcon, "header_share_icon")                                               \
    F(DefaultIconObject, headerWishlistIcon, "header_wishlist_icon")                                         \
    F(DefaultIconObject, headerBookmarkIcon, "header_bookmark_icon")                                         \
    F(DefaultIconObject, headerCartIcon, "header_cart_icon")                                                 \
    F(DefaultIconObject, headerProfileIcon, "header_profile_icon")                                           \
    F(DefaultIconObject, listingSortIcon, "listing_sort_icon")                                               \
    F(DefaultIconObject, listingFilterIcon, "listing_filter_icon")                                           \
    F(DefaultIconObject, listingListViewIcon, "listing_list_view_icon")                                      \
    F(DefaultIconObject, listingGridViewIcon, "listing_grid_view_icon")                                      \
    F(DefaultIconObject, profileRewardIcon, "profile_reward_icon")                                           \
    F(DefaultIconObject, profileBookmarkIcon, "profile_bookmark_icon")                                       \
    F(DefaultIconObject, profileWishlistIcon, "profile_wishlist_icon")                                       \
    F(DefaultIconObject, profileOrderHistoryIcon, "profile_order_history_icon")                              \
    F(DefaultIconObject, profileSavedAddressIcon, "profile_saved_address_icon")                              \
    F(DefaultIconObject, profileChangePasswordIcon, "profile_change_password_icon")                          \
    F(DefaultIconObject, profileChatIcon, "profile_chat_icon")                                               \
    F(DefaultIconObject, profileSettingsIcon, "profile_settings_icon")                                       \
    F(DefaultIconObject, profileLogoutIcon, "profile_logout_icon")                                           \
    F(DefaultIconObject, profileDeleteAccountIcon, "profile_delete_account_icon")                            \
    F(DefaultIconObject, settingPushNotificationsIcon, "setting_push_notifications_icon")                    \
    F(DefaultIconObject, settingNotificationIcon, "setting_notification_icon")                               \
    F(DefaultIconObject, settingAppearanceIcon, "setting_appearance_icon")                                   \
    F(DefaultIconObject, settingOfflineModeIcon, "setting_offline_mode_icon")                                \
    F(DefaultIconObject, settingSiteIcon, "setting_site_icon")                                               \
    F(DefaultIconObject, settingCurrencyIcon, "setting_currency_icon")                                       \
    F(DefaultIconObject, settingLanguageIcon, "setting_language_icon")                                       \
    F(DefaultIconObject, settingTermsAndConditionsIcon, "setting_terms_and_conditions_icon")                 \
    F(DefaultIconObject, settingChatIcon, "setting_chat_icon")
    ZEPH_RECORD(BaseStyle, ZEPH_BASE_STYLE_FIELDS)

    // False as soon as one of the eight header icons is present with is_black 0.
    bool areHeaderIconsBlack() const;
};

// Three contact-style items: business email, business phone and share app. Each has a qint64
// enable flag and four strings: title, icon, value and icon colour. enableCustomerInformationBool
// comes ahead of them as a fourth flag.
struct CustomerInformation {
// The flags are qint64 despite the Bool suffix in their keys. Icon colours here are plain strings,
// not ColorStyleObject records as in BaseStyle, so any colour parsing has to happen where they are
// used.
#define ZEPH_CUSTOMER_INFORMATION_FIELDS(F)                                                                  \
    F(qint64, enableCustomerInformationBool, "enable_customer_information_bool")                             \
    F(qint64, enableBusinessEmailBool, "enable_business_email_bool")                                         \
    F(QString, businessEmailTitle, "business_email_title")                                                   \
    F(QString, businessEmailIcon, "business_email_icon")                                                     \
    F(QString, businessEmailValue, "business_email_value")                                                   \
    F(QString, businessEmailIconcolor, "business_email_iconcolor")                                           \
    F(qint64, enableBusinessPhoneBool, "enable_business_phone_bool")                                         \
    F(QString, businessPhoneTitle, "business_phone_title")                                                   \
    F(QString, businessPhoneIcon, "business_phone_icon")                                                     \
    F(QString, businessPhoneValue, "business_phone_value")                                                   \
    F(QString, businessPhoneIconcolor, "business_phone_iconcolor")                                           \
    F(qint64, enableShareAppBool, "enable_share_app_bool")                                                   \
    F(QString, shareAppTitle, "share_app_title")                                                             \
    F(QString, shareAppIcon, "share_app_icon")                                                               \
    F(QString, shareAppValue, "share_app_value")                                                             \
    F(QString, shareAppIconcolor, "share_app_iconcolor")
    ZEPH_RECORD(CustomerInformation, ZEPH_CUSTOMER_INFORMATION_FIELDS)
};

// Holds only the owner and app numbers. They use the same keys, user_id and app_id, that
// AppSettings uses, though the members here are userID and appID rather than userId and appID.
struct AppIconScreen {
#define ZEPH_APP_ICON_SCREEN_FIELDS(F)                                                                       \
    F(qint64, userID, "user_id")                                                                             \
    F(qint64, appID, "app_id")
    ZEPH_RECORD(AppIconScreen, ZEPH_APP_ICON_SCREEN_FIELDS)
};

// The section AppSettings reads under the key "appearance"; it holds records only, apart from
// homeScreen.
struct Appearance {
// The loginsignupScreen member is read from the key "login_module", not from a key named after the
// member. A change to either name has to keep that pairing.
#define ZEPH_APPEARANCE_FIELDS(F)                                                                            \
    F(BaseStyle, baseStyle, "base_style")                                                                    \
    F(SideMenu, sideMenu, "side_menu")                                                                       \
    F(QString, homeScreen, "home_screen")                                                                    \
    F(BottomMenu, bottomMenu, "bottom_menu")                                                                 \
    F(CustomerInformation, customerInformation, "customer_information")                                      \
    F(LoginsignupScreen, loginsignupScreen, "login_module")                                                  \
    F(AppIconScreen, appIconScreen, "app_icon_screen")                                                       \
    F(ProductSettings, productSettings, "product_settings")
    ZEPH_RECORD(Appearance, ZEPH_APPEARANCE_FIELDS)
};

} // namespace app

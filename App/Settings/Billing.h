/*
 * Models the billing section. Its subscription add-ons carry three features: customer-support chat
 * modules with their shared display settings, a consent form, and a list of connected sites. Datum
 * is one chat module, made of a service name, a status number and the service parameters in
 * ModuleData; isConfigured is the check declared on it. AppSettings hands out a Datum from
 * activeChatModule, and "first" there refers to the order of customerSupportModules.data. Records
 * nest by value, so the chat modules sit at
 * billing.subscriptionAddOns.customerSupportModules.data. Each struct is defined above the one
 * that names it.
 */
#pragma once

#include "App/Settings/ColorStyleObject.h"

namespace app {

// Holds, side by side, the parameters that different chat services use: a URL, licence, group and
// account identifiers, an iOS app id and key, and a script. A module is expected to fill only the
// entries its own service needs, and that one needed entry is what Datum::isConfigured checks.
struct ModuleData {
// showChatonAllScreen, read from show_chat_on_all_screen, is the only number here. Every other
// parameter is kept as the string received.
#define ZEPH_MODULE_DATA_FIELDS(F)                                                                           \
    F(QString, moduleURL, "module_url")                                                                      \
    F(QString, moduleLicenceID, "module_licence_id")                                                         \
    F(QString, moduleGroupID, "module_group_id")                                                             \
    F(QString, moduleAccountKey, "module_account_key")                                                       \
    F(QString, iosAppId, "ios_app_id")                                                                       \
    F(QString, iosApiKey, "ios_api_key")                                                                     \
    F(qint64, showChatonAllScreen, "show_chat_on_all_screen")                                                \
    F(QString, moduleScript, "module_script")
    ZEPH_RECORD(ModuleData, ZEPH_MODULE_DATA_FIELDS)
};

// One chat module.
struct Datum {
// module names the chat service, which decides which ModuleData entry counts as the needed
// parameter. moduleStatus holds the on/off state as a qint64.
#define ZEPH_DATUM_FIELDS(F)                                                                                 \
    F(QString, module, "module")                                                                             \
    F(qint64, moduleStatus, "module_status")                                                                 \
    F(ModuleData, moduleData, "module_data")
    ZEPH_RECORD(Datum, ZEPH_DATUM_FIELDS)

    // On, and the parameter its service needs is present and not empty.
    bool isConfigured() const;
};

// Sets where chat entry points appear. The floating icon has a name, a type and two colours. The
// profile link has text, an icon name and an icon type. The settings link has text only. The three
// show flags are qint64, and icon types are strings.
struct CustomerSupportSettings {
#define ZEPH_CUSTOMER_SUPPORT_SETTINGS_FIELDS(F)                                                             \
    F(qint64, showFloatingChatIcon, "show_floating_chat_icon")                                               \
    F(QString, floatingChatIconName, "floating_chat_icon_name")                                              \
    F(QString, floatingChatIconType, "floating_chat_icon_type")                                              \
    F(ColorStyleObject, floatingChatIconBgColorObject, "floating_chat_icon_bg_color_object")                 \
    F(ColorStyleObject, floatingChatIconColorObject, "floating_chat_icon_color_object")                      \
    F(qint64, showChatLinkInProfile, "show_chat_link_in_profile")                                            \
    F(QString, chatLinkTextInProfile, "chat_link_text_in_profile")                                           \
    F(QString, chatLinkIconNameInProfile, "chat_link_icon_name_in_profile")                                  \
    F(QString, chatLinkIconTypeInProfile, "chat_link_icon_type_in_profile")                                  \
    F(qint64, showChatLinkInSettings, "show_chat_link_in_settings")                                          \
    F(QString, chatLinkTextInSettings, "chat_link_text_in_settings")
    ZEPH_RECORD(CustomerSupportSettings, ZEPH_CUSTOMER_SUPPORT_SETTINGS_FIELDS)
};

// Display settings shared by all chat modules, followed by the modules themselves in data. The
// settings belong to no single Datum.
struct CustomerSupportDetails {
#define ZEPH_CUSTOMER_SUPPORT_DETAILS_FIELDS(F)                                                              \
    F(CustomerSupportSettings, settings, "settings")                                                         \
    F(QList<Datum>, data, "data")
    ZEPH_RECORD(CustomerSupportDetails, ZEPH_CUSTOMER_SUPPORT_DETAILS_FIELDS)
};

// Consent form content and look: a layout, heading, sub text and two button texts, four colours as
// ColorStyleObject, and a background image. formTitle and formDescription are kept apart from the
// heading and sub text. formBool is the one number. lastUpdatedTimestamp is kept as a string, with
// no date parsing here.
struct ConcentData {
#define ZEPH_CONCENT_DATA_FIELDS(F)                                                                          \
    F(qint64, formBool, "form_bool")                                                                         \
    F(QString, consentFormLayout, "consent_form_layout")                                                     \
    F(QString, consentFormHeadingText, "consent_form_heading_text")                                          \
    F(QString, consentFormSubText, "consent_form_sub_text")                                                  \
    F(QString, consentFormAcceptButtonText, "consent_form_accept_button_text")                               \
    F(QString, consentFormCloseButtonText, "consent_form_close_button_text")                                 \
    F(ColorStyleObject, consentFormPrimaryTextColourObject, "consent_form_primary_text_colour_object")       \
    F(ColorStyleObject, consentFormSecondaryTextColourObject, "consent_form_secondary_text_colour_object")   \
    F(ColorStyleObject, consentFormButtonColourObject, "consent_form_button_colour_object")                  \
    F(ColorStyleObject, consentFormButtonTextColourObject, "consent_form_button_text_colour_object")         \
    F(QString, consentFormBgImage, "consent_form_bg_image")                                                  \
    F(QString, lastUpdatedTimestamp, "last_updated_timestamp")                                               \
    F(QString, formTitle, "form_title")                                                                      \
    F(QString, formDescription, "form_description")
    ZEPH_RECORD(ConcentData, ZEPH_CONCENT_DATA_FIELDS)
};

// Wraps ConcentData under a "data" key, so the form sits at consentFormFeature.data.
struct ConsentFormFeature {
#define ZEPH_CONSENT_FORM_FEATURE_FIELDS(F) F(ConcentData, data, "data")
    ZEPH_RECORD(ConsentFormFeature, ZEPH_CONSENT_FORM_FEATURE_FIELDS)
};

// Latitude and longitude as doubles. No range or unit is checked in this record, so values arrive
// as sent.
struct MapCoordinates {
#define ZEPH_MAP_COORDINATES_FIELDS(F)                                                                       \
    F(double, latitude, "latitude")                                                                          \
    F(double, longitude, "longitude")
    ZEPH_RECORD(MapCoordinates, ZEPH_MAP_COORDINATES_FIELDS)
};

// One connected site.
struct MultisiteConnectedStore {
// One connected site. It carries its own identity (appName, siteURL, clientID, userID, appID), its
// country and its map position. It also has a row of qint64 show flags, each named after the
// detail it governs: icon, URL, name, country, flag, distance, locations and launch timing.
// distance is a string. distanceInMetter is a double read from a camelCase key, unlike the
// snake_case keys around it.
#define ZEPH_MULTISITE_CONNECTED_STORE_FIELDS(F)                                                             \
    F(QString, appIconImage, "app_icon_image")                                                               \
    F(QString, clientID, "client_id")                                                                        \
    F(QString, countryISO, "country_iso")                                                                    \
    F(QString, countryName, "country_name")                                                                  \
    F(qint64, showAppIcon, "show_app_icon")                                                                  \
    F(qint64, showSiteURL, "show_site_url")                                                                  \
    F(qint64, showAppName, "show_app_name")                                                                  \
    F(qint64, showCountryName, "show_country_name")                                                          \
    F(qint64, showCountryFlag, "show_country_flag")                                                          \
    F(qint64, showDistance, "show_distance")                                                                 \
    F(qint64, showLocations, "show_locations")                                                               \
    F(qint64, showOnEveryLaunch, "show_on_every_launch")                                                     \
    F(qint64, showOnFirstLaunch, "show_on_first_launch")                                                     \
    F(QString, title, "title")                                                                               \
    F(QString, locationMarkerImage, "location_marker_image")                                                 \
    F(ColorStyleObject, locationMarkerColorObject, "location_marker_color_object")                           \
    F(ColorStyleObject, selectedLocationMarkerColorObject, "selected_location_marker_color_object")          \
    F(QString, layout, "layout")                                                                             \
    F(qint64, isBlackIcon, "is_black_icon")                                                                  \
    F(qint64, isParent, "is_parent")                                                                         \
    F(QString, appName, "app_name")                                                                          \
    F(QString, siteURL, "site_url")                                                                          \
    F(QString, secret, "secret")                                                                             \
    F(qint64, userID, "user_id")                                                                             \
    F(qint64, appID, "app_id")                                                                               \
    F(MapCoordinates, mapCoordinates, "map_coordinates")                                                     \
    F(QString, distance, "distance")                                                                         \
    F(double, distanceInMetter, "distanceInMetter")
    ZEPH_RECORD(MultisiteConnectedStore, ZEPH_MULTISITE_CONNECTED_STORE_FIELDS)
};

struct MultisiteSupportFeatureData {
#define ZEPH_MULTISITE_SUPPORT_FEATURE_DATA_FIELDS(F)                                                        \
    F(QList<MultisiteConnectedStore>, multisiteConnectedStores, "multisite_connected_stores")
    ZEPH_RECORD(MultisiteSupportFeatureData, ZEPH_MULTISITE_SUPPORT_FEATURE_DATA_FIELDS)
};

// Two wrapper levels, feature then data, lead to the site list, which sits at
// multisiteSupportFeature.data.multisiteConnectedStores.
struct MultisiteSupportFeature {
#define ZEPH_MULTISITE_SUPPORT_FEATURE_FIELDS(F) F(MultisiteSupportFeatureData, data, "data")
    ZEPH_RECORD(MultisiteSupportFeature, ZEPH_MULTISITE_SUPPORT_FEATURE_FIELDS)
};

// The three add-on features side by side. customerSupportModules has no "data" wrapper and holds
// settings and data directly, while the other two each add one "data" level.
struct SubscriptionAddOns {
#define ZEPH_SUBSCRIPTION_ADD_ONS_FIELDS(F)                                                                  \
    F(CustomerSupportDetails, customerSupportModules, "customer_support_modules")                            \
    F(ConsentFormFeature, consentFormFeature, "consent_form_feature")                                        \
    F(MultisiteSupportFeature, multisiteSupportFeature, "multisite_support_feature")
    ZEPH_RECORD(SubscriptionAddOns, ZEPH_SUBSCRIPTION_ADD_ONS_FIELDS)
};

// Adds one level, subscription_add_ons, under the section that AppSettings reads with the key
// "billing".
struct Billing {
#define ZEPH_BILLING_FIELDS(F) F(SubscriptionAddOns, subscriptionAddOns, "subscription_add_ons")
    ZEPH_RECORD(Billing, ZEPH_BILLING_FIELDS)
};

} // namespace app

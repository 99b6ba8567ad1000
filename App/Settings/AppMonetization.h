/*
 * Describes the monetization part of the configuration document as records: ad units with position
 * and type, per-screen toggles and ad lists under the "ios" key, ad placements by module, and a
 * banner-fitting setting. Each struct lists its fields once in a field macro and passes that list
 * to ZEPH_RECORD. ZEPH_ENUM_TEXTS pairs each enum value with the text it takes in the document.
 */
#pragma once

#include "App/Settings/Record.h"

namespace app {

// Each enumerator is paired with its document text in ZEPH_ENUM_TEXTS below, so a new enumerator
// needs its own entry there.
enum class AdPosition { top, bottom };
enum class AdType { banner };

} // namespace app

// The registrations sit outside namespace app, so the enum types and values are written fully
// qualified.
ZEPH_ENUM_TEXTS(app::AdPosition, {app::AdPosition::top, "top"}, {app::AdPosition::bottom, "bottom"})
ZEPH_ENUM_TEXTS(app::AdType, {app::AdType::banner, "banner"})

namespace app {

struct Ad {
// Each F entry gives a member's type, its name and the document key it maps to. ZEPH_RECORD
// expands the list for this struct, and the list macro stays defined after it.
#define ZEPH_AD_FIELDS(F)                                                                                    \
    F(QString, adUnitID, "ad_unit_id")                                                                       \
    F(AdPosition, adPosition, "ad_position")                                                                 \
    F(AdType, adType, "ad_type")                                                                             \
    F(QString, adSize, "ad_size")
    ZEPH_RECORD(Ad, ZEPH_AD_FIELDS)
};

// The toggles are integers, not booleans, and each toggle sits beside an ad list for the same
// screen. Member names and keys differ in places: blogListToggle is read from
// "blog_lists_page_toggle" and pageListToggle from "page_lists_toggle". Match a document by its
// key, not by the member name.
struct IosClass {
#define ZEPH_IOS_CLASS_FIELDS(F)                                                                             \
    F(qint64, webViewToggle, "web_view_toggle")                                                              \
    F(qint64, pageListToggle, "page_lists_toggle")                                                           \
    F(qint64, blogListToggle, "blog_lists_page_toggle")                                                      \
    F(qint64, pageOrBlogDetailToggle, "page_or_blog_detail_page_toggle")                                     \
    F(qint64, productListPageToggle, "product_list_page_toggle")                                             \
    F(QList<Ad>, webViewAds, "web_view_ads")                                                                 \
    F(QList<Ad>, pageListAds, "page_lists_ads")                                                              \
    F(QList<Ad>, blogListAds, "blog_lists_page_ads")                                                         \
    F(QList<Ad>, pageOrBlogDetailAds, "page_or_blog_detail_page_ads")                                        \
    F(QList<Ad>, productListsPageAds, "product_lists_page_ads")
    ZEPH_RECORD(IosClass, ZEPH_IOS_CLASS_FIELDS)
};

struct AppMonetization {
#define ZEPH_APP_MONETIZATION_FIELDS(F) F(IosClass, ios, "ios")
    ZEPH_RECORD(AppMonetization, ZEPH_APP_MONETIZATION_FIELDS)
};

// Places an ad by module name and item, reusing the same AdPosition texts as Ad.
struct AdLocation {
#define ZEPH_AD_LOCATION_FIELDS(F)                                                                           \
    F(QString, moduleName, "module_name")                                                                    \
    F(QString, item, "item")                                                                                 \
    F(AdPosition, adPosition, "ad_position")
    ZEPH_RECORD(AdLocation, ZEPH_AD_LOCATION_FIELDS)
};

// Here adPosition is a plain integer, unlike the AdPosition enum in AdLocation. The custom width
// and height are kept as texts. One datum can carry several placements in location.
struct AppMonetizationDatum {
#define ZEPH_APP_MONETIZATION_DATUM_FIELDS(F)                                                                \
    F(QString, name, "name")                                                                                 \
    F(QString, adStatus, "ad_status")                                                                        \
    F(QString, type, "type")                                                                                 \
    F(QString, iosAdCustomScript, "ios_ad_custom_script")                                                    \
    F(QString, iosAdUnitID, "ios_ad_unit_id")                                                                \
    F(QList<AdLocation>, location, "location")                                                               \
    F(qint64, adPosition, "ad_position")                                                                     \
    F(QString, customAdWidth, "custom_ad_width")                                                             \
    F(QString, customAdHeight, "custom_ad_height")
    ZEPH_RECORD(AppMonetizationDatum, ZEPH_APP_MONETIZATION_DATUM_FIELDS)
};

// Holds one integer switch read from "fit_banner_ad_in_full_screen".
struct AppMonetizationSettings {
#define ZEPH_APP_MONETIZATION_SETTINGS_FIELDS(F)                                                             \
    F(qint64, fitBannerAdInFullScreen, "fit_banner_ad_in_full_screen")
    ZEPH_RECORD(AppMonetizationSettings, ZEPH_APP_MONETIZATION_SETTINGS_FIELDS)
};

} // namespace app

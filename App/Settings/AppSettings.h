/*
 * Declares the records that carry one app's configuration, plus the two small answers read around
 * it: the start-up probe and the master token. Each record lists its fields once, as F(type,
 * member, key) entries in a macro, and hands that list to ZEPH_RECORD. Records nest by value
 * through their entries, so AppSettings reaches General, Appearance, Billing and the other
 * sections through the types its list names. The comment on announcesNewConfiguration fixes one
 * order of steps: fetch and store the configuration before storing the probe answer. AppSettings
 * also declares helpers that derive asset addresses and menu and chat state from the stored
 * fields.
 */
#pragma once

#include "App/Settings/AppMonetization.h"
#include "App/Settings/Appearance.h"
#include "App/Settings/AwsDirectory.h"
#include "App/Settings/Billing.h"
#include "App/Settings/General.h"
#include "App/Settings/PageSettings.h"
#include "App/Settings/WebViewSetting.h"

namespace app {

// Post list and post detail settings, known as AppSettings::PostSettings.
struct PostSettings {
// Each entry pairs a C++ type and member name with the service key. The quoted key, not the member
// name, is what has to match the document, so renaming a member leaves reading untouched while
// editing a key string does not. Most switches are qint64 rather than bool, so a flag keeps
// whatever number was sent, such as 0 or 1. The four section margins are kept as text. The macro
// is not undefined here, so its name stays visible in every file that includes this header,
// whatever the namespace.
#define ZEPH_POST_SETTINGS_FIELDS(F)                                                                         \
    F(qint64, enablePostSearch, "enable_post_search")                                                        \
    F(QString, postsViewStyle, "posts_view_style")                                                           \
    F(QString, relatedTo, "related_to")                                                                      \
    F(qint64, showAuthor, "show_author")                                                                     \
    F(qint64, showCategories, "show_categories")                                                             \
    F(qint64, showTags, "show_tags")                                                                         \
    F(qint64, showPublishDate, "show_publish_date")                                                          \
    F(qint64, showRelatedPosts, "show_related_posts")                                                        \
    F(qint64, showPublishDateForListing, "show_publish_date_for_listing")                                    \
    F(qint64, showAttributesOnDetailPage, "show_attributes_on_detail_page")                                  \
    F(qint64, showAttributesTermsAsListOnDetailPage, "show_attributes_terms_as_list_on_detail_page")         \
    F(QString, imageRatioOnPostListingPage, "image_ratio_on_post_listing_page")                              \
    F(QString, imageShapeOnPostListingPage, "image_shape_on_post_listing_page")                              \
    F(QString, imageShapeOnPostDetailPage, "image_shape_on_post_detail_page")                                \
    F(qint64, showCenterCropImagesOnPostListingPage, "show_center_crop_images_on_post_listing_page")         \
    F(qint64, showCenterCropImagesOnPostDetailPage, "show_center_crop_images_on_post_detail_page")           \
    F(QString, sectionTopMarginOnPostDetailPage, "section_top_margin_on_post_detail_page")                   \
    F(QString, sectionBottomMarginOnPostDetailPage, "section_bottom_margin_on_post_detail_page")             \
    F(QString, sectionLeftMarginOnPostDetailPage, "section_left_margin_on_post_detail_page")                 \
    F(QString, sectionRightMarginOnPostDetailPage, "section_right_margin_on_post_detail_page")               \
    F(qint64, showExcerpt, "show_excerpt")                                                                   \
    F(qint64, showFilterOnPostListingPage, "show_filter_on_post_listing_page")                               \
    F(qint64, showSortingOnPostListingPage, "show_sorting_on_post_listing_page")                             \
    F(qint64, showTotalCountOnPostListingPage, "show_total_count_on_post_listing_page")                      \
    F(qint64, showAuthorOnPostListingPage, "show_author_on_post_listing_page")                               \
    F(qint64, showMediaInFullScreenOnPostDetailPage, "show_media_in_full_screen_on_post_detail_page")        \
    F(qint64, showMediaAsThumbnailOnPostDetailPage, "show_media_as_thumbnail_on_post_detail_page")           \
    F(qint64, enableBookmarking, "enable_bookmarking")                                                       \
    F(qint64, showBookmarkIconOnPostListingPage, "show_bookmark_icon_on_post_listing_page")
    // The struct name and the list go to ZEPH_RECORD together, so an entry added to the list above
    // needs no second edit here.
    ZEPH_RECORD(PostSettings, ZEPH_POST_SETTINGS_FIELDS)
};

// The configuration document of one app, as the service sends it and as it is stored.
struct AppSettings {
    using PostSettings = app::PostSettings;

// First come scalars that identify the record, the app and its owner: _id, app_id, user_id, the
// service numbers and aws_url. Then come one entry per section, each a record of its own type. The
// exception is app_monetization_data, a QList of AppMonetizationDatum. cms_settings is read into
// cmsSettings of type PageSettings. The last entry is the only bool in the list. awsURL, userId
// and appID are the three parts that assetBaseURL joins.
#define ZEPH_APP_SETTINGS_FIELDS(F)                                                                          \
    F(QString, id, "_id")                                                                                    \
    F(qint64, appID, "app_id")                                                                               \
    F(qint64, service, "service")                                                                            \
    F(qint64, serviceType, "service_type")                                                                   \
    F(qint64, userId, "user_id")                                                                             \
    F(QString, awsURL, "aws_url")                                                                            \
    F(QString, updatedAt, "updated_at")                                                                      \
    F(QString, createdAt, "created_at")                                                                      \
    F(General, general, "general")                                                                           \
    F(Appearance, appearance, "appearance")                                                                  \
    F(AwsDirectory, awsDirectory, "aws_directory")                                                           \
    F(WebViewSetting, webViewSettings, "web_view_settings")                                                  \
    F(qint64, implementationVersion, "implementation_version")                                               \
    F(AppMonetization, appMonetization, "app_monetization")                                                  \
    F(Billing, billing, "billing")                                                                           \
    F(PostSettings, postSettings, "post_settings")                                                           \
    F(PageSettings, cmsSettings, "cms_settings")                                                             \
    F(QList<AppMonetizationDatum>, appMonetizationData, "app_monetization_data")                             \
    F(AppMonetizationSettings, appMonetizationSettings, "app_monetization_settings")                         \
    F(TagsSettings, tagsSettings, "tags_settings")                                                           \
    F(CategorySettings, categorySettings, "category_settings")                                               \
    F(qint64, storeAuthorization, "store_authorization")                                                     \
    F(bool, CmsUserCanRegister, "cms_users_can_register")
    // Types named in the list come from the headers included above and from PostSettings, defined
    // earlier in this file.
    ZEPH_RECORD(AppSettings, ZEPH_APP_SETTINGS_FIELDS)

    // Asset addresses: awsURL/userId/appID/ with 0 for an absent number, nothing trimmed.
    QString assetBaseURL() const;
    QString loginRegisterAssetURL() const;
    // An icon's address; icon type 1 is one of the service's default icons.
    std::optional<QString> iconURL(const std::optional<QString>& name,
                                   const std::optional<qint64>& iconType) const;

    // The first chat module that is on, whole.
    std::optional<Datum> activeChatModule() const;
    // Some module is configured (not necessarily the active one).
    bool isChatModuleActive() const;
    // With Intercom active, the chat tab leaves the bottom menu and Intercom shows its launcher everywhere.
    void moveChatTabToIntercomLauncher();

    bool isSideMenuEnabled() const;
    QList<SocialMenu> activeSocialMenuItems() const;
    bool isShareAppEnabled() const;
    bool isBusinessEmailEnabled() const;
    bool isBusinessPhoneEnabled() const;
    bool isBottomMenuEnabled() const;
};

// The answer of the start-up probe.
struct InitData {
// The probe answer is two strings, with no date parsing here. initUpdatedAt is the update time
// that announcesNewConfiguration weighs against the stored answer. id uses the same "_id" key as
// AppSettings.
#define ZEPH_INIT_DATA_FIELDS(F)                                                                             \
    F(QString, id, "_id")                                                                                    \
    F(QString, initUpdatedAt, "init_updated_at")
    ZEPH_RECORD(InitData, ZEPH_INIT_DATA_FIELDS)

    // Whether this probe answer calls for a new configuration fetch: nothing stored yet, or another
    // update time. Store the answer only once the fetched configuration is stored, so that a failed
    // fetch is retried at the next start instead of leaving a stale configuration in force.
    bool announcesNewConfiguration(const std::optional<InitData>& stored) const;
};

// The answer of the master-token request.
struct Master {
// Holds tokenType, the access and refresh token strings, and expiresIn as a plain number. The
// record keeps no time of receipt, so any expiry moment has to be worked out by its user from when
// the answer arrived.
#define ZEPH_MASTER_FIELDS(F)                                                                                \
    F(QString, tokenType, "token_type")                                                                      \
    F(qint64, expiresIn, "expires_in")                                                                       \
    F(QString, accessToken, "access_token")                                                                  \
    F(QString, refreshToken, "refresh_token")
    ZEPH_RECORD(Master, ZEPH_MASTER_FIELDS)
};

} // namespace app

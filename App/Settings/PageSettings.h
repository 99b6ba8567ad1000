/*
 * Declares three settings records, for page lists and details, tags and categories, each in the
 * same X-macro form: every F entry gives a member type, a member name and its key, and ZEPH_RECORD
 * receives the list. PageSettings also declares one method, pageRowHeight.
 */
#pragma once

#include "App/Settings/ColorStyleObject.h"

namespace app {

struct PageSettings {
// The section margins are QString fields, not numbers, so any arithmetic on them needs a
// conversion first; the show and enable options are qint64.
#define ZEPH_PAGE_SETTINGS_FIELDS(F)                                                                         \
    F(qint64, showSearchIconOnPagesListingPage, "show_search_icon_on_pages_listing_page")                    \
    F(ColorStyleObject, backgroundColorObjectOnPagesListingPage,                                             \
      "background_color_object_on_pages_listing_page")                                                       \
    F(ColorStyleObject, textColorObjectOnPagesListingPage, "text_color_object_on_pages_listing_page")        \
    F(ColorStyleObject, tileBackgroundColorObjectOnPagesListingPage,                                         \
      "tile_background_color_object_on_pages_listing_page")                                                  \
    F(qint64, enableShareFeatureOnPagesListingPage, "enable_share_feature_on_pages_listing_page")            \
    F(qint64, showMediaInFullScreenOnPagesDetailPage, "show_media_in_full_screen_on_pages_detail_page")      \
    F(qint64, showMediaAsThumbnialOnPagesDetailPage, "show_media_as_thumbnail_on_pages_detail_page")         \
    F(QString, sectionMarginLeftOnPagesDetailPage, "section_margin_left_on_pages_detail_page")               \
    F(QString, sectionMarginRightOnPagesDetailPage, "section_margin_right_on_pages_detail_page")             \
    F(QString, sectionMarginTopOnPagesDetailPage, "section_margin_top_on_pages_detail_page")                 \
    F(QString, sectionMarginBottomOnPagesDetailPage, "section_margin_bottom_on_pages_detail_page")           \
    F(QString, imageShapeOnPagesDetailPage, "image_shape_on_pages_detail_page")                              \
    F(qint64, showCenterCropImagesOnPagesDetailPage, "show_center_crop_images_on_pages_detail_page")         \
    F(QString, pagesLayout, "pages_layout")
    // By its comment, pageRowHeight yields 0 for any pagesLayout other than the two names it
    // lists, so a new layout string also needs a height there.
    ZEPH_RECORD(PageSettings, ZEPH_PAGE_SETTINGS_FIELDS)

    // Row height of the page list: 60 for "layout-0", 80 for "layout-1", else 0.
    double pageRowHeight() const;
};

// Tags and categories reuse several keys, such as layout, show_search_in_header and
// background_color_object. Each record has its own list, so the repeats are separate fields in
// separate types.
struct TagsSettings {
#define ZEPH_TAGS_SETTINGS_FIELDS(F)                                                                         \
    F(QString, layout, "layout")                                                                             \
    F(qint64, showSearchInHeader, "show_search_in_header")                                                   \
    F(ColorStyleObject, backgroundColorObject, "background_color_object")                                    \
    F(ColorStyleObject, textColorObject, "text_color_object")                                                \
    F(ColorStyleObject, textBgColorObject, "text_bg_color_object")
    ZEPH_RECORD(TagsSettings, ZEPH_TAGS_SETTINGS_FIELDS)
};

// columnCount is qint64, while imageRatio and imageShape are kept as QString text.
struct CategorySettings {
// Two members are named differently from their keys: shouldCenterCropImages is stored under
// show_center_crop_images, and titleBackgroundColorObject under tile_background_color_object.
// Search by the key when tracing stored data.
#define ZEPH_CATEGORY_SETTINGS_FIELDS(F)                                                                     \
    F(QString, layout, "layout")                                                                             \
    F(qint64, showSearchInHeader, "show_search_in_header")                                                   \
    F(qint64, showBookmarkInHeader, "show_bookmark_in_header")                                               \
    F(ColorStyleObject, backgroundColorObject, "background_color_object")                                    \
    F(ColorStyleObject, textColorObject, "text_color_object")                                                \
    F(qint64, showCategoryImage, "show_category_image")                                                      \
    F(qint64, shouldCenterCropImages, "show_center_crop_images")                                             \
    F(QString, imageRatio, "image_ratio")                                                                    \
    F(QString, imageShape, "image_shape")                                                                    \
    F(qint64, columnCount, "column_count")                                                                   \
    F(ColorStyleObject, imageOverlayColorObject, "image_overlay_color_object")                               \
    F(ColorStyleObject, titleBackgroundColorObject, "tile_background_color_object")
    ZEPH_RECORD(CategorySettings, ZEPH_CATEGORY_SETTINGS_FIELDS)
};

} // namespace app

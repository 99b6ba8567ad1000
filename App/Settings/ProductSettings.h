/*
 * Declares ProductSettings, a JSON record of product listing and detail display options built on
 * the ZEPH_RECORD machinery. Each field is held optionally, so a missing or null key leaves it
 * absent, and keys not listed here are dropped when decoding. The on/off options are qint64 rather
 * than bool. They therefore accept whole JSON numbers such as 1 or 0, and fail on true or false
 * with "expected integer, got boolean".
 */
#pragma once

#include "App/Settings/ColorStyleObject.h"

namespace app {

struct ProductSettings {
// Each entry is (type, member, key), and the key must match the JSON text byte for byte, since
// both decoding paths compare keys exactly. String fields accept only JSON strings, so a colour
// sent as a number fails the whole record with a path such as "discount_badge_bg_colour: expected
// string, got integer". The direct reader searches keys in this order first, so keeping it close
// to the order of the incoming JSON keeps key lookup short; the order does not change the decoded
// result.
#define ZEPH_PRODUCT_SETTINGS_FIELDS(F)                                                                      \
    F(qint64, showRelatedProductsBool, "show_related_products_bool")                                         \
    F(qint64, showDiscountPercentageBool, "show_discount_percentage_bool")                                   \
    F(qint64, showAdditionalInformationBool, "show_additional_information_bool")                             \
    F(qint64, showProductFilterAndSortingBool, "show_product_filter_and_sorting_bool")                       \
    F(qint64, showOutOfStockBool, "show_out_of_stock_bool")                                                  \
    F(qint64, showProductSearchBool, "show_product_search_bool")                                             \
    F(qint64, fitImageHorizontally, "fit_image_horizontally")                                                \
    F(qint64, enableWebViewInterfaceBool, "enable_web_view_interface_bool")                                  \
    F(qint64, enableDiscountBadge, "enable_discount_badge")                                                  \
    F(qint64, enableCartBadge, "enable_cart_badge")                                                          \
    F(qint64, showAddToCartOnListingPage, "show_add_to_cart_on_listing_page")                                \
    F(QString, productViewStyle, "product_view_style")                                                       \
    F(QString, discountBadgeBgColour, "discount_badge_bg_colour")                                            \
    F(QString, discountBadgeTextColour, "discount_badge_text_colour")                                        \
    F(QString, cartBadgeCounterBgColour, "cart_badge_counter_bg_colour")                                     \
    F(QString, cartBadgeCounterTextColour, "cart_badge_counter_text_colour")                                 \
    F(qint64, showFilterOnListingPage, "show_filter_on_listing_page")                                        \
    F(qint64, showSortOnListingPage, "show_sort_on_listing_page")                                            \
    F(qint64, showImagesInGallery, "show_images_in_gallery")                                                 \
    F(qint64, showImagesAsThumbnailsInGallery, "show_images_as_thumbnails_in_gallery")                       \
    F(qint64, showAdditionalInformationAsListOnDetailPage,                                                   \
      "show_additional_information_as_list_on_detail_page")                                                  \
    F(QString, imageRatioOnListingPage, "image_ratio_on_listing_page")                                       \
    F(QString, imageRatioOnDetailPage, "image_ratio_on_detail_page")                                         \
    F(QString, imageShapeOnListingPage, "image_shape_on_listing_page")                                       \
    F(qint64, showCenterCropImagesOnDetailPage, "show_center_crop_images_on_detail_page")                    \
    F(qint64, showCenterCropImagesOnListingPage, "show_center_crop_images_on_listing_page")                  \
    F(qint64, enableWishlist, "enable_wishlist")                                                             \
    F(QString, filterRelatedProductsByOnDetailPage, "filter_related_products_by_on_detail_page")             \
    F(ColorStyleObject, discountBadgeBgColourObject, "discount_badge_bg_colour_object")                      \
    F(ColorStyleObject, discountBadgeTextColourObject, "discount_badge_text_colour_object")
    // Expands the list into the optional members, the fields() table and a field-by-field
    // operator==, in which two absent fields compare equal.
    ZEPH_RECORD(ProductSettings, ZEPH_PRODUCT_SETTINGS_FIELDS)
};

} // namespace app

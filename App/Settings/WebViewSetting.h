/*
 * Describes one web view's header, footer, loader, caching, colour, CSS and translation options as
 * a single record. Its fields are written once, in an X-macro list that is handed to ZEPH_RECORD.
 */
#pragma once

#include "App/Settings/ColorStyleObject.h"

namespace app {

struct WebViewSetting {
// Each F entry gives, in order, the member's C++ type, its member name and a quoted snake_case
// name. The whole list is passed to ZEPH_RECORD as its second argument. The show, enable and
// remember switches, including those whose quoted names end in _bool, are qint64 here, not bool,
// so any integer can arrive in them. The four colours share the ColorStyleObject type.
#define ZEPH_WEB_VIEW_SETTING_FIELDS(F)                                                                      \
    F(qint64, showDomain, "show_domain")                                                                     \
    F(qint64, showBackAndForthArrows, "show_back_and_forth_arrows")                                          \
    F(qint64, showOptionsShortcut, "show_options_shortcut")                                                  \
    F(qint64, showAppHeaderBool, "show_app_header_bool")                                                     \
    F(qint64, showWebViewHeaderBool, "show_web_view_header_bool")                                            \
    F(qint64, showWebViewFooterBool, "show_web_view_footer_bool")                                            \
    F(qint64, showWebViewSidebarBool, "show_web_view_sidebar_bool")                                          \
    F(QString, hideHTMLElementByClass, "hide_html_element_by_class")                                         \
    F(QString, hideHTMLElementByID, "hide_html_element_by_id")                                               \
    F(qint64, enablePinchToZoomBool, "enable_pinch_to_zoom_bool")                                            \
    F(qint64, rememberCookiesBool, "remember_cookies_bool")                                                  \
    F(qint64, showNativeLoader, "show_native_loader")                                                        \
    F(QString, nativeLoaderDuration, "native_loader_duration")                                               \
    F(qint64, showWebsiteTitle, "show_website_title")                                                        \
    F(qint64, showCustomTitle, "show_custom_title")                                                          \
    F(QString, customTitle, "custom_title")                                                                  \
    F(QString, titleAlignment, "title_alignment")                                                            \
    F(ColorStyleObject, backgroundColor, "background_color")                                                 \
    F(ColorStyleObject, borderColor, "border_color")                                                         \
    F(ColorStyleObject, iconColor, "icon_color")                                                             \
    F(ColorStyleObject, textColor, "text_color")                                                             \
    F(qint64, appendAppCodeVersionInUserAgent, "append_app_code_version_in_user_agent")                      \
    F(qint64, enableOverrideCssFeature, "enable_override_css_feature")                                       \
    F(QString, cssToOverride, "css_to_override")                                                             \
    F(qint64, enableWebsiteCachePolicy, "enable_website_cache_policy")                                       \
    F(qint64, enableForcefulCacheWebpages, "enable_forceful_cache_webpages")                                 \
    F(qint64, numberOfDaysToCache, "number_of_days_to_cache")                                                \
    F(QString, NumberOfDaysToCacheFormat, "number_of_days_to_cache_format")                                  \
    F(QString, translationUrl, "translation_url")                                                            \
    F(QString, translationCss, "translation_css")
    // To add, remove or rename a field, edit one F line above. The quoted name is written apart
    // from the member name, so renaming a member leaves its quoted name, and whatever ZEPH_RECORD
    // pairs with it, unchanged.
    ZEPH_RECORD(WebViewSetting, ZEPH_WEB_VIEW_SETTING_FIELDS)
};

} // namespace app

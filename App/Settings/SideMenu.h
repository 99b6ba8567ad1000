/*
 * Declares the side-menu configuration records. SideMenu holds a menu type, on/off statuses, three
 * lists of CustomCMSItems entries, a list of SocialMenu links, a MenuSettings block of styling and
 * a default entry. All are ZEPH_RECORD types, so each field is optional and absent on a missing or
 * null key. The first wrongly typed value fails the whole SideMenu with a path such as
 * "primary_menu[2].children[0].status". Nested records (settings, default_menu) are held in Shared
 * and copied only when a non-const access changes one of several copies, while lists and scalars
 * sit in std::optional.
 */
#pragma once

#include "App/Settings/ColorStyleObject.h"

namespace app {

// Styling for the side menu: the colour members are ColorStyleObject values and the grid options
// are whole numbers, so primary_menu_grid_column accepts 2 or 2.0 but fails on 2.5 or "2".
struct MenuSettings {
// Keys are compared byte for byte against the JSON, so the mixed spellings inside them must stay
// exactly as they are; renaming a member without touching its key leaves the JSON format
// unchanged.
#define ZEPH_MENU_SETTINGS_FIELDS(F)                                                                         \
    F(ColorStyleObject, menuBgColourObject, "menu_bg_colour_object")                                         \
    F(ColorStyleObject, menuBorderColourObject, "menu_border_colour_object")                                 \
    F(ColorStyleObject, menuTextColourObject, "menu_text_colour_object")                                     \
    F(ColorStyleObject, primaryMenuGridBgColourObject, "primary_menu_grid_bg_colour_object")                 \
    F(ColorStyleObject, primaryMenuGridBorderColourObject, "primary_menu_grid_border_colour_object")         \
    F(ColorStyleObject, primaryMenuIconColorObject, "primary_menu_icon_color_object")                        \
    F(ColorStyleObject, primaryMenuTextColorObject, "primary_menu_text_color_object")                        \
    F(ColorStyleObject, secondaryMenuGridBgColorObject, "secondary_menu_grid_bg_color_object")               \
    F(ColorStyleObject, secondaryMenuGridBorderColorObject, "secondary_menu_grid_border_color_object")       \
    F(ColorStyleObject, secondaryMenuIconColorObject, "secondary_menu_icon_color_object")                    \
    F(ColorStyleObject, secondaryMenuTextColorObject, "secondary_menu_text_color_object")                    \
    F(QString, menuText, "menu_text")                                                                        \
    F(QString, menuLogo, "menu_logo")                                                                        \
    F(QString, menuBarType, "menu_bar_type")                                                                 \
    F(qint64, primaryMenuGridColumn, "primary_menu_grid_column")                                             \
    F(QString, primaryMenuIconShape, "primary_menu_icon_shape")                                              \
    F(qint64, primaryMenuShowGridLayout, "primary_menu_show_grid_layout")                                    \
    F(qint64, primaryMenuShowIcons, "primary_menu_show_icons")                                               \
    F(qint64, primaryMenuShowText, "primary_menu_show_text")                                                 \
    F(qint64, secondaryMenuGridColumn, "secondary_menu_grid_column")                                         \
    F(QString, secondaryMenuIconShape, "secondary_menu_icon_shape")                                          \
    F(qint64, secondaryMenuShowGridLayout, "secondary_menu_show_grid_layout")                                \
    F(qint64, secondaryMenuShowIcons, "secondary_menu_show_icons")                                           \
    F(qint64, secondaryMenuShowText, "secondary_menu_show_text")                                             \
    F(qint64, enableHapticOnTouch, "enable_haptic_on_touch")
    ZEPH_RECORD(MenuSettings, ZEPH_MENU_SETTINGS_FIELDS)
};

// One side-menu entry; entries form a tree through `children`.
struct CustomCMSItems {
// children makes the type recursive: decoding, the direct reader, encoding and equality all
// descend into each child in turn, so their depth follows the nesting of the JSON. is_default and
// item_is_default are separate keys and decode into separate members. individual_selected_item_id
// is a string field, so an id sent as a JSON number fails with "expected string, got integer".
#define ZEPH_CUSTOM_CMS_ITEMS_FIELDS(F)                                                                      \
    F(qint64, status, "status")                                                                              \
    F(qint64, isDefault, "is_default")                                                                       \
    F(qint64, itemPosition, "item_position")                                                                 \
    F(QString, itemName, "item_name")                                                                        \
    F(QString, itemType, "item_type")                                                                        \
    F(QString, itemIcon, "item_icon")                                                                        \
    F(QString, itemIconType, "item_icon_type")                                                               \
    F(QString, restBase, "rest_base")                                                                        \
    F(QString, postType, "post_type")                                                                        \
    F(QString, itemTitle, "item_title")                                                                      \
    F(QString, individualSelectedItemID, "individual_selected_item_id")                                      \
    F(QString, webViewURL, "web_view_url")                                                                   \
    F(qint64, actualPosition, "actual_position")                                                             \
    F(QString, webViewProtocol, "web_view_protocol")                                                         \
    F(QString, itemIconFlaticonColor, "item_icon_flaticon_color")                                            \
    F(QString, itemIconNewtype, "item_icon_newtype")                                                         \
    F(QString, value, "value")                                                                               \
    F(QString, itemIDSel, "item_id_sel")                                                                     \
    F(QList<CustomCMSItems>, children, "children")                                                           \
    F(qint64, itemIsDefault, "item_is_default")
    // The generated operator== goes through detail::equal, which compares the children lists
    // element by element and so recurses through the whole tree.
    ZEPH_RECORD(CustomCMSItems, ZEPH_CUSTOM_CMS_ITEMS_FIELDS)
};

struct SocialMenu {
// One social link; item_position must be a whole number and the other members JSON strings.
#define ZEPH_SOCIAL_MENU_FIELDS(F)                                                                           \
    F(qint64, status, "status")                                                                              \
    F(qint64, itemPosition, "item_position")                                                                 \
    F(QString, itemName, "item_name")                                                                        \
    F(QString, itemValue, "item_value")                                                                      \
    F(QString, itemIcon, "item_icon")
    ZEPH_RECORD(SocialMenu, ZEPH_SOCIAL_MENU_FIELDS)
};

// The top-level side-menu record; custom_cms_items, primary_menu and secondary_menu are decoded
// separately, so an entry appearing in several lists becomes independent copies.
struct SideMenu {
// Keys other than these are skipped while decoding, and a key present with null leaves its member
// absent; an empty JSON array instead gives a present but empty list.
#define ZEPH_SIDE_MENU_FIELDS(F)                                                                             \
    F(QString, menuType, "menu_type")                                                                        \
    F(QList<CustomCMSItems>, customCMSItems, "custom_cms_items")                                             \
    F(qint64, primaryMenuStatus, "primary_menu_status")                                                      \
    F(qint64, secondaryMenuStatus, "secondary_menu_status")                                                  \
    F(qint64, enableMenu, "enable_menu")                                                                     \
    F(qint64, socialMenuStatus, "social_menu_status")                                                        \
    F(QList<CustomCMSItems>, primaryMenu, "primary_menu")                                                    \
    F(QList<CustomCMSItems>, secondaryMenu, "secondary_menu")                                                \
    F(MenuSettings, settings, "settings")                                                                    \
    F(CustomCMSItems, defaultMenu, "default_menu")                                                           \
    F(QList<SocialMenu>, socialMenu, "social_menu")
    // fields() keeps this order, which the direct reader uses to guess the next key: after
    // matching menu_type its search starts at custom_cms_items and wraps round to the start.
    ZEPH_RECORD(SideMenu, ZEPH_SIDE_MENU_FIELDS)
};

} // namespace app

/*
 * Declares three nested settings records for a bottom tab bar. BottomMenu holds one
 * BottomMenuStyle, a QList of BottomMenuItem and a qint64 switch, and the style in turn holds many
 * ColorStyleObject values beside plain qint64 and QString options. Each record lists its fields
 * once in an X-macro, where every F(type, member, key) entry pairs a member type and name with the
 * string key it is known by, and hands that list to ZEPH_RECORD from Record.h. Beyond the records
 * there are only two helpers that read items: isEnabledChatItem and visibleTabIndex.
 */
#pragma once

#include "App/Settings/ColorStyleObject.h"

namespace app {

// Options of the bar and its grid view. The field types are only ColorStyleObject, qint64 and
// QString, so every colour here is a nested record rather than a hex string.
struct BottomMenuStyle {
// The macro is defined inside the struct, but the preprocessor knows no scopes.
// ZEPH_BOTTOM_MENU_STYLE_FIELDS stays defined for every file that includes this header, since
// nothing undefines it, so each field list needs a name of its own across all headers.
#define ZEPH_BOTTOM_MENU_STYLE_FIELDS(F)                                                                     \
    F(ColorStyleObject, bottomMenuBgColourObject, "bottom_menu_bg_colour_object")                            \
    F(ColorStyleObject, bottomMenuBorderColourObject, "bottom_menu_border_colour_object")                    \
    F(ColorStyleObject, bottomMenuSelectedIconColourObject, "bottom_menu_selected_icon_colour_object")       \
    F(ColorStyleObject, bottomMenuIconColourObject, "bottom_menu_icon_colour_object")                        \
    F(ColorStyleObject, bottomMenuSelectedTextColourObject, "bottom_menu_selected_text_colour_object")       \
    F(ColorStyleObject, bottomMenuTextColourObject, "bottom_menu_text_colour_object")                        \
    F(ColorStyleObject, bottomMenuGridViewBgColorObject, "bottom_menu_grid_view_bg_color_object")            \
    F(ColorStyleObject, bottomMenuGridViewIconColorObject, "bottom_menu_grid_view_icon_color_object")        \
    F(ColorStyleObject, bottomMenuGridViewIconTextColorObject,                                               \
      "bottom_menu_grid_view_icon_text_color_object")                                                        \
    F(ColorStyleObject, bottomMenuGridViewTileBackgroundColorObject,                                         \
      "bottom_menu_grid_view_tile_background_color_object")                                                  \
    F(ColorStyleObject, bottomMenuGridViewTileBorderColorObject,                                             \
      "bottom_menu_grid_view_tile_border_color_object")                                                      \
    F(ColorStyleObject, bottomMenuGridPageBgColorObject, "bottom_menu_grid_page_bg_color_object")            \
    F(ColorStyleObject, bottomMenuGridViewSelectedIconTextColorObject,                                       \
      "bottom_menu_grid_view_selected_icon_text_color_object")                                               \
    F(ColorStyleObject, bottomMenuGridViewSelectedIconColorObject,                                           \
      "bottom_menu_grid_view_selected_icon_color_object")                                                    \
    F(qint64, bottomMenuGridViewColumn, "bottom_menu_grid_view_column")                                      \
    F(qint64, bottomMenuShowGridView, "bottom_menu_show_grid_view")                                          \
    F(qint64, bottomMenuGridViewShowIcon, "bottom_menu_grid_view_show_icon")                                 \
    F(qint64, bottomMenuGridViewShowText, "bottom_menu_grid_view_show_text")                                 \
    F(QString, bottomMenuGridViewTileShape, "bottom_menu_grid_view_tile_shape")                              \
    F(qint64, bottomMenuShowIcon, "bottom_menu_show_icon")                                                   \
    F(QString, bottomMenuIconForMenu, "bottom_menu_icon_for_menu")                                           \
    F(QString, bottomMenuTextForMenu, "bottom_menu_text_for_menu")                                           \
    F(qint64, bottomMenuShowText, "bottom_menu_show_text")                                                   \
    F(QString, bottomMenuIconColourTypeForMenu, "bottom_menu_icon_colour_type_for_menu")                     \
    F(ColorStyleObject, bottomMenuGridViewSelectedTileBackgroundColorObject,                                 \
      "bottom_menu_grid_view_selected_tile_background_color_object")                                         \
    F(ColorStyleObject, bottomMenuGridViewSelectedTileBorderColorObject,                                     \
      "bottom_menu_grid_view_selected_tile_border_color_object")                                             \
    F(qint64, enableHapticOnTouch, "enable_haptic_on_touch")
    // Entries reach ZEPH_RECORD in list order. Adding a field means adding one F line with its
    // type, member and key, and keeping the trailing backslash on every line but the last.
    ZEPH_RECORD(BottomMenuStyle, ZEPH_BOTTOM_MENU_STYLE_FIELDS)
};

// One tab of the bar: its positions, status and flags are qint64 values, and everything else, URLs
// and icon data included, is kept as QString.
struct BottomMenuItem {
// Two position fields, item_position and actual_position, are kept side by side; nothing in this
// header relates one to the other.
#define ZEPH_BOTTOM_MENU_ITEM_FIELDS(F)                                                                      \
    F(qint64, status, "status")                                                                              \
    F(qint64, itemPosition, "item_position")                                                                 \
    F(QString, itemName, "item_name")                                                                        \
    F(QString, itemType, "item_type")                                                                        \
    F(QString, itemIcon, "item_icon")                                                                        \
    F(QString, itemIconType, "item_icon_type")                                                               \
    F(qint64, isDefault, "is_default")                                                                       \
    F(QString, slug, "slug")                                                                                 \
    F(QString, restBase, "rest_base")                                                                        \
    F(QString, postType, "post_type")                                                                        \
    F(QString, itemTitle, "item_title")                                                                      \
    F(QString, invidualSelectedItemID, "invidual_selected_item_id")                                          \
    F(QString, webViewURL, "web_view_url")                                                                   \
    F(QString, itemIDSel, "item_id_sel")                                                                     \
    F(qint64, actualPosition, "actual_position")                                                             \
    F(QString, itemIconNewtype, "item_icon_newtype")                                                         \
    F(QString, itemIconFlaticonColor, "item_icon_flaticon_color")                                            \
    F(QString, webViewProtocol, "web_view_protocol")
    // The list macro is passed by name without arguments, so ZEPH_RECORD must invoke it itself
    // with its own F. Members declared after this line, such as isEnabledChatItem, are ordinary
    // members beside whatever the macro adds.
    ZEPH_RECORD(BottomMenuItem, ZEPH_BOTTOM_MENU_ITEM_FIELDS)

    // An active chat tab: item type "chat" with status 1.
    bool isEnabledChatItem() const;
};

// Top of the nesting. A field may itself be a record type (BottomMenuStyle) or a QList of one
// (BottomMenuItem), so the record machinery has to handle both nested records and lists of them.
struct BottomMenu {
// The items are a QList in stored order. By its comment, visibleTabIndex works from an item count
// over this stored list, so adding or removing entries can change which tabs count as visible.
#define ZEPH_BOTTOM_MENU_FIELDS(F)                                                                           \
    F(BottomMenuStyle, bottomMenuStyle, "bottom_menu_style")                                                 \
    F(QList<BottomMenuItem>, bottomMenuItems, "bottom_menu_items")                                           \
    F(qint64, enableBottomMenu, "enable_bottom_menu")
    ZEPH_RECORD(BottomMenu, ZEPH_BOTTOM_MENU_FIELDS)
};

// The tab index of an item in the stored tab list, when it sits on a visible tab: with six or more
// items the fifth tab is "More", so only positions 0-3 are visible; otherwise 0-4.
std::optional<qint64> visibleTabIndex(const BottomMenuItem& item, qsizetype itemCount);

} // namespace app

/*
 * Converts between ContentItemType and the service's item_type text using one table indexed by the
 * enumerator's value. The table's order must match the enumeration, so a new kind goes in at the
 * same place in both.
 */
#include "App/Content/Content.h"

#include <array>

namespace app {

namespace {

// In enumeration order.
constexpr std::array<const char*, 20> itemTypeTexts = {
    "title",       "heading",      "separator", "spacer",    "paragraph", "button",        "image",
    "gallery",     "code",         "category",  "tag",       "video",     "youtube_video", "facebook_video",
    "vimeo_video", "custom_video", "attribute", "banner_ad", "custom_ad", "comment",
};

} // namespace

std::optional<ContentItemType> contentItemTypeFromText(const QString& text)
{
    // Linear scan of the twenty texts; the first exact match gives the kind.
    for (std::size_t i = 0; i < itemTypeTexts.size(); ++i) {
        if (text == QLatin1StringView(itemTypeTexts[i]))
            return ContentItemType(i);
    }
    return std::nullopt;
}

QString contentItemTypeText(ContentItemType type)
{
    // Indexes directly, so type must be one of the declared enumerators.
    return QString::fromLatin1(itemTypeTexts[std::size_t(type)]);
}

std::optional<ContentItemType> Content::kind() const
{
    return itemType ? contentItemTypeFromText(*itemType) : std::nullopt;
}

} // namespace app

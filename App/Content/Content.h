/*
 * Declares the records of a page's content blocks. Each Content carries its kind as text, a Value
 * payload with a member per kind, a Style, a position and a status. Payloads the renderer lays out
 * also inherit LayoutState, which holds renderer data beside the JSON fields. Value and Category
 * refer to each other through Content, so Category is declared ahead and Value holds it only in a
 * list.
 */
#pragma once

#include "App/Content/Media.h"
#include "App/Content/Tag.h"
#include "App/Settings/ColorStyleObject.h"

// Blocks and categories live together: a category holds one block and a block may hold categories.

namespace app {

// Order matters: Content.cpp's text table is indexed by these values, so enumerators and texts
// move together. For example, youtubeVideo is value 12 and maps to "youtube_video".
enum class ContentItemType {
    title,
    heading,
    separator,
    spacer,
    paragraph,
    button,
    image,
    gallery,
    code,
    category,
    tag,
    video,
    youtubeVideo,
    facebookVideo,
    vimeoVideo,
    customVideo,
    attribute,
    bannerAd,
    customAd,
    comment,
};

// Exact, case-sensitive; any other text is no kind.
std::optional<ContentItemType> contentItemTypeFromText(const QString& text);
// Gives the service's text for a kind; the reverse of contentItemTypeFromText.
QString contentItemTypeText(ContentItemType type);

// What the renderer measures while laying a block out; never read from or written to JSON.
struct LayoutState {
    // Zero until the renderer has measured the block.
    double height = 0;
    bool isLoaded = false;
};

// Shared by the four text-only payloads, each of which holds a single "text" field.
#define ZEPH_TEXT_PAYLOAD_FIELDS(F) F(QString, text, "text")

// Title and Heading carry no layout state, unlike Paragraph and CodeHtml.
struct Title {
    ZEPH_RECORD(Title, ZEPH_TEXT_PAYLOAD_FIELDS)
};

struct Heading {
    ZEPH_RECORD(Heading, ZEPH_TEXT_PAYLOAD_FIELDS)
};

struct Paragraph : LayoutState {
    ZEPH_RECORD(Paragraph, ZEPH_TEXT_PAYLOAD_FIELDS)
};

struct CodeHtml : LayoutState {
    ZEPH_RECORD(CodeHtml, ZEPH_TEXT_PAYLOAD_FIELDS)
};

// The button's label, link and both target fields are kept as the service sends them.
struct Button {
#define ZEPH_BUTTON_FIELDS(F)                                                                                \
    F(QString, text, "text")                                                                                 \
    F(QString, link, "link")                                                                                 \
    F(QString, target, "target")                                                                             \
    F(QString, targetAlias, "target_alias")
    ZEPH_RECORD(Button, ZEPH_BUTTON_FIELDS)
};

// Value uses this one record for both the YouTube and the Vimeo payloads.
struct Video : LayoutState {
#define ZEPH_VIDEO_FIELDS(F) F(QString, videoID, "video_id")
    ZEPH_RECORD(Video, ZEPH_VIDEO_FIELDS)
};

// Holds both an id and a URL, either of which may be absent.
struct FacebookVideo : LayoutState {
#define ZEPH_FACEBOOK_VIDEO_FIELDS(F)                                                                        \
    F(QString, videoID, "video_id")                                                                          \
    F(QString, videoURL, "video_url")
    ZEPH_RECORD(FacebookVideo, ZEPH_FACEBOOK_VIDEO_FIELDS)
};

// Source, URL and thumbnail are all SourceFile records rather than plain text.
struct CustomVideo : LayoutState {
#define ZEPH_CUSTOM_VIDEO_FIELDS(F)                                                                          \
    F(SourceFile, sourceFile, "source_file")                                                                 \
    F(SourceFile, sourceUrl, "source_url")                                                                   \
    F(SourceFile, thumbnail, "thumbnail")
    ZEPH_RECORD(CustomVideo, ZEPH_CUSTOM_VIDEO_FIELDS)
};

// Sizes such as height, width and aspect ratio are kept as text. Each colour has a plain text form
// and a ColorStyleObject form side by side.
struct Style {
#define ZEPH_STYLE_FIELDS(F)                                                                                 \
    F(QString, aspectRatio, "aspect_ratio")                                                                  \
    F(QString, textAlign, "text_align")                                                                      \
    F(QString, textColor, "text_color")                                                                      \
    F(ColorStyleObject, textColorObject, "text_color_object")                                                \
    F(QString, height, "height")                                                                             \
    F(qint64, row, "row")                                                                                    \
    F(qint64, column, "column")                                                                              \
    F(QString, color, "color")                                                                               \
    F(ColorStyleObject, colorObject, "color_object")                                                         \
    F(bool, boldText, "bold_text")                                                                           \
    F(bool, italicText, "italic_text")                                                                       \
    F(bool, underline, "underline")                                                                          \
    F(QString, buttonColor, "button_color")                                                                  \
    F(ColorStyleObject, buttonColorObject, "button_color_object")                                            \
    F(QString, width, "width")
    ZEPH_RECORD(Style, ZEPH_STYLE_FIELDS)
};

// Value names Category in a list before Category is defined, and Category in turn holds a Content
// that holds a Value.
struct Category;

// A block's payload: one member per kind that has one; any mix is read and written back.
struct Value {
// Each JSON key is the kind's text. No member exists for separator, spacer, video, attribute,
// banner_ad, custom_ad or comment, while adName has no matching kind text.
#define ZEPH_VALUE_FIELDS(F)                                                                                 \
    F(Title, title, "title")                                                                                 \
    F(FeaturedMedia, image, "image")                                                                         \
    F(Paragraph, paragraph, "paragraph")                                                                     \
    F(QList<FeaturedMedia>, gallery, "gallery")                                                              \
    F(Heading, heading, "heading")                                                                           \
    F(Button, button, "button")                                                                              \
    F(CodeHtml, code, "code")                                                                                \
    F(QList<Category>, category, "category")                                                                 \
    F(QList<Tag>, tag, "tag")                                                                                \
    F(Video, youtubeVideo, "youtube_video")                                                                  \
    F(FacebookVideo, facebookVideo, "facebook_video")                                                        \
    F(Video, vimeoVideo, "vimeo_video")                                                                      \
    F(CustomVideo, customVideo, "custom_video")                                                              \
    F(QString, adName, "ad_name")
    ZEPH_RECORD(Value, ZEPH_VALUE_FIELDS)
};

// One block; its kind stays text so that kinds this app does not know survive a round trip.
struct Content {
// position and status are numbers; itemType stays raw text, and kind() interprets it.
#define ZEPH_CONTENT_FIELDS(F)                                                                               \
    F(QString, itemType, "item_type")                                                                        \
    F(Value, value, "value")                                                                                 \
    F(qint64, position, "position")                                                                          \
    F(Style, style, "style")                                                                                 \
    F(qint64, status, "status")
    ZEPH_RECORD(Content, ZEPH_CONTENT_FIELDS)

    std::optional<ContentItemType> kind() const;
};

// A category's picture.
struct Image {
// The id comes from the "_id" key. The file reference here is plain text, unlike CustomVideo's
// SourceFile fields.
#define ZEPH_IMAGE_FIELDS(F)                                                                                 \
    F(QString, id, "_id")                                                                                    \
    F(QString, type, "type")                                                                                 \
    F(qint64, appID, "app_id")                                                                               \
    F(qint64, clientID, "client_id")                                                                         \
    F(QString, title, "title")                                                                               \
    F(QString, slug, "slug")                                                                                 \
    F(QString, meta, "meta")                                                                                 \
    F(QString, description, "description")                                                                   \
    F(QString, caption, "caption")                                                                           \
    F(QString, altText, "alt_text")                                                                          \
    F(QString, mediaType, "media_type")                                                                      \
    F(QString, mimeType, "mime_type")                                                                        \
    F(MediaDetails, mediaDetails, "media_details")                                                           \
    F(QString, sourceFile, "source_file")                                                                    \
    F(QString, createdAt, "created_at")
    ZEPH_RECORD(Image, ZEPH_IMAGE_FIELDS)
};

struct Category {
// A category embeds one Content block and its own Image. parent is text while level and count are
// numbers.
#define ZEPH_CATEGORY_FIELDS(F)                                                                              \
    F(QString, id, "_id")                                                                                    \
    F(qint64, count, "count")                                                                                \
    F(qint64, appID, "app_id")                                                                               \
    F(qint64, userID, "user_id")                                                                             \
    F(qint64, clientID, "client_id")                                                                         \
    F(Content, content, "content")                                                                           \
    F(QString, name, "name")                                                                                 \
    F(QString, slug, "slug")                                                                                 \
    F(QString, taxonomy, "taxonomy")                                                                         \
    F(QString, parent, "parent")                                                                             \
    F(Image, image, "image")                                                                                 \
    F(qint64, level, "level")                                                                                \
    F(QString, updatedAt, "updated_at")                                                                      \
    F(QString, createdAt, "created_at")
    ZEPH_RECORD(Category, ZEPH_CATEGORY_FIELDS)
};

} // namespace app

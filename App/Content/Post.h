/*
 * Declares the page and post records and the records nested in them as field lists expanded by
 * ZEPH_RECORD. Each F entry gives a type, a member and its JSON key. Post and Page both begin with
 * ZEPH_PAGE_POST_HEAD_FIELDS and then add their own tails. Attribute and AttrValue describe the
 * filters offered with a post list, PostList wraps one reply page, and PostBookMark is the
 * bookmark kept on the device.
 */
#pragma once

#include "App/Content/Content.h"

namespace app {

// The author's own id is the text "_id", while "user_id" is a number; both times stay as the text
// received, unparsed.
struct Author {
#define ZEPH_AUTHOR_FIELDS(F)                                                                                \
    F(QString, id, "_id")                                                                                    \
    F(qint64, userID, "user_id")                                                                             \
    F(QString, name, "name")                                                                                 \
    F(QString, profileImage, "profile_image")                                                                \
    F(QString, updatedAt, "updated_at")                                                                      \
    F(QString, createdAt, "created_at")
    ZEPH_RECORD(Author, ZEPH_AUTHOR_FIELDS)
};

// One value of a filter attribute; isSelected is the filter screen's choice, never serialised.
struct AttrValue {
// The value's id is read from "_id", unlike Attribute, whose id key is plain "id".
#define ZEPH_ATTR_VALUE_FIELDS(F)                                                                            \
    F(QString, id, "_id")                                                                                    \
    F(QString, name, "name")
    // isSelected is declared outside the field list, so a freshly decoded value always starts
    // unselected, and a reloaded list loses any earlier choices unless they are copied across.
    ZEPH_RECORD(AttrValue, ZEPH_ATTR_VALUE_FIELDS)

    bool isSelected = false;
};

// One filter attribute of a post list; selectedCount is kept by the filter screens, never serialised.
struct Attribute {
// The icon key here is "icon_name", while AttributesDatum reads its icon from
// "attribute_icon_name".
#define ZEPH_ATTRIBUTE_FIELDS(F)                                                                             \
    F(QString, id, "id")                                                                                     \
    F(QString, label, "label")                                                                               \
    F(QList<AttrValue>, values, "values")                                                                    \
    F(QString, iconName, "icon_name")
    ZEPH_RECORD(Attribute, ZEPH_ATTRIBUTE_FIELDS)

    qint64 selectedCount = 0;
};

// A term marked with "deleted_at" is still decoded like any other; the text is kept and not
// checked here.
struct Term {
#define ZEPH_TERM_FIELDS(F)                                                                                  \
    F(QString, id, "id")                                                                                     \
    F(QString, label, "label")                                                                               \
    F(QString, identifier, "identifier")                                                                     \
    F(QString, deletedAt, "deleted_at")
    ZEPH_RECORD(Term, ZEPH_TERM_FIELDS)
};

// One attribute a post carries, with the terms that apply to it.
struct AttributesDatum {
// Shares id, label, identifier and deleted_at with Term and adds the list of terms and an icon, so
// one attribute and its terms decode from a single object.
#define ZEPH_ATTRIBUTES_DATUM_FIELDS(F)                                                                      \
    F(QString, id, "id")                                                                                     \
    F(QString, label, "label")                                                                               \
    F(QString, identifier, "identifier")                                                                     \
    F(QList<Term>, terms, "terms")                                                                           \
    F(QString, attributeIconName, "attribute_icon_name")                                                     \
    F(QString, deletedAt, "deleted_at")
    ZEPH_RECORD(AttributesDatum, ZEPH_ATTRIBUTES_DATUM_FIELDS)
};

// The leading fields that pages and posts share, in their key order.
#define ZEPH_PAGE_POST_HEAD_FIELDS(F)                                                                        \
    F(QString, id, "_id")                                                                                    \
    F(qint64, appID, "app_id")                                                                               \
    F(qint64, userID, "user_id")                                                                             \
    F(qint64, clientID, "client_id")                                                                         \
    F(QString, type, "type")                                                                                 \
    F(QString, title, "title")                                                                               \
    F(QString, slug, "slug")                                                                                 \
    F(QString, pagePostDescription, "description")                                                           \
    F(QList<Content>, content, "content")                                                                    \
    F(QString, excerpt, "excerpt")                                                                           \
    F(FeaturedMedia, featuredMedia, "featured_media")

// Fields are listed in the order the keys are read, so the first bad key is the one reported.
struct Post {
// After the shared head come Post's own fields. The keys "_id" and "id" are distinct, held in id
// and pagePostID, so a reader has to pick the one it means.
#define ZEPH_POST_FIELDS(F)                                                                                  \
    ZEPH_PAGE_POST_HEAD_FIELDS(F)                                                                            \
    F(QString, sourceFile, "source_file")                                                                    \
    F(QString, commentStatus, "comment_status")                                                              \
    F(QString, parent, "parent")                                                                             \
    F(QString, status, "status")                                                                             \
    F(qint64, level, "level")                                                                                \
    F(QList<Category>, categories, "categories")                                                             \
    F(QList<Tag>, tags, "tags")                                                                              \
    F(QString, createdAt, "created_at")                                                                      \
    F(QString, pagePostID, "id")                                                                             \
    F(Author, authorData, "author_data")                                                                     \
    F(QString, relatedTo, "related_to")                                                                      \
    F(qint64, showAuthor, "show_author")                                                                     \
    F(qint64, showCategories, "show_categories")                                                             \
    F(qint64, showTags, "show_tags")                                                                         \
    F(qint64, showPublishDate, "show_publish_date")                                                          \
    F(qint64, showRelatedPosts, "show_related_posts")                                                        \
    F(qint64, overridePostMasterSettings, "override_post_master_settings")                                   \
    F(bool, isFeatured, "is_featured")                                                                       \
    F(QList<AttributesDatum>, attributesData, "attributes_data")                                             \
    F(qint64, isBookmarked, "is_bookmarked")
    ZEPH_RECORD(Post, ZEPH_POST_FIELDS)
};

// Fields in key order, like Post.
struct Page {
// Page drops Post's source_file, categories, tags, featured, bookmark, attribute data and later
// show_* fields. Instead it holds its sub-pages under "children" as full Page records, so a whole
// page tree comes from one object.
#define ZEPH_PAGE_FIELDS(F)                                                                                  \
    ZEPH_PAGE_POST_HEAD_FIELDS(F)                                                                            \
    F(QString, commentStatus, "comment_status")                                                              \
    F(QString, parent, "parent")                                                                             \
    F(QString, status, "status")                                                                             \
    F(qint64, level, "level")                                                                                \
    F(QString, createdAt, "created_at")                                                                      \
    F(QString, pagePostID, "id")                                                                             \
    F(QList<Page>, children, "children")                                                                     \
    F(Author, authorData, "author_data")                                                                     \
    F(QString, relatedTo, "related_to")                                                                      \
    F(qint64, showAuthor, "show_author")                                                                     \
    F(qint64, showCategories, "show_categories")                                                             \
    F(qint64, showTags, "show_tags")
    ZEPH_RECORD(Page, ZEPH_PAGE_FIELDS)
};

// The post list reply: one page of posts, the filter attributes offered with it, and the total.
struct PostList {
// posts holds only the returned page, so its size can be smaller than totalPostCount; the
// attributes travel with each reply.
#define ZEPH_POST_LIST_FIELDS(F)                                                                             \
    F(QList<Post>, posts, "posts")                                                                           \
    F(QList<Attribute>, attributes, "attributes")                                                            \
    F(qint64, totalPostCount, "total_post_count")
    ZEPH_RECORD(PostList, ZEPH_POST_LIST_FIELDS)
};

// A bookmark kept on the device; its keys are spelled like the members.
struct PostBookMark {
// Unlike Post's numeric is_bookmarked, both flags here are JSON booleans, and the keys use the
// member spelling rather than snake case.
#define ZEPH_POST_BOOK_MARK_FIELDS(F)                                                                        \
    F(QString, postId, "postId")                                                                             \
    F(bool, isBookMarked, "isBookMarked")                                                                    \
    F(bool, isSync, "isSync")
    ZEPH_RECORD(PostBookMark, ZEPH_POST_BOOK_MARK_FIELDS)
};

} // namespace app

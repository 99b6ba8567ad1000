/*
 * Declares the tag record as the service sends it, and one page of the tag list.
 */
#pragma once

#include "App/Settings/Record.h"

namespace app {

struct Tag {
// Each F entry gives the member's type, its name and the JSON key it is read from. The id comes
// from "_id".
#define ZEPH_TAG_FIELDS(F)                                                                                   \
    F(QString, id, "_id")                                                                                    \
    F(qint64, count, "count")                                                                                \
    F(qint64, appID, "app_id")                                                                               \
    F(qint64, userID, "user_id")                                                                             \
    F(qint64, clientID, "client_id")                                                                         \
    F(QString, description, "description")                                                                   \
    F(QString, name, "name")                                                                                 \
    F(QString, slug, "slug")                                                                                 \
    F(QString, taxonomy, "taxonomy")                                                                         \
    F(QString, updatedAt, "updated_at")                                                                      \
    F(QString, createdAt, "created_at")
    // ZEPH_RECORD expands the list. The members it yields are read elsewhere with value_or, so
    // each one may be absent.
    ZEPH_RECORD(Tag, ZEPH_TAG_FIELDS)
};

// One page of the tag list with the total the service holds.
struct TagList {
#define ZEPH_TAG_LIST_FIELDS(F)                                                                              \
    F(QList<Tag>, tags, "tags")                                                                              \
    F(qint64, tagsCount, "tags_count")
    // tagsCount is the total the service holds, so it can be larger than tags.size() on one page.
    ZEPH_RECORD(TagList, ZEPH_TAG_LIST_FIELDS)
};

} // namespace app

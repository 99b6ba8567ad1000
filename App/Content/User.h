#pragma once

#include "App/Settings/Record.h"

namespace app {

// The signed-in user, as the service sends it and as the session keeps it.
struct UserDetailModel {
#define ZEPH_USER_DETAIL_MODEL_FIELDS(F)                                                                     \
    F(QString, emailAddress, "email_address")                                                                \
    F(QString, firstName, "first_name")                                                                      \
    F(QString, lastName, "last_name")                                                                        \
    F(QString, phoneNumber, "phone_number")                                                                  \
    F(QString, address, "address")                                                                           \
    F(QString, createdAt, "created_at")                                                                      \
    F(QString, updatedAt, "updated_at")                                                                      \
    F(qint64, registrationType, "registration_type")                                                         \
    F(QList<QString>, bookmarkedPosts, "bookmarked_posts")
    ZEPH_RECORD(UserDetailModel, ZEPH_USER_DETAIL_MODEL_FIELDS)

    // Whether the entered names differ from the stored ones. Canonically equivalent texts are
    // equal; case and blanks count.
    bool hasNameChanges(const QString& firstName, const QString& lastName) const;
};

// The user-profile reply.
struct UserBaseModel {
#define ZEPH_USER_BASE_MODEL_FIELDS(F)                                                                       \
    F(QString, message, "message")                                                                           \
    F(UserDetailModel, user, "user")
    ZEPH_RECORD(UserBaseModel, ZEPH_USER_BASE_MODEL_FIELDS)
};

} // namespace app

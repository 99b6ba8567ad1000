/*
 * Declares the records decoded from the account service's answers: the token set that sign-in and
 * sign-up return, and the e-mail check's message and flag. Each F entry gives a field's type,
 * member name and JSON key, and ZEPH_RECORD expands the list.
 */
#pragma once

#include "App/Settings/Record.h"

namespace app {

// The token answer of sign-in and sign-up.
struct LoginModel {
#define ZEPH_LOGIN_MODEL_FIELDS(F)                                                                           \
    F(QString, accessToken, "access_token")                                                                  \
    F(qint64, expiresIn, "expires_in")                                                                       \
    F(QString, refreshToken, "refresh_token")                                                                \
    F(QString, tokenType, "token_type")
    ZEPH_RECORD(LoginModel, ZEPH_LOGIN_MODEL_FIELDS)
};

// The answer of the e-mail check.
struct VerifyEmailModel {
#define ZEPH_VERIFY_EMAIL_MODEL_FIELDS(F) F(QString, message, "message") F(bool, status, "status")
    ZEPH_RECORD(VerifyEmailModel, ZEPH_VERIFY_EMAIL_MODEL_FIELDS)
};

} // namespace app

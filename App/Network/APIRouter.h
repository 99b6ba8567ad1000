#pragma once

#include "Platform/Net/HttpSession.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace app {

// One call of the service's API: which endpoint and what the caller passes. Everything else (URL,
// method, encoding, headers) is worked out from the stored state when an accessor is called.
class APIRouter {
public:
    enum class Case {
        apiCMSGetAllPages,
        apiCMSGetAllPosts,
        apiCMSGetAllTags,
        apiCMSGetAllCategories,
        demoLogin,
        demoUserApps,
        demoUserRegister,
        demoForgetPassword,
        google,
        demoLogout,
        demoSignInWithApple,
        apiCMSVerifyUser,
        apiCMSLogin,
        apiCMSRegister,
        apiCMSUpdateUserProfile,
        apiCMSForgotPassword,
        apiCMSChangePassword,
        apiCMSGetBookmarks,
        apiCMSAddBookmark,
        apiCMSRemoveBookmark,
        getLatestTimestamp,
        apiCMSMaterToken,
        apiCMSGetAllSettings,
        apiCMSGetUserProfile,
        apiCMSLogout,
    };
    static constexpr int caseCount = int(Case::apiCMSLogout) + 1;

    using Parameters = QVariantMap;
    using OptionalParameters = std::optional<QVariantMap>;
    using OptionalPath = std::optional<QString>;

    // List cases: `urlString` is appended to the path ("/" + id for a detail); the id is
    // percent-encoded so that it stays one path segment.
    static APIRouter apiCMSGetAllPages(OptionalParameters parameters = {}, OptionalPath urlString = {});
    static APIRouter apiCMSGetAllPosts(OptionalParameters parameters = {}, OptionalPath urlString = {});
    static APIRouter apiCMSGetAllTags(OptionalParameters parameters = {}, OptionalPath urlString = {});
    static APIRouter apiCMSGetAllCategories(OptionalParameters parameters = {}, OptionalPath urlString = {});

    static APIRouter demoLogin(Parameters parameters);
    static APIRouter demoUserApps(Parameters parameters);
    static APIRouter demoUserRegister(Parameters parameters);
    static APIRouter demoForgetPassword(Parameters parameters);
    static APIRouter google(Parameters parameters);
    static APIRouter demoLogout(Parameters parameters);
    static APIRouter demoSignInWithApple(Parameters parameters);
    static APIRouter apiCMSVerifyUser(Parameters param);
    static APIRouter apiCMSLogin(Parameters parameters);
    static APIRouter apiCMSRegister(Parameters parameters);
    static APIRouter apiCMSUpdateUserProfile(Parameters parameters);
    static APIRouter apiCMSForgotPassword(Parameters parameter);
    static APIRouter apiCMSChangePassword(Parameters parameters);
    static APIRouter apiCMSGetBookmarks(Parameters parameters);
    static APIRouter apiCMSAddBookmark(Parameters parameters);
    static APIRouter apiCMSRemoveBookmark(Parameters parameters);

    static APIRouter getLatestTimestamp();
    static APIRouter apiCMSMaterToken();
    static APIRouter apiCMSGetAllSettings();
    static APIRouter apiCMSGetUserProfile();
    static APIRouter apiCMSLogout();

    Case routeCase() const { return m_case; }
    std::optional<QString> urlString() const { return m_urlString; }

    QString url() const;
    platform::HttpMethod method() const;
    std::optional<QVariantMap> parameters() const { return m_parameters; }
    platform::ParameterEncoding encoding() const;
    platform::HttpHeaders headers() const;

    static platform::HttpHeaders customerContentHeaders();
    static platform::HttpHeaders masterTokenHeaders();
    static platform::HttpHeaders administrationHeaders(bool signedIn);

    bool isAdministration() const;
    bool carriesTimestamp() const;

    // The pair sent as "ZephClientID" and "ZephClientSecret".
    struct ClientCredentials {
        QString clientID;
        QString secret;
    };
    static ClientCredentials clientCredentials();

    // The customer-content base: a usable stored "newBaseURL", else the environment's.
    static QString customerContentBase();
    // "/" followed by the rest percent-encoded as one segment; a text without the slash is
    // encoded whole.
    static QString encodedPathSuffix(const QString& urlString);

private:
    APIRouter(Case routeCase, OptionalParameters parameters, OptionalPath urlString = {});

    QString path() const;

    Case m_case;
    OptionalParameters m_parameters;
    OptionalPath m_urlString;
};

} // namespace app

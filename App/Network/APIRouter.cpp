/*
 * Works out each request's URL, method, parameter encoding and headers from an APIRouter case
 * together with stored settings. Routers are made only through the static factories that the three
 * macros define, and the accessors read stored state each time they are called, so two calls on
 * one router can give different timestamps or tokens. All three header builders start from
 * deviceHeaders and add the demo token; clientCredentials chooses the client pair from a chain of
 * stored sources, falling back to the build constants.
 */
#include "App/Network/APIRouter.h"

#include "App/Network/DeviceIdentifier.h"
#include "App/Network/ServerEnvironment.h"
#include "App/Settings/StoredKeys.h"
#include "BuildSettings.h"
#include "Platform/Core/Console.h"

#include <QDateTime>
#include <QUrl>

namespace app {

using platform::HttpHeaders;
using platform::HttpMethod;
using platform::ParameterEncoding;

// The inputs are only stored here; the URL, method and headers are computed later by the
// accessors.
APIRouter::APIRouter(Case routeCase, OptionalParameters parameters, OptionalPath urlString)
    : m_case(routeCase)
    , m_parameters(std::move(parameters))
    , m_urlString(std::move(urlString))
{
}

// List factories take optional parameters and an optional path suffix; the two macros below make
// factories that need a parameter map and factories that take nothing. All three are undefined
// after use.
#define ZEPH_LIST_CASE(name)                                                                                 \
    APIRouter APIRouter::name(OptionalParameters parameters, OptionalPath urlString)                         \
    {                                                                                                        \
        return APIRouter(Case::name, std::move(parameters), std::move(urlString));                           \
    }
#define ZEPH_PARAMETER_CASE(name)                                                                            \
    APIRouter APIRouter::name(Parameters parameters)                                                         \
    {                                                                                                        \
        return APIRouter(Case::name, std::move(parameters));                                                 \
    }
#define ZEPH_PLAIN_CASE(name)                                                                                \
    APIRouter APIRouter::name()                                                                              \
    {                                                                                                        \
        return APIRouter(Case::name, std::nullopt);                                                          \
    }

ZEPH_LIST_CASE(apiCMSGetAllPages)
ZEPH_LIST_CASE(apiCMSGetAllPosts)
ZEPH_LIST_CASE(apiCMSGetAllTags)
ZEPH_LIST_CASE(apiCMSGetAllCategories)
ZEPH_PARAMETER_CASE(demoLogin)
ZEPH_PARAMETER_CASE(demoUserApps)
ZEPH_PARAMETER_CASE(demoUserRegister)
ZEPH_PARAMETER_CASE(demoForgetPassword)
ZEPH_PARAMETER_CASE(google)
ZEPH_PARAMETER_CASE(demoLogout)
ZEPH_PARAMETER_CASE(demoSignInWithApple)
ZEPH_PARAMETER_CASE(apiCMSVerifyUser)
ZEPH_PARAMETER_CASE(apiCMSLogin)
ZEPH_PARAMETER_CASE(apiCMSRegister)
ZEPH_PARAMETER_CASE(apiCMSUpdateUserProfile)
ZEPH_PARAMETER_CASE(apiCMSForgotPassword)
ZEPH_PARAMETER_CASE(apiCMSChangePassword)
ZEPH_PARAMETER_CASE(apiCMSGetBookmarks)
ZEPH_PARAMETER_CASE(apiCMSAddBookmark)
ZEPH_PARAMETER_CASE(apiCMSRemoveBookmark)
ZEPH_PLAIN_CASE(getLatestTimestamp)
ZEPH_PLAIN_CASE(apiCMSMaterToken)
ZEPH_PLAIN_CASE(apiCMSGetAllSettings)
ZEPH_PLAIN_CASE(apiCMSGetUserProfile)
ZEPH_PLAIN_CASE(apiCMSLogout)

#undef ZEPH_LIST_CASE
#undef ZEPH_PARAMETER_CASE
#undef ZEPH_PLAIN_CASE

bool APIRouter::isAdministration() const
{
    // These seven cases use the administration base and administration headers; every other case
    // uses the customer-content base.
    switch (m_case) {
    case Case::demoLogin:
    case Case::demoUserApps:
    case Case::demoUserRegister:
    case Case::demoForgetPassword:
    case Case::google:
    case Case::demoLogout:
    case Case::demoSignInWithApple:
        return true;
    default:
        return false;
    }
}

// These cases get a "?timestamp=" query holding the current milliseconds, added in url().
bool APIRouter::carriesTimestamp() const
{
    switch (m_case) {
    case Case::apiCMSGetAllPages:
    case Case::apiCMSGetAllPosts:
    case Case::apiCMSGetAllTags:
    case Case::apiCMSGetAllCategories:
    case Case::getLatestTimestamp:
    case Case::apiCMSMaterToken:
    case Case::apiCMSGetAllSettings:
        return true;
    default:
        return false;
    }
}

// Paths are appended directly after the base. demoLogin and apiCMSLogin share "login", and
// demoLogout and apiCMSLogout share "logout"; only the base that isAdministration picks tells them
// apart.
QString APIRouter::path() const
{
    switch (m_case) {
    case Case::apiCMSGetAllPages:
        return QStringLiteral("pages");
    case Case::apiCMSGetAllPosts:
        return QStringLiteral("posts");
    case Case::apiCMSGetAllTags:
        return QStringLiteral("tags");
    case Case::apiCMSGetAllCategories:
        return QStringLiteral("categories");
    case Case::demoLogin:
        return QStringLiteral("login");
    case Case::demoUserApps:
        return QStringLiteral("user-app");
    case Case::demoUserRegister:
        return QStringLiteral("signup");
    case Case::demoForgetPassword:
        return QStringLiteral("forgot-password");
    case Case::google:
        return QStringLiteral("google");
    case Case::demoLogout:
        return QStringLiteral("logout");
    case Case::demoSignInWithApple:
        return QStringLiteral("apple");
    case Case::apiCMSVerifyUser:
        return QStringLiteral("verify-user");
    case Case::apiCMSLogin:
        return QStringLiteral("login");
    case Case::apiCMSRegister:
        return QStringLiteral("register");
    case Case::apiCMSUpdateUserProfile:
        return QStringLiteral("user/update-profile");
    case Case::apiCMSForgotPassword:
        return QStringLiteral("lost-password");
    case Case::apiCMSChangePassword:
        return QStringLiteral("user/change-password");
    case Case::apiCMSGetBookmarks:
        return QStringLiteral("bookmarks");
    case Case::apiCMSAddBookmark:
        return QStringLiteral("bookmarks/add");
    case Case::apiCMSRemoveBookmark:
        return QStringLiteral("bookmarks/remove");
    case Case::getLatestTimestamp:
        return QStringLiteral("get-latest-timestamp");
    case Case::apiCMSMaterToken:
        return QStringLiteral("master-token");
    case Case::apiCMSGetAllSettings:
        return QStringLiteral("settings");
    case Case::apiCMSGetUserProfile:
        return QStringLiteral("user/profile");
    case Case::apiCMSLogout:
        return QStringLiteral("logout");
    }
    // Reached only for a value outside the enum.
    return {};
}

// toPercentEncoding also encodes "/", so only a leading slash survives: "/a b/c" becomes
// "/a%20b%2Fc" and "x/y" becomes "x%2Fy".
QString APIRouter::encodedPathSuffix(const QString& urlString)
{
    if (urlString.startsWith(u'/'))
        return u'/' + QString::fromLatin1(QUrl::toPercentEncoding(urlString.mid(1)));
    return QString::fromLatin1(QUrl::toPercentEncoding(urlString));
}

QString APIRouter::customerContentBase()
{
    // The stored override is used only when baseOverrideRejection returns an empty text; otherwise
    // the reason is printed and the environment's base is used instead.
    const std::optional<QString> stored = UserDefaultsKeys::newBaseURL.string();
    if (stored) {
        const QString rejection = baseOverrideRejection(*stored, BaseOverridePolicy::fromBuild());
        if (rejection.isEmpty())
            return *stored;
        platform::Console::print(QStringLiteral("Stored newBaseURL ignored: %1").arg(rejection));
    }
    return app::customerContentBase(currentServerEnvironment());
}

QString APIRouter::url() const
{
    // For apiCMSGetAllPosts with suffix "/42" this gives the customer base + "posts" + "/42" +
    // "?timestamp=" + the current milliseconds. A "?" inside the suffix is percent-encoded, so the
    // timestamp is the only query text added here.
    QString text =
        isAdministration() ? administrationBase(currentServerEnvironment()) : customerContentBase();
    text += path();
    if (m_urlString)
        text += encodedPathSuffix(*m_urlString);
    if (carriesTimestamp()) {
        text += QStringLiteral("?timestamp=") + QString::number(QDateTime::currentMSecsSinceEpoch());
    }
    return text;
}

// GET for the reads and PUT for profile update and bookmark removal; everything else, including
// apiCMSAddBookmark and apiCMSLogout, is POST.
HttpMethod APIRouter::method() const
{
    switch (m_case) {
    case Case::apiCMSGetAllPages:
    case Case::apiCMSGetAllPosts:
    case Case::apiCMSGetAllTags:
    case Case::apiCMSGetAllCategories:
    case Case::apiCMSGetBookmarks:
    case Case::getLatestTimestamp:
    case Case::apiCMSMaterToken:
    case Case::apiCMSGetAllSettings:
    case Case::apiCMSGetUserProfile:
        return HttpMethod::Get;
    case Case::apiCMSUpdateUserProfile:
    case Case::apiCMSRemoveBookmark:
        return HttpMethod::Put;
    default:
        return HttpMethod::Post;
    }
}

// URL encoding for the list cases, forgotPassword, getBookmarks and logout; JSON for all other
// cases.
ParameterEncoding APIRouter::encoding() const
{
    switch (m_case) {
    case Case::apiCMSGetAllPages:
    case Case::apiCMSGetAllPosts:
    case Case::apiCMSGetAllTags:
    case Case::apiCMSGetAllCategories:
    case Case::apiCMSForgotPassword:
    case Case::apiCMSGetBookmarks:
    case Case::apiCMSLogout:
        return ParameterEncoding::Url;
    default:
        return ParameterEncoding::Json;
    }
}

HttpHeaders APIRouter::headers() const
{
    // The master-token call sends the "Bearer " scheme and leaves out the master token;
    // demoUserApps and demoLogout get the signed-in administration set, the other administration
    // cases the plain one.
    switch (m_case) {
    case Case::apiCMSMaterToken:
        return masterTokenHeaders();
    case Case::demoUserApps:
    case Case::demoLogout:
        return administrationHeaders(true);
    default:
        return isAdministration() ? administrationHeaders(false) : customerContentHeaders();
    }
}

static bool isFilled(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// The order of sources is: the selected app's pair if both parts are non-empty, then the preview
// pair if both parts are stored (even empty ones, since isFilled is not used there), then the
// stored Zeph pair if both parts are non-empty, and finally the build constants.
APIRouter::ClientCredentials APIRouter::clientCredentials()
{
    const std::optional<MultisiteConnectedStore> site = TypedDefaultsKeys::selectedApp.read();
    if (site && isFilled(site->clientID) && isFilled(site->secret))
        return {*site->clientID, *site->secret};

    const std::optional<QString> previewID = TypedDefaultsKeys::newClientID.read();
    const std::optional<QString> previewSecret = TypedDefaultsKeys::newClientSecret.read();
    if (previewID && previewSecret)
        return {*previewID, *previewSecret};

    const std::optional<QString> storedID = UserDefaultsKeys::ZephClientID.string();
    const std::optional<QString> storedSecret = UserDefaultsKeys::ZephClientSecret.string();
    if (isFilled(storedID) && isFilled(storedSecret))
        return {*storedID, *storedSecret};

    return {QString::fromUtf8(build::clientId), QString::fromUtf8(build::clientSecret)};
}

static void add(HttpHeaders& headers, const char* name, const QString& value)
{
    // The name is taken as raw bytes and the value is encoded as UTF-8.
    headers.append({QByteArray(name), value.toUtf8()});
}

// The items every header set starts with.
static HttpHeaders deviceHeaders()
{
    HttpHeaders headers;
    add(headers, "X-App-Device-Type", QStringLiteral("Ios"));
    add(headers, "X-App-Code-Ver", AppInfo::codeVersion);
    add(headers, "X-App-Ver", AppInfo::appVersion());
    add(headers, "UDID", deviceIdentifier());
    return headers;
}

// A stored client pair of its own asks for the preview-mode token, whichever pair is sent.
static void addDemoToken(HttpHeaders& headers)
{
    if (isFilled(UserDefaultsKeys::ZephClientID.string()) &&
        isFilled(UserDefaultsKeys::ZephClientSecret.string()))
        add(headers, "X-App-Demo-Token", QString::fromUtf8(build::demoToken));
}

static HttpHeaders contentHeaders(bool withMasterToken, QLatin1StringView authorizationScheme)
{
    // Headers go in this order: device items, Accept and Content-Type, the master token, the
    // client pair, the demo token, and Authorization.
    HttpHeaders headers = deviceHeaders();
    add(headers, "Accept", QStringLiteral("application/json"));
    add(headers, "Content-Type", QStringLiteral("application/json"));
    if (withMasterToken) {
        // With no stored token the header is left out, so customer requests sent before a master
        // token has been stored go without it.
        if (const std::optional<QString> token = TypedDefaultsKeys::accessToken.read())
            add(headers, "ZephMasterToken", *token);
    }
    const APIRouter::ClientCredentials credentials = APIRouter::clientCredentials();
    add(headers, "ZephClientID", credentials.clientID);
    add(headers, "ZephClientSecret", credentials.secret);
    addDemoToken(headers);
    // Sent whenever a user token is stored, even an empty one; the value is the scheme followed by
    // the token, so customer-content requests carry the bare token.
    if (const std::optional<QString> userToken = UserDefaultsKeys::userAccessToken.string())
        add(headers, "Authorization", authorizationScheme + *userToken);
    return headers;
}

HttpHeaders APIRouter::customerContentHeaders()
{
    return contentHeaders(true, QLatin1StringView());
}

HttpHeaders APIRouter::masterTokenHeaders()
{
    return contentHeaders(false, QLatin1StringView("Bearer "));
}

HttpHeaders APIRouter::administrationHeaders(bool signedIn)
{
    // Administration headers carry no Accept, Content-Type or client pair; when signed in, the
    // bearer token and key are added only if a demo token is stored.
    HttpHeaders headers = deviceHeaders();
    addDemoToken(headers);
    if (signedIn) {
        if (const std::optional<QString> token = TypedDefaultsKeys::newDemoAccessToken.read()) {
            add(headers, "Authorization", QStringLiteral("Bearer ") + *token);
            add(headers, "key", QString::fromUtf8(build::adminKey));
        }
    }
    return headers;
}

} // namespace app

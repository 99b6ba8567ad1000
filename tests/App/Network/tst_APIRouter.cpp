/*
 * Checks that each APIRouter route builds the expected method, URL, parameters, encoding and
 * header set, and how stored credentials, the server environment and a stored base-URL override
 * change what is built. Each test gets its router from a lambda in a data row, so the router is
 * built only after init has cleared every stored key the router reads and the row's own setup has
 * run. The helpers build the expected base URLs and header lists from the build constants, so a
 * build with other hosts or credentials still passes. sentQuery pushes a built router through
 * HttpEncoding::prepare, letting wire check the query string and body that would actually be sent.
 */
#include "App/Network/APIRouter.h"
#include "App/Network/DeviceIdentifier.h"
#include "App/Network/ServerEnvironment.h"
#include "App/Settings/StoredKeys.h"
#include "BuildSettings.h"
#include "Platform/Core/Console.h"
#include "Platform/Net/HttpEncoding.h"
#include "TestSupport/TestMain.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>

using namespace app;
using platform::HttpHeaders;
using platform::HttpMethod;
using platform::ParameterEncoding;

using RouterFactory = std::function<APIRouter()>;
using StateSetup = std::function<void()>;
// These declarations let std::function factories and the enum and optional types travel through
// QTest data columns and QFETCH. Wrapping routers and setups in lambdas delays their work until
// the test slot runs, after init.
Q_DECLARE_METATYPE(RouterFactory)
Q_DECLARE_METATYPE(StateSetup)
Q_DECLARE_METATYPE(HttpMethod)
Q_DECLARE_METATYPE(ParameterEncoding)
Q_DECLARE_METATYPE(ServerEnvironment)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The one-key map given to every route that takes parameters; endpoints compares the router's
// parameters back against this same map.
const QVariantMap someParameters{{QStringLiteral("email"), QStringLiteral("a@b.c")}};

// Joins scheme, "://", the environment's host prefix, the content or administration host, and
// "/api/" or "/api/user/". environments checks that for a non-production environment the result
// contains "://" followed by the lower-cased environment name and a dot, e.g. "://stage." for
// Stage.
QString expectedBase(bool administration, ServerEnvironment environment = ServerEnvironment::Production)
{
    return QLatin1String(build::serviceScheme) + QLatin1String("://") + hostPrefix(environment) +
           QLatin1String(administration ? build::adminHost : build::contentHost) +
           QLatin1String(administration ? "/api/user/" : "/api/");
}

// The four items every header set starts with, then the given ones.
HttpHeaders expectHeaders(const HttpHeaders& rest)
{
    // The four identifying headers that every expected list begins with, for content, master-token
    // and administration routes alike; the headers passed in are appended after them.
    HttpHeaders headers{{"X-App-Device-Type", "Ios"},
                        {"X-App-Code-Ver", "1.6.0"},
                        {"X-App-Ver", AppInfo::appVersion().toUtf8()},
                        {"UDID", deviceIdentifier().toUtf8()}};
    return headers + rest;
}

// jsonAccept opens every content and master-token header list; buildPair is the build-time client
// pair those routes fall back to when no stored pair is picked.
const HttpHeaders jsonAccept{{"Accept", "application/json"}, {"Content-Type", "application/json"}};
const HttpHeaders buildPair{{"ZephClientID", build::clientId}, {"ZephClientSecret", build::clientSecret}};

// nullopt and an empty string are separate cases for both fields: the headerSets rows use an
// absent id and an empty secret to push the router past the selected site's pair.
MultisiteConnectedStore site(std::optional<QString> clientID, std::optional<QString> secret)
{
    MultisiteConnectedStore store;
    store.clientID = std::move(clientID);
    store.secret = std::move(secret);
    return store;
}

// Writes every credential source the header rules consult except the preview pair (newClientID and
// newClientSecret), so the rows that need a preview pair set it themselves.
void storeEverything()
{
    TypedDefaultsKeys::accessToken.write(QStringLiteral("master-1"));
    // Each key gets a distinct value, so a header's value shows which source it came from; for
    // example "user-1" is sent bare by content routes but as "Bearer user-1" by the master-token
    // route.
    UserDefaultsKeys::userAccessToken.set(QStringLiteral("user-1"));
    UserDefaultsKeys::ZephClientID.set(QStringLiteral("zeph-id"));
    UserDefaultsKeys::ZephClientSecret.set(QStringLiteral("zeph-secret"));
    TypedDefaultsKeys::selectedApp.write(site(QStringLiteral("site-id"), QStringLiteral("site-secret")));
    TypedDefaultsKeys::newDemoAccessToken.write(QStringLiteral("demo-1"));
}

// Query parameters of a prepared request's URL, in the order sent.
QString sentQuery(const APIRouter& router, QByteArray* body = nullptr)
{
    // Builds the same five-part request the network layer would get and runs it through
    // HttpEncoding::prepare. If preparing fails, the result is "unusable: " plus the error text,
    // so wire's comparison fails and prints the reason instead of reading an empty result.
    platform::HttpRequest request{router.method(), router.url(), router.parameters(), router.encoding(),
                                  router.headers()};
    QString error;
    const std::optional<platform::SentRequest> sent = platform::HttpEncoding::prepare(request, {}, &error);
    if (!sent)
        return QStringLiteral("unusable: ") + error;
    // body is an optional out-parameter, filled only when preparing succeeded; wire uses it to
    // compare form and JSON bodies.
    if (body)
        *body = sent->body;
    // FullyEncoded keeps percent-escapes such as %20 and %26 exactly as they would be sent, which
    // the expected strings in wire_data depend on.
    return sent->url.query(QUrl::FullyEncoded);
}

} // namespace

class TestAPIRouter : public QObject {
    Q_OBJECT

private slots:
    // QTest calls init before every test function and before every data row, so stored state
    // written by storeEverything or by a row's setup cannot carry into the next row.
    void init()
    {
        TypedDefaultsKeys::accessToken.remove();
        TypedDefaultsKeys::selectedApp.remove();
        TypedDefaultsKeys::newClientID.remove();
        TypedDefaultsKeys::newClientSecret.remove();
        TypedDefaultsKeys::newDemoAccessToken.remove();
        UserDefaultsKeys::userAccessToken.remove();
        UserDefaultsKeys::ZephClientID.remove();
        UserDefaultsKeys::ZephClientSecret.remove();
        UserDefaultsKeys::ZephEnvironment.remove();
        UserDefaultsKeys::newBaseURL.remove();
    }

    // One row per route, written in the order of APIRouter::Case. The row's position is its
    // expected case number, and the final check ties the number of rows to APIRouter::caseCount,
    // so a route with no row here makes this function fail.
    void endpoints_data()
    {
        QTest::addColumn<RouterFactory>("router");
        QTest::addColumn<int>("index");
        QTest::addColumn<HttpMethod>("method");
        QTest::addColumn<bool>("administration");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("timestamp");
        QTest::addColumn<ParameterEncoding>("encoding");
        QTest::addColumn<QString>("headerSet");

        const auto Get = HttpMethod::Get, Post = HttpMethod::Post, Put = HttpMethod::Put;
        const auto Url = ParameterEncoding::Url, Json = ParameterEncoding::Json;
        const QVariantMap p = someParameters;
        int index = 0;
        // The lambda captures index by reference and post-increments it, so rows are numbered 0,
        // 1, 2… in the order they are written; moving a row breaks the routeCase check in
        // endpoints.
        auto row = [&](const char* name, RouterFactory make, HttpMethod method, bool admin, const char* path,
                       bool timestamp, ParameterEncoding encoding, const char* headerSet) {
            QTest::newRow(name) << make << index++ << method << admin << QString::fromLatin1(path)
                                << timestamp << encoding << QString::fromLatin1(headerSet);
        };
        // headerSet names which helper gives the expected headers: "cc" for
        // customerContentHeaders, "master" for masterTokenHeaders, and "anonymous" or "signedIn"
        // for administrationHeaders(false) or administrationHeaders(true).
        row(
            "apiCMSGetAllPages", [] { return APIRouter::apiCMSGetAllPages(); }, Get, false, "pages", true,
            Url, "cc");
        row(
            "apiCMSGetAllPosts", [] { return APIRouter::apiCMSGetAllPosts(); }, Get, false, "posts", true,
            Url, "cc");
        row(
            "apiCMSGetAllTags", [] { return APIRouter::apiCMSGetAllTags(); }, Get, false, "tags", true, Url,
            "cc");
        row(
            "apiCMSGetAllCategories", [] { return APIRouter::apiCMSGetAllCategories(); }, Get, false,
            "categories", true, Url, "cc");
        row(
            "demoLogin", [p] { return APIRouter::demoLogin(p); }, Post, true, "login", false, Json,
            "anonymous");
        row(
            "demoUserApps", [p] { return APIRouter::demoUserApps(p); }, Post, true, "user-app", false, Json,
            "signedIn");
        row(
            "demoUserRegister", [p] { return APIRouter::demoUserRegister(p); }, Post, true, "signup", false,
            Json, "anonymous");
        row(
            "demoForgetPassword", [p] { return APIRouter::demoForgetPassword(p); }, Post, true,
            "forgot-password", false, Json, "anonymous");
        row(
            "google", [p] { return APIRouter::google(p); }, Post, true, "google", false, Json, "anonymous");
        row(
            "demoLogout", [p] { return APIRouter::demoLogout(p); }, Post, true, "logout", false, Json,
            "signedIn");
        row(
            "demoSignInWithApple", [p] { return APIRouter::demoSignInWithApple(p); }, Post, true, "apple",
            false, Json, "anonymous");
        row(
            "apiCMSVerifyUser", [p] { return APIRouter::apiCMSVerifyUser(p); }, Post, false, "verify-user",
            false, Json, "cc");
        row(
            "apiCMSLogin", [p] { return APIRouter::apiCMSLogin(p); }, Post, false, "login", false, Json,
            "cc");
        row(
            "apiCMSRegister", [p] { return APIRouter::apiCMSRegister(p); }, Post, false, "register", false,
            Json, "cc");
        row(
            "apiCMSUpdateUserProfile", [p] { return APIRouter::apiCMSUpdateUserProfile(p); }, Put, false,
            "user/update-profile", false, Json, "cc");
        // Unlike its JSON neighbours this route encodes as Url; wire shows its parameters then go
        // out as a form-encoded body.
        row(
            "apiCMSForgotPassword", [p] { return APIRouter::apiCMSForgotPassword(p); }, Post, false,
            "lost-password", false, Url, "cc");
        row(
            "apiCMSChangePassword", [p] { return APIRouter::apiCMSChangePassword(p); }, Post, false,
            "user/change-password", false, Json, "cc");
        row(
            "apiCMSGetBookmarks", [p] { return APIRouter::apiCMSGetBookmarks(p); }, Get, false, "bookmarks",
            false, Url, "cc");
        row(
            "apiCMSAddBookmark", [p] { return APIRouter::apiCMSAddBookmark(p); }, Post, false,
            "bookmarks/add", false, Json, "cc");
        row(
            "apiCMSRemoveBookmark", [p] { return APIRouter::apiCMSRemoveBookmark(p); }, Put, false,
            "bookmarks/remove", false, Json, "cc");
        // From this case to the end, the routes take no parameters. endpoints relies on them
        // coming last in the case order, since it decides "no payload" from index >=
        // getLatestTimestamp.
        row(
            "getLatestTimestamp", [] { return APIRouter::getLatestTimestamp(); }, Get, false,
            "get-latest-timestamp", true, Json, "cc");
        row(
            "apiCMSMaterToken", [] { return APIRouter::apiCMSMaterToken(); }, Get, false, "master-token",
            true, Json, "master");
        row(
            "apiCMSGetAllSettings", [] { return APIRouter::apiCMSGetAllSettings(); }, Get, false, "settings",
            true, Json, "cc");
        row(
            "apiCMSGetUserProfile", [] { return APIRouter::apiCMSGetUserProfile(); }, Get, false,
            "user/profile", false, Json, "cc");
        row(
            "apiCMSLogout", [] { return APIRouter::apiCMSLogout(); }, Post, false, "logout", false, Url,
            "cc");
        // Fails if APIRouter gains or loses a case without a matching row.
        QCOMPARE(index, APIRouter::caseCount);
    }

    void endpoints()
    {
        QFETCH(RouterFactory, router);
        QFETCH(int, index);
        QFETCH(HttpMethod, method);
        QFETCH(bool, administration);
        QFETCH(QString, path);
        QFETCH(bool, timestamp);
        QFETCH(ParameterEncoding, encoding);
        QFETCH(QString, headerSet);

        // Stored state is written before the router is built, so the comparison at the end
        // exercises the same header selection with every source present.
        storeEverything();
        const APIRouter value = router();
        QCOMPARE(int(value.routeCase()), index);
        QCOMPARE(value.method(), method);
        QCOMPARE(value.encoding(), encoding);
        // Whether parameters are expected comes from the row's position. Rows 0–3 are list routes
        // built with no arguments, and rows from getLatestTimestamp on take none, so only the rows
        // between them must carry someParameters. For example demoLogin at index 4 is neither, so
        // parameters must equal someParameters.
        const bool payloadLess = index >= int(APIRouter::Case::getLatestTimestamp);
        const bool listCase = index <= int(APIRouter::Case::apiCMSGetAllCategories);
        QCOMPARE(value.parameters().has_value(), !payloadLess && !listCase);
        if (value.parameters())
            QCOMPARE(*value.parameters(), someParameters);

        // url() is read between two clock readings, so the embedded timestamp must lie in [before,
        // after]. This shows the timestamp is taken in milliseconds since the epoch when url() is
        // called, not when the router is built.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QString url = value.url();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        const QString prefix = expectedBase(administration) + path;
        if (timestamp) {
            // The prefix is escaped so dots and slashes match literally, and the anchors allow
            // nothing but one timestamp item, e.g. "<base>pages?timestamp=123".
            const QRegularExpression shape(QLatin1String("^") + QRegularExpression::escape(prefix) +
                                           QLatin1String("\\?timestamp=(\\d+)$"));
            const QRegularExpressionMatch match = shape.match(url);
            QVERIFY2(match.hasMatch(), qPrintable(url));
            const qint64 ms = match.captured(1).toLongLong();
            QVERIFY(ms >= before && ms <= after);
        } else {
            QCOMPARE(url, prefix);
        }

        HttpHeaders expected;
        // The expected set comes from the router's own static helpers, so this checks only which
        // set each route picks; headerSets checks what the sets contain.
        if (headerSet == QLatin1String("cc"))
            expected = APIRouter::customerContentHeaders();
        else if (headerSet == QLatin1String("master"))
            expected = APIRouter::masterTokenHeaders();
        else
            expected = APIRouter::administrationHeaders(headerSet == QLatin1String("signedIn"));
        QCOMPARE(value.headers(), expected);
    }

    void headerSets_data()
    {
        // Each row gives a stored-state setup, a route and the full header list expected under
        // that state. Together the rows fix the order of preference for the client pair: a
        // selected site with both values, then a stored preview pair even if empty, then the
        // stored Zeph pair when its secret is not empty, then the build pair.
        QTest::addColumn<StateSetup>("setup");
        QTest::addColumn<RouterFactory>("router");
        QTest::addColumn<HttpHeaders>("expected");

        const auto posts = [] { return APIRouter::apiCMSGetAllPosts(); };
        const auto master = [] { return APIRouter::apiCMSMaterToken(); };
        const auto demoLogin = [] { return APIRouter::demoLogin(someParameters); };
        const auto demoUserApps = [] { return APIRouter::demoUserApps(someParameters); };
        const auto demoLogout = [] { return APIRouter::demoLogout(someParameters); };
        const HttpHeaders demoToken{{"X-App-Demo-Token", build::demoToken}};

        // With nothing stored, content routes send only the fixed headers, the JSON pair and the
        // build pair.
        QTest::newRow("content, nothing stored")
            << StateSetup([] {}) << RouterFactory(posts) << expectHeaders(jsonAccept + buildPair);
        // Content routes send the master token, the site pair, the demo token and the user token
        // unchanged as Authorization.
        QTest::newRow("content, everything stored")
            << StateSetup(storeEverything) << RouterFactory(posts)
            << expectHeaders(jsonAccept +
                             HttpHeaders{{"ZephMasterToken", "master-1"},
                                         {"ZephClientID", "site-id"},
                                         {"ZephClientSecret", "site-secret"}} +
                             demoToken + HttpHeaders{{"Authorization", "user-1"}});
        // The master-token route leaves out ZephMasterToken and prefixes the user token with
        // "Bearer ".
        QTest::newRow("master token, everything stored")
            << StateSetup(storeEverything) << RouterFactory(master)
            << expectHeaders(jsonAccept +
                             HttpHeaders{{"ZephClientID", "site-id"}, {"ZephClientSecret", "site-secret"}} +
                             demoToken + HttpHeaders{{"Authorization", "Bearer user-1"}});
        QTest::newRow("master token, nothing stored")
            << StateSetup([] {}) << RouterFactory(master) << expectHeaders(jsonAccept + buildPair);
        // Anonymous administration routes get the demo-token header only when credentials are
        // stored; with nothing stored they send only the four fixed headers.
        QTest::newRow("administration anonymous, everything stored")
            << StateSetup(storeEverything) << RouterFactory(demoLogin) << expectHeaders(demoToken);
        QTest::newRow("administration anonymous, nothing stored")
            << StateSetup([] {}) << RouterFactory(demoLogin) << expectHeaders({});
        // Signed-in administration routes authorise with the stored demo access token, not the
        // user token, and add the admin key.
        QTest::newRow("administration signed in, everything stored")
            << StateSetup(storeEverything) << RouterFactory(demoLogout)
            << expectHeaders(demoToken +
                             HttpHeaders{{"Authorization", "Bearer demo-1"}, {"key", build::adminKey}});
        // With only a demo access token stored, there is no X-App-Demo-Token header. In the rows
        // here that header appears only when a stored Zeph pair with a non-empty secret exists.
        QTest::newRow("administration signed in, only the demo token")
            << StateSetup([] { TypedDefaultsKeys::newDemoAccessToken.write(QStringLiteral("demo-2")); })
            << RouterFactory(demoUserApps)
            << expectHeaders({{"Authorization", "Bearer demo-2"}, {"key", build::adminKey}});
        // A user token alone is not enough: without a demo access token, no Authorization or key
        // header is sent.
        QTest::newRow("administration signed in, no demo token")
            << StateSetup([] { UserDefaultsKeys::userAccessToken.set(QStringLiteral("user-1")); })
            << RouterFactory(demoUserApps) << expectHeaders({});

        // A site whose secret is empty is passed over in favour of the preview pair.
        QTest::newRow("site with empty secret falls to the preview pair")
            << StateSetup([] {
                   TypedDefaultsKeys::selectedApp.write(site(QStringLiteral("site-id"), QString()));
                   TypedDefaultsKeys::newClientID.write(QStringLiteral("preview-id"));
                   TypedDefaultsKeys::newClientSecret.write(QStringLiteral("preview-secret"));
               })
            << RouterFactory(posts)
            << expectHeaders(jsonAccept + HttpHeaders{{"ZephClientID", "preview-id"},
                                                      {"ZephClientSecret", "preview-secret"}});
        // A preview pair stored as empty strings still counts as present and is sent empty, ahead
        // of the stored Zeph pair.
        QTest::newRow("preview pair stored empty is sent empty")
            << StateSetup([] {
                   TypedDefaultsKeys::newClientID.write(QString());
                   TypedDefaultsKeys::newClientSecret.write(QString());
                   UserDefaultsKeys::ZephClientID.set(QStringLiteral("zeph-id"));
                   UserDefaultsKeys::ZephClientSecret.set(QStringLiteral("zeph-secret"));
               })
            << RouterFactory(posts)
            << expectHeaders(jsonAccept + HttpHeaders{{"ZephClientID", ""}, {"ZephClientSecret", ""}} +
                             demoToken);
        // A preview id with no secret is not used, and neither is a site without an id, so the
        // stored Zeph pair is chosen.
        QTest::newRow("preview id without secret falls to the stored pair")
            << StateSetup([] {
                   TypedDefaultsKeys::newClientID.write(QStringLiteral("preview-id"));
                   TypedDefaultsKeys::selectedApp.write(site(std::nullopt, QStringLiteral("site-secret")));
                   UserDefaultsKeys::ZephClientID.set(QStringLiteral("zeph-id"));
                   UserDefaultsKeys::ZephClientSecret.set(QStringLiteral("zeph-secret"));
               })
            << RouterFactory(posts)
            << expectHeaders(jsonAccept +
                             HttpHeaders{{"ZephClientID", "zeph-id"}, {"ZephClientSecret", "zeph-secret"}} +
                             demoToken);
        // A stored Zeph pair with an empty secret is not used: the build pair is sent and the
        // demo-token header is left out.
        QTest::newRow("stored pair with empty secret: build pair, no demo token") << StateSetup([] {
            UserDefaultsKeys::ZephClientID.set(QStringLiteral("zeph-id"));
            UserDefaultsKeys::ZephClientSecret.set(QString());
        }) << RouterFactory(posts) << expectHeaders(jsonAccept + buildPair);
    }

    void headerSets()
    {
        QFETCH(StateSetup, setup);
        QFETCH(RouterFactory, router);
        QFETCH(HttpHeaders, expected);
        // setup runs after init has cleared the keys, so only what the row writes is stored when
        // the router builds its headers.
        setup();
        QCOMPARE(router().headers(), expected);
    }

    void environments_data()
    {
        // The stored environment name is matched regardless of case ("Test", "STAGE"); an unknown
        // name, an empty string or no stored value all give Production.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<ServerEnvironment>("environment");
        QTest::newRow("absent") << QVariant() << ServerEnvironment::Production;
        QTest::newRow("dev") << QVariant(QStringLiteral("dev")) << ServerEnvironment::Dev;
        QTest::newRow("Test") << QVariant(QStringLiteral("Test")) << ServerEnvironment::Test;
        QTest::newRow("STAGE") << QVariant(QStringLiteral("STAGE")) << ServerEnvironment::Stage;
        QTest::newRow("production") << QVariant(QStringLiteral("production"))
                                    << ServerEnvironment::Production;
        QTest::newRow("unknown") << QVariant(QStringLiteral("staging")) << ServerEnvironment::Production;
        QTest::newRow("empty") << QVariant(QString()) << ServerEnvironment::Production;
    }

    void environments()
    {
        QFETCH(QVariant, stored);
        QFETCH(ServerEnvironment, environment);
        // An invalid QVariant means the key stays unset, which differs from the "empty" row where
        // an empty string is stored.
        if (stored.isValid())
            UserDefaultsKeys::ZephEnvironment.set(stored);
        QCOMPARE(currentServerEnvironment(), environment);
        QCOMPARE(APIRouter::apiCMSGetUserProfile().url(), expectedBase(false, environment) + "user/profile");
        QCOMPARE(APIRouter::demoLogin(someParameters).url(), expectedBase(true, environment) + "login");
        // For a non-production environment the base holds the stored name lower-cased after "://",
        // e.g. "STAGE" gives "://stage.".
        if (environment != ServerEnvironment::Production)
            QVERIFY(expectedBase(false, environment)
                        .contains(QLatin1String("://") + stored.toString().toLower() + "."));
    }

    void baseOverridePolicy_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("allowedHosts");
        QTest::addColumn<bool>("loopbackHttp");
        QTest::addColumn<bool>("accepted");
        const QStringList hosts{QStringLiteral("api.example.com")};
        QTest::newRow("https allowed host") << "https://api.example.com/api/" << hosts << false << true;
        QTest::newRow("https host in other case") << "https://API.Example.com/api/" << hosts << false << true;
        QTest::newRow("https other host") << "https://evil.example.net/api/" << hosts << true << false;
        QTest::newRow("https allowed host as suffix")
            << "https://api.example.com.evil.net/api/" << hosts << true << false;
        QTest::newRow("http allowed host") << "http://api.example.com/api/" << hosts << true << false;
        QTest::newRow("http loopback allowed")
            << "http://127.0.0.1:8765/api/" << QStringList() << true << true;
        QTest::newRow("http localhost allowed")
            << "http://localhost:8765/api/" << QStringList() << true << true;
        QTest::newRow("http ipv6 loopback allowed")
            << "http://[::1]:8765/api/" << QStringList() << true << true;
        QTest::newRow("http loopback not allowed") << "http://127.0.0.1:8765/api/" << hosts << false << false;
        QTest::newRow("http loopback-looking host")
            << "http://127.0.0.1.evil.net/api/" << QStringList() << true << false;
        QTest::newRow("other scheme") << "ftp://127.0.0.1/api/" << hosts << true << false;
        QTest::newRow("no host") << "/api/" << hosts << true << false;
        QTest::newRow("empty") << "" << hosts << true << false;
    }

    void baseOverridePolicy()
    {
        QFETCH(QString, base);
        QFETCH(QStringList, allowedHosts);
        QFETCH(bool, loopbackHttp);
        QFETCH(bool, accepted);
        // An empty rejection text means the base is accepted; otherwise the text gives the reason,
        // which is printed if the row fails.
        const QString rejection = baseOverrideRejection(base, BaseOverridePolicy{allowedHosts, loopbackHttp});
        QVERIFY2(rejection.isEmpty() == accepted, qPrintable(rejection));
    }

    void storedBaseOverride_data()
    {
        QTest::addColumn<QString>("environment");
        QTest::newRow("production") << QString();
        QTest::newRow("dev") << QStringLiteral("dev");
        QTest::newRow("stage") << QStringLiteral("stage");
    }

    // The sample-service build allows loopback HTTP, so a loopback override is taken as stored.
    void storedBaseOverride()
    {
        // Runs under the production, dev and stage environments to show the override wins over the
        // environment host for content routes.
        QFETCH(QString, environment);
        // The stored override is plain-HTTP loopback, so a build that refuses such bases would
        // ignore it and the checks below would not hold.
        if (!build::allowLoopbackHttp)
            QSKIP("this build accepts no plain-HTTP override");
        if (!environment.isEmpty())
            UserDefaultsKeys::ZephEnvironment.set(environment);
        const ServerEnvironment env = currentServerEnvironment();
        UserDefaultsKeys::newBaseURL.set(QStringLiteral("http://127.0.0.1:9/other/api/"));
        // Content routes swap only the base: the path and timestamp query still follow.
        // Administration routes such as demoLogin ignore the override and keep the environment's
        // administration host.
        QVERIFY(APIRouter::apiCMSGetAllTags().url().startsWith(
            QLatin1String("http://127.0.0.1:9/other/api/tags?timestamp=")));
        QCOMPARE(APIRouter::apiCMSLogin(someParameters).url(),
                 QStringLiteral("http://127.0.0.1:9/other/api/login"));
        QCOMPARE(APIRouter::demoLogin(someParameters).url(), expectedBase(true, env) + "login");
    }

    void rejectedBaseOverride()
    {
        // This host is expected to be outside the build's allowed list, so the router falls back
        // to the production base and logs that the override was ignored; Console::Capture collects
        // that log for its own scope.
        UserDefaultsKeys::newBaseURL.set(QStringLiteral("https://elsewhere.example.net/api/"));
        platform::Console::Capture capture;
        QCOMPARE(APIRouter::apiCMSGetUserProfile().url(), expectedBase(false) + "user/profile");
        QVERIFY2(capture.text().contains(QLatin1String("newBaseURL ignored")), qPrintable(capture.text()));
    }

    void urlStrings_data()
    {
        // Each row gives an optional suffix for the posts route and the path expected after the
        // base. One leading slash is kept as a separator; every later slash, "?", "#", space and
        // non-ASCII character is percent-encoded, so the suffix stays a single path segment.
        // Without a leading slash nothing is inserted, e.g. "x/y" gives "postsx%2Fy". An empty
        // suffix behaves like an absent one.
        QTest::addColumn<std::optional<QString>>("urlString");
        QTest::addColumn<QString>("path");
        QTest::newRow("absent") << std::optional<QString>() << "posts";
        QTest::newRow("empty") << std::optional<QString>(QString()) << "posts";
        QTest::newRow("id") << std::optional<QString>(QStringLiteral("/42")) << "posts/42";
        QTest::newRow("slash in id") << std::optional<QString>(QStringLiteral("/1/../settings"))
                                     << "posts/1%2F..%2Fsettings";
        QTest::newRow("question mark")
            << std::optional<QString>(QStringLiteral("/7?admin=1")) << "posts/7%3Fadmin%3D1";
        QTest::newRow("hash") << std::optional<QString>(QStringLiteral("/7#x")) << "posts/7%23x";
        QTest::newRow("space and non-ASCII")
            << std::optional<QString>(QStringLiteral("/a b\u00fc")) << "posts/a%20b%C3%BC";
        QTest::newRow("no leading slash") << std::optional<QString>(QStringLiteral("x/y")) << "postsx%2Fy";
    }

    void urlStrings()
    {
        QFETCH(std::optional<QString>, urlString);
        QFETCH(QString, path);
        // Re-parsing with QUrl shows the escapes hold. The encoded path is unchanged, so %2F is
        // not turned back into a separator. There is no fragment, and there is exactly one query
        // item, the timestamp, so a "?" or "#" in the suffix started neither.
        const APIRouter router = APIRouter::apiCMSGetAllPosts(std::nullopt, urlString);
        const QString url = router.url();
        QVERIFY2(url.startsWith(expectedBase(false) + path + "?timestamp="), qPrintable(url));
        const QUrl parsed(url);
        QCOMPARE(parsed.path(QUrl::FullyEncoded), QUrl(expectedBase(false)).path() + path);
        QVERIFY(!parsed.hasFragment());
        QCOMPARE(QUrlQuery(parsed).queryItems().size(), 1);
    }

    void wire_data()
    {
        // query holds what follows the timestamp pair. List parameters go into the query in key
        // order (QVariantMap sorts its keys), with space as %20 and "&" as %26. The bookmarks
        // route has no timestamp, so its query starts with "page=2" and no "&". Forgot-password
        // sends a form body and login a compact JSON body.
        QTest::addColumn<RouterFactory>("router");
        QTest::addColumn<QString>("query"); // after the timestamp pair, if any
        QTest::addColumn<QByteArray>("body");

        const QVariantMap listParameters{{QStringLiteral("skip"), 20},
                                         {QStringLiteral("limit"), 10},
                                         {QStringLiteral("search"), QStringLiteral("rock & roll")},
                                         {QStringLiteral("sorting"), QStringLiteral("desc")}};
        const QVariantMap forgot{{QStringLiteral("email"), QStringLiteral("a+b@c.d")}};
        const QVariantMap login{{QStringLiteral("email"), QStringLiteral("a@b.c")},
                                {QStringLiteral("password"), QStringLiteral("p w")}};
        QTest::newRow("post list with paging")
            << RouterFactory([=] { return APIRouter::apiCMSGetAllPosts(listParameters); })
            << "&limit=10&search=rock%20%26%20roll&skip=20&sorting=desc" << QByteArray();
        QTest::newRow("post detail") << RouterFactory([] { return APIRouter::apiCMSGetAllPosts({}, "/5"); })
                                     << "" << QByteArray();
        QTest::newRow("bookmarks in the query") << RouterFactory([] {
            return APIRouter::apiCMSGetBookmarks({{QStringLiteral("page"), 2}});
        }) << "page=2" << QByteArray();
        QTest::newRow("forgot password form body")
            << RouterFactory([=] { return APIRouter::apiCMSForgotPassword(forgot); }) << ""
            << platform::HttpEncoding::formEncode(forgot);
        QTest::newRow("login JSON body")
            << RouterFactory([=] { return APIRouter::apiCMSLogin(login); }) << ""
            << QJsonDocument(QJsonObject::fromVariantMap(login)).toJson(QJsonDocument::Compact);
        QTest::newRow("settings, nothing but the timestamp")
            << RouterFactory([] { return APIRouter::apiCMSGetAllSettings(); }) << "" << QByteArray();
        QTest::newRow("logout, nothing at all")
            << RouterFactory([] { return APIRouter::apiCMSLogout(); }) << "" << QByteArray();
    }

    void wire()
    {
        QFETCH(RouterFactory, router);
        QFETCH(QString, query);
        QFETCH(QByteArray, body);
        const APIRouter value = router();
        QByteArray sentBody;
        QString sent = sentQuery(value, &sentBody);
        // When present, the timestamp is the first item, so removing "timestamp=<digits>" leaves
        // "&…" for a list route with parameters and an empty string otherwise.
        if (value.carriesTimestamp()) {
            // static compiles the pattern once for all rows.
            static const QRegularExpression timestamp(QStringLiteral("^timestamp=\\d+"));
            QVERIFY2(timestamp.match(sent).hasMatch(), qPrintable(sent));
            sent.remove(timestamp);
        }
        QCOMPARE(sent, query);
        QCOMPARE(sentBody, body);
        // The JSON content type is in the header list for every row, including the form-encoded
        // forgot-password row and the logout row.
        QVERIFY(value.headers().contains({"Content-Type", "application/json"}));
    }

    void deviceIdentifierIsKept()
    {
        // The identifier must parse as a UUID and stay the same on a second call within the
        // process.
        const QString first = deviceIdentifier();
        QVERIFY(!QUuid::fromString(first).isNull());
        QCOMPARE(deviceIdentifier(), first);
    }

    void timestampIsReadEachCall()
    {
        const APIRouter router = APIRouter::apiCMSGetAllSettings();
        const QString first = router.url();
        // url() reads the clock on every call, so a router built once still changes its URL.
        // QTRY_VERIFY keeps polling, with events processed, until the millisecond value moves on
        // or its default timeout expires.
        QTRY_VERIFY(router.url() != first);
    }
};

ZEPH_TEST_MAIN(TestAPIRouter)
#include "tst_APIRouter.moc"

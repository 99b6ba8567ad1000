/*
 * Integration tests drive the app's networking layer against a locally started sample service and
 * against canned servers that return fixed replies. They check each routed endpoint's method,
 * path, header order, timestamp and parameters, then master-token renewal, timeouts, sign-in
 * view-model flows, console redaction, reachability listeners and background operations.
 * initTestCase starts the sample service and signs in once, and init points the base URL back at
 * it before every test. Tests that switch to a canned server or renew tokens call signIn at their
 * end so later tests still find a valid session. The helpers await and sendAs turn callback-style
 * requests into results a test can check.
 */
#include "App/Account/LoginViewModel.h"
#include "App/Content/Content.h"
#include "App/Content/ContentKeys.h"
#include "App/Content/Post.h"
#include "App/Content/SharedData.h"
#include "App/Content/Tag.h"
#include "App/Network/APIManager.h"
#include "App/Network/BackgroundOperation.h"
#include "App/Network/ReachabilityManager.h"
#include "App/Network/ServiceManager.h"
#include "App/Settings/StoredKeys.h"
#include "BuildSettings.h"
#include "CannedServer.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Defaults/SecretStore.h"
#include "TestSupport/SampleService.h"
#include "TestSupport/TestMain.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QThreadPool>
#include <QUrlQuery>
#include <QUuid>

using namespace app;
using Case = NetworkErrors::Case;

// Sends one request with its response type; reports success or the error's text.
using Send = std::function<void(const APIRouter&, std::function<void(bool, QString)>)>;
using RouterFactory = std::function<APIRouter()>;
// QFETCH can only read data-table columns whose types are registered metatypes, so both
// std::function aliases are declared here.
Q_DECLARE_METATYPE(Send)
Q_DECLARE_METATYPE(RouterFactory)

namespace {

// Account the sample service knows; signIn and the sign-in tests log in with it, and the redaction
// test requires the password never to reach the console.
const QString adaEmail = QStringLiteral("ada@example.com");
const QString adaPassword = QStringLiteral("Croissant-2026");

// Binds the response type T into a type-erased sender so one data table can hold endpoints with
// different models; on success it reports an empty string, which the test reads as "no failure".
template <class T> Send sendAs()
{
    return [](const APIRouter& router, std::function<void(bool, QString)> done) {
        ServiceManager::shared().request<T>(router, [done](const NetworkResult<T>& result, const auto&) {
            done(result.isSuccess(), result.isSuccess() ? QString() : result.error().message());
        });
    };
}

// The recorded headers hold the router's headers in the router's order, with the router's values.
bool inOrder(const platform::HttpHeaders& expected, const QJsonArray& recorded, QString* why)
{
    // Never reset between expected headers, so each header must appear after the previous one's
    // match.
    qsizetype at = 0;
    for (const auto& [name, value] : expected) {
        bool found = false;
        while (at < recorded.size() && !found) {
            const QJsonArray pair = recorded.at(at++).toArray();
            // Header names are compared case-insensitively, as HTTP treats them; the first match
            // past the cursor is the one whose value is checked.
            found = pair.at(0).toString().compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0;
            // A name match with a different value fails at once rather than searching for a later
            // duplicate.
            if (found && pair.at(1).toString() != QString::fromUtf8(value)) {
                *why = QStringLiteral("%1 is %2").arg(QString::fromLatin1(name), pair.at(1).toString());
                return false;
            }
        }
        if (!found) {
            *why = QStringLiteral("%1 missing or out of order").arg(QString::fromLatin1(name));
            return false;
        }
    }
    return true;
}

// Starts a callback request, spins the event loop until the completion has stored a result, and
// optionally reports how many completions had arrived by then.
template <class T>
NetworkResult<T> await(const std::function<void(RequestCompletion<T>)>& start, int* calls = nullptr)
{
    std::optional<NetworkResult<T>> got;
    int count = 0;
    start([&](const NetworkResult<T>& result, const auto&) {
        ++count;
        got = result;
    });
    // QTRY macros return from the enclosing function on failure, which would not compile in a
    // function returning a result, so the wait runs inside a void lambda.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 15000); }();
    if (calls) {
        *calls = count;
    }
    // Only reached after the wait timed out and the test is already marked failed; the placeholder
    // error lets callers continue without dereferencing an empty optional.
    return got.value_or(NetworkResult<T>(NetworkErrors(Case::crashlyticsError)));
}

// Logs each status change as "name:kind:managed", with kind as its integer and managed as 1 or 0,
// into a list two listeners can share so their relative order shows.
class RecordingListener : public NetworkStatusListener {
public:
    explicit RecordingListener(QString name, QStringList* log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    void networkStatusDidChange(ConnectionKind kind, bool managed) override
    {
        *m_log << QStringLiteral("%1:%2:%3").arg(m_name).arg(int(kind)).arg(managed);
    }

private:
    QString m_name;
    // Not owned; the list must outlive the listener.
    QStringList* m_log;
};

} // namespace

class NetworkServiceTest : public QObject {
    Q_OBJECT

    zephtest::SampleService m_service;

    // Tests that talk to a canned server overwrite this setting; init calls this again before the
    // next test.
    void useService() { UserDefaultsKeys::newBaseURL.set(m_service.apiBase()); }

    // Fetches a master token and stores it as the typed access token, then logs in and saves the
    // user token in SharedData. A QVERIFY failure here returns only from signIn, so the calling
    // test keeps running but is already failed.
    void signIn()
    {
        useService();
        const auto master = await<Master>(
            [](auto done) { ServiceManager::shared().request<Master>(APIRouter::apiCMSMaterToken(), done); });
        QVERIFY(master.isSuccess());
        TypedDefaultsKeys::accessToken.write(*master.value().accessToken);
        const auto login = await<LoginModel>([](auto done) {
            APIManager::shared().login({{QStringLiteral("email_address"), adaEmail},
                                        {QStringLiteral("password"), adaPassword},
                                        {QStringLiteral("login_type"), QStringLiteral("0")}},
                                       done);
        });
        QVERIFY(login.isSuccess());
        SharedData::shared().saveAccessToken(login.value().accessToken);
    }

private slots:
    void initTestCase()
    {
        // Set before the first request; the stalled-reply test relies on this 3000 ms timeout
        // ending the request well inside await's 15 s wait.
        qputenv(ServiceManager::timeoutVariable, "3000");
        // An empty version header is not sent at all; give the run a version so every header goes out.
        QCoreApplication::setApplicationVersion(QStringLiteral("2.4.0"));
        // Every other test needs the sample service, so a failed start fails the whole run with
        // the service's own message.
        QVERIFY2(m_service.start(), qPrintable(m_service.error()));
        signIn();
    }

    void init() { useService(); }

    // Each row supplies a router factory, a sender typed to the endpoint's model, and the expected
    // method, path, and whether a timestamp query item goes out. Content reads expect one; account
    // and user endpoints do not.
    void everyEndpointGoesOutAsRouted_data()
    {
        QTest::addColumn<RouterFactory>("router");
        QTest::addColumn<Send>("send");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("timestamp");
        // Paging parameters; sent as form values they must arrive as "0" and "5".
        const QVariantMap list{{QStringLiteral("skip"), 0}, {QStringLiteral("limit"), 5}};
        const QVariantMap posts{{QStringLiteral("post_ids"), QStringList{QStringLiteral("p-02")}}};
        auto row = [](const char* name, RouterFactory router, Send send, const char* method, const char* path,
                      bool timestamp) {
            QTest::newRow(name) << router << send << method << path << timestamp;
        };
        row(
            "master token", [] { return APIRouter::apiCMSMaterToken(); }, sendAs<Master>(), "GET",
            "/api/master-token", true);
        row(
            "probe", [] { return APIRouter::getLatestTimestamp(); }, sendAs<InitData>(), "GET",
            "/api/get-latest-timestamp", true);
        row(
            "settings", [] { return APIRouter::apiCMSGetAllSettings(); }, sendAs<AppSettings>(), "GET",
            "/api/settings", true);
        row(
            "posts", [list] { return APIRouter::apiCMSGetAllPosts(list); }, sendAs<PostList>(), "GET",
            "/api/posts", true);
        // The second argument is appended to the base path, so "/p-01" produces "/api/posts/p-01".
        row(
            "post detail", [] { return APIRouter::apiCMSGetAllPosts({}, QStringLiteral("/p-01")); },
            sendAs<Post>(), "GET", "/api/posts/p-01", true);
        row(
            "pages", [list] { return APIRouter::apiCMSGetAllPages(list); }, sendAs<QList<Page>>(), "GET",
            "/api/pages", true);
        row(
            "page detail", [] { return APIRouter::apiCMSGetAllPages({}, QStringLiteral("/pg-home")); },
            sendAs<Page>(), "GET", "/api/pages/pg-home", true);
        row(
            "categories", [list] { return APIRouter::apiCMSGetAllCategories(list); },
            sendAs<QList<Category>>(), "GET", "/api/categories", true);
        row(
            "tags", [list] { return APIRouter::apiCMSGetAllTags(list); }, sendAs<TagList>(), "GET",
            "/api/tags", true);
        row(
            "verify user",
            [] {
                return APIRouter::apiCMSVerifyUser({{QStringLiteral("email_address"), adaEmail}});
            },
            sendAs<VerifyEmailModel>(), "POST", "/api/verify-user", false);
        row(
            "login",
            [] {
                return APIRouter::apiCMSLogin({{QStringLiteral("email_address"), adaEmail},
                                               {QStringLiteral("password"), adaPassword},
                                               {QStringLiteral("login_type"), QStringLiteral("0")}});
            },
            sendAs<LoginModel>(), "POST", "/api/login", false);
        // Computed once per run so registration uses an address the service has not seen, and the
        // factory returns the same address each time it is called.
        const QString fresh =
            QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@example.com");
        row(
            "register",
            [fresh] {
                return APIRouter::apiCMSRegister(
                    {{QStringLiteral("email_address"), fresh},
                     {QStringLiteral("password"), QStringLiteral("Brioche-77")}});
            },
            sendAs<LoginModel>(), "POST", "/api/register", false);
        row(
            "forgot password",
            [] {
                return APIRouter::apiCMSForgotPassword({{QStringLiteral("email"), adaEmail}});
            },
            sendAs<QString>(), "POST", "/api/lost-password", false);
        row(
            "profile", [] { return APIRouter::apiCMSGetUserProfile(); }, sendAs<UserBaseModel>(), "GET",
            "/api/user/profile", false);
        row(
            "update profile",
            [] {
                return APIRouter::apiCMSUpdateUserProfile(
                    {{QStringLiteral("first_name"), QStringLiteral("Ada")}});
            },
            sendAs<UserBaseModel>(), "PUT", "/api/user/update-profile", false);
        row(
            "bookmarks", [] { return APIRouter::apiCMSGetBookmarks({}); }, sendAs<PostList>(), "GET",
            "/api/bookmarks", false);
        row(
            "add bookmark", [posts] { return APIRouter::apiCMSAddBookmark(posts); },
            sendAs<QMap<QString, QString>>(), "POST", "/api/bookmarks/add", false);
        row(
            "remove bookmark", [posts] { return APIRouter::apiCMSRemoveBookmark(posts); },
            sendAs<QMap<QString, QString>>(), "PUT", "/api/bookmarks/remove", false);
    }
    // Sends one routed request to the sample service and compares what the service recorded
    // against the router: one request, method, path, header order and values, timestamp presence
    // and range, and parameters.
    void everyEndpointGoesOutAsRouted()
    {
        QFETCH(RouterFactory, router);
        QFETCH(Send, send);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(bool, timestamp);
        // Cleared first so the recorded list holds only this row's request; the later size check
        // of exactly one also rules out retries.
        m_service.clearRequests();
        const APIRouter route = router();
        // Taken before sending, so a timestamp in milliseconds since the epoch must lie between
        // this and the time of the check.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        std::optional<QString> failure;
        send(route, [&](bool ok, const QString& error) { failure = ok ? QString() : error; });
        // The completion sets the optional even on success, so the wait ends either way and the
        // next line reports the error text.
        QTRY_VERIFY(failure.has_value());
        QVERIFY2(failure->isEmpty(), qPrintable(*failure));

        const QList<QJsonObject> seen = m_service.requests();
        QCOMPARE(seen.size(), 1);
        const QJsonObject request = seen.first();
        QCOMPARE(request.value(QLatin1String("method")).toString(), method);
        QCOMPARE(request.value(QLatin1String("path")).toString(), path);
        QString why;
        QVERIFY2(inOrder(route.headers(), request.value(QLatin1String("headers")).toArray(), &why),
                 qPrintable(why));

        const QUrlQuery query(request.value(QLatin1String("query")).toString());
        QCOMPARE(query.hasQueryItem(QStringLiteral("timestamp")), timestamp);
        if (timestamp) {
            const qint64 sent = query.queryItemValue(QStringLiteral("timestamp")).toLongLong();
            QVERIFY(sent >= before && sent <= QDateTime::currentMSecsSinceEpoch());
        }
        const QByteArray body = request.value(QLatin1String("body")).toString().toUtf8();
        // A router without parameters is treated as an empty map, which makes the loop below a
        // no-op.
        const QVariantMap parameters = route.parameters().value_or(QVariantMap());
        // JSON bodies are compared as whole objects; everything else is checked item by item as
        // decoded form values, from the query for GET and from the body otherwise.
        if (route.encoding() == platform::ParameterEncoding::Json && !parameters.isEmpty()) {
            QCOMPARE(QJsonDocument::fromJson(body).object(), QJsonObject::fromVariantMap(parameters));
        } else {
            const QUrlQuery form(method == QLatin1String("GET") ? query : QUrlQuery(QString::fromUtf8(body)));
            for (auto it = parameters.begin(); it != parameters.end(); ++it) {
                QCOMPARE(form.queryItemValue(it.key(), QUrl::FullyDecoded), it.value().toString());
            }
        }
    }

    // Plants a token the service never issued, so the first tags call is refused; the refresh path
    // must fetch a new master token, retry once and complete exactly once. The retried request
    // must carry the renewed token in the master-token header.
    void expiredMasterTokenIsRenewedOnce()
    {
        TypedDefaultsKeys::accessToken.write(QStringLiteral("token-the-service-never-issued"));
        m_service.clearRequests();
        int calls = 0;
        const auto result = await<TagList>(
            [](auto done) {
                ServiceManager::shared().requestWithTokenRefresh<TagList>(APIRouter::apiCMSGetAllTags(),
                                                                          done);
            },
            &calls);
        QVERIFY(result.isSuccess());
        QVERIFY(result.value().tags.has_value());
        QCOMPARE(calls, 1);
        const QList<QJsonObject> seen = m_service.requests();
        QStringList paths;
        for (const QJsonObject& request : seen) {
            paths << request.value(QLatin1String("path")).toString();
        }
        // Exactly three requests in this order: refused call, renewal, retry.
        QCOMPARE(paths, (QStringList{"/api/tags", "/api/master-token", "/api/tags"}));
        const QString renewed = *TypedDefaultsKeys::accessToken.read();
        QVERIFY(renewed != QLatin1String("token-the-service-never-issued"));
        QString why;
        QVERIFY2(inOrder({{"ZephMasterToken", renewed.toUtf8()}},
                         seen.last().value(QLatin1String("headers")).toArray(), &why),
                 qPrintable(why));
        // Restores a signed-in state after the access token was replaced.
        signIn();
    }

    // The canned server refuses tags with 419 every time, so the retry after renewal is refused
    // too. The retry must stop there with accessTokenMissing, keep the server's message, complete
    // once and leave no request active.
    void secondRefusalEndsTheRetry()
    {
        zephtest::CannedServer canned;
        canned.setReply(QStringLiteral("tags"), {419, R"({"message":"Master token has expired."})"});
        canned.setReply(QStringLiteral("master-token"), {200, R"({"access_token":"canned-master"})"});
        UserDefaultsKeys::newBaseURL.set(canned.apiBase());
        int calls = 0;
        const auto result = await<TagList>(
            [](auto done) {
                ServiceManager::shared().requestWithTokenRefresh<TagList>(APIRouter::apiCMSGetAllTags(),
                                                                          done);
            },
            &calls);
        QVERIFY(!result.isSuccess());
        QCOMPARE(result.error().errorCase(), Case::accessTokenMissing);
        QCOMPARE(result.error().message(), QStringLiteral("Master token has expired."));
        QCOMPARE(calls, 1);
        // Three requests only: a second refusal does not trigger another renewal.
        QCOMPARE(canned.seen(), (QStringList{"tags", "master-token", "tags"}));
        QCOMPARE(ServiceManager::shared().httpSession().activeCount(), 0);
        // Also puts the base URL back on the sample service after the canned server.
        signIn();
    }

    // With the timeout set in initTestCase, the request must fail with NoStatusCode, complete
    // once, leave no active request and print the timeout line exactly once.
    void stalledAnswerTimesOutOnce()
    {
        zephtest::CannedServer canned;
        canned.setReply(QStringLiteral("tags"), {200, {}, true});
        UserDefaultsKeys::newBaseURL.set(canned.apiBase());
        int calls = 0;
        platform::Console::Capture capture;
        const auto result = await<TagList>(
            [](auto done) { ServiceManager::shared().request<TagList>(APIRouter::apiCMSGetAllTags(), done); },
            &calls);
        QCOMPARE(result.error().errorCase(), Case::NoStatusCode);
        QCOMPARE(calls, 1);
        QCOMPARE(ServiceManager::shared().httpSession().activeCount(), 0);
        QCOMPARE(capture.lines().filter(QStringLiteral("Request timed out")).size(), 1);
    }

    // Runs the login view model end to end: an unknown address leads to the register screen and a
    // known one to the login screen. A wrong password raises an alert and stores no token. The
    // right password reaches the dashboard, and the profile request that follows carries the
    // stored user token.
    void signInCompletions()
    {
        SharedData::shared().saveAccessToken(std::nullopt);
        auto model = std::make_shared<LoginViewModel>();
        QList<bool> loading;
        // Records every assignment to the loading flag, not only changes, so the exact sequence of
        // raises and clears can be compared.
        model->isLoading.onAssign(model.get(), [&](bool value) { loading << value; });

        model->emailCheck(QStringLiteral("nobody-here@example.com"));
        QTRY_COMPARE(model->screenType.value(), ScreenType::register_);
        model->emailCheck(adaEmail);
        QTRY_COMPARE(model->screenType.value(), ScreenType::login);
        QVERIFY(!model->customAlert.value());

        model->login(QStringLiteral("not-the-password"));
        QTRY_VERIFY(model->customAlert.value().has_value());
        QCOMPARE(model->customAlert.value()->title, std::optional(QString()));
        QCOMPARE(model->customAlert.value()->message,
                 std::optional(QStringLiteral("Username or password is incorrect.")));
        QVERIFY(!model->customAlert.value()->hideCloseButton);
        QVERIFY(model->customAlert.value()->isChangeActionButtonColor);
        // A refused login must leave no user token behind.
        QVERIFY(!UserDefaultsKeys::userAccessToken.contains());

        loading.clear();
        m_service.clearRequests();
        model->login(adaPassword);
        QTRY_VERIFY(model->showDashboard.value());
        // A successful login shows two loading cycles, each raising then clearing the flag.
        QCOMPARE(loading, (QList<bool>{true, false, true, false}));
        const std::optional<QString> token = UserDefaultsKeys::userAccessToken.string();
        QVERIFY(token && !token->isEmpty());
        const QJsonObject profile = m_service.requests().last();
        QCOMPARE(profile.value(QLatin1String("path")).toString(), QStringLiteral("/api/user/profile"));
        QString why;
        // Accepts the token with or without a "Bearer " prefix; why holds the message from the
        // second check if both fail.
        QVERIFY2(inOrder({{"Authorization", "Bearer " + token->toUtf8()}},
                         profile.value(QLatin1String("headers")).toArray(), &why) ||
                     inOrder({{"Authorization", token->toUtf8()}},
                             profile.value(QLatin1String("headers")).toArray(), &why),
                 qPrintable(why));
        QVERIFY(TypedDefaultsKeys::newUsers.read().has_value());
    }

    // Login answers the model must turn into an alert: a 200 without a token or with an empty one
    // gives the generic failure text, and a 419 shows the server's message or, without one, the
    // fallback text.
    void signInAnswersWithoutTokenOrWithRefusal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("alert");
        QTest::newRow("no token") << 200 << QByteArray(R"({"message":"Welcome"})")
                                  << "Sign-in failed: the service sent no access token.";
        QTest::newRow("empty token") << 200 << QByteArray(R"({"access_token":""})")
                                     << "Sign-in failed: the service sent no access token.";
        QTest::newRow("419 with text") << 419 << QByteArray(R"({"message":"Expired."})") << "Expired.";
        QTest::newRow("419 without text") << 419 << QByteArray("{}") << "App is no longer available";
    }
    // For each canned answer: the expected alert, loading cleared, no user token stored, and
    // exactly one login request with no retry or follow-up call.
    void signInAnswersWithoutTokenOrWithRefusal()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, alert);
        SharedData::shared().saveAccessToken(std::nullopt);
        zephtest::CannedServer canned;
        canned.setReply(QStringLiteral("login"), {status, body});
        UserDefaultsKeys::newBaseURL.set(canned.apiBase());
        // Constructed directly on the login screen, so login runs without a preceding email check.
        auto model = std::make_shared<LoginViewModel>(ScreenType::login);
        model->login(QStringLiteral("whatever"));
        QTRY_VERIFY(model->customAlert.value().has_value());
        QCOMPARE(model->customAlert.value()->message, std::optional(alert));
        QVERIFY(!model->isLoading.value());
        QVERIFY(!UserDefaultsKeys::userAccessToken.contains());
        QCOMPARE(canned.seen(), QStringList{QStringLiteral("login")});
        signIn();
    }

    // Fetches a master token, signs in, and changes the password to the same value so the account
    // stays usable. It then checks that the captured console text shows the email address, proving
    // logging was captured, but none of the listed secrets.
    void noSecretReachesTheConsole()
    {
        SharedData::shared().saveAccessToken(std::nullopt);
        platform::Console::Capture capture;
        bool tokenDone = false;
        APIManager::shared().getMasterToken(
            [&](const auto& master, const auto&) { tokenDone = master.has_value(); });
        QTRY_VERIFY(tokenDone);
        auto model = std::make_shared<LoginViewModel>(ScreenType::login);
        // Set directly because no email check ran to fill it.
        model->emailAddres = adaEmail;
        model->login(adaPassword);
        QTRY_VERIFY(model->showDashboard.value());
        bool changed = false;
        APIManager::shared().changePassword(
            {{QStringLiteral("old_pass"), adaPassword}, {QStringLiteral("new_pass"), adaPassword}},
            [&](const auto& result, const auto&) { changed = result.isSuccess(); });
        QTRY_VERIFY(changed);

        const QString text = capture.text();
        QVERIFY(text.contains(adaEmail));
        const QStringList secrets{adaPassword,
                                  *TypedDefaultsKeys::accessToken.read(),
                                  *UserDefaultsKeys::userAccessToken.string(),
                                  QLatin1String(build::clientSecret),
                                  QLatin1String(build::demoToken),
                                  QLatin1String(build::adminKey)};
        for (const QString& secret : secrets) {
            // Each secret must be non-empty, since an empty string is contained in any text and
            // would prove nothing; the failure message shows only its first three characters.
            QVERIFY2(!secret.isEmpty() && !text.contains(secret),
                     qPrintable(secret.left(3) + QStringLiteral("… printed")));
        }
    }

    // previewRequest must hand the raw body of a 500 answer to its callback exactly once;
    // readDemoUserApps then reports the body's "data" text as the error.
    void previewEntryHandsOverTheBody()
    {
        zephtest::CannedServer canned;
        canned.setReply(QStringLiteral("tags"), {500, R"({"code":500,"status":"error","data":"Down."})"});
        UserDefaultsKeys::newBaseURL.set(canned.apiBase());
        int calls = 0;
        std::optional<QByteArray> body;
        platform::Console::Capture capture;
        ServiceManager::shared().previewRequest(APIRouter::apiCMSGetAllTags(),
                                                [&](const std::optional<QByteArray>& answer) {
                                                    ++calls;
                                                    body = answer;
                                                });
        QTRY_COMPARE(calls, 1);
        QCOMPARE(body, std::optional(QByteArray(R"({"code":500,"status":"error","data":"Down."})")));
        // No status line: the preview reader judges the body's own code.
        QVERIFY(capture.lines()
                    .filter(QStringLiteral("500"))
                    .filter(QStringLiteral("Internal Server Error"))
                    .isEmpty());
        const auto result = readDemoUserApps(body);
        QVERIFY(!result.isSuccess());
        QCOMPARE(result.error().message(), QStringLiteral("Down."));
    }

    // Registers one listener in the managed list and one in the offline-mode list. Starting twice
    // must add a single notification observer, and each change must reach the managed listener
    // first with managed 1, then the other with 0. As the log shows, WiFi is reported as kind 1
    // and no connection as 0.
    void reachabilityTellsListenersInOrder()
    {
        ReachabilityManager manager(platform::Reachability::Source::Fallback);
        QStringList log;
        RecordingListener managed(QStringLiteral("managed"), &log);
        RecordingListener self(QStringLiteral("self"), &log);
        manager.listeners << &managed;
        manager.listernersForOfflineMode << &self;
        const int observers =
            platform::NotificationCenter::shared().observerCount(QStringLiteral("reachabilityChanged"));
        manager.startMonitoring();
        manager.startMonitoring();
        QCOMPARE(platform::NotificationCenter::shared().observerCount(QStringLiteral("reachabilityChanged")),
                 observers + 1);
        // Known at once, before the monitor's first announcement arrives.
        QCOMPARE(manager.reachabilityStatus(), ConnectionKind::WiFi);
        QTRY_COMPARE(log, (QStringList{"managed:1:1", "self:1:0"}));
        log.clear();
        platform::Console::Capture capture;
        // Forcing the status to none must notify both listeners in the same order and print the
        // unreachable line once.
        QVERIFY(manager.reachability().setTestStatus(ConnectionKind::None));
        QTRY_COMPARE(log, (QStringList{"managed:0:1", "self:0:0"}));
        QCOMPARE(manager.reachabilityStatus(), ConnectionKind::None);
        QCOMPARE(capture.lines().filter(QStringLiteral("Network became unreachable")).size(), 1);
    }

    // Before any monitoring has started, the base reaction reports no connection.
    void baseReactionBeforeMonitoringSaysOffline()
    {
        platform::Console::Capture capture;
        baseNetworkConnectedStatusChanged();
        QCOMPARE(capture.lines(), QStringList{QStringLiteral("network connection did change false")});
    }

    // Offline status runs the own reaction for self-managed listeners and the show reaction for
    // managed ones; any reachable kind on a managed listener runs remove. Each row also gives the
    // console line for its kind.
    void listenerDispatch_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("managed");
        QTest::addColumn<QString>("reaction");
        QTest::addColumn<QString>("line");
        QTest::newRow("self offline") << int(ConnectionKind::None) << false << "own"
                                      << "ViewController: Network became unreachable";
        QTest::newRow("managed offline") << int(ConnectionKind::None) << true << "show"
                                         << "ViewController: Network became unreachable";
        QTest::newRow("managed wifi") << int(ConnectionKind::WiFi) << true << "remove"
                                      << "ViewController: Network reachable through WiFi";
        QTest::newRow("managed cellular") << int(ConnectionKind::Cellular) << true << "remove"
                                          << "ViewController: Network reachable through Cellular Data";
    }
    // The console line is printed during the call, but the chosen reaction runs later through the
    // event loop. So nothing is recorded right after the call, and exactly one reaction appears
    // afterwards.
    void listenerDispatch()
    {
        QFETCH(int, kind);
        QFETCH(bool, managed);
        QFETCH(QString, reaction);
        QFETCH(QString, line);
        QStringList seen;
        platform::Console::Capture capture;
        dispatchNetworkStatus(this, ConnectionKind(kind), managed,
                              {[&] { seen << QStringLiteral("own"); },
                               [&] { seen << QStringLiteral("show"); },
                               [&] { seen << QStringLiteral("remove"); }});
        QVERIFY(seen.isEmpty());
        QCOMPARE(capture.lines(), QStringList{line});
        QTRY_COMPARE(seen, QStringList{reaction});
    }

    // Failing tags answers and how the background operation reports them. The printed text is an
    // exact line, or a prefix when it ends with a space, along with how many lines must match and
    // the error case. A 422 body with both fields prints "error" over "message".
    void backgroundOperations_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("errorCase");
        QTest::newRow("404 message") << 404 << QByteArray(R"({"message":"Gone away"})") << "Gone away" << 1
                                     << int(Case::CustomError);
        QTest::newRow("422 error wins")
            << 422 << QByteArray(R"({"error":"E","message":"M"})") << "E" << 1 << int(Case::CustomError);
        QTest::newRow("neither") << 400 << QByteArray(R"({"code":3})") << "check again" << 1
                                 << int(Case::SomethingWentWrong);
        // The exchange prints the URL once; a body that does not decode prints it again.
        QTest::newRow("500 no body") << 500 << QByteArray() << "Request URL : " << 1
                                     << int(Case::SomethingWentWrong);
        QTest::newRow("200 mismatch")
            << 200 << QByteArray(R"({"tags":5})") << "Request URL : " << 2 << int(Case::CouldNotDecodeModel);
    }
    // Runs the operation on its own thread pool against a canned answer, waits for the failure
    // result, then counts the console lines matching the row's printed text.
    void backgroundOperations()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, printed);
        QFETCH(int, times);
        QFETCH(int, errorCase);
        zephtest::CannedServer canned;
        canned.setReply(QStringLiteral("tags"), {status, body});
        UserDefaultsKeys::newBaseURL.set(canned.apiBase());
        std::optional<NetworkErrors> error;
        platform::Console::Capture capture;
        auto* operation = new BackgroundApiOperation<TagList>(std::nullopt, APIRouter::apiCMSGetAllTags(),
                                                              [&](const NetworkResult<TagList>& result) {
                                                                  QVERIFY(!result.isSuccess());
                                                                  error = result.error();
                                                              });
        QThreadPool queue;
        queue.start(operation);
        QTRY_VERIFY(error.has_value());
        QCOMPARE(int(error->errorCase()), errorCase);
        QStringList matching;
        for (const QString& line : capture.lines()) {
            // A trailing space in the expected text turns the exact comparison into a prefix
            // match, as used for the URL lines.
            if (line == printed || (printed.endsWith(QLatin1Char(' ')) && line.startsWith(printed))) {
                matching << line;
            }
        }
        QVERIFY2(matching.size() == times, qPrintable(capture.text()));
        // The result arrives before the operation's run ends, so the test waits for the pool to go
        // idle.
        QTRY_COMPARE(queue.activeThreadCount(), 0);
    }

    // With a single thread, the second task can start only after the first task's run has
    // returned. The second task seeing the completion flag set therefore shows the completion ran
    // before the operation finished.
    void backgroundOperationEndsAfterItsCompletion()
    {
        QThreadPool queue;
        queue.setMaxThreadCount(1);
        bool firstCompleted = false;
        std::optional<bool> secondSawFirst;
        queue.start(new BackgroundOperation<TagList>(TagList{}, APIRouter::apiCMSGetAllTags(),
                                                     [&](const NetworkResult<TagList>& result) {
                                                         QVERIFY(result.isSuccess());
                                                         firstCompleted = true;
                                                     }));
        queue.start([&] { secondSawFirst = firstCompleted; });
        QTRY_VERIFY(secondSawFirst.has_value());
        QVERIFY(*secondSawFirst);
    }
};

ZEPH_TEST_MAIN(NetworkServiceTest)
#include "tst_NetworkService.moc"

/*
 * Checks the choices the network layer makes once an answer arrives: which NetworkErrors an HTTP
 * status and body turn into, which message an error body yields, what is written to the crash
 * context with secrets masked, how bodies decode into typed models, when a dashboard answer is
 * cached on disk, how the user agent is stripped of the app's name, how server bookmarks merge
 * with local ones, and how APIManager's response handlers change stored keys. Responses are built
 * in memory by answer, so no request is ever sent. Console::Capture collects the log lines the
 * code under test prints so they can be asserted. init clears the user token and the
 * CustomResponse crash context, both of which later tests read or write.
 */
#include "App/Account/LoginModel.h"
#include "App/Content/Content.h"
#include "App/Content/ContentKeys.h"
#include "App/Content/DiskCache.h"
#include "App/Launch/AppDelegate.h"
#include "App/Multisite/DemoUserAppsModel.h"
#include "App/Network/APIManager.h"
#include "App/Network/AppUtility.h"
#include "App/Network/CrashContext.h"
#include "App/Network/ErrorBody.h"
#include "App/Network/NetworkErrors.h"
#include "App/Network/OnlyMessage.h"
#include "App/Network/ServerBookmarks.h"
#include "App/Network/ServiceManager.h"
#include "App/Settings/StoredKeys.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Masking.h"
#include "TestSupport/TestMain.h"
#include "ZephBaseLibrary/Account/StringTransforms.h"

#include <QFile>
#include <QUrl>

using namespace app;
using Case = NetworkErrors::Case;
using platform::HttpResponse;
using platform::SentRequest;

// These declarations let the optional error and bookmark-list types be used as QTest data columns.
Q_DECLARE_METATYPE(std::optional<NetworkErrors>)
Q_DECLARE_METATYPE(QList<PostBookMark>)
Q_DECLARE_METATYPE(std::optional<QList<PostBookMark>>)

namespace {

// Builds a response to a Post request with the given URL and request body. The default URL is a
// plain posts endpoint, with no coupon or dashboard part, so only the status and body decide the
// outcome.
HttpResponse answer(int status, const QByteArray& body,
                    const QString& url = QStringLiteral("http://127.0.0.1/api/posts"),
                    const QByteArray& requestBody = {})
{
    HttpResponse response;
    response.request = SentRequest{platform::HttpMethod::Post, QUrl(url), {}, requestBody};
    response.status = status;
    response.body = body;
    return response;
}

// The error a response ends in, or nothing when its body goes on to be decoded.
std::optional<NetworkErrors> errorOf(const HttpResponse& response)
{
    // responseOutcome returns a variant. Only its NetworkErrors alternative counts as an error;
    // any other alternative means the body goes on to decoding, and maps to nullopt here.
    const ServiceManager::Outcome outcome = ServiceManager::responseOutcome(response);
    if (const auto* error = std::get_if<NetworkErrors>(&outcome)) {
        return *error;
    }
    return std::nullopt;
}

// isSync is optional, and the bookmarkMerge rows treat nullopt differently from false.
PostBookMark mark(const QString& id, bool bookmarked, std::optional<bool> sync)
{
    PostBookMark entry;
    entry.postId = id;
    entry.isBookMarked = bookmarked;
    entry.isSync = sync;
    return entry;
}

QStringList ids(const QList<PostBookMark>& list)
{
    QStringList result;
    for (const PostBookMark& entry : list) {
        result << entry.postId.value_or(QStringLiteral("<none>"));
    }
    return result;
}

} // namespace

class NetworkDecisionsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        UserDefaultsKeys::userAccessToken.remove();
        // Clears the context that statusSwitch and crashContextFollowsSettledErrors write, so each
        // test starts from an empty one.
        CrashContext::shared().setContext(QStringLiteral("CustomResponse"), {});
    }

    void errorsHaveTheirTextsAndCodes_data()
    {
        // Code per error: CustomError 404, accessTokenMissing 419, clientRefused 420,
        // InternalServerError 500, LogoutUser 401, RequestTimedOut 400, all others 0. The messages
        // are compared character for character, including the timed-out text's leading space.
        QTest::addColumn<std::optional<NetworkErrors>>("error");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        QTest::newRow("custom") << std::optional(NetworkErrors::CustomError(QStringLiteral("From server")))
                                << "From server" << 404;
        QTest::newRow("custom empty") << std::optional(NetworkErrors::CustomError(QString())) << "" << 404;
        QTest::newRow("token") << std::optional(NetworkErrors::accessTokenMissing(QStringLiteral("Expired")))
                               << "Expired" << 419;
        QTest::newRow("refused") << std::optional(NetworkErrors::clientRefused(QStringLiteral("Gone")))
                                 << "Gone" << 420;
        QTest::newRow("internal") << std::optional(NetworkErrors(Case::InternalServerError))
                                  << "Internal Server Error." << 500;
        QTest::newRow("logout") << std::optional(NetworkErrors(Case::LogoutUser)) << "Unauthorized user."
                                << 401;
        QTest::newRow("no status") << std::optional(NetworkErrors(Case::NoStatusCode))
                                   << "No status code found." << 0;
        QTest::newRow("wrong") << std::optional(NetworkErrors(Case::SomethingWentWrong))
                               << "Something went wrong." << 0;
        QTest::newRow("bad request") << std::optional(NetworkErrors(Case::BadRequest)) << "Bad request." << 0;
        QTest::newRow("not found") << std::optional(NetworkErrors(Case::NotFound)) << "Not found." << 0;
        QTest::newRow("decode") << std::optional(NetworkErrors(Case::CouldNotDecodeModel))
                                << "Error saving data, please try again." << 0;
        QTest::newRow("credentials") << std::optional(NetworkErrors(Case::IncorrectCrendentails))
                                     << "Username or password is incorrect." << 0;
        QTest::newRow("timed out") << std::optional(NetworkErrors(Case::RequestTimedOut))
                                   << " The request timmed out, please try again." << 400;
        QTest::newRow("log out") << std::optional(NetworkErrors(Case::CouldNotLogOut))
                                 << "Could not log out, please try again." << 0;
        QTest::newRow("no apps") << std::optional(NetworkErrors(Case::noAppsInUserAccount))
                                 << "You don't have any apps in your account" << 0;
        QTest::newRow("crash") << std::optional(NetworkErrors(Case::crashlyticsError))
                               << "Crashlytics custom error." << 0;
    }
    void errorsHaveTheirTextsAndCodes()
    {
        QFETCH(std::optional<NetworkErrors>, error);
        QFETCH(QString, message);
        QFETCH(int, code);
        QCOMPARE(error->message(), message);
        QCOMPARE(error->code(), code);
        platform::Console::Capture capture;
        error->log();
        // log() prints exactly two lines: the message, then the code in decimal.
        QCOMPARE(capture.lines(), (QStringList{message, QString::number(code)}));
    }

    // Status, body and URL to the result; an absent error means the body is decoded.
    void statusSwitch_data()
    {
        // statusLine is the status label the switch logs. 201 and 503 fall to "Default: Status
        // code", so they have no case of their own.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("userSignedIn");
        QTest::addColumn<std::optional<NetworkErrors>>("expected");
        QTest::addColumn<QString>("statusLine");
        const QString posts = QStringLiteral("http://127.0.0.1/api/posts");
        const QByteArray message = R"({"message":"Server says no"})";
        const auto custom = NetworkErrors::CustomError(QStringLiteral("Server says no"));
        const std::optional<NetworkErrors> decoded;
        auto fixed = [](Case c) { return std::optional<NetworkErrors>(NetworkErrors(c)); };

        // An empty body ends in SomethingWentWrong for 200, 204, 404 and 419 alike; 420 alone
        // still refuses with a default text.
        QTest::newRow("200 decodes") << 200 << QByteArray(R"({"posts":[]})") << posts << false << decoded
                                     << "Ok : 200";
        QTest::newRow("200 without body")
            << 200 << QByteArray() << posts << false << fixed(Case::SomethingWentWrong) << "Ok : 200";
        QTest::newRow("201 with message")
            << 201 << message << posts << false << std::optional(custom) << "Default: Status code";
        QTest::newRow("204") << 204 << QByteArray() << posts << false << fixed(Case::SomethingWentWrong)
                             << "No Content : 204";
        QTest::newRow("400 message") << 400 << message << posts << false << std::optional(custom)
                                     << "Bad request : 400";
        // A 401 with a stored user token always means logout, whatever the body says; a guest gets
        // the body's message, or SomethingWentWrong when the object has none.
        QTest::newRow("401 signed in ignores body")
            << 401 << message << posts << true << fixed(Case::LogoutUser) << "Processing: 401";
        QTest::newRow("401 guest message")
            << 401 << message << posts << false << std::optional(custom) << "Processing: 401";
        QTest::newRow("401 guest object without message")
            << 401 << QByteArray(R"({"code":1})") << posts << false << fixed(Case::SomethingWentWrong)
            << "Processing: 401";
        QTest::newRow("403") << 403 << QByteArray("{}") << posts << false << fixed(Case::SomethingWentWrong)
                             << "Forbidden : 403";
        QTest::newRow("404 not json")
            << 404 << QByteArray("<html>") << posts << false << fixed(Case::NotFound) << "Not Found : 404";
        QTest::newRow("404 no body") << 404 << QByteArray() << posts << false
                                     << fixed(Case::SomethingWentWrong) << "Not Found : 404";
        // 408 always gives RequestTimedOut and ignores the body's message.
        QTest::newRow("408 ignores message")
            << 408 << message << posts << false << fixed(Case::RequestTimedOut) << "Request Timed Out: 408";
        // 419 wraps the body's message in accessTokenMissing; a body that is not JSON, or is a
        // list, gets the default "App is no longer available" instead.
        QTest::newRow("419 message") << 419 << message << posts << false
                                     << std::optional(NetworkErrors::accessTokenMissing(
                                            QStringLiteral("Server says no")))
                                     << "No Content : 419";
        QTest::newRow("419 not json")
            << 419 << QByteArray("oops") << posts << false
            << std::optional(NetworkErrors::accessTokenMissing(QStringLiteral("App is no longer available")))
            << "No Content : 419";
        QTest::newRow("419 list") << 419 << QByteArray("[1]") << posts << false
                                  << std::optional(NetworkErrors::accessTokenMissing(
                                         QStringLiteral("App is no longer available")))
                                  << "No Content : 419";
        QTest::newRow("419 no body") << 419 << QByteArray() << posts << false
                                     << fixed(Case::SomethingWentWrong) << "No Content : 419";
        QTest::newRow("420 message") << 420 << message << posts << false
                                     << std::optional(
                                            NetworkErrors::clientRefused(QStringLiteral("Server says no")))
                                     << "Refused : 420";
        QTest::newRow("420 no body still refuses")
            << 420 << QByteArray() << posts << false
            << std::optional(NetworkErrors::clientRefused(QStringLiteral("App is no longer available")))
            << "Refused : 420";
        // For 422 the first message in "errors" becomes a CustomError.
        QTest::newRow("422 errors list")
            << 422 << QByteArray(R"({"errors":[{"message":"Bad field"}]})") << posts << false
            << std::optional(NetworkErrors::CustomError(QStringLiteral("Bad field")))
            << "Unprocessable Entity : 422";
        QTest::newRow("500 html") << 500 << QByteArray("<html>oops</html>") << posts << false
                                  << fixed(Case::InternalServerError) << "Internal Server Error : 500";
        // A 500 whose body has a message becomes a CustomError, so its code is 404, not 500; a
        // non-JSON 500 stays InternalServerError.
        QTest::newRow("500 message keeps code 404")
            << 500 << message << posts << false << std::optional(custom) << "Internal Server Error : 500";
        QTest::newRow("503 plain") << 503 << QByteArray("{}") << posts << false
                                   << fixed(Case::SomethingWentWrong) << "Default: Status code";
        // The coupon rows look only at the URL path: a 200 from a coupons path with a refusal
        // message becomes that message as CustomError, and one with no message becomes
        // SomethingWentWrong. An ordinary body from the same path still decodes, and "coupons" in
        // the query alone changes nothing.
        QTest::newRow("coupon refused")
            << 200 << QByteArray(R"({"message":"INVALID Coupon Code!"})")
            << QStringLiteral("http://127.0.0.1/api/coupons/apply") << false
            << std::optional(NetworkErrors::CustomError(QStringLiteral("INVALID Coupon Code!")))
            << "Ok : 200";
        QTest::newRow("coupon expired without message")
            << 200 << QByteArray(R"({"note":"coupon EXPIRED!"})")
            << QStringLiteral("http://127.0.0.1/api/coupons") << false << fixed(Case::SomethingWentWrong)
            << "Ok : 200";
        QTest::newRow("coupon accepted")
            << 200 << QByteArray(R"({"posts":[]})") << QStringLiteral("http://127.0.0.1/api/coupons") << false
            << decoded << "Ok : 200";
        QTest::newRow("coupons only in the query is no coupon answer")
            << 200 << QByteArray(R"({"message":"invalid coupon code!"})")
            << QStringLiteral("http://127.0.0.1/api/posts?search=coupons") << false << decoded << "Ok : 200";
    }
    void statusSwitch()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, url);
        QFETCH(bool, userSignedIn);
        QFETCH(std::optional<NetworkErrors>, expected);
        QFETCH(QString, statusLine);
        // A signed-in user is simply a stored userAccessToken. init removed it, so every other row
        // runs as a guest.
        if (userSignedIn) {
            UserDefaultsKeys::userAccessToken.set(QStringLiteral("user-token"));
        }
        platform::Console::Capture capture;
        const std::optional<NetworkErrors> error = errorOf(answer(status, body, url));
        // Case, message and code are compared one by one, so two errors match on those three
        // fields alone.
        QCOMPARE(error.has_value(), expected.has_value());
        if (expected) {
            QCOMPARE(error->errorCase(), expected->errorCase());
            QCOMPARE(error->message(), expected->message());
            QCOMPARE(error->code(), expected->code());
        }
        QVERIFY2(capture.lines().contains(statusLine), qPrintable(capture.text()));
    }

    void noAnswerIsNoStatusCode()
    {
        // A response with a transport error and no status becomes NoStatusCode, and the request
        // URL is logged as "Request URL : <url>".
        HttpResponse response;
        response.request =
            SentRequest{platform::HttpMethod::Get, QUrl(QStringLiteral("http://127.0.0.1:9/api/x")), {}, {}};
        response.error = platform::HttpError::Transport;
        platform::Console::Capture capture;
        QCOMPARE(errorOf(response)->errorCase(), Case::NoStatusCode);
        QVERIFY(capture.lines().contains(QStringLiteral("Request URL : http://127.0.0.1:9/api/x")));
    }

    void errorBodyMessages_data()
    {
        // The body is searched for a message in this order: errors[0].message, then a string
        // "error", then "message". Only the first element of "errors" is read, and if it has no
        // message the search moves on to "message". A value that is not a string counts as absent,
        // while an empty string is still a message. A top-level array is NotAnObject; text that is
        // not JSON gives NoMessage.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message"); // "<none>" and "<not object>" for those outcomes
        QTest::newRow("errors first")
            << QByteArray(R"({"errors":[{"message":"A"}],"error":"B","message":"C"})") << "A";
        QTest::newRow("error before message") << QByteArray(R"({"error":"B","message":"C"})") << "B";
        QTest::newRow("empty errors list") << QByteArray(R"({"errors":[],"message":"C"})") << "C";
        QTest::newRow("only first element")
            << QByteArray(R"({"errors":[{},{"message":"late"}],"message":"C"})") << "C";
        QTest::newRow("error object counts as absent") << QByteArray(R"({"error":{"x":1}})") << "<none>";
        QTest::newRow("message of wrong type") << QByteArray(R"({"message":5})") << "<none>";
        QTest::newRow("empty message") << QByteArray(R"({"message":""})") << "";
        QTest::newRow("list") << QByteArray("[]") << "<not object>";
        QTest::newRow("not json") << QByteArray("not json") << "<none>";
    }
    void errorBodyMessages()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        const ErrorBody::Outcome outcome = ErrorBody::errorMessage(body);
        if (message == QLatin1String("<none>")) {
            QVERIFY(std::holds_alternative<ErrorBody::NoMessage>(outcome));
        } else if (message == QLatin1String("<not object>")) {
            QVERIFY(std::holds_alternative<ErrorBody::NotAnObject>(outcome));
        } else {
            QCOMPARE(std::get<QString>(outcome), message);
        }
    }

    void crashContextFollowsSettledErrors()
    {
        // errorFromBody stores the settled error's text under Response. Here the body has no
        // usable message, so the fallback NotFound text "Not found." is stored. A JSON request
        // body goes into RequestBody with password and access_token masked at any depth and other
        // fields kept.
        const QByteArray jsonBody =
            R"({"email_address":"a@b.c","password":"hunter22","nested":{"access_token":"t0k"}})";
        ServiceManager::errorFromBody(R"({"error":{"x":1}})", answer(404, {}, {}, jsonBody).request,
                                      NetworkErrors(Case::NotFound));
        QVariantMap context = CrashContext::shared().context(QStringLiteral("CustomResponse"));
        QCOMPARE(context.value(QStringLiteral("Response")).toString(), QStringLiteral("Not found."));
        const QVariantMap requestBody = context.value(QStringLiteral("RequestBody")).toMap();
        QCOMPARE(requestBody.value(QStringLiteral("email_address")).toString(), QStringLiteral("a@b.c"));
        QCOMPARE(requestBody.value(QStringLiteral("password")).toString(),
                 QLatin1String(platform::Masking::mask));
        QCOMPARE(requestBody.value(QStringLiteral("nested"))
                     .toMap()
                     .value(QStringLiteral("access_token"))
                     .toString(),
                 QLatin1String(platform::Masking::mask));

        // A form-encoded request body is not a JSON object, so no RequestBody is stored. The
        // context is replaced as a whole, so the RequestBody from the first call is gone.
        ServiceManager::errorFromBody(R"({"message":"M"})", answer(400, {}, {}, "email=a&password=b").request,
                                      NetworkErrors(Case::SomethingWentWrong));
        context = CrashContext::shared().context(QStringLiteral("CustomResponse"));
        QCOMPARE(context, (QVariantMap{{QStringLiteral("Response"), QStringLiteral("M")}}));

        // A body that is JSON but no object leaves the context as it was.
        ServiceManager::errorFromBody("[1]", std::nullopt, NetworkErrors(Case::SomethingWentWrong));
        QCOMPARE(CrashContext::shared().context(QStringLiteral("CustomResponse")), context);
    }

    void undecodableBodyIsReported()
    {
        // A type mismatch fails with CouldNotDecodeModel and logs three lines: the field-level
        // reason, then "<url> failed to decode the data", then one more line that is not checked
        // here.
        platform::Console::Capture capture;
        const auto result = ServiceManager::decodeBody<VerifyEmailModel>(
            answer(200, {}, QStringLiteral("http://h/api/verify-user")).request, R"({"status":"yes"})");
        QVERIFY(!result.isSuccess());
        QCOMPARE(result.error().errorCase(), Case::CouldNotDecodeModel);
        QCOMPARE(capture.lines().size(), 3);
        QCOMPARE(capture.lines().at(0), QStringLiteral("status: expected boolean, got string"));
        QCOMPARE(capture.lines().at(1), QStringLiteral("http://h/api/verify-user failed to decode the data"));
    }

    void bodiesDecodeAsTheirTypes()
    {
        // A top-level JSON string decodes to QString, but trailing content fails. A string map
        // fails on any value that is not a string. OnlyMessage allows "message" to be missing but
        // not to be a number. A list of Category counts its elements, even empty objects.
        QCOMPARE(ServiceManager::decodeBody<QString>(std::nullopt, R"("Mail sent")").value(),
                 QStringLiteral("Mail sent"));
        QVERIFY(!ServiceManager::decodeBody<QString>(std::nullopt, R"("a","b")").isSuccess());
        const auto map =
            ServiceManager::decodeBody<QMap<QString, QString>>(std::nullopt, R"({"message":"Added"})");
        QCOMPARE(map.value().value(QStringLiteral("message")), QStringLiteral("Added"));
        using StringMap = QMap<QString, QString>;
        QVERIFY(!ServiceManager::decodeBody<StringMap>(std::nullopt, R"({"count":1})").isSuccess());
        QCOMPARE(ServiceManager::decodeBody<OnlyMessage>(std::nullopt, "{}").value().message, std::nullopt);
        QVERIFY(!ServiceManager::decodeBody<OnlyMessage>(std::nullopt, R"({"message":1})").isSuccess());
        QCOMPARE(ServiceManager::decodeBody<QList<Category>>(std::nullopt, "[{},{}]").value().size(), 2);
    }

    void dashboardAnswerIsSavedByPath()
    {
        // dashboardFileURL returns a URL string; toLocalFile turns it into the path QFile needs.
        const QString file = QUrl(DiskCache::dashboardFileURL()).toLocalFile();
        QFile::remove(file);
        // "async-dashboard" only in the query does not trigger saving; only the path counts.
        QVERIFY(
            !errorOf(answer(200, R"({"posts":[]})", QStringLiteral("http://h/api/posts?x=async-dashboard"))));
        // Writes happen in the background, so the test waits for them to finish before looking at
        // the file.
        DiskCache::waitForWrites();
        QVERIFY(!QFile::exists(file));

        // Each dashboard answer overwrites the file, so the second body is the one kept; the saved
        // file gives no read permission to group or others.
        QVERIFY(!errorOf(answer(200, R"({"posts":[1]})", QStringLiteral("http://h/api/async-dashboard"))));
        QVERIFY(!errorOf(answer(200, R"({"posts":[2]})", QStringLiteral("http://h/api/async-dashboard"))));
        DiskCache::waitForWrites();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray(R"({"posts":[2]})"));
        QCOMPARE(saved.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        // A coupon answer is checked, not saved.
        QFile::remove(file);
        // A coupon path is checked as a coupon answer and never cached, even when it contains
        // async-dashboard.
        errorOf(answer(200, R"({"posts":[]})", QStringLiteral("http://h/api/coupons/async-dashboard")));
        DiskCache::waitForWrites();
        QVERIFY(!QFile::exists(file));

        platform::Console::Capture capture;
        ServiceManager::saveResponseData(std::nullopt);
        // Saving with no data writes nothing and logs this single line.
        QCOMPARE(capture.lines(), QStringList{QStringLiteral("❌ The data is empty")});
    }

    void userAgentHidesTheApp_data()
    {
        // userAgentFor takes out the bundle identifier, leaving "(; Linux)", and replaces both the
        // app name and its Latin form without diacritics ("Cafe Elan") with "App". When the name
        // is absent, only the identifier goes, giving "()".
        QTest::addColumn<QString>("agent");
        QTest::addColumn<QString>("expected");
        QTest::newRow("both forms and identifier") << "Café Élan/1.0 (com.example.cafe; Linux) Cafe Elan Qt/6"
                                                   << "App/1.0 (; Linux) App Qt/6";
        QTest::newRow("name absent") << "Browser/2 (com.example.cafe)"
                                     << "Browser/2 ()";
    }
    void userAgentHidesTheApp()
    {
        QFETCH(QString, agent);
        QFETCH(QString, expected);
        QCOMPARE(ServiceManager::userAgentFor(agent, QStringLiteral("Café Élan"),
                                              QStringLiteral("com.example.cafe")),
                 expected);
        // The Latin transform removes accents and also transliterates Cyrillic and Greek letters.
        QCOMPARE(base::transformToLatinStripDiacritics(QStringLiteral("Crème brûlée")),
                 QStringLiteral("Creme brulee"));
        QCOMPARE(base::transformToLatinStripDiacritics(QStringLiteral("Кафе Αθήνα")),
                 QStringLiteral("Kafe Athena"));
    }

    void bookmarkMerge_data()
    {
        // A missing local list takes the server's ids with duplicates removed, in the order they
        // first appear. Synced local entries the server no longer lists are dropped. Unsynced
        // local entries are kept ahead of the server's. A local removal not yet sent (isBookMarked
        // false, isSync unset) keeps its false for an id the server still lists.
        QTest::addColumn<std::optional<QList<PostBookMark>>>("local");
        QTest::addColumn<QStringList>("server");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing in memory")
            << std::optional<QList<PostBookMark>>() << QStringList{"A", "B"} << QStringList{"A", "B"};
        QTest::newRow("synced C dropped, B added")
            << std::optional(QList<PostBookMark>{mark("A", true, true), mark("C", true, true)})
            << QStringList{"A", "B"} << QStringList{"A", "B"};
        QTest::newRow("local C stays") << std::optional(QList<PostBookMark>{mark("C", true, false)})
                                       << QStringList{"A"} << QStringList{"C", "A"};
        QTest::newRow("unsent removal wins")
            << std::optional(QList<PostBookMark>{mark("A", false, std::nullopt)}) << QStringList{"A"}
            << QStringList{"A"};
        QTest::newRow("repeated server ids give one entry")
            << std::optional<QList<PostBookMark>>() << QStringList{"A", "A", "B", "A"}
            << QStringList{"A", "B"};
    }
    void bookmarkMerge()
    {
        QFETCH(std::optional<QList<PostBookMark>>, local);
        QFETCH(QStringList, server);
        QFETCH(QStringList, expected);
        // mergeServerBookmarks reads and writes the shared AppDelegate list, so each row sets it
        // directly first.
        AppDelegate::shared().bookMarkArray = local;
        mergeServerBookmarks(server);
        QCOMPARE(ids(*AppDelegate::shared().bookMarkArray), expected);
        // The merge also stores its result under bookMarkedValue, and that copy must equal the
        // list in memory.
        const auto stored = TypedDefaultsKeys::bookMarkedValue.read();
        QVERIFY(stored);
        QCOMPARE(*stored, *AppDelegate::shared().bookMarkArray);
        for (const PostBookMark& entry : *stored) {
            // Entries that came only from the server are stored as synced and bookmarked.
            if (!local || !ids(*local).contains(*entry.postId)) {
                QCOMPARE(entry.isSync, std::optional(true));
                QCOMPARE(entry.isBookMarked, std::optional(true));
            }
        }
        if (local && local->first().isBookMarked == false) {
            QCOMPARE(stored->first().isBookMarked, std::optional(false));
        }
    }

    void emailAddresses_data()
    {
        // The top-level domain needs at least two letters, and the whole text must match, with no
        // trailing words.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ada@example.com" << true;
        QTest::newRow("long tld") << "ada@example.museum" << true;
        QTest::newRow("subdomain") << "a.b+c@mail.example.co.uk" << true;
        QTest::newRow("one letter tld") << "ada@example.c" << false;
        QTest::newRow("no at") << "ada.example.com" << false;
        QTest::newRow("trailing text") << "ada@example.com junk" << false;
    }
    void emailAddresses()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(AppUtility::isValidEmail(text), valid);
    }

    void profileAnswerWithoutUserFails_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("message only") << QByteArray(R"({"message":"No such user"})") << "No such user";
        QTest::newRow("empty") << QByteArray("{}") << "Something went wrong";
    }
    void profileAnswerWithoutUserFails()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        // Clearing newUsers first lets the last check show that a failed profile answer stores no
        // user.
        TypedDefaultsKeys::newUsers.remove();
        std::optional<NetworkResult<UserBaseModel>> got;
        APIManager::onUserProfileResponse(ServiceManager::decodeBody<UserBaseModel>(std::nullopt, body),
                                          [&](const NetworkResult<UserBaseModel>& r) { got = r; });
        // A decoded answer without a user becomes a CustomError carrying the server's message, or
        // "Something went wrong" when there is none.
        QVERIFY(got && !got->isSuccess());
        QCOMPARE(got->error().errorCase(), Case::CustomError);
        QCOMPARE(got->error().message(), message);
        QVERIFY(!TypedDefaultsKeys::newUsers.isStored());
    }

    void masterTokenAnswerWithoutTokenIsAnError_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("missing") << QByteArray(R"({"token_type":"Bearer"})");
        QTest::newRow("empty") << QByteArray(R"({"access_token":""})");
    }
    void masterTokenAnswerWithoutTokenIsAnError()
    {
        QFETCH(QByteArray, body);
        // A missing or empty access_token calls the completion exactly once, with no Master and
        // with an error, and keeps the previously stored master token.
        TypedDefaultsKeys::accessToken.write(QStringLiteral("old-master"));
        int calls = 0;
        std::optional<NetworkErrors> error;
        APIManager::onMasterTokenResponse(
            ServiceManager::decodeBody<Master>(std::nullopt, body),
            [&](const std::optional<Master>& master, const std::optional<NetworkErrors>& e) {
                ++calls;
                QVERIFY(!master);
                error = e;
            });
        QCOMPARE(calls, 1);
        QVERIFY(error);
        QCOMPARE(TypedDefaultsKeys::accessToken.read(), std::optional(QStringLiteral("old-master")));
    }

    void settingsAnswerStoresItsFlags_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("force");
        // The force-update flag is stored as true only for the value 1; 2 or a missing "general"
        // object store false.
        QTest::newRow("force 1") << QByteArray(R"({"general":{"force_app_to_update_latest_version":1}})")
                                 << true;
        QTest::newRow("force 2") << QByteArray(R"({"general":{"force_app_to_update_latest_version":2}})")
                                 << false;
        QTest::newRow("no general") << QByteArray("{}") << false;
    }
    void settingsAnswerStoresItsFlags()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, force);
        bool done = false;
        APIManager::onSettingsResponse(ServiceManager::decodeBody<AppSettings>(std::nullopt, body),
                                       [&](const std::optional<AppSettings>& settings, const auto& error) {
                                           QVERIFY(settings && !error);
                                           done = true;
                                       });
        // QTRY_VERIFY gives the completion time to arrive through the event loop if it is
        // delivered later.
        QTRY_VERIFY(done);
        QCOMPARE(TypedDefaultsKeys::isUpdateForce.read(), std::optional(force));
        // A successful answer also stores the tab-bar flag and the whole settings object.
        QVERIFY(TypedDefaultsKeys::isTabBarEnabled.read().has_value());
        QVERIFY(TypedDefaultsKeys::allSettings.read().has_value());

        // A failed fetch leaves everything as it was.
        const auto before = TypedDefaultsKeys::allSettings.read();
        // A failed fetch leaves every stored settings value as it was.
        APIManager::onSettingsResponse(NetworkErrors(Case::NotFound), [](const auto&, const auto&) {});
        QCOMPARE(TypedDefaultsKeys::allSettings.read(), before);
        QCOMPARE(TypedDefaultsKeys::isUpdateForce.read(), std::optional(force));
    }

    void previewAppListFailures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("errorCase");
        QTest::addColumn<bool>("sessionEnded");
        // A body whose data is server text ends the preview session by removing the demo access
        // token. An empty app list (code 201) gives noAppsInUserAccount, and an empty body gives
        // SomethingWentWrong; both keep the token.
        QTest::newRow("server text ends the session")
            << QByteArray(R"({"code":401,"status":"error","data":"Unauthorized access."})")
            << int(Case::CustomError) << true;
        QTest::newRow("no apps keeps it")
            << QByteArray(R"({"code":201,"data":[]})") << int(Case::noAppsInUserAccount) << false;
        QTest::newRow("no body keeps it") << QByteArray() << int(Case::SomethingWentWrong) << false;
    }
    void previewAppListFailures()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, errorCase);
        QFETCH(bool, sessionEnded);
        TypedDefaultsKeys::newDemoAccessToken.write(QStringLiteral("demo"));
        std::optional<NetworkErrors> error;
        // In every row the completion must get no model, only an error.
        APIManager::onDemoUserAppsResponse(readDemoUserApps(body), [&](const auto& model, const auto& e) {
            QVERIFY(!model);
            error = e;
        });
        QVERIFY(error);
        QCOMPARE(int(error->errorCase()), errorCase);
        QCOMPARE(!TypedDefaultsKeys::newDemoAccessToken.isStored(), sessionEnded);
    }
};

// The .moc include after this line is needed because NetworkDecisionsTest declares Q_OBJECT inside
// this .cpp file.
ZEPH_TEST_MAIN(NetworkDecisionsTest)
#include "tst_NetworkDecisions.moc"

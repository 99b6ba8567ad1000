/*
 * Exercises the sample service over HTTP: credential checks on the content and administration
 * bases, post filtering and paging, detail lookups, sign-up and password changes, bookmarks across
 * a restart, preview-mode sessions, the request log, and refusal to start on unreadable files.
 * initTestCase builds a test site from the sample content with the test's own settings document,
 * starts one shared service, and gets a master token, a user token and a preview token for later
 * slots to reuse. Every request goes through send(), which targets the shared service unless
 * another instance is passed and blocks until the reply finishes. Some tests start their own
 * instances to control token lifetime, restarts or broken inputs.
 */
#include "BuildSettings.h"
#include "TestSupport/SampleService.h"
#include "TestSupport/TestMain.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using Headers = QList<QPair<QByteArray, QByteArray>>;

// Status and raw body of one reply; object() and array() parse the body on demand and give an
// empty object or array when the body is not that JSON type.
struct Answer {
    int status = 0;
    QByteArray body;
    QJsonObject object() const { return QJsonDocument::fromJson(body).object(); }
    QJsonArray array() const { return QJsonDocument::fromJson(body).array(); }
};

// The build's client pair, sent by default so content endpoints see a known client.
const QByteArray clientId = build::clientId;
const QByteArray clientSecret = build::clientSecret;

// The customer-content header set, in the app's order; empty values leave a header out.
Headers contentHeaders(const QByteArray& master = {}, const QByteArray& user = {},
                       const QByteArray& id = clientId, const QByteArray& secret = clientSecret)
{
    // The four optional credential headers follow these six fixed ones in master, id, secret, user
    // order, so contentHeaders() with no arguments carries only the client pair.
    Headers headers{{"X-App-Device-Type", "Ios"},   {"X-App-Code-Ver", "1.6.0"},
                    {"X-App-Ver", "1.0"},           {"UDID", "5E0A0A0A-0000-4000-8000-000000000001"},
                    {"Accept", "application/json"}, {"Content-Type", "application/json"}};
    if (!master.isEmpty()) {
        headers.append({"ZephMasterToken", master});
    }
    if (!id.isEmpty()) {
        headers.append({"ZephClientID", id});
    }
    if (!secret.isEmpty()) {
        headers.append({"ZephClientSecret", secret});
    }
    if (!user.isEmpty()) {
        // The user token goes into Authorization as given, with no Bearer prefix, unlike
        // adminHeaders().
        headers.append({"Authorization", user});
    }
    return headers;
}

// Headers for the administration base: the app headers with an empty UDID, a Bearer preview token
// when one is given, and the admin key in a header named key; calling it with ({}, {}) sends
// neither, as the sign-in and sign-up requests do.
Headers adminHeaders(const QByteArray& previewToken = {}, const QByteArray& key = build::adminKey)
{
    Headers headers{
        {"X-App-Device-Type", "Ios"}, {"X-App-Code-Ver", "1.6.0"}, {"X-App-Ver", "1.0"}, {"UDID", ""}};
    if (!previewToken.isEmpty()) {
        headers.append({"Authorization", "Bearer " + previewToken});
    }
    if (!key.isEmpty()) {
        headers.append({"key", key});
    }
    return headers;
}

// Compact serialization, used for every request body built from an object.
QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The sample site's content with the test's own configuration document, so the tests do not
// hang on the sample configuration's connected sites.
bool makeTestSite(const QTemporaryDir& into)
{
    const QDir site(QStringLiteral(ZEPH_SOURCE_DIR "/tools/sample-service/site"));
    const QDir target(into.path());
    if (!site.exists() || !target.mkpath(QStringLiteral("images"))) {
        return false;
    }
    // Copies each top-level JSON file except settings.json, which is replaced by the test's own
    // copy at the end; QFile::copy does not overwrite, so the target must start empty.
    for (const QString& name : site.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        if (name != QLatin1String("settings.json") &&
            !QFile::copy(site.filePath(name), target.filePath(name))) {
            return false;
        }
    }
    // Only plain files in images are copied, flat into the target's images folder.
    const QDir images(site.filePath(QStringLiteral("images")));
    for (const QString& name : images.entryList(QDir::Files)) {
        if (!QFile::copy(images.filePath(name), target.filePath(QStringLiteral("images/") + name))) {
            return false;
        }
    }
    return QFile::copy(QStringLiteral(ZEPH_SOURCE_DIR "/tests/Tools/SampleService/settings.json"),
                       target.filePath(QStringLiteral("settings.json")));
}

// Maps a JSON array of items to their _id strings in order; an item without a string _id
// contributes an empty string.
QStringList idsOf(const QJsonArray& items)
{
    QStringList ids;
    for (const QJsonValue& item : items) {
        ids.append(item.toObject().value(QStringLiteral("_id")).toString());
    }
    return ids;
}

} // namespace

// Private slots run in declaration order against the one service started in initTestCase, so
// accounts and bookmarks changed by one slot persist into later ones.
class SampleServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void credentials_data();
    void credentials();
    void expiredMasterTokenGets419AndAFreshOneWorks();
    void postFilters_data();
    void postFilters();
    void listsPageAndReportTotals();
    void detailPathsFindNestedItemsAndRefuseOthers();
    void signUpThenSignInThenProfile();
    void passwordsAreStoredSaltedAndHashed();
    void bookmarksPersistAcrossRestart();
    void bookmarkRequestsAreChecked();
    void previewModeSignInAppsAndSignOut();
    void connectedSiteCredentialsAreAccepted();
    void requestLogKeepsHeaderOrderAndBody();
    void unreadableFilesStopStartUpAndAreKept();

private:
    Answer send(const QByteArray& method, const QString& path, const Headers& headers,
                const QByteArray& body = {}, const zephtest::SampleService* service = nullptr);
    QByteArray masterToken(const zephtest::SampleService* service = nullptr, const QByteArray& id = clientId,
                           const QByteArray& secret = clientSecret);
    QByteArray signIn(const QString& email, const QString& password,
                      const zephtest::SampleService* service = nullptr);

    // One network manager serves every request, including those sent to other service instances.
    QNetworkAccessManager m_network;
    // Test site folder, built once and reused by instances that need the same content.
    QTemporaryDir m_site;
    // Declared after m_site, so it is destroyed first and the service stops before the site folder
    // is removed.
    zephtest::SampleService m_service;
    // 64-character master token of the shared service, issued to the build's client.
    QByteArray m_master;
    // Sign-in token of the seeded content account, sent as Authorization.
    QByteArray m_user;
    // Preview-mode token from the administration sign-in, sent as a Bearer token.
    QByteArray m_preview;
};

// Appends path to the chosen service's base URL, sets the headers in list order, and waits up to
// ten seconds for the reply to finish.
Answer SampleServiceTest::send(const QByteArray& method, const QString& path, const Headers& headers,
                               const QByteArray& body, const zephtest::SampleService* service)
{
    QNetworkRequest request(QUrl((service ? service : &m_service)->baseUrl().toString() + path));
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
    }
    QNetworkReply* reply = m_network.sendCustomRequest(request, method, body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // An already-finished reply skips the wait, since its finished signal would not come again.
    if (!reply->isFinished()) {
        finished.wait(10000);
    }
    // The status comes from the HTTP status attribute, so a reply that never got one, such as one
    // still running after the wait, gives status 0.
    Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll()};
    reply->deleteLater();
    return answer;
}

// Asks a service for a master token with only client credentials; other id and secret pairs test
// other clients, and a refused request yields an empty array.
QByteArray SampleServiceTest::masterToken(const zephtest::SampleService* service, const QByteArray& id,
                                          const QByteArray& secret)
{
    const Answer answer = send("GET", QStringLiteral("api/master-token?timestamp=1"),
                               contentHeaders({}, {}, id, secret), {}, service);
    return answer.object().value(QStringLiteral("access_token")).toString().toLatin1();
}

// Signs in on the content base with login_type 0 and returns the access token, or an empty array
// when sign-in is refused, which later slots use to test passwords.
QByteArray SampleServiceTest::signIn(const QString& email, const QString& password,
                                     const zephtest::SampleService* service)
{
    const Answer answer = send("POST", QStringLiteral("api/login"), contentHeaders(),
                               json({{QStringLiteral("password"), password},
                                     {QStringLiteral("email_address"), email},
                                     {QStringLiteral("login_type"), QStringLiteral("0")}}),
                               service);
    return answer.object().value(QStringLiteral("access_token")).toString().toLatin1();
}

// The site must exist before the service starts; sign-in needs only client credentials, and the
// preview sign-in sends neither bearer nor admin key.
void SampleServiceTest::initTestCase()
{
    QVERIFY(makeTestSite(m_site));
    QVERIFY2(m_service.start({QStringLiteral("--site"), m_site.path()}), qPrintable(m_service.error()));
    m_master = masterToken();
    // Master tokens are 64 characters long; the same check is made for another client's token
    // later.
    QCOMPARE(m_master.size(), 64);
    m_user = signIn(QStringLiteral("ada@example.com"), QStringLiteral("Croissant-2026"));
    QVERIFY(!m_user.isEmpty());
    const Answer preview = send("POST", QStringLiteral("api/user/login"), adminHeaders({}, {}),
                                json({{QStringLiteral("email"), QStringLiteral("builder@example.com")},
                                      {QStringLiteral("password"), QStringLiteral("Preview-2026")}}));
    // The preview token arrives as the first element of a token array, unlike the content base's
    // access_token string.
    m_preview = preview.object().value(QStringLiteral("token")).toArray().first().toString().toLatin1();
    QVERIFY(!m_preview.isEmpty());
}

// Which credentials a row sends: the good set, or the good set with one thing wrong or missing.
enum class Sent {
    Good,
    NoClient,
    WrongSecret,
    WrongDemoToken,
    NoMaster,
    // A value that is not an issued master token.
    UnknownMaster,
    NoUser,
    // NoKey, WrongKey and NoBearer apply to administration rows and the others to content rows;
    // credentials() turns each value into headers.
    NoKey,
    WrongKey,
    NoBearer
};

// Each row gives an endpoint with its method and body, the base it uses, the one credential that
// is wrong, and the expected status: 419 for a missing or unknown master token, 420 for bad client
// credentials, 401 for a missing user token or bad administration credentials, 405 for the wrong
// method.
void SampleServiceTest::credentials_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<int>("sent");
    QTest::addColumn<int>("status");

    const QByteArray none;
    const QByteArray addBody = json({{QStringLiteral("post_ids"), QJsonArray{QStringLiteral("p-20")}}});
    const QByteArray verifyBody =
        json({{QStringLiteral("email_address"), QStringLiteral("ada@example.com")}});
    // The casts match the int and QString columns declared above, which QFETCH requires.
    auto row = [](const char* name, const QByteArray& method, const char* path, const QByteArray& body,
                  bool admin, Sent sent, int status) {
        QTest::newRow(name) << method << QString::fromLatin1(path) << body << admin << int(sent) << status;
    };
    row("master-token", "GET", "api/master-token?timestamp=5", none, false, Sent::Good, 200);
    row("master-token no client", "GET", "api/master-token?timestamp=5", none, false, Sent::NoClient, 420);
    row("master-token wrong secret", "GET", "api/master-token", none, false, Sent::WrongSecret, 420);
    row("master-token wrong demo token", "GET", "api/master-token", none, false, Sent::WrongDemoToken, 420);
    row("probe", "GET", "api/get-latest-timestamp?timestamp=5", none, false, Sent::Good, 200);
    row("probe no master token", "GET", "api/get-latest-timestamp", none, false, Sent::NoMaster, 419);
    row("probe unknown master token", "GET", "api/get-latest-timestamp", none, false, Sent::UnknownMaster,
        419);
    // With a valid master token but a wrong secret, the reply is still 420, not 200.
    row("probe wrong client", "GET", "api/get-latest-timestamp", none, false, Sent::WrongSecret, 420);
    row("settings", "GET", "api/settings?timestamp=5", none, false, Sent::Good, 200);
    row("settings no master token", "GET", "api/settings", none, false, Sent::NoMaster, 419);
    row("posts", "GET", "api/posts?timestamp=5&skip=0&limit=5", none, false, Sent::Good, 200);
    row("posts no master token", "GET", "api/posts", none, false, Sent::NoMaster, 419);
    row("post detail", "GET", "api/posts/p-01?timestamp=5", none, false, Sent::Good, 200);
    row("pages", "GET", "api/pages?timestamp=5", none, false, Sent::Good, 200);
    row("tags", "GET", "api/tags?timestamp=5", none, false, Sent::Good, 200);
    row("categories", "GET", "api/categories?timestamp=5", none, false, Sent::Good, 200);
    row("categories unknown master", "GET", "api/categories", none, false, Sent::UnknownMaster, 419);
    row("verify-user", "POST", "api/verify-user", verifyBody, false, Sent::Good, 200);
    row("verify-user no client", "POST", "api/verify-user", verifyBody, false, Sent::NoClient, 420);
    // lost-password takes a form-encoded body, not JSON.
    row("lost-password", "POST", "api/lost-password", "email=ada%40example.com", false, Sent::Good, 200);
    row("profile", "GET", "api/user/profile", none, false, Sent::Good, 200);
    row("profile no user", "GET", "api/user/profile", none, false, Sent::NoUser, 401);
    row("profile no master token", "GET", "api/user/profile", none, false, Sent::NoMaster, 419);
    row("bookmarks", "GET", "api/bookmarks", none, false, Sent::Good, 200);
    row("bookmarks no user", "GET", "api/bookmarks", none, false, Sent::NoUser, 401);
    // These two rows add and then remove p-20, leaving the seeded account's bookmarks as they were
    // for later slots.
    row("bookmarks/add", "POST", "api/bookmarks/add", addBody, false, Sent::Good, 200);
    row("bookmarks/remove", "PUT", "api/bookmarks/remove", addBody, false, Sent::Good, 200);
    row("bookmarks/remove no user", "PUT", "api/bookmarks/remove", addBody, false, Sent::NoUser, 401);
    row("update-profile no user", "PUT", "api/user/update-profile", "{}", false, Sent::NoUser, 401);
    row("change-password no user", "POST", "api/user/change-password", "{}", false, Sent::NoUser, 401);
    row("logout no user", "POST", "api/logout", none, false, Sent::NoUser, 401);
    // The right path with the wrong method gives 405 even with good credentials.
    row("login with GET", "GET", "api/login", none, false, Sent::Good, 405);
    row("remove with POST", "POST", "api/bookmarks/remove", addBody, false, Sent::Good, 405);
    row("user-app", "POST", "api/user/user-app", "{\"page\":1,\"limit\":20}", true, Sent::Good, 200);
    row("user-app no key", "POST", "api/user/user-app", "{}", true, Sent::NoKey, 401);
    row("user-app wrong key", "POST", "api/user/user-app", "{}", true, Sent::WrongKey, 401);
    row("user-app no bearer", "POST", "api/user/user-app", "{}", true, Sent::NoBearer, 401);
    // Logging out of preview mode also needs the bearer token.
    row("preview logout no bearer", "POST", "api/user/logout", "{\"check\":\"\"}", true, Sent::NoBearer, 401);
    row("preview forgot-password", "POST", "api/user/forgot-password", "{\"email\":\"b@example.com\"}", true,
        Sent::Good, 200);
}

void SampleServiceTest::credentials()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(bool, admin);
    QFETCH(int, sent);
    QFETCH(int, status);

    const Sent what = Sent(sent);
    Headers headers;
    if (admin) {
        // No bearer, no key, or the literal wrong key, depending on the row; otherwise the preview
        // token and the build's admin key.
        headers = adminHeaders(what == Sent::NoBearer ? QByteArray() : m_preview,
                               what == Sent::NoKey      ? QByteArray()
                               : what == Sent::WrongKey ? QByteArray("wrongkey")
                                                        : QByteArray(build::adminKey));
    } else {
        // NoClient drops both id and secret, while WrongSecret keeps the id; the user token goes
        // with every content row except NoUser, even to endpoints that need none.
        headers = contentHeaders(what == Sent::NoMaster        ? QByteArray()
                                 : what == Sent::UnknownMaster ? QByteArray("0f0f")
                                                               : m_master,
                                 what == Sent::NoUser ? QByteArray() : m_user,
                                 what == Sent::NoClient ? QByteArray() : clientId,
                                 what == Sent::NoClient      ? QByteArray()
                                 : what == Sent::WrongSecret ? QByteArray("nope")
                                                             : clientSecret);
        // Appended after the credentials, so only this row sends a demo-token header.
        if (what == Sent::WrongDemoToken) {
            headers.append({QByteArray("X-App-Demo-Token"), QByteArray("not-the-build-token")});
        }
    }
    const Answer answer = send(method, path, headers, body);
    QCOMPARE(answer.status, status);
    // Every refusal carries a text the app can show: "message" on the content base, "data" with a
    // matching "code" on the administration base.
    if (status != 200) {
        const QJsonObject error = answer.object();
        if (admin) {
            QCOMPARE(error.value(QStringLiteral("code")).toInt(), status);
            QVERIFY(!error.value(QStringLiteral("data")).toString().isEmpty());
        } else {
            QVERIFY2(!error.value(QStringLiteral("message")).toString().isEmpty(), answer.body.constData());
        }
    }
}

// Uses its own instance with a two-second token lifetime, so expiry can be watched without
// touching the shared service's token.
void SampleServiceTest::expiredMasterTokenGets419AndAFreshOneWorks()
{
    zephtest::SampleService shortLived;
    QVERIFY2(shortLived.start({QStringLiteral("--token-lifetime"), QStringLiteral("2")}),
             qPrintable(shortLived.error()));
    const QByteArray first = masterToken(&shortLived);
    auto probe = [&](const QByteArray& token) {
        return send("GET", QStringLiteral("api/get-latest-timestamp"), contentHeaders(token), {},
                    &shortLived);
    };
    QCOMPARE(probe(first).status, 200);
    // Retries the probe until it answers 419 or eight seconds pass, which leaves room for the
    // two-second lifetime plus request time.
    QTRY_COMPARE_WITH_TIMEOUT(probe(first).status, 419, 8000);
    QCOMPARE(probe(first).object().value(QStringLiteral("message")).toString(),
             QStringLiteral("Master token has expired."));

    const QByteArray fresh = masterToken(&shortLived);
    // A token issued after expiry must differ from the expired one.
    QVERIFY(fresh != first);
    const Answer answer = probe(fresh);
    QCOMPARE(answer.status, 200);
    // The probe names the sample configuration document that the service sends whole.
    const QJsonObject settings =
        send("GET", QStringLiteral("api/settings"), contentHeaders(fresh), {}, &shortLived).object();
    QCOMPARE(answer.object().value(QStringLiteral("_id")), settings.value(QStringLiteral("_id")));
    QCOMPARE(answer.object().value(QStringLiteral("init_updated_at")),
             settings.value(QStringLiteral("updated_at")));
    // Rules out both sides being undefined, which would let the comparisons above pass without any
    // configuration id.
    QVERIFY(settings.value(QStringLiteral("_id")).isString());
}

// Each row has a raw query string with its brackets percent-encoded as %5B and %5D, the expected
// post ids in reply order, and the total match count before paging.
void SampleServiceTest::postFilters_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("total");

    QTest::newRow("category, newest first")
        << "filter%5Bcategory%5D=c-coffee" << QStringList{"p-19", "p-14", "p-09", "p-03"} << 4;
    QTest::newRow("category, oldest first")
        << "filter%5Bcategory%5D=c-coffee&sorting=asc" << QStringList{"p-03", "p-09", "p-14", "p-19"} << 4;
    // Comma-separated categories match either one; the total counts all 6 matches while limit=3
    // returns the newest three.
    QTest::newRow("two categories") << "filter%5Bcategory%5D=c-coffee,c-sourdough&limit=3"
                                    << QStringList{"p-19", "p-14", "p-12"} << 6;
    QTest::newRow("tag") << "filter%5Bpost_tag%5D=t-glutenfree" << QStringList{"p-10"} << 1;
    QTest::newRow("featured") << "filter%5Bis_featured%5D=1" << QStringList{"p-13", "p-08", "p-03", "p-01"}
                              << 4;
    // Search ignores case and reads + as a space.
    QTest::newRow("search, any case, spaces as plus")
        << "search=Almond+CROISSANT" << QStringList{"p-08"} << 1;
    // Filters of different kinds combine, so a post must match both the category and the attribute
    // value.
    QTest::newRow("attribute and category") << "filter%5Bcategory%5D=c-coffee&filter%5Ba-difficulty%5D=v-easy"
                                            << QStringList{"p-14", "p-03"} << 2;
    // Two values of one attribute match either, 7 posts in all; limit=2 keeps the first two.
    QTest::newRow("attribute with two values")
        << "filter%5Ba-time%5D=v-quick,v-long&limit=2" << QStringList{"p-18", "p-15"} << 7;
    // Author au-theo has 10 posts; skipping 8 leaves the last two.
    QTest::newRow("author") << "author=au-theo&skip=8" << QStringList{"p-04", "p-02"} << 10;
    // With 20 posts, skip=18 leaves two even though limit is 5.
    QTest::newRow("last page") << "skip=18&limit=5" << QStringList{"p-02", "p-01"} << 20;
    // Skipping past the end gives an empty page but still reports the full total of 20.
    QTest::newRow("past the end") << "skip=40" << QStringList{} << 20;
    QTest::newRow("nothing matches") << "search=pizza" << QStringList{} << 0;
}

void SampleServiceTest::postFilters()
{
    QFETCH(QString, query);
    QFETCH(QStringList, ids);
    QFETCH(int, total);

    // Every row shares timestamp=17 and the master token; the row's query is appended after the
    // ampersand.
    const Answer answer =
        send("GET", QStringLiteral("api/posts?timestamp=17&") + query, contentHeaders(m_master));
    QCOMPARE(answer.status, 200);
    const QJsonObject list = answer.object();
    QCOMPARE(idsOf(list.value(QStringLiteral("posts")).toArray()), ids);
    QCOMPARE(list.value(QStringLiteral("total_post_count")).toInt(), total);
    // Every row also gets the two attribute definitions back, whatever the filter.
    QCOMPARE(list.value(QStringLiteral("attributes")).toArray().size(), 2);
}

void SampleServiceTest::listsPageAndReportTotals()
{
    const Headers headers = contentHeaders(m_master);
    // Pages come back as a bare array; skip=1 starts at the second top-level page, and children
    // are nested inside their parent.
    const Answer pages = send("GET", QStringLiteral("api/pages?skip=1&limit=2"), headers);
    QCOMPARE(idsOf(pages.array()), (QStringList{"pg-about", "pg-menu"}));
    QCOMPARE(idsOf(pages.array().first().toObject().value(QStringLiteral("children")).toArray()),
             QStringList{"pg-team"});

    // Tags are wrapped in an object with tags_count; 8 tags with skip=6 leave 2 despite limit=5.
    const Answer tags = send("GET", QStringLiteral("api/tags?skip=6&limit=5"), headers);
    QCOMPARE(tags.object().value(QStringLiteral("tags")).toArray().size(), 2);
    QCOMPARE(tags.object().value(QStringLiteral("tags_count")).toInt(), 8);

    const Answer categories = send("GET", QStringLiteral("api/categories?limit=2"), headers);
    // Categories come back as a bare array, like pages.
    QCOMPARE(idsOf(categories.array()), (QStringList{"c-bread", "c-pastry"}));
    // Each category counts the posts that carry it.
    QCOMPARE(categories.array().at(0).toObject().value(QStringLiteral("count")).toInt(), 5);

    // Each bad paging value (negative skip, non-numeric limit, zero limit, a limit of 1000) gets
    // 422 with a message in the first errors entry.
    for (const char* bad : {"skip=-1", "limit=abc", "limit=0", "limit=1000"}) {
        const Answer refused = send("GET", QStringLiteral("api/posts?") + QLatin1String(bad), headers);
        QCOMPARE(refused.status, 422);
        QVERIFY(!refused.object()
                     .value(QStringLiteral("errors"))
                     .toArray()
                     .first()
                     .toObject()
                     .value(QStringLiteral("message"))
                     .toString()
                     .isEmpty());
    }
}

void SampleServiceTest::detailPathsFindNestedItemsAndRefuseOthers()
{
    const Headers headers = contentHeaders(m_master);
    // A child page is found by its own id and names its parent.
    const Answer child = send("GET", QStringLiteral("api/pages/pg-team?timestamp=1"), headers);
    QCOMPARE(child.status, 200);
    QCOMPARE(child.object().value(QStringLiteral("parent")).toString(), QStringLiteral("pg-about"));

    const Answer post = send("GET", QStringLiteral("api/posts/p-05"), headers);
    QCOMPARE(post.object().value(QStringLiteral("_id")).toString(), QStringLiteral("p-05"));
    // A detail reply carries the full content array, at least ten blocks for p-05.
    QVERIFY(post.object().value(QStringLiteral("content")).toArray().size() >= 10);

    QCOMPARE(send("GET", QStringLiteral("api/categories/c-sourdough"), headers)
                 .object()
                 .value(QStringLiteral("parent"))
                 .toString(),
             QStringLiteral("c-bread"));
    QCOMPARE(send("GET", QStringLiteral("api/tags/t-espresso"), headers)
                 .object()
                 .value(QStringLiteral("name"))
                 .toString(),
             QStringLiteral("Espresso"));

    const Answer missing = send("GET", QStringLiteral("api/posts/p-99"), headers);
    QCOMPARE(missing.status, 404);
    QCOMPARE(missing.object().value(QStringLiteral("message")).toString(), QStringLiteral("Post not found."));
    // An id holding an encoded slash stays one segment and reaches no other endpoint.
    QCOMPARE(send("GET", QStringLiteral("api/posts/..%2Fsettings"), headers).status, 404);

    // Images are requested with no headers at all, so they need no credentials.
    const Answer image = send("GET", QStringLiteral("images/croissant.png"), {});
    QCOMPARE(image.status, 200);
    QVERIFY(image.body.startsWith("\x89PNG"));
    // Deeper paths under images also serve PNG data.
    QCOMPARE(send("GET", QStringLiteral("images/301/5001/media/logo.png"), {}).body.left(4),
             QByteArray("\x89PNG"));
    // Encoded parent-folder segments under images give 404 instead of reaching site files.
    QCOMPARE(send("GET", QStringLiteral("images/..%2Fposts.json"), {}).status, 404);
    QCOMPARE(send("GET", QStringLiteral("images/..%2F..%2Fsettings.json"), {}).status, 404);
}

void SampleServiceTest::signUpThenSignInThenProfile()
{
    const QString email = QStringLiteral("noor@example.com");
    const QByteArray verifyBody = json({{QStringLiteral("email_address"), email}});
    // An unregistered address reports status false, and the same check reports true once it is
    // registered.
    QCOMPARE(send("POST", QStringLiteral("api/verify-user"), contentHeaders(), verifyBody)
                 .object()
                 .value(QStringLiteral("status")),
             QJsonValue(false));

    const QJsonObject credentials{{QStringLiteral("email_address"), email},
                                  {QStringLiteral("password"), QStringLiteral("rye-bread")}};
    const Answer registered =
        send("POST", QStringLiteral("api/register"), contentHeaders(), json(credentials));
    QCOMPARE(registered.status, 200);
    QVERIFY(!registered.object().value(QStringLiteral("access_token")).toString().isEmpty());
    QCOMPARE(send("POST", QStringLiteral("api/verify-user"), contentHeaders(), verifyBody)
                 .object()
                 .value(QStringLiteral("status")),
             QJsonValue(true));
    // A second registration of the same address is refused with 422 and a field error message.
    const Answer again = send("POST", QStringLiteral("api/register"), contentHeaders(), json(credentials));
    QCOMPARE(again.status, 422);
    QCOMPARE(again.object()
                 .value(QStringLiteral("errors"))
                 .toArray()
                 .first()
                 .toObject()
                 .value(QStringLiteral("message"))
                 .toString(),
             QStringLiteral("This e-mail address is already registered."));

    const Answer wrong = send("POST", QStringLiteral("api/login"), contentHeaders(),
                              json({{QStringLiteral("email_address"), email},
                                    {QStringLiteral("password"), QStringLiteral("nope")}}));
    // A wrong password gives 400, not 401.
    QCOMPARE(wrong.status, 400);
    QCOMPARE(wrong.object().value(QStringLiteral("message")).toString(),
             QStringLiteral("Username or password is incorrect."));

    // Sign-in with the address upper-cased still works, so addresses are matched without regard to
    // case.
    const QByteArray token = signIn(email.toUpper(), QStringLiteral("rye-bread"));
    QVERIFY(!token.isEmpty());
    // The update trims the names and leaves the email address as registered, as the profile below
    // shows.
    const Answer updated =
        send("PUT", QStringLiteral("api/user/update-profile"), contentHeaders(m_master, token),
             json({{QStringLiteral("first_name"), QStringLiteral(" Noor ")},
                   {QStringLiteral("last_name"), QStringLiteral("Haddad")},
                   {QStringLiteral("email_address"), QStringLiteral("other@example.com")}}));
    QCOMPARE(updated.status, 200);
    const QJsonObject user = send("GET", QStringLiteral("api/user/profile"), contentHeaders(m_master, token))
                                 .object()
                                 .value(QStringLiteral("user"))
                                 .toObject();
    QCOMPARE(user.value(QStringLiteral("email_address")).toString(), email);
    QCOMPARE(user.value(QStringLiteral("first_name")).toString(), QStringLiteral("Noor"));
    QCOMPARE(user.value(QStringLiteral("last_name")).toString(), QStringLiteral("Haddad"));
    QCOMPARE(user.value(QStringLiteral("registration_type")), QJsonValue(0));
    QCOMPARE(user.value(QStringLiteral("bookmarked_posts")), QJsonValue(QJsonArray{}));
    // A non-string first_name is refused with 422.
    QCOMPARE(send("PUT", QStringLiteral("api/user/update-profile"), contentHeaders(m_master, token),
                  json({{QStringLiteral("first_name"), 5}}))
                 .status,
             422);

    const QByteArray change = json({{QStringLiteral("old_pass"), QStringLiteral("wrong")},
                                    {QStringLiteral("new_pass"), QStringLiteral("spelt-loaf")}});
    QCOMPARE(send("POST", QStringLiteral("api/user/change-password"), contentHeaders(m_master, token), change)
                 .status,
             400);
    const QByteArray good = json({{QStringLiteral("old_pass"), QStringLiteral("rye-bread")},
                                  {QStringLiteral("new_pass"), QStringLiteral("spelt-loaf")}});
    QCOMPARE(send("POST", QStringLiteral("api/user/change-password"), contentHeaders(m_master, token), good)
                 .status,
             200);
    // After the change only the new password signs in.
    QVERIFY(signIn(email, QStringLiteral("rye-bread")).isEmpty());
    QVERIFY(!signIn(email, QStringLiteral("spelt-loaf")).isEmpty());

    // Logout ends this user token, so the profile request after it gets 401.
    QCOMPARE(send("POST", QStringLiteral("api/logout"), contentHeaders(m_master, token)).status, 200);
    QCOMPARE(send("GET", QStringLiteral("api/user/profile"), contentHeaders(m_master, token)).status, 401);
    // Social sign-in cannot be checked here, so it never signs anyone in.
    QCOMPARE(send("POST", QStringLiteral("api/login"), contentHeaders(),
                  json({{QStringLiteral("email_address"), email},
                        {QStringLiteral("login_type"), QStringLiteral("2")}}))
                 .status,
             422);
}

void SampleServiceTest::passwordsAreStoredSaltedAndHashed()
{
    // The seeded password must still sign in before its stored form is inspected.
    QVERIFY(!signIn(QStringLiteral("ada@example.com"), QStringLiteral("Croissant-2026")).isEmpty());
    // A named connection opens the service's SQLite file next to the running service and can be
    // removed on its own afterwards.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
    db.setDatabaseName(QDir(m_service.dataDir()).filePath(QStringLiteral("service.sqlite")));
    QVERIFY(db.open());
    {
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT salt, password_hash FROM accounts")));
        QSet<QByteArray> salts;
        int rows = 0;
        while (query.next()) {
            ++rows;
            salts.insert(query.value(0).toByteArray());
            const QByteArray hash = query.value(1).toByteArray();
            // Every stored hash is 32 bytes and contains neither known password text.
            QCOMPARE(hash.size(), 32);
            QVERIFY(!hash.contains("Croissant") && !hash.contains("Preview"));
        }
        QVERIFY(rows >= 2);
        // Equal counts mean no two accounts share a salt.
        QCOMPARE(salts.size(), rows);
        QVERIFY(query.exec(QStringLiteral("SELECT digest FROM tokens")));
        while (query.next()) {
            // The user token must not be stored as it was issued.
            QVERIFY(query.value(0).toByteArray() != m_user);
        }
    }
    db.close();
    // The handle is dropped before removeDatabase, since Qt warns and keeps the connection while a
    // QSqlDatabase still refers to it.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
}

void SampleServiceTest::bookmarksPersistAcrossRestart()
{
    // A separate instance on the same test site, with its own data folder, so the restart leaves
    // the shared service alone.
    zephtest::SampleService service;
    const QStringList site{QStringLiteral("--site"), m_site.path()};
    QVERIFY2(service.start(site), qPrintable(service.error()));
    QByteArray master = masterToken(&service);
    const QByteArray user =
        signIn(QStringLiteral("ada@example.com"), QStringLiteral("Croissant-2026"), &service);
    auto ids = [](const QStringList& list) {
        QJsonArray array;
        for (const QString& id : list) {
            array.append(id);
        }
        return json({{QStringLiteral("post_ids"), array}});
    };
    // Adds p-03 and p-07, then p-11, then removes p-03, leaving p-07 and p-11.
    QCOMPARE(send("POST", QStringLiteral("api/bookmarks/add"), contentHeaders(master, user),
                  ids({"p-03", "p-07"}), &service)
                 .status,
             200);
    QCOMPARE(send("POST", QStringLiteral("api/bookmarks/add"), contentHeaders(master, user), ids({"p-11"}),
                  &service)
                 .status,
             200);
    QCOMPARE(send("PUT", QStringLiteral("api/bookmarks/remove"), contentHeaders(master, user), ids({"p-03"}),
                  &service)
                 .status,
             200);

    // The data folder survives the restart because it belongs to the SampleService object, not to
    // the process.
    service.stop();
    QVERIFY2(service.start(site), qPrintable(service.error()));
    // Master tokens live in memory: the old one is gone, the user's token is in the store.
    QCOMPARE(send("GET", QStringLiteral("api/bookmarks"), contentHeaders(master, user), {}, &service).status,
             419);
    master = masterToken(&service);

    const Answer list = send("GET", QStringLiteral("api/bookmarks?skip=0&limit=10"),
                             contentHeaders(master, user), {}, &service);
    QCOMPARE(list.status, 200);
    const QJsonArray posts = list.object().value(QStringLiteral("posts")).toArray();
    // Only p-07 and p-11 remain, with p-11 listed first.
    QCOMPARE(idsOf(posts), (QStringList{"p-11", "p-07"}));
    QCOMPARE(posts.first().toObject().value(QStringLiteral("is_bookmarked")).toInt(), 1);
    QCOMPARE(list.object().value(QStringLiteral("total_post_count")).toInt(), 2);

    const QJsonObject user2 =
        send("GET", QStringLiteral("api/user/profile"), contentHeaders(master, user), {}, &service)
            .object()
            .value(QStringLiteral("user"))
            .toObject();
    QCOMPARE(user2.value(QStringLiteral("bookmarked_posts")).toArray(), (QJsonArray{"p-11", "p-07"}));
    const auto marked = [&](const char* post, const QByteArray& token) {
        return send("GET", QStringLiteral("api/posts/") + QLatin1String(post), contentHeaders(master, token),
                    {}, &service)
            .object()
            .value(QStringLiteral("is_bookmarked"))
            .toInt();
    };
    QCOMPARE(marked("p-07", user), 1);
    QCOMPARE(marked("p-03", user), 0);
    // Without a user token, a bookmarked post reads as not bookmarked.
    QCOMPARE(marked("p-07", {}), 0);
}

void SampleServiceTest::bookmarkRequestsAreChecked()
{
    const Headers headers = contentHeaders(m_master, m_user);
    const Answer unknown = send("POST", QStringLiteral("api/bookmarks/add"), headers,
                                json({{QStringLiteral("post_ids"), QJsonArray{"p-01", "p-99"}}}));
    // One unknown id fails the whole request with 404 and a message naming that id.
    QCOMPARE(unknown.status, 404);
    QVERIFY(unknown.object().value(QStringLiteral("message")).toString().contains(QLatin1String("p-99")));
    // post_ids must be a non-empty array of strings: a plain string, an empty array or an array of
    // numbers each get 422.
    for (const QByteArray& body : {QByteArray("{\"post_ids\":\"p-01\"}"), QByteArray("{\"post_ids\":[]}"),
                                   QByteArray("{\"post_ids\":[1]}")}) {
        QCOMPARE(send("POST", QStringLiteral("api/bookmarks/add"), headers, body).status, 422);
    }
    // A body that is not a JSON object, or not valid JSON, gets 400.
    QCOMPARE(send("POST", QStringLiteral("api/bookmarks/add"), headers, "[\"p-01\"]").status, 400);
    QCOMPARE(send("POST", QStringLiteral("api/bookmarks/add"), headers, "{\"post_ids\": [").status, 400);
    // Nothing of the refused requests was kept.
    const Answer profile = send("GET", QStringLiteral("api/user/profile"), headers);
    QVERIFY(!profile.object()
                 .value(QStringLiteral("user"))
                 .toObject()
                 .value(QStringLiteral("bookmarked_posts"))
                 .toArray()
                 .contains(QJsonValue(QStringLiteral("p-01"))));
}

void SampleServiceTest::previewModeSignInAppsAndSignOut()
{
    const Answer wrong = send("POST", QStringLiteral("api/user/login"), adminHeaders({}, {}),
                              json({{QStringLiteral("email"), QStringLiteral("builder@example.com")},
                                    {QStringLiteral("password"), QStringLiteral("guess")}}));
    // Administration errors carry their code inside the body; the test checks that code and a text
    // under data.
    QCOMPARE(wrong.object().value(QStringLiteral("code")).toInt(), 401);
    QVERIFY(wrong.object().value(QStringLiteral("data")).isString());

    const Answer refused = send("POST", QStringLiteral("api/user/signup"), adminHeaders({}, {}),
                                json({{QStringLiteral("name"), QStringLiteral("Lea")},
                                      {QStringLiteral("email"), QStringLiteral("builder@example.com")},
                                      {QStringLiteral("password"), QStringLiteral("long-enough")}}));
    // A duplicate sign-up email gives code 400 with messages grouped per field under data.
    QCOMPARE(refused.object().value(QStringLiteral("code")).toInt(), 400);
    QCOMPARE(refused.object()
                 .value(QStringLiteral("data"))
                 .toObject()
                 .value(QStringLiteral("email"))
                 .toArray()
                 .first()
                 .toString(),
             QStringLiteral("The email has already been taken."));
    // The google sign-in endpoint answers with code 500.
    QCOMPARE(send("POST", QStringLiteral("api/user/google"), adminHeaders({}, {}), "{}")
                 .object()
                 .value(QStringLiteral("code"))
                 .toInt(),
             500);

    const Answer signedUp = send("POST", QStringLiteral("api/user/signup"), adminHeaders({}, {}),
                                 json({{QStringLiteral("name"), QStringLiteral("Lea")},
                                       {QStringLiteral("email"), QStringLiteral("lea@example.com")},
                                       {QStringLiteral("password"), QStringLiteral("long-enough")}}));
    const QByteArray token =
        signedUp.object().value(QStringLiteral("token")).toArray().first().toString().toLatin1();
    QVERIFY(!token.isEmpty());

    // The app list has two entries, the first being the build's client as a demo app.
    const Answer apps = send("POST", QStringLiteral("api/user/user-app"), adminHeaders(token),
                             json({{QStringLiteral("page"), 1},
                                   {QStringLiteral("limit"), 20},
                                   {QStringLiteral("product"), QStringLiteral("web_to_app")}}));
    QCOMPARE(apps.object().value(QStringLiteral("code")).toInt(), 200);
    const QJsonArray data = apps.object().value(QStringLiteral("data")).toArray();
    QCOMPARE(data.size(), 2);
    QCOMPARE(data.first().toObject().value(QStringLiteral("client_id")).toString(),
             QString::fromLatin1(clientId));
    QCOMPARE(data.first().toObject().value(QStringLiteral("type_of_app")).toString(),
             QStringLiteral("demo_app"));
    const Answer none = send("POST", QStringLiteral("api/user/user-app"), adminHeaders(token),
                             json({{QStringLiteral("page"), 1},
                                   {QStringLiteral("limit"), 20},
                                   {QStringLiteral("search_field"), QStringLiteral("zzz")}}));
    // A search that matches nothing reports code 201 instead of 200.
    QCOMPARE(none.object().value(QStringLiteral("code")).toInt(), 201);

    // A preview token is no site user token, and the other way round.
    QCOMPARE(send("GET", QStringLiteral("api/user/profile"), contentHeaders(m_master, token)).status, 401);
    QCOMPARE(send("POST", QStringLiteral("api/user/user-app"), adminHeaders(m_user), "{}").status, 401);

    // After logout the same token is refused with 401.
    QCOMPARE(send("POST", QStringLiteral("api/user/logout"), adminHeaders(token), "{\"check\":\"\"}")
                 .object()
                 .value(QStringLiteral("code"))
                 .toInt(),
             200);
    QCOMPARE(send("POST", QStringLiteral("api/user/user-app"), adminHeaders(token), "{}")
                 .object()
                 .value(QStringLiteral("code"))
                 .toInt(),
             401);
}

void SampleServiceTest::connectedSiteCredentialsAreAccepted()
{
    // Each app of the preview list, and each connected site of the configuration, is a client.
    const QByteArray token = masterToken(nullptr, "10000002", "samplesecretlyon000000000000000000000000");
    QCOMPARE(token.size(), 64);
    QCOMPARE(send("GET", QStringLiteral("api/settings"),
                  contentHeaders(token, {}, "10000002", "samplesecretlyon000000000000000000000000"))
                 .status,
             200);
    // A master token belongs to the client it was issued to.
    QCOMPARE(send("GET", QStringLiteral("api/settings"), contentHeaders(token)).status, 419);
    // A known client id sent with another client's secret is refused with 420.
    QCOMPARE(send("GET", QStringLiteral("api/master-token"), contentHeaders({}, {}, "10000002", clientSecret))
                 .status,
             420);
}

void SampleServiceTest::requestLogKeepsHeaderOrderAndBody()
{
    // Clearing first makes this request the only log entry.
    m_service.clearRequests();
    const QByteArray body = json({{QStringLiteral("email_address"), QStringLiteral("ada@example.com")}});
    Headers headers = contentHeaders(m_master, m_user);
    // Reversing the header list shows that the log keeps arrival order rather than some fixed
    // order.
    std::reverse(headers.begin(), headers.end());
    QCOMPARE(send("POST", QStringLiteral("api/verify-user"), headers, body).status, 200);

    const QList<QJsonObject> logged = m_service.requests();
    QCOMPARE(logged.size(), 1);
    const QJsonObject entry = logged.first();
    QCOMPARE(entry.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    QCOMPARE(entry.value(QStringLiteral("path")).toString(), QStringLiteral("/api/verify-user"));
    QCOMPARE(entry.value(QStringLiteral("body")).toString().toUtf8(), body);
    QStringList names;
    for (const QJsonValue& pair : entry.value(QStringLiteral("headers")).toArray()) {
        const QString name = pair.toArray().at(0).toString();
        // Only names the test sent are compared, since the network library adds headers of its
        // own.
        if (std::any_of(headers.begin(), headers.end(),
                        [&](const auto& sent) { return name == QLatin1String(sent.first); })) {
            names.append(name);
        }
    }
    QStringList expected;
    for (const auto& header : headers) {
        expected.append(QString::fromLatin1(header.first));
    }
    QCOMPARE(names, expected);
    QFile log(QDir(m_service.dataDir()).filePath(QStringLiteral("requests.jsonl")));
    // Neither group nor others may read the request log.
    QCOMPARE(log.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
}

void SampleServiceTest::unreadableFilesStopStartUpAndAreKept()
{
    QTemporaryDir site;
    // The other site files are valid but empty, so posts.json is the only cause of failure.
    for (const char* name : {"settings", "pages", "categories", "tags", "attributes"}) {
        QFile file(QDir(site.path()).filePath(QLatin1String(name) + QStringLiteral(".json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name == QByteArray("settings") ? "{}" : "[]");
    }
    QFile posts(QDir(site.path()).filePath(QStringLiteral("posts.json")));
    QVERIFY(posts.open(QIODevice::WriteOnly));
    posts.write("[{\"_id\": ");
    posts.close();

    zephtest::SampleService broken;
    // start() returns false because the service exits before reporting a port, and error() then
    // holds its output.
    QVERIFY(!broken.start({QStringLiteral("--site"), site.path()}));
    QVERIFY2(broken.error().contains(QLatin1String("posts.json is not valid JSON")),
             qPrintable(broken.error()));
    // The broken file is reported, not replaced.
    QVERIFY(posts.open(QIODevice::ReadOnly));
    QCOMPARE(posts.readAll(), QByteArray("[{\"_id\": "));

    zephtest::SampleService damaged;
    // The data folder exists before start, so a corrupt database file can be planted where the
    // service will look.
    QFile database(QDir(damaged.dataDir()).filePath(QStringLiteral("service.sqlite")));
    QVERIFY(database.open(QIODevice::WriteOnly));
    database.write(QByteArray(4096, 'x'));
    database.close();
    // Startup refuses the corrupt database and leaves its bytes unchanged, as the read-back below
    // confirms.
    QVERIFY(!damaged.start({QStringLiteral("--site"), m_site.path()}));
    QVERIFY2(damaged.error().contains(QLatin1String("user database")), qPrintable(damaged.error()));
    QVERIFY(database.open(QIODevice::ReadOnly));
    QCOMPARE(database.readAll(), QByteArray(4096, 'x'));
}

// Runs with a fresh app home set before the application object exists.
ZEPH_TEST_MAIN(SampleServiceTest)
#include "tst_SampleService.moc"

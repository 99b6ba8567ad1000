/*
 * Exercises HttpSession, credential masking, Reachability and ImageLoader against a local sample
 * service started once for the whole class. Small local servers add the silent, trickling and
 * untrusted-certificate cases. Request tests send through a session with a Calls collector and
 * wait with waitOnce, which also checks that the completion ran exactly once. Most then read the
 * service's JSON echo of method, query, body and headers. Several tests check that completions
 * arrive from the event loop rather than inside send or cancel. Image tests use throwaway cache
 * folders, and witness loads show when a dropped result would already have arrived.
 */
#include "Platform/Core/Console.h"
#include "Platform/Core/Masking.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Net/HttpSession.h"
#include "Platform/Net/ImageLoader.h"
#include "Platform/Net/Reachability.h"
#include "TestSupport/SampleService.h"
#include "TestSupport/TestMain.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

using namespace platform;

// Registers the enums used as QTest data columns or QFETCH types below.
Q_DECLARE_METATYPE(HttpMethod)
Q_DECLARE_METATYPE(ParameterEncoding)
Q_DECLARE_METATYPE(QNetworkInformation::Reachability)
Q_DECLARE_METATYPE(QNetworkInformation::TransportMedium)
Q_DECLARE_METATYPE(Reachability::Status)

namespace {

// Collects every completion of one request.
struct Calls {
    // Counts how often the completion ran, so a second call shows up as a count of 2.
    int count = 0;
    HttpResponse last;

    HttpSession::Completion completion()
    {
        // Captures this, so the Calls object must outlive the request, including requests aborted
        // by a destroyed session.
        return [this](const HttpResponse& response) {
            ++count;
            last = response;
        };
    }
};

// Waits for the first completion, then gives queued work one more turn so that a second
// completion would show.
bool waitOnce(Calls& calls, int timeout = 10000)
{
    // Returns false when no completion arrives within the timeout, 10 s by default.
    if (!QTest::qWaitFor([&] { return calls.count > 0; }, timeout)) {
        return false;
    }
    // The extra 50 ms lets a queued duplicate completion arrive before the count is checked.
    QTest::qWait(50);
    return calls.count == 1;
}

QJsonObject echoOf(const HttpResponse& response)
{
    // A body that is not a JSON object gives an empty object, so the checks on it fail instead of
    // crashing.
    return QJsonDocument::fromJson(response.body).object();
}

QList<QPair<QString, QString>> echoedHeaders(const QJsonObject& echo)
{
    QList<QPair<QString, QString>> result;
    // The echo lists headers as [name, value] pairs in the order the service received them, which
    // is what the ordering test relies on.
    for (const QJsonValue& pair : echo.value(QStringLiteral("headers")).toArray()) {
        result.append({pair[0].toString(), pair[1].toString()});
    }
    return result;
}

// Returns the first header whose name matches regardless of case, or an empty string when none
// does.
QString echoedHeader(const QJsonObject& echo, const QString& name)
{
    for (const auto& [key, value] : echoedHeaders(echo)) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

// Accepts connections and never answers; with `trickle` it sends the start of an answer and then
// one byte of the body now and then, never finishing.
class SilentServer : public QTcpServer {
public:
    explicit SilentServer(int trickleMs = 0)
    {
        // Listens on a free loopback port; url() reads back the port the system chose.
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this, trickleMs] {
            // Drains every pending connection. Accepted sockets are kept open without reading, so
            // a request waits until a time-out or abort.
            while (QTcpSocket* socket = nextPendingConnection()) {
                if (trickleMs > 0) {
                    // Promises 100000 body bytes but sends one byte per tick, so the transfer
                    // stays busy and never completes.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                    // Parented to the socket, so the timer stops when the socket is destroyed.
                    auto* timer = new QTimer(socket);
                    connect(timer, &QTimer::timeout, socket, [socket] { socket->write("x"); });
                    timer->start(trickleMs);
                }
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }
};

// A TLS server on loopback with a fresh self-signed certificate, which no client may trust.
class UntrustedTlsServer : public QSslServer {
public:
    // Each failing step writes its reason through error and returns false, so error must point to
    // a valid string.
    bool start(QString* error)
    {
        if (!m_dir.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                       "/CN=127.0.0.1", "-keyout", key, "-out", cert});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            *error = QStringLiteral("openssl could not make a certificate: ") + openssl.errorString();
            return false;
        }
        QFile keyFile(key);
        QFile certFile(cert);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("certificate files missing");
            return false;
        }
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // Key and certificate are read as PEM and put on the default configuration before the
        // server listens.
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        configuration.setLocalCertificate(QSslCertificate(certFile.readAll()));
        setSslConfiguration(configuration);
        return listen(QHostAddress::LocalHost);
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/").arg(serverPort()); }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestPlatformNet : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase and shared by every test. The image test clears its request log
    // before counting.
    zephtest::SampleService m_service;

    // Joins the service base URL and a relative path, which may include a query.
    QString url(const QString& path) const { return m_service.baseUrl().toString() + path; }

private slots:
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.error())); }

    // QVariantMap orders keys, so "a=1&b=...&flag=1" appears sorted whatever the insertion order.
    // The rows show that space encodes as %20, & as %26 and true as 1.
    void encodings_data()
    {
        QTest::addColumn<HttpMethod>("method");
        QTest::addColumn<ParameterEncoding>("encoding");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("parameters");
        QTest::addColumn<QString>("method_seen");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("contentType");

        // The value "x y&z" needs escaping in a form and none in JSON, so it shows which encoding
        // ran.
        const QVariantMap simple{{"b", "x y&z"}, {"a", 1}, {"flag", true}};
        const QVariant none;
        QTest::newRow("GET form joins the existing query")
            << HttpMethod::Get << ParameterEncoding::Url << "echo?page=2" << QVariant(simple) << "GET"
            << "page=2&a=1&b=x%20y%26z&flag=1"
            << ""
            << "";
        // Lists become repeated name[] keys and nested maps become name[key], with the brackets
        // and the UTF-8 "ë" percent-encoded.
        QTest::newRow("GET form nested and lists")
            << HttpMethod::Get << ParameterEncoding::Url << "echo"
            << QVariant(QVariantMap{{"tags", QVariantList{"a", "b"}}, {"user", QVariantMap{{"name", "Zoë"}}}})
            << "GET"
            << "tags%5B%5D=a&tags%5B%5D=b&user%5Bname%5D=Zo%C3%AB"
            << ""
            << "";
        QTest::newRow("DELETE form in the query")
            << HttpMethod::Delete << ParameterEncoding::Url << "echo" << QVariant(simple) << "DELETE"
            << "a=1&b=x%20y%26z&flag=1"
            << ""
            << "";
        QTest::newRow("POST form in the body")
            << HttpMethod::Post << ParameterEncoding::Url << "echo?page=2" << QVariant(simple) << "POST"
            << "page=2"
            << "a=1&b=x%20y%26z&flag=1"
            << "application/x-www-form-urlencoded; charset=utf-8";
        QTest::newRow("PUT form in the body")
            << HttpMethod::Put << ParameterEncoding::Url << "echo" << QVariant(simple) << "PUT"
            << ""
            << "a=1&b=x%20y%26z&flag=1"
            << "application/x-www-form-urlencoded; charset=utf-8";
        // JSON is written compactly with sorted keys.
        QTest::newRow("POST JSON") << HttpMethod::Post << ParameterEncoding::Json << "echo"
                                   << QVariant(simple) << "POST"
                                   << ""
                                   << R"({"a":1,"b":"x y&z","flag":true})"
                                   << "application/json";
        // With JSON encoding even a GET sends its parameters in the body, not the query.
        QTest::newRow("GET JSON keeps the body") << HttpMethod::Get << ParameterEncoding::Json << "echo"
                                                 << QVariant(QVariantMap{{"q", "s"}}) << "GET"
                                                 << ""
                                                 << R"({"q":"s"})"
                                                 << "application/json";
        QTest::newRow("POST JSON empty object")
            << HttpMethod::Post << ParameterEncoding::Json << "echo" << QVariant(QVariantMap{}) << "POST"
            << ""
            << "{}"
            << "application/json";
        // With no parameters set there is no body and no Content-Type, which differs from the
        // empty-map row that sends "{}".
        QTest::newRow("POST without parameters")
            << HttpMethod::Post << ParameterEncoding::Json << "echo" << none << "POST"
            << ""
            << ""
            << "";
    }

    void encodings()
    {
        QFETCH(HttpMethod, method);
        QFETCH(ParameterEncoding, encoding);
        QFETCH(QString, path);
        QFETCH(QVariant, parameters);

        HttpSession session;
        HttpRequest request;
        request.method = method;
        request.url = url(path);
        request.encoding = encoding;
        // An invalid QVariant marks the "no parameters" row, so request.parameters is left unset
        // rather than set to an empty map.
        if (parameters.isValid()) {
            request.parameters = parameters.toMap();
        }
        Calls calls;
        session.send(request, calls.completion());
        QVERIFY(waitOnce(calls));
        QCOMPARE(calls.last.status, std::optional<int>(200));
        const QJsonObject echo = echoOf(calls.last);
        QTEST(echo.value("method").toString(), "method_seen");
        QTEST(echo.value("query").toString(), "query");
        QTEST(echo.value("body").toString(), "body");
        QTEST(echoedHeader(echo, "Content-Type"), "contentType");
        // The response tells what was sent.
        QVERIFY(calls.last.request.has_value());
        QTEST(QString::fromUtf8(calls.last.request->body), "body");
        QTEST(calls.last.request->url.query(QUrl::FullyEncoded), "query");
    }

    void headersArriveInOrder()
    {
        HttpSession session;
        HttpRequest request;
        request.url = url("echo");
        // "x-zeta" repeats "X-Zeta" in other case. The check below shows the two values joined as
        // "1, 4" under the first spelling, at the first position.
        request.headers = {{"X-Zeta", "1"},   {"Authorization", "Bearer abc"},
                           {"X-Alpha", "2"},  {"Accept", "application/json"},
                           {"X-Middle", "3"}, {"x-zeta", "4"}};
        Calls calls;
        session.send(request, calls.completion());
        QVERIFY(waitOnce(calls));

        QStringList ours;
        for (const auto& [name, value] : echoedHeaders(echoOf(calls.last))) {
            // The session adds its own headers, such as User-Agent, so only the ones set here are
            // compared.
            if (QStringList{"X-Zeta", "Authorization", "X-Alpha", "Accept", "X-Middle"}.contains(name)) {
                ours << name + "=" + value;
            }
        }
        QCOMPARE(ours, (QStringList{"X-Zeta=1, 4", "Authorization=Bearer abc", "X-Alpha=2",
                                    "Accept=application/json", "X-Middle=3"}));
        // The service's own log saw the same.
        const QList<QJsonObject> logged = m_service.requests();
        QVERIFY(!logged.isEmpty());
        QCOMPARE(echoedHeader(logged.last(), "Authorization"), QStringLiteral("Bearer abc"));
    }

    void userAgent_data()
    {
        QTest::addColumn<QString>("sessionAgent");
        QTest::addColumn<QByteArray>("requestAgent");
        QTest::addColumn<QString>("expected");
        QTest::newRow("session default") << QString() << QByteArray() << HttpSession::defaultUserAgent();
        QTest::newRow("rewritten by the caller") << "App/2.0 (Linux)" << QByteArray() << "App/2.0 (Linux)";
        // A User-Agent in the request's own headers wins over the session's.
        QTest::newRow("request's own wins") << "App/2.0" << QByteArray("Probe/1") << "Probe/1";
    }

    void userAgent()
    {
        QFETCH(QString, sessionAgent);
        QFETCH(QByteArray, requestAgent);
        HttpSession session;
        if (!sessionAgent.isEmpty()) {
            session.setUserAgent(sessionAgent);
        }
        HttpRequest request;
        request.url = url("echo");
        if (!requestAgent.isEmpty()) {
            request.headers = {{"User-Agent", requestAgent}};
        }
        Calls calls;
        session.send(request, calls.completion());
        QVERIFY(waitOnce(calls));
        QTEST(echoedHeader(echoOf(calls.last), "User-Agent"), "expected");
        QVERIFY(!HttpSession::defaultUserAgent().isEmpty());
    }

    void statusCodes_data()
    {
        QTest::addColumn<int>("code");
        // 419 is not a standard status; it checks that any code passes through unchanged.
        for (int code : {200, 201, 204, 401, 404, 419, 500, 503}) {
            QTest::addRow("%d", code) << code;
        }
    }

    void statusCodes()
    {
        QFETCH(int, code);
        HttpSession session;
        Calls calls;
        session.send(HttpRequest{HttpMethod::Get, url(QStringLiteral("status/%1").arg(code)), {}, {}, {}},
                     calls.completion());
        QVERIFY(waitOnce(calls));
        QCOMPARE(calls.last.status, std::optional<int>(code));
        // An HTTP error status is still a completed exchange, so the error stays None and the
        // status carries the outcome.
        QCOMPARE(calls.last.error, HttpError::None);
        // A 204 response has no body to echo.
        if (code != 204) {
            QCOMPARE(echoOf(calls.last).value("status").toInt(), code);
            const auto type =
                std::find_if(calls.last.headers.cbegin(), calls.last.headers.cend(), [](const auto& h) {
                    return h.first.compare("Content-Type", Qt::CaseInsensitive) == 0;
                });
            QVERIFY(type != calls.last.headers.cend());
            QCOMPARE(type->second, QByteArray("application/json"));
        }
    }

    // atLeastMs guards against a time-out firing too early.
    void timeouts_data()
    {
        QTest::addColumn<int>("trickleMs");
        QTest::addColumn<int>("transferMs");
        QTest::addColumn<int>("requestMs");
        QTest::addColumn<int>("atLeastMs");
        QTest::newRow("silent server, transfer time-out") << 0 << 150 << 25000 << 100;
        QTest::newRow("silent server, request time-out") << 0 << 25000 << 150 << 100;
        // Traffic keeps the transfer time-out from firing; the whole request still ends.
        QTest::newRow("trickling server, request time-out") << 50 << 400 << 1200 << 1000;
    }

    void timeouts()
    {
        QFETCH(int, trickleMs);
        QFETCH(int, transferMs);
        QFETCH(int, requestMs);
        QFETCH(int, atLeastMs);
        SilentServer server(trickleMs);
        QVERIFY(server.isListening());
        HttpSession session;
        session.setTransferTimeout(transferMs);
        session.setRequestTimeout(requestMs);
        Calls calls;
        QElapsedTimer clock;
        clock.start();
        session.send(HttpRequest{HttpMethod::Get, server.url(), {}, {}, {}}, calls.completion());
        QVERIFY(waitOnce(calls));
        QVERIFY2(clock.elapsed() >= atLeastMs, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(calls.last.error, HttpError::Timeout);
        // A time-out leaves no status, but the request went out, so it is still recorded.
        QVERIFY(!calls.last.hasStatus());
        QVERIFY(calls.last.request.has_value());
        // A timed-out request no longer counts as active.
        QCOMPARE(session.activeCount(), 0);
    }

    void defaultTimeouts()
    {
        HttpSession session;
        QCOMPARE(session.transferTimeout(), 25000);
        QCOMPARE(session.requestTimeout(), 25000);
    }

    void invalidUrl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("words") << "not a url";
        QTest::newRow("space in host") << "http://exa mple.com/";
        QTest::newRow("no host") << "http:///path";
        QTest::newRow("other scheme") << "ftp://127.0.0.1/file";
        QTest::newRow("relative") << "/api/posts";
    }

    // An unusable URL never goes out, but the completion still arrives once, later from the event
    // loop, with InvalidUrl and no sent request.
    void invalidUrl()
    {
        QFETCH(QString, text);
        HttpSession session;
        Calls calls;
        const HttpHandle handle = session.send(
            HttpRequest{HttpMethod::Post, text, QVariantMap{{"a", 1}}, {}, {}}, calls.completion());
        QCOMPARE(calls.count, 0); // never inside send
        // The handle is inactive from the start, since nothing was sent.
        QVERIFY(!handle.isActive());
        QVERIFY(waitOnce(calls));
        QCOMPARE(calls.last.error, HttpError::InvalidUrl);
        QVERIFY(!calls.last.hasStatus());
        QVERIFY(!calls.last.request.has_value());
        QVERIFY(!calls.last.errorText.isEmpty());
    }

    void refusedConnection()
    {
        quint16 port = 0;
        {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        HttpSession session;
        Calls calls;
        session.send(
            HttpRequest{HttpMethod::Get, QStringLiteral("http://127.0.0.1:%1/").arg(port), {}, {}, {}},
            calls.completion());
        QVERIFY(waitOnce(calls));
        QCOMPARE(calls.last.error, HttpError::Transport);
        QVERIFY(!calls.last.hasStatus());
        QVERIFY(!calls.last.errorText.isEmpty());
    }

    void untrustedCertificateIsRefused()
    {
        UntrustedTlsServer server;
        QString error;
        QVERIFY2(server.start(&error), qPrintable(error));
        HttpSession session;
        Calls calls;
        session.send(HttpRequest{HttpMethod::Get, server.url(), {}, {}, {}}, calls.completion());
        QVERIFY(waitOnce(calls));
        QCOMPARE(calls.last.error, HttpError::Tls);
        QVERIFY(!calls.last.hasStatus());
        QVERIFY(!calls.last.errorText.isEmpty());
    }

    void cancelCompletesOnce()
    {
        HttpSession session;
        Calls calls;
        const HttpHandle handle =
            session.send(HttpRequest{HttpMethod::Get, url("delay/5000"), {}, {}, {}}, calls.completion());
        QVERIFY(handle.isActive());
        // cancel makes the handle inactive at once but queues the completion. Repeated cancels
        // before or after it is delivered add no second completion.
        handle.cancel();
        QCOMPARE(calls.count, 0); // delivered from the event loop
        QVERIFY(!handle.isActive());
        handle.cancel();
        QVERIFY(waitOnce(calls));
        QCOMPARE(calls.last.error, HttpError::Aborted);
        QVERIFY(!calls.last.hasStatus());
        handle.cancel();
        QTest::qWait(20);
        QCOMPARE(calls.count, 1);
    }

    void destroyingTheSessionAbortsItsRequests()
    {
        Calls calls;
        {
            // Destroying the session aborts its open request. The completion still arrives
            // afterwards, so calls must outlive the session.
            HttpSession session;
            session.send(HttpRequest{HttpMethod::Get, url("delay/5000"), {}, {}, {}}, calls.completion());
            QCOMPARE(session.activeCount(), 1);
        }
        QVERIFY(waitOnce(calls));
        QCOMPARE(calls.last.error, HttpError::Aborted);
    }

    void completionAfterACompletedRequestIsHarmless()
    {
        HttpSession session;
        Calls calls;
        const HttpHandle handle =
            session.send(HttpRequest{HttpMethod::Get, url("status/200"), {}, {}, {}}, calls.completion());
        QVERIFY(waitOnce(calls));
        QCOMPARE(calls.last.status, std::optional<int>(200));
        // Cancelling a request that already completed does nothing and causes no second call.
        handle.cancel();
        QTest::qWait(20);
        QCOMPARE(calls.count, 1);
    }

    void credentialsNeverReachTheConsole()
    {
        // One secret for each place a credential can travel: the URL query, the Authorization and
        // custom headers, and the password field in the JSON body.
        const QStringList secrets{"bearer-5ecret-1", "master-5ecret-2", "client-5ecret-3",
                                  "key-5ecret-4",    "demo-5ecret-5",   "pa55word-6"};
        HttpSession session;
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = url("echo?access_token=") + secrets[0];
        request.encoding = ParameterEncoding::Json;
        request.parameters = QVariantMap{{"email", "reader@example.com"}, {"password", secrets[5]}};
        request.headers = {
            {"Authorization", "Bearer " + secrets[0].toUtf8()}, {"ZephMasterToken", secrets[1].toUtf8()},
            {"ZephClientSecret", secrets[2].toUtf8()},          {"key", secrets[3].toUtf8()},
            {"X-App-Demo-Token", secrets[4].toUtf8()},          {"Accept", "application/json"}};
        Calls calls;
        session.send(request, calls.completion());
        QVERIFY(waitOnce(calls));
        QVERIFY(calls.last.request.has_value());
        // The secrets really went out, so the check below is about the logging only.
        const QString logged = QJsonDocument(m_service.requests().last()).toJson();
        for (const QString& secret : secrets) {
            QVERIFY2(logged.contains(secret), qPrintable(secret));
        }

        Console::Capture capture;
        const SentRequest& sent = *calls.last.request;
        // Applies the masking helpers to the recorded request, as a request log line would.
        Console::print("Request URL : " + Masking::url(sent.url.toString()));
        Console::print("Request Headers : " + Masking::headersText(sent.headers));
        Console::print("Request Body : " + Masking::body(sent.body));
        const QString output = capture.text();
        for (const QString& secret : secrets) {
            QVERIFY2(!output.contains(secret), qPrintable(output));
        }
        // Masking hides only credentials: the email, the header names and ordinary header values
        // stay readable.
        QVERIFY(output.contains("reader@example.com"));
        QVERIFY(output.contains("ZephMasterToken"));
        QVERIFY(output.contains("application/json"));
    }

    void reachabilityFallback()
    {
        // The fallback source reports WiFi as soon as it starts and accepts test statuses only
        // once started.
        Reachability reachability(Reachability::Source::Fallback);
        QCOMPARE(reachability.status(), Reachability::Status::None);
        QVERIFY(!reachability.setTestStatus(Reachability::Status::Cellular)); // not started
        int posted = 0;
        QObject observer;
        // The last argument limits the observer to notifications from this reachability object.
        NotificationCenter::shared().addObserver(
            &observer, Reachability::changedNotification, [&](const Notification&) { ++posted; },
            &reachability);

        reachability.start();
        QCOMPARE(reachability.status(), Reachability::Status::WiFi); // at once
        QVERIFY(reachability.isReachable());
        QVERIFY(reachability.usesFallback());
        // The status changes inside start, but the notification is posted to the main queue, so
        // the count is still 0 here.
        QCOMPARE(posted, 0); // on the main queue, not inside start
        QTRY_COMPARE(posted, 1);
        // A second start posts nothing new.
        reachability.start();
        QTest::qWait(20);
        QCOMPARE(posted, 1);

        QVERIFY(reachability.setTestStatus(Reachability::Status::None));
        QCOMPARE(reachability.status(), Reachability::Status::None);
        QTRY_COMPARE(posted, 2);
        // The same kind again is still announced.
        QVERIFY(reachability.setTestStatus(Reachability::Status::None));
        QTRY_COMPARE(posted, 3);
        QVERIFY(reachability.setTestStatus(Reachability::Status::Cellular));
        QTRY_COMPARE(posted, 4);
        QVERIFY(reachability.isReachable());
    }

    // Whichever backend is active, start posts one notification whose object is this Reachability.
    // With the system backend, the status follows QNetworkInformation through statusFor and test
    // statuses are refused.
    void reachabilitySystem()
    {
        Reachability reachability;
        Notification seen;
        int posted = 0;
        QObject observer;
        NotificationCenter::shared().addObserver(&observer, Reachability::changedNotification,
                                                 [&](const Notification& n) {
                                                     ++posted;
                                                     seen = n;
                                                 });
        reachability.start();
        QTRY_COMPARE(posted, 1);
        QCOMPARE(seen.object, static_cast<QObject*>(&reachability));
        qInfo("network information backend: %s", qPrintable(reachability.backendName()));
        if (reachability.usesFallback()) {
            QCOMPARE(reachability.status(), Reachability::Status::WiFi);
        } else {
            QNetworkInformation* system = QNetworkInformation::instance();
            QCOMPARE(reachability.status(),
                     Reachability::statusFor(system->reachability(), system->transportMedium()));
            QVERIFY(!reachability.setTestStatus(Reachability::Status::None));
        }
    }

    // Any reachability short of Site gives None, whatever the medium. Cellular maps to Cellular,
    // other online media map to WiFi, and Unknown counts as WiFi.
    void reachabilityMapping_data()
    {
        using R = QNetworkInformation::Reachability;
        using M = QNetworkInformation::TransportMedium;
        QTest::addColumn<R>("reachability");
        QTest::addColumn<M>("medium");
        QTest::addColumn<Reachability::Status>("status");
        QTest::newRow("disconnected") << R::Disconnected << M::Cellular << Reachability::Status::None;
        QTest::newRow("local only") << R::Local << M::WiFi << Reachability::Status::None;
        QTest::newRow("online wifi") << R::Online << M::WiFi << Reachability::Status::WiFi;
        QTest::newRow("online ethernet") << R::Online << M::Ethernet << Reachability::Status::WiFi;
        QTest::newRow("online cellular") << R::Online << M::Cellular << Reachability::Status::Cellular;
        QTest::newRow("site cellular") << R::Site << M::Cellular << Reachability::Status::Cellular;
        QTest::newRow("unknown") << R::Unknown << M::Unknown << Reachability::Status::WiFi;
    }

    void reachabilityMapping()
    {
        QFETCH(QNetworkInformation::Reachability, reachability);
        QFETCH(QNetworkInformation::TransportMedium, medium);
        QTEST(Reachability::statusFor(reachability, medium), "status");
    }

    void imageCaches()
    {
        QTemporaryDir disk;
        HttpSession session;
        const QUrl red(url("image/ff0000.png"));
        // Clears the shared log, so the count at the end counts only this test's downloads.
        m_service.clearRequests();
        {
            ImageLoader loader(session, disk.path());
            QObject first;
            std::optional<ImageResult> got;
            loader.load(red, &first, [&](const ImageResult& r) { got = r; });
            QTRY_VERIFY(got.has_value());
            QVERIFY2(got->ok(), qPrintable(got->errorText));
            QCOMPARE(got->source, ImageResult::Source::Network);
            QCOMPARE(got->pixmap.size(), QSize(16, 16));
            QCOMPARE(got->pixmap.toImage().pixelColor(5, 5), QColor(255, 0, 0));

            QObject second;
            got.reset();
            // A memory hit calls back before load returns, unlike the network and disk paths,
            // which need QTRY.
            loader.load(red, &second, [&](const ImageResult& r) { got = r; });
            QVERIFY(got.has_value()); // a memory hit is immediate
            QCOMPARE(got->source, ImageResult::Source::Memory);
            QCOMPARE(got->pixmap.toImage().pixelColor(5, 5), QColor(255, 0, 0));
        }
        // A new loader on the same folder finds it on disk, without asking the service again.
        ImageLoader loader(session, disk.path());
        QObject third;
        std::optional<ImageResult> got;
        loader.load(red, &third, [&](const ImageResult& r) { got = r; });
        QTRY_VERIFY(got.has_value());
        QCOMPARE(got->source, ImageResult::Source::Disk);
        QCOMPARE(got->pixmap.toImage().pixelColor(5, 5), QColor(255, 0, 0));
        // Three results from one network request: memory and disk hits never reach the service.
        QCOMPARE(m_service.requests().size(), 1);
    }

    void imageCancelOnReuse()
    {
        QTemporaryDir disk;
        HttpSession session;
        ImageLoader loader(session, disk.path());
        QObject cell;
        QList<QColor> shown;
        loader.load(QUrl(url("image/00ff00.png?delay=300")), &cell,
                    [&](const ImageResult& r) { shown << r.pixmap.toImage().pixelColor(1, 1); });
        // A second load for the same target cancels the first, so only the blue image may ever be
        // shown.
        loader.load(QUrl(url("image/0000ff.png")), &cell,
                    [&](const ImageResult& r) { shown << r.pixmap.toImage().pixelColor(1, 1); });
        // A witness waits for the same slow image; once it is in, the cancelled load would be too.
        QObject witness;
        bool witnessDone = false;
        // The witness waits for the same 300 ms image. Once it has arrived, the cancelled green
        // result would have arrived too, so its absence is meaningful.
        loader.load(QUrl(url("image/00ff00.png?delay=300")), &witness,
                    [&](const ImageResult&) { witnessDone = true; });
        QTRY_VERIFY(witnessDone);
        QTest::qWait(20);
        QCOMPARE(shown, QList<QColor>{QColor(0, 0, 255)});
        // No load is pending for the target after its result was delivered.
        QVERIFY(!loader.isLoading(&cell));
    }

    void imageTargetGoneOrCancelled()
    {
        QTemporaryDir disk;
        HttpSession session;
        ImageLoader loader(session, disk.path());
        int calls = 0;
        auto* gone = new QObject;
        // The target is deleted while its load is pending, so its callback must not run.
        loader.load(QUrl(url("image/gone.png?delay=200")), gone, [&](const ImageResult&) { ++calls; });
        delete gone;
        QObject cancelled;
        loader.load(QUrl(url("image/cancelled.png?delay=200")), &cancelled,
                    [&](const ImageResult&) { ++calls; });
        loader.cancel(&cancelled);
        QVERIFY(!loader.isLoading(&cancelled));
        QObject witness;
        bool witnessDone = false;
        // The witness uses a longer delay of 250 ms against 200 ms, so its arrival means both
        // dropped results would already have come back.
        loader.load(QUrl(url("image/witness.png?delay=250")), &witness,
                    [&](const ImageResult&) { witnessDone = true; });
        QTRY_VERIFY(witnessDone);
        QTest::qWait(20);
        QCOMPARE(calls, 0);
    }

    void imageFailures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("not found") << "status/404";
        // The echo path answers with JSON, which cannot be decoded as an image.
        QTest::newRow("not an image") << "echo";
    }

    void imageFailures()
    {
        QFETCH(QString, path);
        QTemporaryDir disk;
        HttpSession session;
        ImageLoader loader(session, disk.path());
        QObject view;
        // Two attempts: both must go to the network, so a failure is not kept in either cache.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::optional<ImageResult> got;
            loader.load(QUrl(url(path)), &view, [&](const ImageResult& r) { got = r; });
            QTRY_VERIFY(got.has_value());
            QVERIFY(!got->ok());
            QVERIFY(!got->errorText.isEmpty());
            QCOMPARE(got->source, ImageResult::Source::Network); // failures are not cached
        }
    }
};

ZEPH_TEST_MAIN(TestPlatformNet)
#include "tst_PlatformNet.moc"

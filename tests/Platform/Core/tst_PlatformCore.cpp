/*
 * Qt Test cases for the platform core layer: a process-wide notification center keyed by name, a
 * queue that runs work on the main thread, a Published value wrapper, credential masking for
 * bodies, headers and URLs, console capture, and app directories rooted at an environment
 * variable. Each private slot is an independent test. Observers and queued work are tied to
 * QObject contexts, and several tests check that destroying a context cancels what it registered.
 * The main-queue tests use QTRY_ macros, which spin the event loop until the queued work has had a
 * chance to run.
 */
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Core/Masking.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Core/Published.h"
#include "TestSupport/TestMain.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QThread>

using namespace platform;

// QtTest runs these private slots in declaration order, and maskingHidesCredentials_data supplies
// one row per run of maskingHidesCredentials.
class PlatformCoreTest : public QObject {
    Q_OBJECT
private slots:
    void notificationsReachObserversByName();
    void notificationObserverDiesWithContext();
    void notificationObjectFilter();
    void removeObserverDuringPost();
    void mainQueueRunsLaterAndInOrder();
    void mainQueueDropsWorkOfDestroyedContext();
    void mainQueueFromWorkerThreadRunsOnMain();
    void publishedEmitsOnEveryAssignment();
    void maskingHidesCredentials_data();
    void maskingHidesCredentials();
    void maskedHeaderListKeepsOrder();
    void consoleCaptureAndErrorPrefix();
    void appPathsFollowTheHomeVariable();
};

void PlatformCoreTest::notificationsReachObserversByName()
{
    QObject observer;
    QStringList heard;
    // The observer listens only for "a", so the later post of "b" must not reach it, and heard
    // ends with the single entry "a:1", built from the name and the userInfo key "k".
    NotificationCenter::shared().addObserver(&observer, QStringLiteral("a"), [&](const Notification& n) {
        heard << n.name + QLatin1Char(':') + n.userInfo.value(QStringLiteral("k")).toString();
    });
    // Passing nullptr means no sender object, and the third argument is the userInfo map.
    NotificationCenter::shared().post(QStringLiteral("a"), nullptr,
                                      {{QStringLiteral("k"), QStringLiteral("1")}});
    NotificationCenter::shared().post(QStringLiteral("b"));
    QCOMPARE(heard, QStringList{QStringLiteral("a:1")});
}

void PlatformCoreTest::notificationObserverDiesWithContext()
{
    int calls = 0;
    {
        QObject observer;
        NotificationCenter::shared().addObserver(&observer, QStringLiteral("gone"),
                                                 [&](const Notification&) { ++calls; });
        // The count is 1 while the observer lives, and leaving this scope destroys it, so the
        // center must drop the registration: the post reaches nobody and the count falls to 0.
        QCOMPARE(NotificationCenter::shared().observerCount(QStringLiteral("gone")), 1);
    }
    NotificationCenter::shared().post(QStringLiteral("gone"));
    QCOMPARE(calls, 0);
    QCOMPARE(NotificationCenter::shared().observerCount(QStringLiteral("gone")), 0);
}

void PlatformCoreTest::notificationObjectFilter()
{
    QObject observer, sender, other;
    int calls = 0;
    // The trailing &sender filters by object, so the post from &other is ignored and the post from
    // &sender is delivered, leaving calls at 1.
    NotificationCenter::shared().addObserver(
        &observer, QStringLiteral("reachabilityChanged"),
        [&](const Notification& n) {
            QCOMPARE(n.object, &sender);
            ++calls;
        },
        &sender);
    NotificationCenter::shared().post(QStringLiteral("reachabilityChanged"), &other);
    NotificationCenter::shared().post(QStringLiteral("reachabilityChanged"), &sender);
    QCOMPARE(calls, 1);
}

void PlatformCoreTest::removeObserverDuringPost()
{
    QObject first, second;
    QStringList heard;
    NotificationCenter::shared().addObserver(&first, QStringLiteral("x"), [&](const Notification&) {
        heard << QStringLiteral("first");
        // The second observer is removed in the middle of a post, and it must not be called in
        // that same post, so dispatch has to respect removals made during delivery.
        NotificationCenter::shared().removeObserver(&second);
    });
    NotificationCenter::shared().addObserver(&second, QStringLiteral("x"),
                                             [&](const Notification&) { heard << QStringLiteral("second"); });
    NotificationCenter::shared().post(QStringLiteral("x"));
    QCOMPARE(heard, QStringList{QStringLiteral("first")});
    // Removes first explicitly so its handler, which touches second, is not left registered for
    // "x".
    NotificationCenter::shared().removeObserver(&first);
}

void PlatformCoreTest::mainQueueRunsLaterAndInOrder()
{
    QObject context;
    QStringList order;
    // The 30 ms timer is scheduled before the two async calls but must run last, and the async
    // blocks run in posting order only once the event loop spins, so the synchronous "now" comes
    // first.
    MainQueue::after(30, &context, [&] { order << QStringLiteral("late"); });
    MainQueue::async(&context, [&] { order << QStringLiteral("first"); });
    MainQueue::async(&context, [&] { order << QStringLiteral("second"); });
    order << QStringLiteral("now");
    QTRY_COMPARE(order.size(), 4);
    QCOMPARE(order, (QStringList{QStringLiteral("now"), QStringLiteral("first"), QStringLiteral("second"),
                                 QStringLiteral("late")}));
}

void PlatformCoreTest::mainQueueDropsWorkOfDestroyedContext()
{
    bool ran = false;
    bool sentinel = false;
    auto* context = new QObject;
    MainQueue::async(context, [&] { ran = true; });
    // Both pieces of work target context, which is deleted before the loop runs, so neither may
    // execute.
    MainQueue::after(10, context, [&] { ran = true; });
    delete context;
    // The context-free 40 ms sentinel outlasts the 10 ms timer, so by the time it fires any
    // dropped work would already have run.
    MainQueue::after(40, [&] { sentinel = true; });
    QTRY_VERIFY(sentinel);
    QVERIFY(!ran);
}

void PlatformCoreTest::mainQueueFromWorkerThreadRunsOnMain()
{
    QObject context;
    QThread* ranOn = nullptr;
    std::unique_ptr<QThread> worker(
        QThread::create([&] { MainQueue::async(&context, [&] { ranOn = QThread::currentThread(); }); }));
    worker->start();
    worker->wait();
    QTRY_VERIFY(ranOn != nullptr);
    QCOMPARE(ranOn, QCoreApplication::instance()->thread());
}

void PlatformCoreTest::publishedEmitsOnEveryAssignment()
{
    Published<QString> state(QStringLiteral("idle"));
    QStringList seen;
    {
        QObject subscriber;
        // sink delivers the current value ("idle") at once, then every assignment even when it is
        // unchanged, so "loading" appears twice.
        state.sink(&subscriber, [&](const QString& value) { seen << value; });
        state = QStringLiteral("loading");
        state = QStringLiteral("loading");
    }
    // The subscriber is gone, so this value is stored but not delivered.
    state = QStringLiteral("after subscriber is gone");
    QCOMPARE(seen,
             (QStringList{QStringLiteral("idle"), QStringLiteral("loading"), QStringLiteral("loading")}));
    QCOMPARE(state.value(), QStringLiteral("after subscriber is gone"));
}

void PlatformCoreTest::maskingHidesCredentials_data()
{
    // Each row gives a body to mask, a secret that must disappear and a kept value that must
    // survive.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QString>("kept");
    QTest::newRow("json password") << QByteArray(R"({"email":"a@b.c","password":"hunter2"})")
                                   << QStringLiteral("hunter2") << QStringLiteral("a@b.c");
    // Key matching ignores case and reaches into nested objects.
    QTest::newRow("nested token any case") << QByteArray(R"({"user":{"Access_TOKEN":"tok-1","name":"Ann"}})")
                                           << QStringLiteral("tok-1") << QStringLiteral("Ann");
    // Objects inside arrays are masked too, and the number 7 must survive as text.
    QTest::newRow("array of secrets")
        << QByteArray(R"([{"client_secret":"s3"},{"id":7}])") << QStringLiteral("s3") << QStringLiteral("7");
    // A form-encoded field named new_password is masked, and both values are compared in their
    // still percent-encoded form.
    QTest::newRow("form encoded") << QByteArray("email=a%40b.c&new_password=p%40ss")
                                  << QStringLiteral("p%40ss") << QStringLiteral("a%40b.c");
}

void PlatformCoreTest::maskingHidesCredentials()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, secret);
    QFETCH(QString, kept);
    const QString masked = Masking::body(body);
    QVERIFY2(!masked.contains(secret), qPrintable(masked));
    QVERIFY2(masked.contains(kept), qPrintable(masked));
    QVERIFY(masked.contains(QLatin1String(Masking::mask)));
}

void PlatformCoreTest::maskedHeaderListKeepsOrder()
{
    // The ZephClientID value must stay visible, while the master token, client secret, demo token,
    // bearer token and "key" values are hidden.
    const QList<QPair<QByteArray, QByteArray>> headers{{"X-App-Device-Type", "Ios"},
                                                       {"ZephMasterToken", "master-abc"},
                                                       {"ZephClientID", "10000001"},
                                                       {"ZephClientSecret", "secret-xyz"},
                                                       {"X-App-Demo-Token", "demo-123"},
                                                       {"Authorization", "Bearer user-tok"},
                                                       {"key", "admin-key"}};
    const QString text = Masking::headersText(headers);
    for (const char* secret : {"master-abc", "secret-xyz", "demo-123", "user-tok", "admin-key"}) {
        QVERIFY2(!text.contains(QLatin1String(secret)), qPrintable(text));
    }
    QVERIFY(text.contains(QLatin1String("10000001")));
    // Headers keep their input order in the text.
    QVERIFY(text.indexOf(QLatin1String("X-App-Device-Type")) <
            text.indexOf(QLatin1String("ZephMasterToken")));
    // Only the token query value becomes the mask; timestamp and the fragment are kept.
    QCOMPARE(Masking::url(QStringLiteral("http://h/p?timestamp=1&token=abc#f")),
             QStringLiteral("http://h/p?timestamp=1&token=********#f"));
}

void PlatformCoreTest::consoleCaptureAndErrorPrefix()
{
    // Capture collects console lines while it lives, and error() adds the "❌ " prefix.
    Console::Capture capture;
    Console::print(QStringLiteral("plain"));
    Console::error(QStringLiteral("The data is empty"));
    QCOMPARE(capture.lines(), (QStringList{QStringLiteral("plain"), QStringLiteral("❌ The data is empty")}));
}

void PlatformCoreTest::appPathsFollowTheHomeVariable()
{
    const QString home = qEnvironmentVariable(AppPaths::homeVariable);
    // The test environment must set the home variable to a non-empty path.
    QVERIFY(!home.isEmpty());
    for (const QString& dir : {AppPaths::dataDir(), AppPaths::documentsDir(), AppPaths::cacheDir()}) {
        QVERIFY2(dir.startsWith(home), qPrintable(dir));
        QVERIFY(QFileInfo(dir).isDir());
        // Each directory must exist and be unreadable by group and others, so masking its
        // permissions with those bits must leave nothing.
        QCOMPARE(QFileInfo(dir).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                 QFileDevice::Permissions());
    }
}

// The .moc include that follows is required because a Q_OBJECT class is defined in this .cpp file.
ZEPH_TEST_MAIN(PlatformCoreTest)
#include "tst_PlatformCore.moc"

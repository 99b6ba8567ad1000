/*
 * Qt Test checks of the session state that SharedData keeps: the offline preference, bookmark and
 * haptic switches read from the stored configuration, token and user storage, what sign-out
 * removes or keeps, and DiskCache's dashboard file. The helpers in the anonymous namespace write
 * values into every store the app uses: plain defaults, the secret store, the dashboard file and
 * the post database. fillSession lets sign-out tests check each entry before and after logout.
 * These tests share application singletons, so init resets the bookmark array and the offline flag
 * before each test. Data-driven tests pair a _data function of rows with a body that reads each
 * row through QFETCH.
 */
#include "App/Content/ContentKeys.h"
#include "App/Content/CoreDataManager.h"
#include "App/Content/CoreDataStack.h"
#include "App/Content/DiskCache.h"
#include "App/Content/SharedData.h"
#include "App/Launch/AppDelegate.h"
#include "App/Settings/StoredKeys.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/Services/Haptics/ImpactFeedbackGenerator.h"
#include "TestSupport/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

using namespace app;

namespace {

// Stores the configuration given as JSON; an empty text removes it.
void storeConfiguration(const QByteArray& json)
{
    // An empty text removes allSettings entirely, which is the state the "no configuration" rows
    // test.
    if (json.isEmpty()) {
        TypedDefaultsKeys::allSettings.remove();
        return;
    }
    record::DecodeError error;
    const std::optional<AppSettings> settings = record::fromJsonBytes<AppSettings>(json, &error);
    // A fixture that fails to decode stops the run, so a typo cannot quietly turn into a test run
    // with no settings.
    if (!settings)
        qFatal("configuration fixture does not decode: %s", qPrintable(error.text()));
    TypedDefaultsKeys::allSettings.write(*settings);
}

QString dashboardPath()
{
    // DiskCache gives the location as a file URL; toLocalFile turns it into the plain path that
    // QFile and QDir need.
    return QUrl(DiskCache::dashboardFileURL()).toLocalFile();
}

int storedPosts()
{
    // Counts the rows in the CDPost table directly on the view context's database, so the check
    // does not go through CoreDataManager's own fetch path.
    QSqlQuery query(CoreDataStack::shared().container().viewContext().database());
    query.exec(QStringLiteral("SELECT COUNT(*) FROM CDPost"));
    // COUNT(*) returns exactly one row; next() moves onto it before value(0) is read.
    query.next();
    return query.value(0).toInt();
}

void storeOnePost()
{
    // A single post with id "p1" puts one row in the store, so sign-out can be seen to empty it.
    Post post;
    post.id = QStringLiteral("p1");
    CoreDataManager::shared().savePosts({post});
}

// Everything sign-out may touch, each holding a value.
void fillSession(const QByteArray& configuration)
{
    storeConfiguration(configuration);
    TypedDefaultsKeys::tabBarSeletedIndex.write(2);
    TypedDefaultsKeys::recenltySearchedBlog.write({QStringLiteral("news")});
    TypedDefaultsKeys::recenltySearchedPage.write({QStringLiteral("about")});
    TypedDefaultsKeys::recentlySearchedTag.write({QStringLiteral("travel")});
    TypedDefaultsKeys::bookMarkedValue.write({PostBookMark()});
    TypedDefaultsKeys::internationalLanguageType.write(QStringLiteral("RTL"));
    // This typed accessToken is stored apart from the user token saved through SharedData below;
    // signOutClears looks it up in the secret store and expects it to survive logout.
    TypedDefaultsKeys::accessToken.write(QStringLiteral("master-token"));
    UserDefaultsKeys::fromLanguage.set(QStringLiteral("en"));
    UserDefaultsKeys::toLanguage.set(QStringLiteral("ar"));
    UserDefaultsKeys::isGuestLogin.set(true);
    UserDefaultsKeys::isOfflineMode.set(true);
    SharedData::shared().saveAccessToken(QStringLiteral("user-token"));
    SharedData::shared().saveRefreshToken(QStringLiteral("refresh-token"));
    UserDetailModel user;
    user.firstName = QStringLiteral("Ada");
    SharedData::shared().saveUser(user);
    DiskCache::writeDashboard("{}");
    // The test waits here so the dashboard file exists before any check looks for it.
    DiskCache::waitForWrites();
    storeOnePost();
}

// This configuration enables offline mode and has no login settings; it doubles as the "no login
// settings" row of signOutRoutesBeforeTheWipe.
const QByteArray offlineConfiguration = R"({"general": {"enable_offline_mode": 1}})";

} // namespace

// Each slot is a test function, and a slot named with a _data suffix supplies the rows for the
// slot of the same name.
class SessionStoreTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void offlinePreference_data();
    void offlinePreference();
    void bookmarkQuestions_data();
    void bookmarkQuestions();
    void haptic_data();
    void haptic();
    void tokensAndUserAreStoredAndRemoved();
    void signOutClears_data();
    void signOutClears();
    void signOutRoutesBeforeTheWipe_data();
    void signOutRoutesBeforeTheWipe();
    void signOutAnnouncesDroppedBookmarks_data();
    void signOutAnnouncesDroppedBookmarks();
    void dashboardFileIsWrittenAndRemoved();
    void failedDashboardWriteIsReported();
};

void SessionStoreTest::init()
{
    // bookMarkArray and isOfflineMode live on shared singletons, so without this reset one test's
    // value would leak into the next.
    AppDelegate::shared().bookMarkArray.reset();
    UserDefaultsKeys::isOfflineMode.remove();
}

void SessionStoreTest::offlinePreference_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("on");
    // With nothing stored, isOfflineModeOn reports true, so offline mode counts as on by default.
    QTest::newRow("never written") << QVariant() << true;
    QTest::newRow("off") << QVariant(false) << false;
    QTest::newRow("on") << QVariant(true) << true;
}

void SessionStoreTest::offlinePreference()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, on);
    // An invalid QVariant marks the row that leaves the key unwritten.
    if (stored.isValid())
        UserDefaultsKeys::isOfflineMode.set(stored);
    QCOMPARE(SharedData::shared().isOfflineModeOn(), on);
}

void SessionStoreTest::bookmarkQuestions_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("inList");
    QTest::addColumn<bool>("inHeader");
    QTest::newRow("no configuration") << QByteArray() << false << false << false;
    QTest::newRow("no login settings")
        << QByteArray(R"({"general": {}, "post_settings": {"enable_bookmarking": 1}})") << false << false
        << false;
    QTest::newRow("module switch absent")
        << QByteArray(R"({"general": {"login_settings": {}}})") << false << false << false;
    QTest::newRow("module disabled")
        << QByteArray(R"({"general": {"login_settings": {"disable_login_signup_module": 1}}})") << false
        << false << false;
    // The login module must be present and set to 0 for bookmarks to be enabled; with no
    // post_settings at all, the list and header icons both count as shown.
    QTest::newRow("module kept, no post settings")
        << QByteArray(R"({"general": {"login_settings": {"disable_login_signup_module": 0}}})") << true
        << true << true;
    QTest::newRow("bookmarking off")
        << QByteArray(R"({"general": {"login_settings": {"disable_login_signup_module": 0}},
        "post_settings": {"enable_bookmarking": 0}})")
        << false << false << false;
    // Turning off the list icon changes only inList; bookmarking itself and the header stay on.
    QTest::newRow("list icon off")
        << QByteArray(R"({"general": {"login_settings": {"disable_login_signup_module": 0}},
        "post_settings": {"enable_bookmarking": 1, "show_bookmark_icon_on_post_listing_page": 0}})")
        << true << false << true;
    // The header switch lives under category_settings and affects only inHeader.
    QTest::newRow("header icon off")
        << QByteArray(R"({"general": {"login_settings": {"disable_login_signup_module": 0}},
        "category_settings": {"show_bookmark_in_header": 0}})")
        << true << true << false;
}

void SessionStoreTest::bookmarkQuestions()
{
    QFETCH(QByteArray, configuration);
    QFETCH(bool, enabled);
    QFETCH(bool, inList);
    QFETCH(bool, inHeader);
    storeConfiguration(configuration);
    QCOMPARE(SharedData::shared().isBookmarkEnabled(), enabled);
    QCOMPARE(SharedData::shared().showBookmarkInPostList(), inList);
    QCOMPARE(SharedData::shared().showBookmarkInCategoryHeader(), inHeader);
}

void SessionStoreTest::haptic_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<bool>("isBottomMenu");
    QTest::addColumn<int>("impacts");
    // %1 is replaced for each row; only the value 1 counts as on, so 2 gives no impact.
    const QByteArray bottom =
        R"({"appearance": {"bottom_menu": {"bottom_menu_style": {"enable_haptic_on_touch": %1}}}})";
    const QByteArray side = R"({"appearance": {"side_menu": {"settings": {"enable_haptic_on_touch": %1}}}})";
    QTest::newRow("bottom menu on") << QByteArray(bottom).replace("%1", "1") << true << 1;
    QTest::newRow("bottom menu 2 is not on") << QByteArray(bottom).replace("%1", "2") << true << 0;
    QTest::newRow("side menu on") << QByteArray(side).replace("%1", "1") << false << 1;
    // Each menu reads only its own switch, so a switch set for the other menu gives zero impacts.
    QTest::newRow("side switch does not serve the bottom menu")
        << QByteArray(side).replace("%1", "1") << true << 0;
    QTest::newRow("bottom switch does not serve the side menu")
        << QByteArray(bottom).replace("%1", "1") << false << 0;
    QTest::newRow("no configuration") << QByteArray() << true << 0;
}

void SessionStoreTest::haptic()
{
    QFETCH(QByteArray, configuration);
    QFETCH(bool, isBottomMenu);
    QFETCH(int, impacts);
    storeConfiguration(configuration);
    // impactsOccurred is a running total that earlier rows may already have raised, so the test
    // compares the difference across one call.
    const quint64 before = platform::ImpactFeedbackGenerator::impactsOccurred();
    SharedData::shared().playHapticFeedback(isBottomMenu);
    QCOMPARE(platform::ImpactFeedbackGenerator::impactsOccurred() - before, quint64(impacts));
}

void SessionStoreTest::tokensAndUserAreStoredAndRemoved()
{
    SharedData& data = SharedData::shared();
    data.saveAccessToken(QStringLiteral("access"));
    data.saveRefreshToken(QStringLiteral("refresh"));
    // Both tokens are saved in the secret store under these keys.
    QCOMPARE(platform::SecretStore::shared().value(QStringLiteral("user-access-token")),
             QStringLiteral("access"));
    QCOMPARE(platform::SecretStore::shared().value(QStringLiteral("user-refresh-token")),
             QStringLiteral("refresh"));
    // Tokens never reach the plain defaults.
    QVERIFY(!platform::Defaults::standard().contains(QStringLiteral("user-access-token")));
    QVERIFY(!platform::Defaults::standard().contains(QStringLiteral("user-refresh-token")));

    // Passing nullopt removes each token instead of storing an empty value.
    data.saveAccessToken(std::nullopt);
    data.saveRefreshToken(std::nullopt);
    QVERIFY(!UserDefaultsKeys::userAccessToken.contains());
    QVERIFY(!UserDefaultsKeys::userRefreshToken.contains());

    UserDetailModel user;
    user.emailAddress = QStringLiteral("ada@example.org");
    data.saveUser(user);
    QCOMPARE(TypedDefaultsKeys::newUsers.read(), user);
    // nullopt removes the stored user, so newUsers no longer reports a stored value.
    data.saveUser(std::nullopt);
    QVERIFY(!TypedDefaultsKeys::newUsers.isStored());
}

void SessionStoreTest::signOutClears_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("kept");
    // kind chooses which store is probed and kept says whether the entry survives logout. Recent
    // blog and page searches, the tab index, bookmarks, the user, both user tokens, the dashboard
    // file and the posts are removed. Tag searches, languages, settings, the language type, the
    // offline flag and the typed accessToken are kept.
    for (const char* key : {"tabBarSeletedIndex", "recenltySearchedBlog", "recenltySearchedPage",
                            "bookMarkedValue", "newUsers"})
        QTest::newRow(key) << "defaults" << key << false;
    for (const char* key : {"user-access-token", "user-refresh-token"})
        QTest::newRow(key) << "secret" << key << false;
    QTest::newRow("DashBoard.json") << "file"
                                    << "" << false;
    QTest::newRow("stored posts") << "store"
                                  << "" << false;
    for (const char* key : {"recentlySearchedTag", "fromLanguage", "toLanguage", "allSettings",
                            "internationalLanguageType", "is-offline-mode"})
        QTest::newRow(key) << "defaults" << key << true;
    QTest::newRow("accessToken") << "secret"
                                 << "accessToken" << true;
}

void SessionStoreTest::signOutClears()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(bool, kept);
    fillSession(offlineConfiguration);
    // Probes one entry in the store that the row's kind names; any kind other than defaults,
    // secret or file means the post count.
    auto present = [&] {
        if (kind == QLatin1String("defaults"))
            return platform::Defaults::standard().contains(key);
        if (kind == QLatin1String("secret"))
            return platform::SecretStore::shared().contains(key);
        if (kind == QLatin1String("file"))
            return QFile::exists(dashboardPath());
        return storedPosts() > 0;
    };
    // The entry must be present before logout, so a false result afterwards really comes from the
    // wipe.
    QVERIFY(present());
    SharedData::shared().logout();
    QCOMPARE(present(), kept);
    // The guest flag is kept, switched off.
    QCOMPARE(platform::Defaults::standard().value(QStringLiteral("is-guest-login")), QVariant(false));
}

void SessionStoreTest::signOutRoutesBeforeTheWipe_data()
{
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<bool>("routed");
    // Only when guest_browsing_allowed_bool is 0 does logout assign a login route; if the switch
    // or the whole login_settings section is missing, no route is assigned.
    QTest::newRow("guests not allowed") << QByteArray(R"({"general": {"enable_offline_mode": 1,
        "login_settings": {"guest_browsing_allowed_bool": 0}}})")
                                        << true;
    QTest::newRow("guests allowed") << QByteArray(R"({"general": {"enable_offline_mode": 1,
        "login_settings": {"guest_browsing_allowed_bool": 1}}})")
                                    << false;
    QTest::newRow("guest switch absent") << QByteArray(R"({"general": {"enable_offline_mode": 1,
        "login_settings": {}}})") << false;
    QTest::newRow("no login settings") << offlineConfiguration << false;
}

void SessionStoreTest::signOutRoutesBeforeTheWipe()
{
    QFETCH(QByteArray, configuration);
    QFETCH(bool, routed);
    fillSession(configuration);
    QObject observer;
    QList<std::optional<LoginRoute>> routes;
    int postsWhenRouted = -1;
    // The handler records the post count at the moment the route is assigned; a value of 1 shows
    // that routing happens before the posts are wiped.
    AppDelegate::shared().loginRoute.onAssign(&observer, [&](const std::optional<LoginRoute>& route) {
        routes << route;
        postsWhenRouted = storedPosts();
    });
    SharedData::shared().logout();
    // Posts are cleared in every row, whether or not a route was assigned.
    QCOMPARE(storedPosts(), 0);
    if (routed) {
        QCOMPARE(routes, QList<std::optional<LoginRoute>>{LoginRoute::signIn});
        QCOMPARE(postsWhenRouted, 1);
    } else {
        QVERIFY(routes.isEmpty());
    }
}

void SessionStoreTest::signOutAnnouncesDroppedBookmarks_data()
{
    QTest::addColumn<std::optional<QList<PostBookMark>>>("bookmarks");
    QTest::addColumn<int>("announced");
    // There are three bookmark states: none stored, an empty list, and a list with one entry.
    QTest::newRow("none") << std::optional<QList<PostBookMark>>() << 0;
    QTest::newRow("empty") << std::optional<QList<PostBookMark>>(QList<PostBookMark>()) << 0;
    QTest::newRow("one") << std::optional<QList<PostBookMark>>(QList<PostBookMark>{PostBookMark()}) << 1;
}

void SessionStoreTest::signOutAnnouncesDroppedBookmarks()
{
    using Bookmarks = std::optional<QList<PostBookMark>>;
    QFETCH(Bookmarks, bookmarks);
    QFETCH(int, announced);
    AppDelegate::shared().bookMarkArray = bookmarks;
    QObject observer;
    int posted = 0;
    platform::NotificationCenter::shared().addObserver(&observer, SharedData::loginLogoutNotificationBookMark,
                                                       [&posted](const auto&) { ++posted; });
    SharedData::shared().logout();
    // The notification is posted only when there were bookmarks to drop, so it fires once in the
    // "one" row and not at all in the other two.
    QCOMPARE(posted, announced);
    // After logout the array holds a value only in the "empty" row: "none" stays unset and "one"
    // ends up unset.
    QCOMPARE(AppDelegate::shared().bookMarkArray.has_value(), bookmarks && bookmarks->isEmpty());
}

void SessionStoreTest::dashboardFileIsWrittenAndRemoved()
{
    // Of two queued writes the last one wins, so after the wait the file reads "second".
    DiskCache::writeDashboard("first");
    DiskCache::writeDashboard("second");
    DiskCache::waitForWrites();
    QFile file(dashboardPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("second"));
    file.close();
    // Neither the group nor other users may read the file.
    QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());

    DiskCache().clearDashboardCache();
    QVERIFY(!QFile::exists(dashboardPath()));
    // The capture collects console lines while it lives; clearing a file that is already gone logs
    // exactly one line, starting with "Could not remove DashBoard.json".
    platform::Console::Capture capture;
    DiskCache().clearDashboardCache();
    QCOMPARE(capture.lines().size(), 1);
    QVERIFY(capture.lines().first().startsWith(QStringLiteral("Could not remove DashBoard.json")));

    // After removal the same path can be written again.
    DiskCache::writeDashboard("third");
    DiskCache::waitForWrites();
    QVERIFY(QFile::exists(dashboardPath()));
}

void SessionStoreTest::failedDashboardWriteIsReported()
{
    // The file is cleared first so mkpath can create a folder at the file's path.
    DiskCache().clearDashboardCache();
    // A folder in the file's place cannot be replaced by a file.
    QVERIFY(QDir().mkpath(dashboardPath()));
    platform::Console::Capture capture;
    DiskCache::writeDashboard("body");
    DiskCache::waitForWrites();
    // The folder is removed before the checks, so a failing comparison does not leave it behind
    // for later tests.
    QVERIFY(QDir().rmdir(dashboardPath()));
    QCOMPARE(capture.lines().size(), 1);
    QVERIFY2(capture.lines().first().contains(
                 QStringLiteral("The database response couldn't be written in the file. ")),
             qPrintable(capture.text()));
}

ZEPH_TEST_MAIN(SessionStoreTest)
#include "tst_SessionStore.moc"

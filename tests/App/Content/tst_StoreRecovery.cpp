#include "App/Content/CoreDataManager.h"
#include "App/Content/CoreDataStack.h"
#include "App/Settings/StoredKeys.h"
#include "Platform/Core/Console.h"
#include "Platform/Store/ObjectStore.h"
#include "TestSupport/TestMain.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace app;

// The app's store opens once per run, so this check has a run of its own: the store file is
// damaged before anything opens it.
class StoreRecoveryTest : public QObject {
    Q_OBJECT
private slots:
    void damagedStoreIsReplacedKeepingTheAppsOtherData();
};

void StoreRecoveryTest::damagedStoreIsReplacedKeepingTheAppsOtherData()
{
    AppSettings settings;
    settings.general.emplace().enableOfflineMode = 1;
    TypedDefaultsKeys::allSettings.write(settings);
    UserDefaultsKeys::fromLanguage.set(QStringLiteral("fr"));
    UserDefaultsKeys::userAccessToken.set(QStringLiteral("token"));
    QVERIFY(platform::Defaults::standard().synchronize());

    const QString storePath = platform::ObjectStore::filePathFor(QStringLiteral("ZephApp"));
    QDir().mkpath(QFileInfo(storePath).absolutePath());
    const QByteArray damaged(4096, '\x5a');
    {
        QFile file(storePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }

    platform::Console::Capture capture;
    platform::ObjectStore& store = CoreDataStack::shared().container();
    QVERIFY2(store.status().ok(), qPrintable(store.status().error));
    QVERIFY2(capture.text().contains(QStringLiteral("moved aside")), qPrintable(capture.text()));
    QCOMPARE(capture.lines().filter(QStringLiteral("Core Data SQLite location: ")).size(), 1);

    // The damaged file is kept as it was, beside the new store.
    const QStringList aside =
        QFileInfo(storePath).dir().entryList({QStringLiteral("ZephApp.sqlite.unreadable-*")});
    QCOMPARE(aside.size(), 1);
    QFile kept(QFileInfo(storePath).dir().filePath(aside.first()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);

    // The new store works, and nothing else the app keeps was lost.
    Post post;
    post.id = QStringLiteral("p1");
    CoreDataManager::shared().savePosts({post});
    bool found = false;
    CoreDataManager::shared().fetchObjects<platform::CDPost>(
        QStringLiteral("p1"), [&found](QList<Post> posts) { found = posts.size() == 1; });
    QTRY_VERIFY(found);
    QCOMPARE(TypedDefaultsKeys::allSettings.read(), std::optional<AppSettings>(settings));
    QCOMPARE(UserDefaultsKeys::fromLanguage.string(), QStringLiteral("fr"));
    QCOMPARE(UserDefaultsKeys::userAccessToken.string(), QStringLiteral("token"));
    QVERIFY(&CoreDataStack::shared().container() == &store);
}

ZEPH_TEST_MAIN(StoreRecoveryTest)
#include "tst_StoreRecovery.moc"

/*
 * Tests the persistent settings store: a platform::Defaults kept in a JSON file in a new temporary
 * directory for each test, the typed and plain keys that read and write it, and AllSettingsReader,
 * which decodes the stored AppSettings on each read. init builds the store before every test and
 * cleanup destroys it before its directory. Cases cover reads following later writes and removals,
 * reads returning independent copies, an undecodable stored value reading as an empty document
 * with one console report, typed keys surviving a save and reload, and tokens kept out of the
 * defaults file.
 */
#include "App/Settings/AllSettingsReader.h"
#include "App/Settings/StoredKeys.h"
#include "Platform/Core/Console.h"
#include "TestSupport/TestMain.h"

#include <QFile>
#include <QTemporaryDir>

using namespace app;

namespace {

// Parses the AppSettings fixture to an object; a missing file stops the run.
QJsonObject fixtureObject()
{
    QFile file(QStringLiteral(ZEPH_FIXTURES_DIR "/settings/AppSettings.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing settings fixture");
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

class SettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test slot, so every test starts on an empty store in a fresh directory.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_defaults = std::make_unique<platform::Defaults>(m_dir->filePath(QStringLiteral("defaults.json")));
    }

    void cleanup()
    {
        // Destroys the store before the directory that holds its file, the reverse of init.
        m_defaults.reset();
        m_dir.reset();
    }

    void emptyStoreGivesEmptyDocument()
    {
        // With nothing stored, stored() is false and settings() gives a default AppSettings.
        AllSettingsReader reader(*m_defaults);
        QVERIFY(!reader.stored());
        QVERIFY(reader.settings() == AppSettings{});
    }

    // The reader is built once, yet each settings() call reflects the store as it is at that
    // moment.
    void nextReadSeesStore()
    {
        AllSettingsReader reader(*m_defaults);
        QVERIFY(reader.settings() == AppSettings{});

        const auto document = record::fromJsonValue<AppSettings>(fixtureObject());
        QVERIFY(document);
        TypedDefaultsKeys::allSettings.write(*document, *m_defaults);
        QVERIFY(reader.settings() == *document);

        AppSettings changed = *document;
        changed.general->title = QStringLiteral("Harbour Lane Roasters");
        TypedDefaultsKeys::allSettings.write(changed, *m_defaults);
        QCOMPARE(reader.settings().general->title, QStringLiteral("Harbour Lane Roasters"));

        // After remove, the reader falls back to the default document.
        TypedDefaultsKeys::allSettings.remove(*m_defaults);
        QVERIFY(reader.settings() == AppSettings{});
    }

    // settings() returns a value; editing it must not change what the next read gives.
    void readsAreIndependentCopies()
    {
        TypedDefaultsKeys::allSettings.write(*record::fromJsonValue<AppSettings>(fixtureObject()),
                                             *m_defaults);
        AllSettingsReader reader(*m_defaults);
        AppSettings first = reader.settings();
        first.appearance->sideMenu->enableMenu = 0;
        QCOMPARE(reader.settings().appearance->sideMenu->enableMenu, 1);
    }

    // A stored copy from another version of the records: no document, one report, nothing removed.
    void undecodableStoreGivesEmptyDocument()
    {
        // Gives an integer field a string so that the stored object fails to decode.
        QJsonObject stale = fixtureObject();
        QJsonObject general = stale.value(QStringLiteral("general")).toObject();
        general.insert(QStringLiteral("enable_offline_mode"), QStringLiteral("1"));
        stale.insert(QStringLiteral("general"), general);
        // setJson writes the raw object past the typed encoder, so an undecodable value can sit in
        // the store.
        m_defaults->setJson(TypedDefaultsKeys::allSettings.key(), stale);

        AllSettingsReader reader(*m_defaults);
        platform::Console::Capture capture;
        QVERIFY(reader.settings() == AppSettings{});
        QVERIFY(reader.settings() == AppSettings{});
        // Two failed reads produce one report line, not one per read.
        QCOMPARE(capture.lines().size(), 1);
        QVERIFY(capture.text().contains(
            QStringLiteral("general.enable_offline_mode: expected integer, got string")));
        // The failed read leaves the stored value as written, and it still counts as stored.
        QCOMPARE(m_defaults->json(TypedDefaultsKeys::allSettings.key()), std::optional<QJsonValue>(stale));
        QVERIFY(TypedDefaultsKeys::allSettings.isStored(*m_defaults));
    }

    // These calls take no store argument and use the reader's and keys' default store; the key is
    // removed again at the end.
    void standardAccessor()
    {
        QVERIFY(getAllSettings() == AppSettings{});
        AppSettings settings;
        settings.appID = 1307;
        TypedDefaultsKeys::allSettings.write(settings);
        QCOMPARE(getAllSettings().appID, 1307);
        TypedDefaultsKeys::allSettings.remove();
        QVERIFY(!getAllSettings().appID);
    }

    void typedKeysRoundTrip()
    {
        const auto document = record::fromJsonValue<AppSettings>(fixtureObject());
        QVERIFY(document);
        const auto& tabs = *document->appearance->bottomMenu->bottomMenuItems;
        const auto& menu = *document->appearance->sideMenu->primaryMenu;
        MultisiteConnectedStore site = document->billing->subscriptionAddOns->multisiteSupportFeature->data
                                           ->multisiteConnectedStores->at(0);
        // Changes the distance fields so the stored site differs from the fixture entry.
        site.distance = QStringLiteral("1.2 km");
        site.distanceInMetter = 1204.5;

        TypedDefaultsKeys::tabbarModel.write(tabs, *m_defaults);
        TypedDefaultsKeys::customMenu.write(menu, *m_defaults);
        TypedDefaultsKeys::selectedApp.write(site, *m_defaults);
        // The empty string in the list checks that empty entries survive storage.
        TypedDefaultsKeys::recentlySearchedTag.write({QStringLiteral("espresso"), QString()}, *m_defaults);
        TypedDefaultsKeys::isTabBarEnabled.write(false, *m_defaults);
        TypedDefaultsKeys::tabBarSeletedIndex.write(3, *m_defaults);

        // Read back through a store that loads the saved file, as at the next launch.
        QVERIFY(m_defaults->synchronize());
        // A second Defaults on the same path sees only what synchronize saved to the file.
        platform::Defaults reopened(m_defaults->filePath());
        QCOMPARE(TypedDefaultsKeys::tabbarModel.read(reopened), std::optional(tabs));
        QCOMPARE(TypedDefaultsKeys::customMenu.read(reopened), std::optional(menu));
        QCOMPARE(TypedDefaultsKeys::selectedApp.read(reopened), std::optional(site));
        QCOMPARE(TypedDefaultsKeys::recentlySearchedTag.read(reopened),
                 std::optional(QList<QString>{QStringLiteral("espresso"), QString()}));
        QCOMPARE(TypedDefaultsKeys::isTabBarEnabled.read(reopened), std::optional(false));
        QCOMPARE(TypedDefaultsKeys::tabBarSeletedIndex.read(reopened), std::optional<qint64>(3));
        // A key never written reads as an empty optional.
        QVERIFY(!TypedDefaultsKeys::isUpdateForce.read(reopened));
    }

    void wronglyTypedValueReadsAsNothing()
    {
        // Stores a string under an integer key, past the typed writer.
        m_defaults->setJson(TypedDefaultsKeys::tabBarSeletedIndex.key(), QStringLiteral("3"));
        record::DecodeError error;
        QVERIFY(!TypedDefaultsKeys::tabBarSeletedIndex.read(*m_defaults, &error));
        // A top-level value has no path, so the text is only the reason.
        QCOMPARE(error.text(), QStringLiteral("expected integer, got string"));
        // A failed read does not remove the stored value.
        QVERIFY(TypedDefaultsKeys::tabBarSeletedIndex.isStored(*m_defaults));
    }

    // Both tokens read back through their keys, yet the store has no entry under their names and
    // the saved file holds no token text, while newClientID does reach the file.
    void secretsStayOutOfTheDefaultsFile()
    {
        TypedDefaultsKeys::accessToken.write(QStringLiteral("master-token-value"), *m_defaults);
        UserDefaultsKeys::userAccessToken.set(QStringLiteral("user-token-value"), *m_defaults);
        TypedDefaultsKeys::newClientID.write(QStringLiteral("client-9"), *m_defaults);
        QVERIFY(m_defaults->synchronize());

        QCOMPARE(TypedDefaultsKeys::accessToken.read(*m_defaults), QStringLiteral("master-token-value"));
        QCOMPARE(UserDefaultsKeys::userAccessToken.string(*m_defaults), QStringLiteral("user-token-value"));
        QVERIFY(UserDefaultsKeys::userAccessToken.contains(*m_defaults));
        QVERIFY(!m_defaults->contains(QStringLiteral("accessToken")));
        QVERIFY(!m_defaults->contains(QStringLiteral("user-access-token")));
        QVERIFY(m_defaults->contains(QStringLiteral("newClientID")));

        QFile file(m_defaults->filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY(saved.contains("client-9"));
        QVERIFY(!saved.contains("master-token-value"));
        QVERIFY(!saved.contains("user-token-value"));

        TypedDefaultsKeys::accessToken.remove(*m_defaults);
        UserDefaultsKeys::userAccessToken.remove(*m_defaults);
        QVERIFY(!TypedDefaultsKeys::accessToken.isStored(*m_defaults));
        QVERIFY(!UserDefaultsKeys::userAccessToken.string(*m_defaults));
    }

    void plainKeys()
    {
        // boolean returns the given fallback while the key is unset.
        QVERIFY(UserDefaultsKeys::isOfflineMode.boolean(true, *m_defaults));
        UserDefaultsKeys::isOfflineMode.set(false, *m_defaults);
        QVERIFY(!UserDefaultsKeys::isOfflineMode.boolean(true, *m_defaults));

        QVERIFY(!UserDefaultsKeys::toLanguage.string(*m_defaults));
        UserDefaultsKeys::toLanguage.set(QStringLiteral("es"), *m_defaults);
        QCOMPARE(UserDefaultsKeys::toLanguage.string(*m_defaults), QStringLiteral("es"));

        // The key is built by appending the argument after an underscore.
        const PlainDefaultsKey cleanup =
            UserDefaultsKeys::lastCacheCleanupDate(QStringLiteral("https://a.example/p"));
        QCOMPARE(cleanup.key(), QStringLiteral("LastCacheCleanupDate_https://a.example/p"));
        QCOMPARE(AppInfo::codeVersion, QLatin1StringView("1.6.0"));
        QCOMPARE(EnglishStrings::Messages::version, QLatin1StringView("Version"));
    }

private:
    // Held by unique_ptr so both can be rebuilt for each test and destroyed in a set order.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<platform::Defaults> m_defaults;
};

ZEPH_TEST_MAIN(SettingsStoreTest)
#include "tst_SettingsStore.moc"

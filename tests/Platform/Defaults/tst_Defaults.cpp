/*
 * Tests the persistent key-value store Defaults and SecretStore, each test running in a fresh
 * temporary folder created by init. The restart, quit-flush, kill-during-save and no-session-bus
 * cases start the probe program in a separate process, then reopen the file here. Values are
 * compared with strictlyEqual, so their types as well as their values must survive. Damaged files
 * are expected to be renamed aside with a ".damaged-" part in the name and reported once on the
 * console; Console::Capture collects those lines and the backend announcements for checking.
 */
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/Console.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Defaults/SecretStore.h"
#include "TestSupport/TestMain.h"
#include "tests/Platform/Defaults/SampleValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPoint>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

using namespace platform;

namespace {

// Equal values of the same types all the way down: 2 and 2.0 differ here, unlike QVariant's ==.
bool strictlyEqual(const QVariant& a, const QVariant& b)
{
    // Checking the type first makes qint64 2 and double 2.0 unequal. That is how the test tells
    // whether the store kept integers and doubles apart.
    if (a.metaType() != b.metaType()) {
        return false;
    }
    if (a.metaType() == QMetaType::fromType<QVariantList>()) {
        const QVariantList x = a.toList(), y = b.toList();
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), strictlyEqual);
    }
    if (a.metaType() == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap x = a.toMap(), y = b.toMap();
        // The keys are compared first because std::equal over a QVariantMap walks only the values.
        // Both maps iterate in key order, so the values pair up by key.
        return x.keys() == y.keys() && std::equal(x.begin(), x.end(), y.begin(), strictlyEqual);
    }
    // Leaves, such as dates, byte arrays and JSON values, fall back to the type's own equality.
    return a == b;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes, which then fails any comparison with real
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // QVERIFY here can only end this helper, not the calling test.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList damagedFiles(const QString& folder)
{
    // Matches the names the store gives to damaged files it has moved aside.
    return QDir(folder).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
}

bool onlyOwnerMay(const QString& path, QFileDevice::Permissions expected)
{
    // Qt reports the owner's bits twice (as owner and as user).
    const auto groupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto permissions = QFileInfo(path).permissions();
    // True only when no group or other bit is set and every expected owner bit is present. Extra
    // owner bits, such as execute on a file, are allowed.
    return !(permissions & groupAndOthers) && (permissions & expected) == expected;
}

} // namespace

// Test slots run in declaration order. Each runs after init, so files written by one test never
// reach another.
class DefaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void everyKindSurvivesARestart_data();
    void everyKindSurvivesARestart();
    void anyKeyText_data();
    void anyKeyText();
    void typedJsonRoundTrip_data();
    void typedJsonRoundTrip();
    void removeAndContains();
    void versionChangesOnEveryWrite();
    void writesAreCoalescedThenSaved();
    void unsupportedValueKeepsTheOldOne();
    void fileAndFolderArePrivate();
    void failedSaveIsReported();
    void damagedFileIsMovedAside_data();
    void damagedFileIsMovedAside();
    void killedWhileSavingLeavesOldOrNewState();

    void secretFileBackend();
    void damagedSecretsFileIsMovedAside();
    void secretStoreWithoutBusUsesFile();
    void secretKeyringBackend();

private:
    // Builds a path inside the current test's temporary folder.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Replaced for every test. Destroying the previous QTemporaryDir deletes that folder and
    // everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void DefaultsTest::init()
{
    // A new folder per test lets tests assume a file does not exist yet, as
    // writesAreCoalescedThenSaved does.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void DefaultsTest::everyKindSurvivesARestart_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("saved on quit") << QStringLiteral("write-quit");
    QTest::newRow("saved on destruction") << QStringLiteral("write-destroy");
}

// Runs once per row: once where the probe relies on the flush at application quit, and once where
// it relies on the store's destructor.
void DefaultsTest::everyKindSurvivesARestart()
{
    QFETCH(QString, mode);
    const QString file = path(QStringLiteral("defaults.json"));
    QProcess probe;
    // The probe program gets the mode and file path as its arguments. A separate process proves
    // the data came from disk and not from memory.
    probe.start(QStringLiteral(ZEPH_DEFAULTS_PROBE), {mode, file});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);

    Defaults defaults(file);
    const QVariantMap samples = defaultstest::sampleValues();
    for (auto it = samples.cbegin(); it != samples.cend(); ++it) {
        QVERIFY2(strictlyEqual(defaults.value(it.key()), it.value()), qPrintable(it.key()));
    }
    QCOMPARE(defaults.json(defaultstest::typedKey), defaultstest::sampleJson());
    // The extra key is typedKey, which sampleValues leaves out.
    QCOMPARE(defaults.keys().size(), samples.size() + 1);

    // Each value reads only as its own kind.
    QCOMPARE(defaults.integer(QStringLiteral("integer")), qint64(9007199254740993));
    QCOMPARE(defaults.number(QStringLiteral("integer")), std::nullopt);
    // 2.0 was stored as a double and stays one, even though its value is whole.
    QCOMPARE(defaults.number(QStringLiteral("wholeDouble")), 2.0);
    QCOMPARE(defaults.integer(QStringLiteral("wholeDouble")), std::nullopt);
    QVERIFY(std::isinf(*defaults.number(QStringLiteral("infinity"))));
    QCOMPARE(defaults.string(QStringLiteral("emptyString")), QString());
    QCOMPARE(defaults.string(QStringLiteral("data")), std::nullopt);
    QCOMPARE(defaults.data(QStringLiteral("data")), QByteArray("\x00\xff binary\n", 10));
    QCOMPARE(defaults.date(QStringLiteral("date"))->time().msec(), 789);
    QVERIFY(defaults.boolean(QStringLiteral("true")));
    // A stored false must win over a true fallback, unlike the wrong-kind case below.
    QVERIFY(defaults.boolean(QStringLiteral("false"), true) == false);
    QVERIFY(defaults.boolean(QStringLiteral("string"), true)); // another kind gives the fallback
    QCOMPARE(defaults.list(QStringLiteral("cookies")).size(), 1);
    // A list asked for as a map gives an empty map rather than converting.
    QVERIFY(defaults.map(QStringLiteral("list")).isEmpty());
    // A value stored with setJson is not readable as plain text.
    QCOMPARE(defaults.string(defaultstest::typedKey), std::nullopt);
}

// Key text with characters that a path-like or escaped key format could mangle, plus the empty
// key.
void DefaultsTest::anyKeyText_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("slashes") << QStringLiteral("LastCacheCleanupDate_https://example.com/a/b?c=d");
    QTest::newRow("spaces") << QStringLiteral("  a key with spaces  ");
    QTest::newRow("newlines") << QStringLiteral("line one\nline two\r\n");
    QTest::newRow("quotes and backslashes") << QStringLiteral("\"k\\\"\\u0000");
    QTest::newRow("unicode") << QStringLiteral("ключ 🔑 مفتاح");
    QTest::newRow("long") << QString(20000, QLatin1Char('k'));
    QTest::newRow("empty") << QString();
}

void DefaultsTest::anyKeyText()
{
    QFETCH(QString, key);
    const QString file = path(QStringLiteral("defaults.json"));
    {
        Defaults defaults(file);
        defaults.set(key, QStringLiteral("value"));
        // The neighbour key differs only by a trailing slash. Two separate keys after reopening
        // show that slashes are not treated as group separators and that the keys do not merge.
        defaults.set(key + QLatin1Char('/'), QStringLiteral("neighbour"));
        QVERIFY(defaults.synchronize());
    }
    Defaults reopened(file);
    QCOMPARE(reopened.string(key), QStringLiteral("value"));
    QCOMPARE(reopened.string(key + QLatin1Char('/')), QStringLiteral("neighbour"));
    QCOMPARE(reopened.keys().size(), 2);
}

void DefaultsTest::typedJsonRoundTrip_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("record") << defaultstest::sampleJson();
    // A list holding both a filled record and an empty one.
    QTest::newRow("list of records") << QJsonValue(QJsonArray{defaultstest::sampleJson(), QJsonObject()});
    QTest::newRow("text") << QJsonValue(QStringLiteral("RTL"));
    QTest::newRow("integer") << QJsonValue(3);
    QTest::newRow("large number") << QJsonValue(1e300);
    QTest::newRow("flag") << QJsonValue(false);
    QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    // Looks like the store's own tagging of a plain value, but must stay the caller's JSON.
    QTest::newRow("tag look-alike") << QJsonValue(
        QJsonObject{{QStringLiteral("kind"), QStringLiteral("date")}, {QStringLiteral("value"), 1}});
}

// Checked both in memory and after reopening, so both the cache and the file format must keep the
// JSON exactly.
void DefaultsTest::typedJsonRoundTrip()
{
    QFETCH(QJsonValue, value);
    const QString file = path(QStringLiteral("defaults.json"));
    {
        Defaults defaults(file);
        defaults.setJson(QStringLiteral("allSettings"), value);
        QCOMPARE(defaults.json(QStringLiteral("allSettings")), value);
    }
    Defaults reopened(file);
    QCOMPARE(reopened.json(QStringLiteral("allSettings")), value);
    // setJson values keep their own stored kind: they are not unpacked into plain variants.
    QCOMPARE(reopened.value(QStringLiteral("allSettings")).metaType(), QMetaType::fromType<QJsonValue>());
}

void DefaultsTest::removeAndContains()
{
    const QString file = path(QStringLiteral("defaults.json"));
    {
        Defaults defaults(file);
        // Part of the scope below: its end destroys the store, and the save on destruction is what
        // reopened reads.
        QVERIFY(!defaults.contains(QStringLiteral("user-access-token")));
        defaults.set(QStringLiteral("user-access-token"), QStringLiteral("t"));
        defaults.setJson(QStringLiteral("newUsers"), QJsonObject{{QStringLiteral("id"), 1}});
        defaults.set(QStringLiteral("kept"), true);
        QVERIFY(defaults.contains(QStringLiteral("user-access-token")));
        QVERIFY(defaults.contains(QStringLiteral("newUsers")));
        QVERIFY(defaults.synchronize());

        defaults.remove(QStringLiteral("user-access-token"));
        defaults.remove(QStringLiteral("newUsers"));
        // Removing a key that was never written is allowed and changes nothing.
        defaults.remove(QStringLiteral("never-written"));
        QVERIFY(!defaults.contains(QStringLiteral("user-access-token")));
        QCOMPARE(defaults.json(QStringLiteral("newUsers")), std::nullopt);
        // Setting nothing removes, like a removal.
        defaults.set(QStringLiteral("kept2"), 1);
        // An invalid QVariant acts as a removal, so "kept2" is also absent after reopening.
        defaults.set(QStringLiteral("kept2"), QVariant());
        QVERIFY(!defaults.contains(QStringLiteral("kept2")));
    }
    Defaults reopened(file);
    // Only "kept" survives, showing that the removals after the earlier synchronize also reached
    // the file.
    QCOMPARE(reopened.keys(), QStringList{QStringLiteral("kept")});
}

// Checks the version counters and the changed signal, including writes that repeat a value and
// removals that find nothing.
void DefaultsTest::versionChangesOnEveryWrite()
{
    Defaults defaults(path(QStringLiteral("defaults.json")));
    // A second store on another file shows whether versions are ordered across instances.
    Defaults other(path(QStringLiteral("other.json")));
    QSignalSpy changed(&defaults, &Defaults::changed);
    const QString key = QStringLiteral("allSettings");
    // A key never written has version 0.
    QCOMPARE(defaults.version(key), quint64(0));

    defaults.setJson(key, QJsonObject());
    const quint64 first = defaults.version(key);
    defaults.setJson(key, QJsonObject()); // the same value again still counts
    const quint64 second = defaults.version(key);
    other.setJson(key, QJsonObject());
    defaults.remove(key);
    const quint64 removed = defaults.version(key);
    defaults.remove(key); // nothing left to remove
    defaults.set(QStringLiteral("elsewhere"), 1);

    QVERIFY(first > 0);
    QVERIFY(second > first);
    // other is a separate store with its own file, yet its version is higher. The counter is
    // therefore ordered across stores, not per instance.
    QVERIFY(other.version(key) > second);
    QVERIFY(removed > other.version(key));
    QCOMPARE(defaults.version(key), removed);
    // Four emissions: two setJson calls, the first remove and the "elsewhere" set. The second
    // remove emits nothing, and other's write belongs to a different object.
    QCOMPARE(changed.size(), 4);
    // Index 2 is the first remove, so removals are announced with the key like other writes.
    QCOMPARE(changed.at(2).at(0).toString(), key);
}

// A hundred sets do not write the file at once. The save comes later from the event loop, within
// QTRY_VERIFY's default wait.
void DefaultsTest::writesAreCoalescedThenSaved()
{
    const QString file = path(QStringLiteral("defaults.json"));
    Defaults defaults(file);
    for (int i = 0; i < 100; ++i) {
        defaults.set(QStringLiteral("key %1").arg(i), i);
    }
    // Holds only because init gave this test an empty folder.
    QVERIFY(!QFile::exists(file));
    QTRY_VERIFY(QFile::exists(file));
    QCOMPARE(Defaults(file).keys().size(), 100);
}

void DefaultsTest::unsupportedValueKeepsTheOldOne()
{
    Defaults defaults(path(QStringLiteral("defaults.json")));
    defaults.set(QStringLiteral("k"), QStringLiteral("old"));
    const quint64 version = defaults.version(QStringLiteral("k"));
    Console::Capture capture;
    // QPoint is not a kind the store keeps. The list below is rejected whole because one element
    // is a QPoint, even though 1 is acceptable.
    defaults.set(QStringLiteral("k"), QVariant::fromValue(QPoint(1, 2)));
    defaults.set(QStringLiteral("k"), QVariantList{1, QVariant::fromValue(QPoint(1, 2))});
    QCOMPARE(defaults.string(QStringLiteral("k")), QStringLiteral("old"));
    // A rejected set leaves both the value and its version as they were.
    QCOMPARE(defaults.version(QStringLiteral("k")), version);
    // One error line per rejected set. The first names the offending type.
    QCOMPARE(capture.lines().size(), 2);
    QVERIFY(capture.lines().first().startsWith(Console::errorPrefix()));
    QVERIFY(capture.lines().first().contains(QLatin1String("QPoint")));
}

// Checks that a save creates missing folders with owner-only rights and writes the file with
// owner-only rights.
void DefaultsTest::fileAndFolderArePrivate()
{
    // Two levels that do not exist yet, so the save must create both.
    const QString folder = path(QStringLiteral("new/folder"));
    const QString file = QDir(folder).filePath(QStringLiteral("defaults.json"));
    Defaults defaults(file);
    defaults.set(QStringLiteral("k"), 1);
    QVERIFY(defaults.synchronize());
    QVERIFY(onlyOwnerMay(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(onlyOwnerMay(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    // A file that was left readable by others is private again after the next save.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ReadOther);
    // The next save after the rights were loosened must tighten them again.
    defaults.set(QStringLiteral("k"), 2);
    QVERIFY(defaults.synchronize());
    QVERIFY(onlyOwnerMay(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
}

// A plain file named "blocker" stands where the store needs a folder, so creating the folder and
// saving must fail.
void DefaultsTest::failedSaveIsReported()
{
    writeFile(path(QStringLiteral("blocker")), "a file where a folder should be");
    Defaults defaults(path(QStringLiteral("blocker/defaults.json")));
    defaults.set(QStringLiteral("k"), 1);
    Console::Capture capture;
    QVERIFY(!defaults.synchronize());
    QVERIFY(capture.text().startsWith(Console::errorPrefix()));
    QVERIFY(capture.text().contains(QLatin1String("blocker/defaults.json")));
    // The failed save keeps the value in memory, so a later synchronize can still write it.
    QCOMPARE(defaults.integer(QStringLiteral("k")), 1); // still there for the next attempt
}

void DefaultsTest::damagedFileIsMovedAside_data()
{
    QTest::addColumn<QByteArray>("content");
    // Each row is a different way the file can be unusable: bytes that are not JSON, truncated
    // JSON, a root that is not an object, an unknown format number, an unknown kind, a date entry
    // that does not parse, and an integer entry whose text is not a whole number.
    QTest::newRow("not JSON") << QByteArray("\x00\x01 this is not JSON", 20);
    QTest::newRow("cut short") << QByteArray(R"({"format":1,"values":{"a":{"kind":"string","val)");
    QTest::newRow("not an object") << QByteArray("[1,2,3]");
    QTest::newRow("other layout") << QByteArray(R"({"format":2,"values":{}})");
    QTest::newRow("unknown kind") << QByteArray(
        R"({"format":1,"values":{"a":{"kind":"colour","value":"red"}}})");
    QTest::newRow("bad date") << QByteArray(R"({"format":1,"values":{"a":{"kind":"date","value":"soon"}}})");
    QTest::newRow("bad integer") << QByteArray(
        R"({"format":1,"values":{"a":{"kind":"integer","value":"1.5"}}})");
}

// Opening a damaged file must not fail or keep its bytes in the live file. The store starts empty,
// the old bytes go to exactly one aside file, and one error line names it.
void DefaultsTest::damagedFileIsMovedAside()
{
    QFETCH(QByteArray, content);
    const QString file = path(QStringLiteral("defaults.json"));
    writeFile(file, content);

    Console::Capture capture;
    Defaults defaults(file);
    QVERIFY(defaults.keys().isEmpty());
    const QStringList aside = damagedFiles(m_dir->path());
    QCOMPARE(aside.size(), 1);
    // The aside file lies in the same folder, so its bare name joined to the folder is its path.
    QCOMPARE(readAll(path(aside.first())), content);
    QCOMPARE(capture.lines().size(), 1);
    QVERIFY(capture.lines().first().startsWith(Console::errorPrefix()));
    QVERIFY(capture.lines().first().contains(aside.first()));

    // The next save creates a new, valid file at the original path and leaves the aside copy
    // untouched.
    defaults.set(QStringLiteral("fresh"), true);
    QVERIFY(defaults.synchronize());
    QVERIFY(Defaults(file).boolean(QStringLiteral("fresh")));
    QCOMPARE(readAll(path(aside.first())), content);
}

// Kills the writer at random moments, across 50 rounds on one file, and checks that the file
// always reads cleanly. It must hold either the last reported save or the one after it, never a
// mix of the two.
void DefaultsTest::killedWhileSavingLeavesOldOrNewState()
{
    const QString file = path(QStringLiteral("defaults.json"));
    // Each save writes a value of about 256 Ki characters, so a kill often lands while a save is
    // in progress.
    const int size = 256 * 1024; // a save takes a good part of each write cycle
    qint64 lastSaved = 0;
    for (int round = 0; round < 50; ++round) {
        QProcess probe;
        probe.start(QStringLiteral(ZEPH_DEFAULTS_PROBE),
                    {QStringLiteral("hammer"), file, QString::number(size)});
        // Each probe resumes from the round found in the previous iteration, so the file carries
        // over between rounds.
        QVERIFY(probe.waitForStarted());
        // Kill at a random moment within the next cycle or two of writes and saves.
        QVERIFY(probe.waitForReadyRead(30000));
        // The first "saved" line shows the writer is running. The random wait of 0 to 79 ms then
        // spreads the kill over different points of the write cycle.
        QTest::qWait(QRandomGenerator::global()->bounded(80));
        probe.kill();
        QVERIFY(probe.waitForFinished());
        const QList<QByteArray> saved = probe.readAllStandardOutput().trimmed().split('\n');
        // Each line reads "saved N"; mid(6) skips the six characters "saved " to reach N.
        const qint64 reported = saved.last().mid(6).toLongLong();
        // The probe starts from the round found last time and adds one before saving, so its
        // reports must exceed lastSaved.
        QVERIFY(reported > lastSaved);

        Console::Capture capture;
        Defaults defaults(file);
        // No console output means opening found no damage and moved nothing aside.
        QVERIFY2(capture.lines().isEmpty(), qPrintable(capture.text()));
        const qint64 found = defaults.integer(QStringLiteral("round")).value_or(-1);
        // The save after the last one reported may or may not have reached the disk.
        QVERIFY2(found == reported || found == reported + 1, qPrintable(QString::number(found)));
        // "big" must belong to the same round as "round", proving a save lands whole or not at
        // all.
        QCOMPARE(defaults.string(QStringLiteral("big")), defaultstest::roundValue(found, size));
        lastSaved = found;
    }
    // No round left a damaged file behind.
    QVERIFY(damagedFiles(m_dir->path()).isEmpty());
}

// Checks the file backend: the backend announcement, owner-only rights, persistence and removal.
// It also checks that secrets share the application data folder with the standard Defaults file
// but never appear in it.
void DefaultsTest::secretFileBackend()
{
    // The secrets file sits in the application data folder, the same one checked against the
    // standard Defaults file below.
    const QString file = QDir(AppPaths::dataDir()).filePath(QStringLiteral("secrets.json"));
    Console::Capture capture;
    {
        SecretStore store(SecretStore::Backend::File, file, QStringLiteral("zeph"));
        QCOMPARE(store.backendName(), QStringLiteral("file"));
        QVERIFY(!store.contains(QStringLiteral("user-access-token")));
        store.set(QStringLiteral("user-access-token"), QStringLiteral("s3cr3t-token"));
        store.set(QStringLiteral("user-refresh-token"), QStringLiteral("r"));
        store.remove(QStringLiteral("user-refresh-token"));
        QCOMPARE(store.value(QStringLiteral("user-access-token")), QStringLiteral("s3cr3t-token"));
    }
    // The store announces its backend exactly once, with no error lines from the calls above.
    QCOMPARE(capture.lines(), QStringList{QStringLiteral("Secret store: file")});
    QVERIFY(onlyOwnerMay(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    Defaults::standard().set(QStringLiteral("plain"), QStringLiteral("value"));
    QVERIFY(Defaults::standard().synchronize());
    QCOMPARE(QFileInfo(Defaults::standard().filePath()).absolutePath(), QFileInfo(file).absolutePath());
    // The standard Defaults file, saved in the same folder, must not contain the secret.
    QVERIFY(!readAll(Defaults::standard().filePath()).contains("s3cr3t-token"));

    // A new store on the same file reads only what was saved, including the removal.
    SecretStore reopened(SecretStore::Backend::File, file, QStringLiteral("zeph"));
    QCOMPARE(reopened.value(QStringLiteral("user-access-token")), QStringLiteral("s3cr3t-token"));
    QVERIFY(!reopened.contains(QStringLiteral("user-refresh-token")));
}

void DefaultsTest::damagedSecretsFileIsMovedAside()
{
    const QString file = path(QStringLiteral("secrets.json"));
    // Valid JSON whose value is an object rather than text. The whole file is treated as damaged
    // and moved aside, not just the bad entry.
    const QByteArray content(R"({"user-access-token":{"not":"text"}})");
    writeFile(file, content);
    Console::Capture capture;
    SecretStore store(SecretStore::Backend::File, file, QStringLiteral("zeph"));
    QVERIFY(!store.contains(QStringLiteral("user-access-token")));
    const QStringList aside = damagedFiles(m_dir->path());
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readAll(path(aside.first())), content);
    QVERIFY(capture.lines().first().startsWith(Console::errorPrefix()));
    QVERIFY(capture.lines().first().contains(QLatin1String("a value is not text")));
}

// Points the session bus at a socket path that does not exist, so the shared store cannot use the
// keyring and must fall back to its file. The home variable is set to the test folder, so the file
// appears under data/ inside it.
void DefaultsTest::secretStoreWithoutBusUsesFile()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                       QStringLiteral("unix:path=/nonexistent/bus"));
    environment.insert(QString::fromLatin1(AppPaths::homeVariable), m_dir->path());
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(ZEPH_DEFAULTS_PROBE), {QStringLiteral("secret-shared")});
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitCode(), 0);
    // The probe prints the backend name followed by the token it has just written and read back.
    QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("file shared-1"));
    QVERIFY(probe.readAllStandardError().contains("Secret store: file"));
    QVERIFY(QFile::exists(path(QStringLiteral("data/secrets.json"))));
}

// Runs the write and read probes inside a private session bus with its own unlocked keyring
// daemon. The secrets then go through the keyring backend without touching the user's keyring.
void DefaultsTest::secretKeyringBackend()
{
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    // Both tools are needed to create the private bus and keyring; without them the test is
    // skipped, not failed.
    if (session.isEmpty() || keyring.isEmpty()) {
        QSKIP("dbus-run-session or gnome-keyring-daemon is not installed; the keyring path cannot run");
    }
    // A keyring of its own, never the user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every folder the daemon might use for its keyring points into the test folder.
    for (const char* variable : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
        environment.insert(QString::fromLatin1(variable), m_dir->path());
    }
    const QString file = path(QStringLiteral("secrets.json"));
    // With sh -c, the first argument after the script becomes $0 and the next becomes $1, here the
    // probe program and the file. The probes run only if the daemon starts, and the read runs only
    // if the write succeeded.
    const QString script =
        QStringLiteral("echo -n pw | gnome-keyring-daemon --unlock --components=secrets >/dev/null"
                       " && \"$0\" secret-write \"$1\" && \"$0\" secret-read \"$1\"");
    QProcess run;
    run.setProcessEnvironment(environment);
    run.start(session, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                        QStringLiteral(ZEPH_DEFAULTS_PROBE), file});
    QVERIFY(run.waitForFinished(60000));
    const QByteArray errors = run.readAllStandardError();
    QVERIFY2(run.exitCode() == 0, errors.constData());
    // Any error-prefixed line on stderr fails the test, even when the exit code is 0.
    QVERIFY2(!errors.contains(Console::errorPrefix().toUtf8()), errors.constData());
    QVERIFY(errors.contains("Secret store: keyring"));

    const QList<QByteArray> lines = run.readAllStandardOutput().trimmed().split('\n');
    // Uses the last stdout line, the compact JSON that secret-read prints.
    const QJsonObject result = QJsonDocument::fromJson(lines.last()).object();
    QCOMPARE(result.value(QStringLiteral("detected")).toString(), QStringLiteral("keyring"));
    QCOMPARE(result.value(QStringLiteral("token")).toString(), QStringLiteral("pw-123"));
    QVERIFY(result.value(QStringLiteral("gone")).isNull());
    // The keyring backend must not also create the file it was given.
    QCOMPARE(result.value(QStringLiteral("fileExists")).toBool(), false);
}

ZEPH_TEST_MAIN(DefaultsTest)
#include "tst_Defaults.moc"

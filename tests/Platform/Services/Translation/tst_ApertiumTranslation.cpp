/*
 * Exercises the Apertium backend end to end, using the installed engine programs and a local
 * sample service that hosts model archives. Each test builds a fresh TranslationEngine over an
 * ApertiumBackend whose model host is a path on that service and whose models land in one shared
 * temporary folder. Translations go through the helper below, which turns the asynchronous
 * completion into a string so that results and error descriptions can be compared directly. The
 * slots share that folder and run in declaration order: the first test deletes the model it
 * downloaded, which leaves the folder empty for the damaged-archive check.
 */
#include "Platform/Services/Translation/ApertiumBackend.h"
#include "Platform/Services/Translation/TranslationEngine.h"
#include "TestSupport/SampleService.h"
#include "TestSupport/TestMain.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace platform;

namespace {

// Input with several sentences and an embedded line break; the expected Spanish below keeps the
// line break in the same place.
const QString paragraph =
    QStringLiteral("The shop is open today. You can read the latest posts and save your "
                   "favourite articles.\nThank you for reading.");

// Runs the request and waits for its answer; the text, or the error's description prefixed with "error: ".
QString translated(TranslationEngine& engine, const QString& from, const QString& to, const QString& text)
{
    // Stays empty until the completion runs; the wait below polls it.
    std::optional<QString> result;
    engine.translator({from, to})
        .translate(text, [&](std::optional<QString> t, std::optional<TranslationError> e) {
            // An empty text is taken to mean an error was delivered, and that error's description
            // is returned with the prefix.
            result = t ? *t : QStringLiteral("error: ") + e->localizedDescription;
        });
    // qWaitFor keeps the event loop turning for up to 20 seconds, which the completion needs in
    // order to be delivered. A timeout returns a marker string, so the calling QCOMPARE fails with
    // a readable value instead of hanging.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000)) {
        return QStringLiteral("<no answer>");
    }
    return *result;
}

} // namespace

// Slots run in the order declared, and all of them depend on initTestCase having started the
// sample service.
class ApertiumTranslationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void downloadWithProgressThenTranslate();
    void damagedModelRefused();
    void missingLanguageReported();
    void modelOnHostMissing();

private:
    // Builds a new engine for one test. An empty modesDir keeps the backend's default modes
    // folder.
    std::unique_ptr<TranslationEngine> engine(const QString& hostPath, const QString& modesDir = {});

    zephtest::SampleService m_service;
    // Download target shared by every slot and kept between them, so each test must leave it in
    // the state the next one expects.
    QTemporaryDir m_models;
};

void ApertiumTranslationTest::initTestCase()
{
    // Without the installed pair the translations cannot run, so every slot is skipped rather than
    // failed.
    if (!QFileInfo::exists(QStringLiteral("/usr/share/apertium/modes/eng-spa.mode"))) {
        QSKIP("the English-Spanish pair is not installed");
    }
    // The sample service hosts the model archives that the engine downloads; its base URL is
    // resolved in engine().
    QVERIFY2(m_service.start(), qPrintable(m_service.error()));
}

std::unique_ptr<TranslationEngine> ApertiumTranslationTest::engine(const QString& hostPath,
                                                                   const QString& modesDir)
{
    // hostPath keeps its trailing slash so that QUrl resolution places archive names beneath that
    // folder instead of replacing its last segment.
    ApertiumBackend::Options options{m_service.baseUrl().resolved(QUrl(hostPath)), m_models.path()};
    if (!modesDir.isEmpty()) {
        options.modesDir = modesDir;
    }
    return std::make_unique<TranslationEngine>(std::make_unique<ApertiumBackend>(options));
}

void ApertiumTranslationTest::downloadWithProgressThenTranslate()
{
    auto translation = engine(QStringLiteral("models/"));
    ModelManager& models = translation->modelManager();
    QVERIFY(models.hasModel(QStringLiteral("es")));
    // Before the download, the model is known but absent, and a translation request reports this
    // instead of running a pipeline.
    QVERIFY(!models.isModelDownloaded(QStringLiteral("es")));
    QCOMPARE(translated(*translation, QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("Settings")),
             QStringLiteral("error: The translation model for Spanish is not downloaded."));

    auto progress = models.download(QStringLiteral("es"), {false, true});
    // The spies are attached as soon as download returns, before the event loop turns again, so no
    // progress update is missed.
    QSignalSpy fractions(progress.get(), &ModelDownloadProgress::fractionCompletedChanged);
    QSignalSpy finished(progress.get(), &ModelDownloadProgress::isFinishedChanged);
    QVERIFY(finished.wait(20000));
    QVERIFY2(!progress->error(),
             progress->error() ? qPrintable(progress->error()->localizedDescription) : "");
    // At least two updates are required, each strictly larger than the last, ending exactly at
    // 1.0. For example, 0.4 then 1.0 passes, while a repeated 1.0 would fail.
    QVERIFY(fractions.size() >= 2);
    double previous = 0;
    for (const auto& signal : fractions) {
        QVERIFY(signal.at(0).toDouble() > previous);
        previous = signal.at(0).toDouble();
    }
    QCOMPARE(previous, 1.0);
    QVERIFY(models.isModelDownloaded(QStringLiteral("es")));
    // The archive unpacks into a folder named after the language code inside the models folder.
    QVERIFY(QFileInfo::exists(m_models.filePath(QStringLiteral("es/eng-spa.automorf.bin"))));

    // The same answers as the installed engine's own command gives, through one running pipeline each way.
    QCOMPARE(translated(*translation, QStringLiteral("en"), QStringLiteral("es"),
                        QStringLiteral("You're offline")),
             QStringLiteral("Eres off-line"));
    QCOMPARE(translated(*translation, QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("Settings")),
             QStringLiteral("Encuadres"));
    QCOMPARE(translated(*translation, QStringLiteral("en"), QStringLiteral("es"), paragraph),
             QStringLiteral("La tienda es abierta hoy.  Puedes leer los postes más tardíos y salvar vuestras "
                            "prendas favoritas.\nGracias Para leer."));
    QCOMPARE(translated(*translation, QStringLiteral("es"), QStringLiteral("en"),
                        QStringLiteral("La tienda está abierta. Puedes leer los artículos.")),
             QStringLiteral("The tent is opened. You can read the articles."));
    QCOMPARE(
        translated(*translation, QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("Configuración")),
        QStringLiteral("Configuration"));

    // A falsy result means the deletion reported no error; it removes the whole language folder.
    QVERIFY(!models.deleteDownloadedModel(QStringLiteral("es")));
    QVERIFY(!models.isModelDownloaded(QStringLiteral("es")));
    QVERIFY(!QFileInfo::exists(m_models.filePath(QStringLiteral("es"))));
    // After deletion the reverse direction fails as well, because both directions rely on the same
    // es model.
    QCOMPARE(translated(*translation, QStringLiteral("es"), QStringLiteral("en"), QStringLiteral("Ajustes")),
             QStringLiteral("error: The translation model for Spanish is not downloaded."));
}

void ApertiumTranslationTest::damagedModelRefused()
{
    // This host path serves an archive that fails its integrity check.
    auto translation = engine(QStringLiteral("models-damaged/"));
    auto progress = translation->modelManager().download(QStringLiteral("es"), {});
    QSignalSpy cancelled(progress.get(), &ModelDownloadProgress::isCancelledChanged);
    // A refused download ends cancelled and never finished.
    QVERIFY(cancelled.wait(20000));
    QVERIFY(!progress->isFinished());
    QCOMPARE(int(progress->error()->code), int(TranslationError::Code::IntegrityCheckFailed));
    QCOMPARE(progress->error()->localizedDescription,
             QStringLiteral(
                 "The downloaded translation model for Spanish failed its integrity check and was deleted."));
    QVERIFY(!translation->modelManager().isModelDownloaded(QStringLiteral("es")));
    // Hidden entries are listed too, so a leftover staging folder would fail this comparison. The
    // folder is empty only because the earlier test deleted its model.
    QCOMPARE(QDir(m_models.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void ApertiumTranslationTest::missingLanguageReported()
{
    auto translation = engine(QStringLiteral("models/"));
    // fi has no model at all, so translation reports NoModel rather than ModelNotDownloaded.
    QVERIFY(!translation->modelManager().hasModel(QStringLiteral("fi")));
    QCOMPARE(
        translated(*translation, QStringLiteral("fi"), QStringLiteral("en"), QStringLiteral("Asetukset")),
        QStringLiteral("error: No translation model exists for Finnish."));
    // Downloading an unknown language is refused the same way: the progress ends cancelled and
    // carries NoModel.
    auto progress = translation->modelManager().download(QStringLiteral("fi"), {});
    QSignalSpy cancelled(progress.get(), &ModelDownloadProgress::isCancelledChanged);
    QVERIFY(cancelled.wait(5000));
    QCOMPARE(int(progress->error()->code), int(TranslationError::Code::NoModel));
}

void ApertiumTranslationTest::modelOnHostMissing()
{
    // The engine knows the pair, but the host offers no model for it.
    QTemporaryDir modes;
    // Empty mode files named for the pair are enough for the engine to list French as a known
    // model.
    for (const QString& name : {QStringLiteral("eng-fra.mode"), QStringLiteral("fra-eng.mode")}) {
        QFile(modes.filePath(name)).open(QIODevice::WriteOnly);
    }
    auto translation = engine(QStringLiteral("models/"), modes.path());
    QVERIFY(translation->modelManager().hasModel(QStringLiteral("fr")));
    // The download then fails at the host, which has its own error description.
    auto progress = translation->modelManager().download(QStringLiteral("fr"), {});
    QSignalSpy cancelled(progress.get(), &ModelDownloadProgress::isCancelledChanged);
    QVERIFY(cancelled.wait(20000));
    QCOMPARE(progress->error()->localizedDescription,
             QStringLiteral("The model host offers no translation model for French."));
}

ZEPH_TEST_MAIN(ApertiumTranslationTest)
#include "tst_ApertiumTranslation.moc"

/*
 * Runs the translation manager and helper against a real Apertium backend that downloads its
 * models from a local sample service. The tests cover a damaged model, a language without a model,
 * download progress, translation in both directions and translation between two non-English
 * languages. Each test points the engine at a host path through useHost. useHost also creates a
 * fresh temporary model directory, so each test starts with none of the models downloaded. The
 * whole case is skipped when the English-Spanish pair is not installed, and the Catalan test is
 * skipped when its own pair is missing.
 */
#include "App/Translation/TranslationHelper.h"
#include "App/Translation/TranslationManager.h"
#include "Platform/Core/Console.h"
#include "Platform/Services/Translation/ApertiumBackend.h"
#include "Platform/Services/Translation/TranslationEngine.h"
#include "TestSupport/SampleService.h"
#include "TestSupport/TestMain.h"
#include "TranslationTestSupport.h"

#include <QTemporaryDir>

using namespace app;

namespace {

// The road's one answer when waiting for it.
QString translated(const QString& text)
{
    // wait is true, so a single delivery is expected; it is stored here once it comes.
    std::optional<QString> result;
    TranslationManager::shared().translate(text, std::nullopt, true, [&](const QString& t) { result = t; });
    // This polls the event loop for up to 20 s. On timeout it returns a marker string, so the
    // caller's QCOMPARE fails with a readable value instead of hanging.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 20000))
        return QStringLiteral("<no answer>");
    return *result;
}

} // namespace

// The manager over the installed engine, with models from the sample service.
class AppApertiumTranslationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void damagedModelRefused();
    void missingLanguageReported();
    void downloadWithProgressThenTranslateBothWays();
    void betweenTwoOtherLanguagesThroughEnglish();

private:
    void useHost(const QString& path);

    zephtest::SampleService m_service;
    std::unique_ptr<QTemporaryDir> m_models;
};

void AppApertiumTranslationTest::initTestCase()
{
    // The pair is checked once for the whole case, and the sample service is started only after
    // that check passes.
    if (!QFileInfo::exists(QStringLiteral("/usr/share/apertium/modes/eng-spa.mode")))
        QSKIP("the English-Spanish pair is not installed");
    QVERIFY2(m_service.start(), qPrintable(m_service.error()));
}

void AppApertiumTranslationTest::init()
{
    // Every test begins with selection and auto-translate on and English to Spanish stored;
    // individual tests then override the languages.
    zephtest::clearDefaults();
    zephtest::storeSettings(zephtest::settingsWith(1, 1));
    zephtest::storeLanguages(QStringLiteral("en"), QStringLiteral("es"));
}

void AppApertiumTranslationTest::useHost(const QString& path)
{
    // Replacing m_models destroys the previous QTemporaryDir, which removes that directory by
    // default.
    m_models = std::make_unique<QTemporaryDir>();
    platform::TranslationEngine::shared().setBackend(std::make_unique<platform::ApertiumBackend>(
        platform::ApertiumBackend::Options{m_service.baseUrl().resolved(QUrl(path)), m_models->path()}));
}

void AppApertiumTranslationTest::damagedModelRefused()
{
    useHost(QStringLiteral("models-damaged/"));
    std::optional<bool> succeeded;
    std::optional<ModelDownloadError> error;
    TranslationHelper::shared().downloadModel(
        QStringLiteral("es"), [](double) {},
        [&](bool ok, std::optional<ModelDownloadError> e) {
            succeeded = ok;
            error = e;
        });
    QTRY_VERIFY_WITH_TIMEOUT(succeeded.has_value(), 20000);
    QVERIFY(!*succeeded);
    // The download error's reason carries the engine's code, and a damaged model must give
    // IntegrityCheckFailed.
    QCOMPARE(int(error->reason->code), int(platform::TranslationError::Code::IntegrityCheckFailed));

    // The road falls back to the untranslated text and says why, once.
    platform::Console::Capture capture;
    // With the model refused, the road returns the input unchanged. Exactly one explanatory line
    // is logged, not one per attempt.
    QCOMPARE(translated(QStringLiteral("Settings")), QStringLiteral("Settings"));
    QCOMPARE(capture.lines(),
             QStringList{"Failed to download translation model: The downloaded translation model "
                         "for Spanish failed its integrity check and was deleted."});
    QVERIFY(!platform::TranslationEngine::shared().modelManager().isModelDownloaded(QStringLiteral("es")));
}

void AppApertiumTranslationTest::missingLanguageReported()
{
    useHost(QStringLiteral("models/"));
    // Finnish has no model on the host, so the failure is reported at download time and the text
    // comes back unchanged.
    zephtest::storeLanguages(QStringLiteral("en"), QStringLiteral("fi"));
    platform::Console::Capture capture;
    QCOMPARE(translated(QStringLiteral("Settings")), QStringLiteral("Settings"));
    QCOMPARE(capture.lines(),
             QStringList{"Failed to download translation model: No translation model exists for Finnish."});
}

void AppApertiumTranslationTest::downloadWithProgressThenTranslateBothWays()
{
    useHost(QStringLiteral("models/"));
    QList<double> fractions;
    std::optional<bool> result;
    TranslationHelper::shared().downloadModel(
        QStringLiteral("es"), [&](double f) { fractions << f; },
        [&](bool ok, std::optional<ModelDownloadError>) { result = ok; });
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 20000);
    QCOMPARE(*result, true);
    // The progress must contain at least two fractions, never decrease, and end at exactly 1.0.
    QVERIFY(fractions.size() >= 2);
    QVERIFY(std::is_sorted(fractions.begin(), fractions.end()));
    QCOMPARE(fractions.last(), 1.0);

    // The expected strings are the engine's literal output, including the double space below. Any
    // change in the installed language pairs shows up here.
    QCOMPARE(translated(QStringLiteral("You're offline")), QStringLiteral("Eres off-line"));
    QCOMPARE(translated(QStringLiteral("Settings")), QStringLiteral("Encuadres"));
    QCOMPARE(translated(QStringLiteral("The shop is open today. You can read the latest posts and save your "
                                       "favourite articles.\nThank you for reading.")),
             QStringLiteral("La tienda es abierta hoy.  Puedes leer los postes más tardíos y salvar vuestras "
                            "prendas favoritas.\nGracias Para leer."));
    // Cached now: answered before the call returns.
    std::optional<QString> cached;
    // wait is false, and a cache hit is delivered before translate returns, so cached is already
    // set on the next line.
    TranslationManager::shared().translate(QStringLiteral("Settings"), std::nullopt, false,
                                           [&](const QString& t) { cached = t; });
    QCOMPARE(cached, QStringLiteral("Encuadres"));

    // Reversing the stored pair tests Spanish to English.
    zephtest::storeLanguages(QStringLiteral("es"), QStringLiteral("en"));
    QCOMPARE(translated(QStringLiteral("Estás sin conexión")), QStringLiteral("You are without connection"));
    QCOMPARE(translated(QStringLiteral("Ajustes")), QStringLiteral("You adjust"));
    QCOMPARE(
        translated(QStringLiteral("La tienda está abierta hoy. Puedes leer las últimas entradas y guardar "
                                  "tus artículos favoritos.")),
        QStringLiteral("The tent is opened today. You can read the last entrances and save your favourite "
                       "articles."));
}

void AppApertiumTranslationTest::betweenTwoOtherLanguagesThroughEnglish()
{
    // Only this test needs the English-Catalan pair, so only this test is skipped without it.
    if (!QFileInfo::exists(QStringLiteral("/usr/share/apertium/modes/eng-cat.mode")))
        QSKIP("the English-Catalan pair is not installed");
    useHost(QStringLiteral("models/"));
    zephtest::storeLanguages(QStringLiteral("es"), QStringLiteral("ca"));
    // Both models come down on the way; Spanish goes to English, then English to Catalan.
    platform::Console::Capture capture;
    QCOMPARE(translated(QStringLiteral("La tienda está abierta hoy.")),
             QStringLiteral("La tenda és oberta avui."));
    // No console lines are expected: both model downloads and both hops succeeded.
    QCOMPARE(capture.lines(), QStringList());
    const platform::ModelManager& models = platform::TranslationEngine::shared().modelManager();
    QVERIFY(models.isModelDownloaded(QStringLiteral("es")));
    QVERIFY(models.isModelDownloaded(QStringLiteral("ca")));
}

ZEPH_TEST_MAIN(AppApertiumTranslationTest)
#include "tst_AppApertiumTranslation.moc"

/*
 * Benchmarks translation through the app's shared TranslationManager rather than the engine
 * directly. initTestCase copies the installed English-Spanish pair data into a temporary models
 * folder, stores the settings and the from and to languages, and installs an ApertiumBackend on
 * the shared TranslationEngine. Most benchmarks go through translateFresh, which first drops the
 * stored answer for that text so the backend really runs. cachedLookup instead times repeated
 * requests that leave that entry in place. freshEngine swaps in a new backend to measure cold
 * start, while the warm benchmarks translate once beforehand so start-up is left out of the
 * timing.
 */
#include "App/Settings/StoredKeys.h"
#include "App/Translation/TranslationManager.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Services/Translation/ApertiumBackend.h"
#include "Platform/Services/Translation/TranslationEngine.h"
#include "bench/SampleText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace app;

namespace {

// Read-only source directory; when it is absent, initTestCase skips every benchmark instead of
// failing.
const QString pairData = QStringLiteral("/usr/share/apertium/apertium-eng-spa");
// Used both for the cache key that translateFresh removes and for the languages initTestCase
// stores, so both name the same pair.
const QString en = QStringLiteral("en");
const QString es = QStringLiteral("es");

// A model folder as a download leaves it.
bool installModel(const QString& modelsDir)
{
    const QDir source(pairData);
    const QDir target(QDir(modelsDir).filePath(es));
    // Only top-level files are copied, into a folder named after the target language code;
    // QFile::copy refuses to overwrite, so this relies on a fresh models directory.
    QDir().mkpath(target.path());
    const auto files = source.entryList(QDir::Files);
    for (const QString& file : files) {
        if (!QFile::copy(source.filePath(file), target.filePath(file)))
            return false;
    }
    // An empty source folder counts as failure, so initTestCase stops instead of timing a model
    // with no data.
    return !files.isEmpty();
}

// A fresh backend: its pipelines start with the first request.
void freshEngine(const QString& modelsDir)
{
    platform::TranslationEngine::shared().setBackend(std::make_unique<platform::ApertiumBackend>(
        platform::ApertiumBackend::Options{.modelHost = QUrl(), .modelsDir = modelsDir, .timeoutMs = 60000}));
}

// The road's final answer, uncached.
QString translateFresh(const QString& text)
{
    // Removing the stored entry for this exact text forces a real translation on each call,
    // including every QBENCHMARK iteration.
    platform::Defaults::standard().remove(TranslationManager::cacheKey(en, es, text));
    std::optional<QString> result;
    TranslationManager::shared().translate(text, std::nullopt, true, [&](const QString& t) { result = t; });
    // Spins the event loop for up to 60 s, matching the backend timeout; on expiry the marker
    // string makes the caller's comparison fail visibly instead of hanging.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 60000))
        return QStringLiteral("<no answer>");
    return *result;
}

} // namespace

// The manager's road over the installed engine: what a screen waits for.
class AppTranslationBench : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cachedLookup();
    void firstShortTranslation();
    void warmShortTranslation();
    void article2000Words();

private:
    QTemporaryDir m_models;
};

void AppTranslationBench::initTestCase()
{
    if (!QFileInfo::exists(pairData))
        QSKIP("the English-Spanish pair is not installed");
    QVERIFY(installModel(m_models.path()));
    AppSettings settings;
    settings.general.emplace().enableLanguageSelection = 1;
    TypedDefaultsKeys::allSettings.write(settings);
    UserDefaultsKeys::fromLanguage.set(en);
    UserDefaultsKeys::toLanguage.set(es);
    freshEngine(m_models.path());
}

void AppTranslationBench::cachedLookup()
{
    // The first call does the real translation and checks it; the loop below never removes the
    // entry, so it times repeated requests for that same text.
    QCOMPARE(translateFresh(QStringLiteral("Settings")), QStringLiteral("Encuadres"));
    QString answer;
    QBENCHMARK
    {
        TranslationManager::shared().translate(QStringLiteral("Settings"), std::nullopt, false,
                                               [&](const QString& t) { answer = t; });
    }
    QCOMPARE(answer, QStringLiteral("Encuadres"));
}

void AppTranslationBench::firstShortTranslation()
{
    QBENCHMARK
    {
        freshEngine(m_models.path());
        QCOMPARE(translateFresh(QStringLiteral("You're offline")), QStringLiteral("Eres off-line"));
    }
}

void AppTranslationBench::warmShortTranslation()
{
    freshEngine(m_models.path());
    // One throwaway translation starts the pipelines, so the loop times translation only;
    // translateFresh still removes the cache entry on each pass.
    translateFresh(QStringLiteral("Settings"));
    QBENCHMARK
    {
        QCOMPARE(translateFresh(QStringLiteral("You're offline")), QStringLiteral("Eres off-line"));
    }
}

void AppTranslationBench::article2000Words()
{
    freshEngine(m_models.path());
    translateFresh(QStringLiteral("Settings"));
    const QString text = benchtext::article();
    QBENCHMARK
    {
        const QString result = translateFresh(text);
        QVERIFY(result != text); // a failure hands the text back
    }
}

int main(int argc, char* argv[])
{
    QTemporaryDir home;
    // Set before the QApplication exists, pointing the variable named by AppPaths::homeVariable at
    // a temporary directory that lives until main returns.
    qputenv(platform::AppPaths::homeVariable, home.path().toUtf8());
    QApplication app(argc, argv);
    AppTranslationBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "bench_AppTranslation.moc"

/*
 * Benchmarks TranslationEngine and ApertiumBackend directly, with no app manager or stored cache
 * in between. initTestCase copies the installed English-Spanish pair into a temporary models
 * folder. Each benchmark builds its own engine over that folder through engine() and sends text
 * through translate(), which waits on the event loop until the callback arrives. Any result
 * starting with "error" fails the benchmark and prints the message.
 */
#include "Platform/Services/Translation/ApertiumBackend.h"
#include "Platform/Services/Translation/TranslationEngine.h"
#include "bench/SampleText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

const QString pairData = QStringLiteral("/usr/share/apertium/apertium-eng-spa");

// A model folder as a download leaves it: the pair's data files under the language code.
bool installModel(const QString& modelsDir)
{
    const QDir source(pairData);
    const QString target = QDir(modelsDir).filePath(QStringLiteral("es"));
    QDir().mkpath(target);
    const auto files = source.entryList(QDir::Files);
    for (const QString& file : files) {
        if (!QFile::copy(source.filePath(file), QDir(target).filePath(file))) {
            return false;
        }
    }
    // False when the source holds no files, so initTestCase's QVERIFY stops the run rather than
    // timing an empty model.
    return !files.isEmpty();
}

std::unique_ptr<TranslationEngine> engine(const QString& modelsDir)
{
    // Each call returns a new engine that takes ownership of its own backend, with a 60 s request
    // timeout and models read from the given folder.
    return std::make_unique<TranslationEngine>(std::make_unique<ApertiumBackend>(
        ApertiumBackend::Options{.modelHost = QUrl(), .modelsDir = modelsDir, .timeoutMs = 60000}));
}

QString translate(TranslationEngine& engine, const QString& text)
{
    std::optional<QString> result;
    engine.translator({QStringLiteral("en"), QStringLiteral("es")})
        .translate(text, [&](std::optional<QString> t, std::optional<TranslationError> e) {
            // Success and failure both end in a string so that one check covers them: a
            // translation as it is, and an error as its localized description after the "error: "
            // prefix the benchmarks test for.
            result = t ? *t : QStringLiteral("error: ") + e->localizedDescription;
        });
    // A timeout also yields the error prefix, so a request that never answers fails the check
    // instead of passing.
    if (!QTest::qWaitFor([&] { return result.has_value(); }, 60000)) {
        return QStringLiteral("error: no answer");
    }
    return *result;
}

} // namespace

class TranslationBench : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void firstShortTranslation();
    void article2000Words();
    void repeatedShortTexts();

private:
    QTemporaryDir m_models;
};

void TranslationBench::initTestCase()
{
    if (!QFileInfo::exists(pairData)) {
        QSKIP("the English-Spanish pair is not installed");
    }
    QVERIFY(installModel(m_models.path()));
}

void TranslationBench::firstShortTranslation()
{
    // A fresh engine each time: the pipeline's start-up is part of the cost.
    QBENCHMARK
    {
        auto cold = engine(m_models.path());
        const QString result = translate(*cold, QStringLiteral("You're offline"));
        QVERIFY2(!result.startsWith(QLatin1String("error")), qPrintable(result));
    }
}

void TranslationBench::article2000Words()
{
    auto warm = engine(m_models.path());
    // The warm-up translation starts the pipeline, so the loop measures the article alone.
    translate(*warm, QStringLiteral("Settings"));
    const QString text = benchtext::article();
    QBENCHMARK
    {
        const QString result = translate(*warm, text);
        QVERIFY2(!result.startsWith(QLatin1String("error")), qPrintable(result));
    }
}

void TranslationBench::repeatedShortTexts()
{
    auto warm = engine(m_models.path());
    translate(*warm, QStringLiteral("Settings"));
    const QStringList texts{QStringLiteral("Settings"), QStringLiteral("You're offline"),
                            QStringLiteral("Cancel"), QStringLiteral("Log in"), QStringLiteral("Search")};
    QBENCHMARK
    {
        for (const QString& text : texts) {
            const QString result = translate(*warm, text);
            QVERIFY2(!result.startsWith(QLatin1String("error")), qPrintable(result));
        }
    }
}

// A QCoreApplication is enough here, since nothing is shown.
QTEST_GUILESS_MAIN(TranslationBench)
#include "bench_Translation.moc"

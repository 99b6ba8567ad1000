/*
 * Unit tests for the parts of the translation layer taken one at a time: the text encoding sent to
 * and read back from engine programs, parsing and rewriting of mode pipelines, checksum lookup and
 * archive installation, routing between languages, the JSON-driven test backend with its model
 * manager, and the process pipeline itself. Most checks are data-driven, with each _data slot
 * supplying rows to the slot of the same name. Asynchronous results are caught in the small Answer
 * record or in local flags and awaited with QTRY macros, which turn the event loop until the
 * condition holds. The pipeline tests run ordinary system programs, so they need no translation
 * engine installed.
 */
#include "Platform/Services/Translation/ApertiumMode.h"
#include "Platform/Services/Translation/ApertiumPipeline.h"
#include "Platform/Services/Translation/ApertiumStreamFormat.h"
#include "Platform/Services/Translation/ModelArchive.h"
#include "Platform/Services/Translation/TestTranslationBackend.h"
#include "Platform/Services/Translation/TranslationEngine.h"
#include "TestSupport/TestMain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace platform;

namespace {

// Record of one completion. arrived tells a delivered answer apart from a pending one, since both
// optionals are also empty before delivery.
struct Answer {
    bool arrived = false;
    std::optional<QString> text;
    std::optional<TranslationError> error;
};

// The returned completion writes into answer by reference, so answer must outlive the request.
TranslationCompletion into(Answer& answer)
{
    return [&answer](std::optional<QString> text, std::optional<TranslationError> error) {
        answer = {true, std::move(text), std::move(error)};
    };
}

// Each call loads the dictionary fixture afresh, so downloaded models and recorded hops never
// carry over between tests. A fixture that fails to load aborts the run with its error.
std::unique_ptr<TranslationEngine> testEngine()
{
    QString error;
    auto backend = TestTranslationBackend::fromFile(
        QStringLiteral(ZEPH_FIXTURES_DIR "/translation/dictionary.json"), &error);
    if (!backend) {
        qFatal("fixture: %s", qPrintable(error));
    }
    return std::make_unique<TranslationEngine>(std::move(backend));
}

TestTranslationBackend& testBackend(TranslationEngine& engine)
{
    // The static_cast is valid only for engines built by testEngine, whose backend is a
    // TestTranslationBackend.
    return static_cast<TestTranslationBackend&>(engine.backend());
}

// Builds an archive in the JSON form that install reads: language es, plus a files list whose
// entries carry a name and base64 data.
QByteArray archiveOf(const QList<std::pair<QString, QByteArray>>& files)
{
    QJsonArray entries;
    for (const auto& [name, data] : files) {
        entries.append(QJsonObject{{QStringLiteral("name"), name},
                                   {QStringLiteral("data"), QString::fromLatin1(data.toBase64())}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("language"), QStringLiteral("es")},
                                     {QStringLiteral("files"), entries}})
        .toJson();
}

// A literal with embedded NULs, whole.
template <std::size_t N> QByteArray bytes(const char (&literal)[N])
{
    // N counts the terminating NUL the compiler adds, so N - 1 keeps every written byte, embedded
    // NULs included. The QByteArray(const char*) constructor would cut the data at the first NUL.
    return QByteArray(literal, N - 1);
}

QByteArray sha256(const QByteArray& data)
{
    // Lowercase hex digest, the same form checksumFor returns.
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

} // namespace

class TranslationEngineTest : public QObject {
    Q_OBJECT
private slots:
    void streamEncoding_data();
    void streamEncoding();
    void streamDecoding_data();
    void streamDecoding();
    void modeParsesInstalledPipeline();
    void modeRefusesShellConstructs_data();
    void modeRefusesShellConstructs();
    void modeDataPathsPointAtModel();
    void checksumList();
    void entryNames_data();
    void entryNames();
    void archiveInstalls();
    void archiveRefused_data();
    void archiveRefused();
    void routeThroughEnglish_data();
    void routeThroughEnglish();
    void testBackendTranslates_data();
    void testBackendTranslates();
    void testBackendModels();
    void testBackendFixtureErrors();
    void downloadIfNeededSharesOneDownload();
    void pipelineKeepsRunningAndAnswersInOrder();
    void pipelineFailures_data();
    void pipelineFailures();
};

void TranslationEngineTest::streamEncoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");
    // Each request ends with an added full stop, a bracketed block holding the final line break,
    // and a NUL that closes the block.
    QTest::newRow("plain") << "Settings" << bytes("Settings.[][\n]\0");
    // Every markup character gets a backslash, including the backslash itself.
    QTest::newRow("markup escaped") << "a^b$[c]/@<x>{y}\\~"
                                    << bytes("a\\^b\\$\\[c\\]\\/\\@\\<x\\>\\{y\\}\\\\\\~.[][\n]\0");
    // A run of line breaks, together with the whitespace after it, moves into a bracketed block,
    // and the line before it gets its own full stop: One, two newlines, space, Two becomes
    // One.[][\n\n ]Two.[][\n].
    QTest::newRow("line break ends a sentence") << "One\n\n Two" << bytes("One.[][\n\n ]Two.[][\n]\0");
    // Leading and trailing whitespace is stripped and the embedded NUL removed. The length
    // argument 7 is what puts the NUL into the input in the first place.
    QTest::newRow("outer space and NUL dropped")
        << QString::fromUtf8(" \ta\0b \n", 7) << bytes("ab.[][\n]\0");
}

void TranslationEngineTest::streamEncoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(ApertiumStreamFormat::encode(text), encoded);
}

void TranslationEngineTest::streamDecoding_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("decoded");
    // The blank the engine puts in front is trimmed, and the added full stop and trailing block
    // are removed.
    QTest::newRow("leading blank trimmed") << QByteArray(" Eres off-line.[][\n]") << "You're offline"
                                           << "Eres off-line";
    // Blocks turn back into the line breaks they hold, and a space following a block is kept. The
    // space before the final added full stop is dropped.
    QTest::newRow("line blocks kept") << QByteArray("Uno.[][\n\n] Dos .[][\n]") << "One\n\nTwo"
                                      << "Uno\n\n Dos";
    // Escapes are undone, so a doubled backslash becomes a single one.
    QTest::newRow("escapes undone") << QByteArray("a\\^b \\[c\\] \\\\.[][\n]") << "x"
                                    << "a^b [c] \\";
    // Only the last full stop is the added one, so a translation that ends in its own full stop
    // keeps it.
    QTest::newRow("a real full stop stays") << QByteArray("Hola..[][\n]") << "Hello."
                                            << "Hola.";
    // The original's outer whitespace, two spaces before and a newline after, is put back around
    // the translation, because encoding had dropped it.
    QTest::newRow("original outer space restored") << QByteArray("Ajustes.[][\n]") << "  Settings\n"
                                                   << "  Ajustes\n";
}

void TranslationEngineTest::streamDecoding()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, original);
    QFETCH(QString, decoded);
    QCOMPARE(ApertiumStreamFormat::decode(answer, original), decoded);
}

void TranslationEngineTest::modeParsesInstalledPipeline()
{
    QString error;
    const auto stages = ApertiumMode::parse(
        QStringLiteral("lt-proc -z '/d/eng-spa.automorf.bin' | apertium-tagger -z -g $2 '/d/eng-spa.prob' | "
                       "apertium-wblank-detach | lt-proc -z $1 '/d/eng-spa.autogen.bin'\n"),
        &error);
    QVERIFY2(stages, qPrintable(error));
    // Single quotes are removed from paths, $2 in the tagger stage is dropped, and $1 in the
    // generator stage becomes -n.
    const QList<ApertiumStage> expected{
        {QStringLiteral("lt-proc"), {QStringLiteral("-z"), QStringLiteral("/d/eng-spa.automorf.bin")}},
        {QStringLiteral("apertium-tagger"),
         {QStringLiteral("-z"), QStringLiteral("-g"), QStringLiteral("/d/eng-spa.prob")}},
        {QStringLiteral("apertium-wblank-detach"), {}},
        {QStringLiteral("lt-proc"),
         {QStringLiteral("-z"), QStringLiteral("-n"), QStringLiteral("/d/eng-spa.autogen.bin")}}};
    QCOMPARE(*stages, expected);
}

void TranslationEngineTest::modeRefusesShellConstructs_data()
{
    QTest::addColumn<QString>("pipeline");
    QTest::addColumn<QString>("reason");
    // Each row is refused, and the error must contain the row's reason phrase.
    QTest::newRow("command separator") << "lt-proc x; rm -rf /"
                                       << "needs a shell";
    QTest::newRow("substitution") << "lt-proc `id`"
                                  << "needs a shell";
    QTest::newRow("redirection") << "lt-proc x > /tmp/out"
                                 << "needs a shell";
    // $1 and $2 are accepted in the pipeline above, but $HOME is refused as a variable.
    QTest::newRow("other variable") << "lt-proc $HOME"
                                    << "variable";
    QTest::newRow("foreign program") << "lt-proc x | bash -c y"
                                     << "not one of the engine's programs";
    // A path is refused as a program, even when it ends in an accepted program name.
    QTest::newRow("path as program") << "/tmp/lt-proc x"
                                     << "not one of the engine's programs";
    QTest::newRow("empty stage") << "lt-proc x | | lt-proc y"
                                 << "empty stage";
    QTest::newRow("unclosed quote") << "lt-proc 'x"
                                    << "unclosed quote";
}

void TranslationEngineTest::modeRefusesShellConstructs()
{
    QFETCH(QString, pipeline);
    QFETCH(QString, reason);
    QString error;
    QVERIFY(!ApertiumMode::parse(pipeline, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TranslationEngineTest::modeDataPathsPointAtModel()
{
    QTemporaryDir model;
    QFile(model.filePath(QStringLiteral("a.bin"))).open(QIODevice::WriteOnly);
    const QList<ApertiumStage> stages{
        {QStringLiteral("lt-proc"), {QStringLiteral("-z"), QStringLiteral("/usr/share/x/a.bin")}}};
    QString error;
    // Each data path argument is replaced by the file of the same name in the model folder, so
    // a.bin under the system path becomes a.bin inside model.
    const auto local = ApertiumMode::useModelDir(stages, model.path(), &error);
    QVERIFY2(local, qPrintable(error));
    QCOMPARE(local->first().arguments,
             (QStringList{QStringLiteral("-z"), model.filePath(QStringLiteral("a.bin"))}));

    // A referenced file that is missing from the model folder fails the rewrite, and the error
    // names that file.
    const QList<ApertiumStage> lacking{{QStringLiteral("lt-proc"), {QStringLiteral("/usr/share/x/b.bin")}}};
    QVERIFY(!ApertiumMode::useModelDir(lacking, model.path(), &error));
    QVERIFY2(error.contains(QLatin1String("b.bin")), qPrintable(error));
}

void TranslationEngineTest::checksumList()
{
    const QByteArray a(64, 'a');
    const QByteArray b = QByteArray(64, 'B');
    // Each line is digest, separator, then file name, where the separator is two spaces or a space
    // and an asterisk. The last line is malformed and must be ignored.
    const QByteArray sums = a + "  de.zmodel\n" + b + " *es.zmodel\nnot a line\n";
    // The uppercase digest comes back in lowercase.
    QCOMPARE(ModelArchive::checksumFor(sums, QStringLiteral("es.zmodel")),
             std::optional<QByteArray>(b.toLower()));
    QCOMPARE(ModelArchive::checksumFor(sums, QStringLiteral("de.zmodel")), std::optional<QByteArray>(a));
    // A name with no matching line gives nullopt.
    QVERIFY(!ModelArchive::checksumFor(sums, QStringLiteral("fr.zmodel")));
}

void TranslationEngineTest::entryNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    // Of these rows, only the plain file name is accepted. Separators of either kind, parent
    // references, a leading dot and an empty name are all refused.
    QTest::newRow("data file") << "eng-spa.automorf.bin" << true;
    QTest::newRow("parent") << ".." << false;
    QTest::newRow("escape") << "../../etc/passwd" << false;
    QTest::newRow("absolute") << "/tmp/x" << false;
    QTest::newRow("folder part") << "sub/x.bin" << false;
    QTest::newRow("backslash") << "..\\x" << false;
    QTest::newRow("hidden") << ".mode" << false;
    QTest::newRow("empty") << "" << false;
}

void TranslationEngineTest::entryNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(ModelArchive::isSafeEntryName(name), safe);
}

void TranslationEngineTest::archiveInstalls()
{
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("es"));
    QDir().mkpath(target);
    // The stale file must be gone after install, so install replaces the folder's contents rather
    // than adding to them.
    QFile(target + QStringLiteral("/stale.bin")).open(QIODevice::WriteOnly);
    const QByteArray archive = archiveOf({{QStringLiteral("a.bin"), bytes("\x00\x01\x02")},
                                          {QStringLiteral("b.t1x"), QByteArray("<rules/>")}});
    // The digest of the exact archive bytes is passed, so only the archive's content could make
    // this install fail.
    const auto error = ModelArchive::install(archive, sha256(archive), QStringLiteral("es"), target);
    QVERIFY2(!error, error ? qPrintable(error->localizedDescription) : "");
    QCOMPARE(QDir(target).entryList(QDir::Files),
             (QStringList{QStringLiteral("a.bin"), QStringLiteral("b.t1x")}));
    QFile file(target + QStringLiteral("/a.bin"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes("\x00\x01\x02"));
    // Nothing but es remains under the root, so no other entry, such as a staging folder, is left
    // beside it.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("es")});
}

void TranslationEngineTest::archiveRefused_data()
{
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<bool>("checksumMatches");
    QTest::addColumn<int>("code");
    const QByteArray good = archiveOf({{QStringLiteral("a.bin"), "x"}});
    // The good archive paired with 64 zeros as its digest fails as IntegrityCheckFailed.
    QTest::newRow("checksum differs") << good << false << int(TranslationError::Code::IntegrityCheckFailed);
    // The remaining rows pass the checksum and fail as InstallFailed: an entry escaping the
    // folder, a repeated name, data that is not base64, an empty file list, and bytes that are not
    // JSON.
    QTest::newRow("escaping entry") << archiveOf(
                                           {{QStringLiteral("a.bin"), "x"}, {QStringLiteral("../evil"), "y"}})
                                    << true << int(TranslationError::Code::InstallFailed);
    QTest::newRow("duplicate entry") << archiveOf(
                                            {{QStringLiteral("a.bin"), "x"}, {QStringLiteral("a.bin"), "y"}})
                                     << true << int(TranslationError::Code::InstallFailed);
    QTest::newRow("not base64") << QByteArray(R"({"files":[{"name":"a.bin","data":"%%%"}]})") << true
                                << int(TranslationError::Code::InstallFailed);
    QTest::newRow("no files") << QByteArray(R"({"files":[]})") << true
                              << int(TranslationError::Code::InstallFailed);
    QTest::newRow("not json") << QByteArray("PK\x03\x04") << true
                              << int(TranslationError::Code::InstallFailed);
}

void TranslationEngineTest::archiveRefused()
{
    QFETCH(QByteArray, archive);
    QFETCH(bool, checksumMatches);
    QFETCH(int, code);
    QTemporaryDir root;
    const QString target = root.filePath(QStringLiteral("models/es"));
    QDir().mkpath(root.filePath(QStringLiteral("models")));
    // checksumMatches chooses between the real digest and 64 zeros.
    const auto error = ModelArchive::install(archive, checksumMatches ? sha256(archive) : QByteArray(64, '0'),
                                             QStringLiteral("es"), target);
    QVERIFY(error);
    QCOMPARE(int(error->code), code);
    // Every failure names the language in its description.
    QVERIFY(error->localizedDescription.contains(QLatin1String("Spanish")));
    // Nothing is left behind: no model, no staging folder, nothing beside the models folder.
    QCOMPARE(QDir(root.filePath(QStringLiteral("models")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    // Only models remains at the root, so no staging folder was left beside it.
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("models")});
}

void TranslationEngineTest::routeThroughEnglish_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("hops");
    // Routes pivot through English. The same language needs no hop, English on either side needs
    // one, and these other pairs need two.
    QTest::newRow("same") << "es"
                          << "es" << QStringList();
    QTest::newRow("from English") << "en"
                                  << "es" << QStringList{"en-es"};
    QTest::newRow("to English") << "es"
                                << "en" << QStringList{"es-en"};
    QTest::newRow("between two others") << "es"
                                        << "fr" << QStringList{"es-en", "en-fr"};
}

void TranslationEngineTest::routeThroughEnglish()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, hops);
    QStringList route;
    // Each hop is a pair of codes, joined as from-to for comparison.
    for (const auto& [a, b] : TranslationEngine::route(from, to)) {
        route << a + QLatin1Char('-') + b;
    }
    QCOMPARE(route, hops);
}

void TranslationEngineTest::testBackendTranslates_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: an error is expected
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<QStringList>("hops");
    QTest::newRow("en to es") << "en"
                              << "es"
                              << "Settings"
                              << "Ajustes" << -1 << QStringList{"en-es:Settings"};
    // hops lists what the backend recorded as pair:input. Here the second hop's input, Settings,
    // is the first hop's output.
    QTest::newRow("es to fr via en") << "es"
                                     << "fr"
                                     << "Ajustes"
                                     << "Paramètres" << -1 << QStringList{"es-en:Ajustes", "en-fr:Settings"};
    QTest::newRow("same language") << "es"
                                   << "es"
                                   << "Ajustes"
                                   << "Ajustes" << -1 << QStringList();
    // A failed hop stops the route, so only the first hop is recorded.
    QTest::newRow("first hop fails, second never runs")
        << "es"
        << "fr"
        << "Nada"
        << "" << int(TranslationError::Code::NoTranslation) << QStringList{"es-en:Nada"};
    // Errors found before any translation, a missing download or an unknown language, record no
    // hops at all.
    QTest::newRow("model not downloaded")
        << "en"
        << "de"
        << "Settings"
        << "" << int(TranslationError::Code::ModelNotDownloaded) << QStringList();
    QTest::newRow("no model exists") << "xx"
                                     << "en"
                                     << "Settings"
                                     << "" << int(TranslationError::Code::NoModel) << QStringList();
}

void TranslationEngineTest::testBackendTranslates()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(int, errorCode);
    QFETCH(QStringList, hops);
    auto engine = testEngine();
    Answer answer;
    engine->translator({from, to}).translate(text, into(answer));
    QVERIFY(!answer.arrived); // completions always come later
    QTRY_VERIFY(answer.arrived);
    if (expected.isEmpty()) {
        QVERIFY(!answer.text);
        QVERIFY(answer.error);
        QCOMPARE(int(answer.error->code), errorCode);
    } else {
        QCOMPARE(answer.text, std::optional<QString>(expected));
        QVERIFY(!answer.error);
    }
    // hops() accumulates over the backend's lifetime, which is why each row uses a fresh engine
    // from testEngine.
    QCOMPARE(testBackend(*engine).hops(), hops);
}

void TranslationEngineTest::testBackendModels()
{
    auto engine = testEngine();
    ModelManager& models = engine->modelManager();
    // The fixture marks en as downloaded and de as not.
    QVERIFY(models.isModelDownloaded(QStringLiteral("en")));
    QVERIFY(!models.isModelDownloaded(QStringLiteral("de")));

    // The fixture's de download fails: it ends cancelled with DownloadFailed and leaves the model
    // absent.
    auto progress = models.download(QStringLiteral("de"), {false, true});
    QSignalSpy cancelled(progress.get(), &ModelDownloadProgress::isCancelledChanged);
    QVERIFY(cancelled.wait());
    QCOMPARE(int(progress->error()->code), int(TranslationError::Code::DownloadFailed));
    QVERIFY(!progress->isFinished());
    QVERIFY(!models.isModelDownloaded(QStringLiteral("de")));

    // After es is deleted, the next en to es request reports ModelNotDownloaded.
    QVERIFY(!models.deleteDownloadedModel(QStringLiteral("es")));
    QVERIFY(!models.isModelDownloaded(QStringLiteral("es")));
    Answer missing;
    engine->translate({QStringLiteral("en"), QStringLiteral("es")}, QStringLiteral("Settings"),
                      into(missing));
    QTRY_VERIFY(missing.arrived);
    QCOMPARE(int(missing.error->code), int(TranslationError::Code::ModelNotDownloaded));

    // Starts out holding an error, so the check below passes only if the callback ran and cleared
    // it.
    std::optional<TranslationError> downloadError{TranslationError{TranslationError::Code::EngineFailed, {}}};
    bool done = false;
    engine->translator({QStringLiteral("en"), QStringLiteral("es")})
        .downloadModelIfNeeded({}, [&](auto error) {
            downloadError = error;
            done = true;
        });
    QTRY_VERIFY(done);
    QVERIFY(!downloadError);
    QVERIFY(models.isModelDownloaded(QStringLiteral("es")));

    Answer noModel;
    bool noModelDone = false;
    // An unknown language cannot be downloaded, so the completion carries NoModel.
    engine->translator({QStringLiteral("xx"), QStringLiteral("en")})
        .downloadModelIfNeeded({}, [&](auto error) {
            noModel.error = error;
            noModelDone = true;
        });
    QTRY_VERIFY(noModelDone);
    QCOMPARE(int(noModel.error->code), int(TranslationError::Code::NoModel));
}

void TranslationEngineTest::testBackendFixtureErrors()
{
    QString error;
    QVERIFY(!TestTranslationBackend::fromFile(
        QStringLiteral(ZEPH_FIXTURES_DIR "/translation/wrong-type.json"), &error));
    QCOMPARE(error, QStringLiteral("dictionary.en-es.Settings: expected string"));
    QVERIFY(!TestTranslationBackend::fromFile(QStringLiteral(ZEPH_FIXTURES_DIR "/translation/absent.json"),
                                              &error));
    QVERIFY(error.contains(QLatin1String("absent.json")));
}

void TranslationEngineTest::downloadIfNeededSharesOneDownload()
{
    auto engine = testEngine();
    // es is deleted first so that the requests below actually download it.
    QVERIFY(!engine->modelManager().deleteDownloadedModel(QStringLiteral("es")));
    int completions = 0;
    int failures = 0;
    for (int i = 0; i < 3; ++i) {
        // Three overlapping requests for es and de. Each completion must run exactly once, and
        // each must report the de failure.
        engine->modelManager().downloadIfNeeded(
            {QStringLiteral("es"), QStringLiteral("de")}, {}, [&](auto error) {
                ++completions;
                failures += error && error->code == TranslationError::Code::DownloadFailed ? 1 : 0;
            });
    }
    QTRY_COMPARE(completions, 3);
    QCOMPARE(failures, 3);
    // es still ends up downloaded, even though every combined request failed.
    QVERIFY(engine->modelManager().isModelDownloaded(QStringLiteral("es")));
    // Every waiter was answered and forgotten: the next request starts afresh and completes again.
    engine->modelManager().downloadIfNeeded({QStringLiteral("es")}, {},
                                            [&](auto error) { completions += error ? 100 : 1; });
    // A total of 4 means the fourth completion ran once with no error; an error would have added
    // 100.
    QTRY_COMPARE(completions, 4);
}

void TranslationEngineTest::pipelineKeepsRunningAndAnswersInOrder()
{
    // Two chained programs that pass NUL-terminated blocks straight through.
    ApertiumPipeline pipeline({{QStringLiteral("cat"), {}}, {QStringLiteral("cat"), {}}}, 5000);
    QString error;
    // start launches the processes once, and every later request reuses them.
    QVERIFY2(pipeline.start(&error), qPrintable(error));
    QStringList answers;
    // Because cat returns its input unchanged, decoding must exactly undo encoding, including the
    // line break and the escaped caret.
    for (const QString& text : {QStringLiteral("One"), QStringLiteral("Two\nlines"), QStringLiteral("a^b")}) {
        pipeline.translate(text, [&](std::optional<QString> result, std::optional<TranslationError>) {
            answers << result.value_or(QStringLiteral("<error>"));
        });
    }
    // Answers must arrive in the order the requests were made.
    QTRY_COMPARE(answers,
                 (QStringList{QStringLiteral("One"), QStringLiteral("Two\nlines"), QStringLiteral("a^b")}));
    // The processes stay up after answering, so the next request is served by the same pipeline.
    QVERIFY(pipeline.isRunning());
    pipeline.translate(QStringLiteral("again"),
                       [&](std::optional<QString> result, auto) { answers << *result; });
    QTRY_COMPARE(answers.size(), 4);
    QCOMPARE(answers.last(), QStringLiteral("again"));
}

void TranslationEngineTest::pipelineFailures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    // sleep never answers within the 300 limit, giving TimedOut; false exits at once, giving
    // EngineFailed.
    QTest::newRow("never answers") << "sleep" << QStringList{"30"} << int(TranslationError::Code::TimedOut);
    QTest::newRow("stops") << "false" << QStringList() << int(TranslationError::Code::EngineFailed);
}

void TranslationEngineTest::pipelineFailures()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    ApertiumPipeline pipeline({{program, arguments}}, 300);
    QString error;
    QVERIFY2(pipeline.start(&error), qPrintable(error));
    QList<TranslationError> errors;
    // Two requests are queued, and both must fail; only the first error's code is compared with
    // the row.
    for (int i = 0; i < 2; ++i) {
        pipeline.translate(QStringLiteral("x"),
                           [&](std::optional<QString> text, std::optional<TranslationError> e) {
                               QVERIFY(!text);
                               errors << *e;
                           });
    }
    QTRY_COMPARE(errors.size(), 2);
    QCOMPARE(int(errors.first().code), code);
    // After either kind of failure the pipeline is no longer running.
    QVERIFY(!pipeline.isRunning());

    // A program that cannot be found makes start fail, and the error names that program.
    ApertiumPipeline missing({{QStringLiteral("no-such-engine-program"), {}}}, 300);
    QVERIFY(!missing.start(&error));
    QVERIFY(error.contains(QLatin1String("no-such-engine-program")));
}

ZEPH_TEST_MAIN(TranslationEngineTest)
#include "tst_TranslationEngine.moc"

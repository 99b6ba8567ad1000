/*
 * Serves translation through the installed engine. For each direction, the engine's own tool
 * rewrites the mode file into null-flush form. That text is parsed into stages, its data paths are
 * pointed at the downloaded model folder, and the result is started as a long-running pipeline
 * cached under a "from-to" key. Downloads go through the owned downloader. Deleting a model first
 * destroys every cached pipeline whose key names that language. English needs no model and always
 * counts as present.
 */
#include "Platform/Services/Translation/ApertiumBackend.h"

#include "Platform/Core/MainQueue.h"
#include "Platform/Services/Translation/ApertiumPipeline.h"
#include "Platform/Services/Translation/ModelDownloadProgress.h"
#include "Platform/Services/Translation/ModelDownloader.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>

namespace platform {

namespace {

// The installed engine's own tool turns a mode into its null-flush form (every program with -z and
// the blank-handling programs in place); run with fixed arguments and no shell.
std::optional<QString> nullFlushPipeline(const QString& modeFile, int timeoutMs, QString* error)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("apertium-wblank-mode"), {QStringLiteral("-z"), modeFile});
    // A timeout, a crash and a non-zero exit all count as failure, and the message carries the
    // process's own error string.
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("The translation engine could not read %1 (%2).")
                     .arg(modeFile, process.errorString());
        // After a timeout the tool may still be running, so it is killed and given a moment to
        // exit before returning.
        process.kill();
        process.waitForFinished(1000);
        return std::nullopt;
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

ApertiumBackend::ApertiumBackend(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_downloader(new ModelDownloader(m_options.modelHost, this))
{
}

ApertiumBackend::~ApertiumBackend() = default;

QString ApertiumBackend::engineCode(const QString& language)
{
    // For example "es" resolves to Spanish and then to "spa". An unrecognised code gives
    // AnyLanguage and so an empty string, which hasModel treats as no model.
    const QLocale::Language known = QLocale::codeToLanguage(language, QLocale::ISO639Part1);
    return known == QLocale::AnyLanguage ? QString() : QLocale::languageToCode(known, QLocale::ISO639Part3);
}

QString ApertiumBackend::modeFile(const QString& from, const QString& to) const
{
    // For example, from "en" to "es" names modesDir/eng-spa.mode.
    return QDir(m_options.modesDir)
        .filePath(engineCode(from) + QLatin1Char('-') + engineCode(to) + QStringLiteral(".mode"));
}

QString ApertiumBackend::modelDir(const QString& language) const
{
    return QDir(m_options.modelsDir).filePath(language);
}

bool ApertiumBackend::hasModel(const QString& language) const
{
    if (language == englishLanguage) {
        return true;
    }
    // A model exists only when the mode files for both directions with English are installed;
    // whether its data was downloaded is checked separately by isModelDownloaded.
    return !engineCode(language).isEmpty() && QFileInfo::exists(modeFile(englishLanguage, language)) &&
           QFileInfo::exists(modeFile(language, englishLanguage));
}

bool ApertiumBackend::isModelDownloaded(const QString& language) const
{
    // Downloaded also requires the language's folder under modelsDir.
    return language == englishLanguage || (hasModel(language) && QFileInfo(modelDir(language)).isDir());
}

std::unique_ptr<ModelDownloadProgress> ApertiumBackend::downloadModel(const QString& language)
{
    // A language without mode files gets a progress object that is cancelled with NoModel on the
    // main queue, so the caller can connect to its signals before the cancellation arrives.
    if (!hasModel(language)) {
        auto progress = std::make_unique<ModelDownloadProgress>();
        MainQueue::async(progress.get(), [language, p = progress.get()] {
            p->cancel(
                {TranslationError::Code::NoModel,
                 QStringLiteral("No translation model exists for %1.").arg(languageDisplayName(language))});
        });
        return progress;
    }
    QDir().mkpath(m_options.modelsDir);
    return m_downloader->download(language, modelDir(language));
}

std::optional<TranslationError> ApertiumBackend::deleteModel(const QString& language)
{
    // Pipelines whose key names this language are destroyed before its folder is removed, so no
    // running program still reads files being deleted; for example deleting "es" drops both
    // "en-es" and "es-en".
    for (auto it = m_pipelines.begin(); it != m_pipelines.end();) {
        if (it->first.split(QLatin1Char('-')).contains(language)) {
            delete it->second;
            it = m_pipelines.erase(it);
        } else {
            ++it;
        }
    }
    const QString dir = modelDir(language);
    // English, a missing folder and a successful removal all count as success; only a folder that
    // cannot be removed reports InstallFailed.
    if (language == englishLanguage || !QFileInfo(dir).isDir() || QDir(dir).removeRecursively()) {
        return std::nullopt;
    }
    return TranslationError{TranslationError::Code::InstallFailed,
                            QStringLiteral("The translation model for %1 could not be deleted from %2.")
                                .arg(languageDisplayName(language), dir)};
}

ApertiumPipeline* ApertiumBackend::pipeline(const QString& from, const QString& to, QString* error)
{
    const QString key = from + QLatin1Char('-') + to;
    const auto found = m_pipelines.find(key);
    // A cached pipeline is reused only while it runs; one that failed or timed out is scheduled
    // for deletion and rebuilt below.
    if (found != m_pipelines.end() && found->second->isRunning()) {
        return found->second;
    }
    if (found != m_pipelines.end()) {
        found->second->deleteLater();
        m_pipelines.erase(found);
    }
    // The side that is not English (or from, when neither is) names the model folder whose files
    // replace the mode's data paths.
    const QString language = from == englishLanguage ? to : from;
    const auto text = nullFlushPipeline(modeFile(from, to), m_options.timeoutMs, error);
    // Each step runs only if the one before it succeeded, and a failing step leaves its own reason
    // in error, which is then wrapped with the language's name.
    auto stages = text ? ApertiumMode::parse(*text, error) : std::nullopt;
    stages = stages ? ApertiumMode::useModelDir(*stages, modelDir(language), error) : std::nullopt;
    if (!stages) {
        *error = QStringLiteral("The translation model for %1 cannot be used: %2")
                     .arg(languageDisplayName(language), *error);
        return nullptr;
    }
    // The pipeline is cached only once every program has started; a failed start is deleted at
    // once, with error already set by start.
    auto* created = new ApertiumPipeline(*stages, m_options.timeoutMs, this);
    if (!created->start(error)) {
        delete created;
        return nullptr;
    }
    m_pipelines[key] = created;
    return created;
}

void ApertiumBackend::translateHop(const QString& from, const QString& to, const QString& text,
                                   TranslationCompletion completion)
{
    QString error;
    if (ApertiumPipeline* running = pipeline(from, to, &error)) {
        running->translate(text, std::move(completion));
        return;
    }
    // A pipeline that cannot be built is reported as EngineFailed on the main queue, carrying the
    // reason pipeline() collected.
    MainQueue::async(this, [completion = std::move(completion), error] {
        completion(std::nullopt, TranslationError{TranslationError::Code::EngineFailed, error});
    });
}

} // namespace platform

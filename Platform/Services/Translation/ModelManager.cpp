/*
 * Answers model questions through the engine's current backend, and downloads several languages
 * one after another without starting the same language twice. The backend is read from the engine
 * on every call, so one swapped in with setBackend is used by later calls. downloadIfNeeded
 * filters and deduplicates, then hands one language to downloadShared and recurses on the rest
 * after each success. downloadShared keeps the completions per language in m_waiting, so a request
 * for a language already being downloaded joins that download.
 */
#include "Platform/Services/Translation/ModelManager.h"

#include "Platform/Services/Translation/TranslationBackend.h"
#include "Platform/Services/Translation/TranslationEngine.h"

#include "Platform/Core/MainQueue.h"

namespace platform {

ModelManager::ModelManager(TranslationEngine& engine)
    : m_engine(engine)
{
}

bool ModelManager::hasModel(const QString& language) const
{
    return m_engine.backend().hasModel(language);
}

bool ModelManager::isModelDownloaded(const QString& language) const
{
    return m_engine.backend().isModelDownloaded(language);
}

std::unique_ptr<ModelDownloadProgress> ModelManager::download(const QString& language,
                                                              ModelDownloadConditions)
{
    // The conditions are not forwarded; the backend's downloadModel takes only the language.
    return m_engine.backend().downloadModel(language);
}

std::optional<TranslationError> ModelManager::deleteDownloadedModel(const QString& language)
{
    return m_engine.backend().deleteModel(language);
}

void ModelManager::downloadIfNeeded(const QStringList& languages, ModelDownloadConditions conditions,
                                    ModelCompletion completion)
{
    // Example: ["es", "fr", "es"] with "fr" already downloaded gives ["es"].
    QStringList missing;
    for (const QString& language : languages) {
        if (!isModelDownloaded(language) && !missing.contains(language)) {
            missing << language;
        }
    }
    if (missing.isEmpty()) {
        // Even with nothing to do, the completion runs later, so callers see the same asynchronous
        // order either way.
        MainQueue::async(this, [completion] { completion(std::nullopt); });
        return;
    }
    // The rest is re-checked on the next call, so a language finished by another request meanwhile
    // is skipped. The first error ends the chain, and later languages are not tried.
    const QString first = missing.takeFirst();
    downloadShared(first, conditions,
                   [this, missing, conditions, completion](std::optional<TranslationError> error) {
                       if (error) {
                           completion(error);
                       } else {
                           downloadIfNeeded(missing, conditions, completion);
                       }
                   });
}

void ModelManager::downloadShared(const QString& language, ModelDownloadConditions conditions,
                                  ModelCompletion completion)
{
    // operator[] creates an empty list for a new language.
    auto& waiting = m_waiting[language];
    waiting.push_back(std::move(completion));
    // A download for this language is already running; this completion waits for it.
    if (waiting.size() > 1) {
        return;
    }
    // Ownership moves to the Qt parent, so destroying the manager deletes the progress and with it
    // the download.
    ModelDownloadProgress* progress = download(language, conditions).release();
    progress->setParent(this);
    auto finish = [this, language, progress] {
        progress->deleteLater();
        const std::optional<TranslationError> error = progress->error();
        // The entry is removed before the waiters run, so a waiter that asks for the same language
        // starts a fresh download instead of joining the finished one.
        const auto waiters = m_waiting.take(language);
        for (const ModelCompletion& waiter : waiters) {
            waiter(error);
        }
    };
    // Success and cancellation both end the download for every waiter.
    connect(progress, &ModelDownloadProgress::isFinishedChanged, this, finish);
    connect(progress, &ModelDownloadProgress::isCancelledChanged, this, finish);
}

} // namespace platform

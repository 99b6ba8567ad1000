#pragma once

#include "Platform/Services/Translation/ModelDownloadProgress.h"
#include "Platform/Services/Translation/TranslationTypes.h"

#include <QHash>
#include <QObject>
#include <memory>
#include <vector>

namespace platform {

class TranslationEngine;

// Which language models are on the device, and getting or removing them.
class ModelManager : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(ModelManager)
public:
    explicit ModelManager(TranslationEngine& engine);

    // Whether a model exists for the language at all; one that does not can never be downloaded.
    bool hasModel(const QString& language) const;
    bool isModelDownloaded(const QString& language) const;
    // Deleting the returned object stops the download.
    std::unique_ptr<ModelDownloadProgress> download(const QString& language,
                                                    ModelDownloadConditions conditions);
    std::optional<TranslationError> deleteDownloadedModel(const QString& language);

    // Downloads each of the languages that lacks its model, one after another, and completes with the
    // first failure or none. Requests for a language already on its way wait for that download.
    void downloadIfNeeded(const QStringList& languages, ModelDownloadConditions conditions,
                          ModelCompletion completion);

private:
    void downloadShared(const QString& language, ModelDownloadConditions conditions,
                        ModelCompletion completion);

    TranslationEngine& m_engine;
    QHash<QString, std::vector<ModelCompletion>> m_waiting;
};

} // namespace platform

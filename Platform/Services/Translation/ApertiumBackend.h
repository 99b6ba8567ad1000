#pragma once

#include "Platform/Services/Translation/TranslationBackend.h"

#include <QObject>
#include <QUrl>
#include <map>

namespace platform {

class ApertiumPipeline;
class ModelDownloader;

// Translation by the installed engine, reading the pair data of a downloaded model. The pipeline of
// each direction comes from the installed engine's mode file (never from a download), with its data
// paths pointed at the model folder.
class ApertiumBackend : public QObject, public TranslationBackend {
    Q_OBJECT
    Q_DISABLE_COPY(ApertiumBackend)
public:
    struct Options {
        QUrl modelHost;
        QString modelsDir; // one folder per language code
        QString modesDir = QStringLiteral("/usr/share/apertium/modes");
        int timeoutMs = 10000;
    };
    explicit ApertiumBackend(Options options, QObject* parent = nullptr);
    ~ApertiumBackend() override;

    bool hasModel(const QString& language) const override;
    bool isModelDownloaded(const QString& language) const override;
    std::unique_ptr<ModelDownloadProgress> downloadModel(const QString& language) override;
    std::optional<TranslationError> deleteModel(const QString& language) override;
    void translateHop(const QString& from, const QString& to, const QString& text,
                      TranslationCompletion completion) override;

    QString modelDir(const QString& language) const;
    // "es" -> "spa": the engine names languages by their three-letter codes.
    static QString engineCode(const QString& language);

private:
    QString modeFile(const QString& from, const QString& to) const;
    ApertiumPipeline* pipeline(const QString& from, const QString& to, QString* error);

    Options m_options;
    ModelDownloader* m_downloader;
    std::map<QString, ApertiumPipeline*> m_pipelines; // by "from-to"
};

} // namespace platform

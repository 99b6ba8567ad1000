#pragma once

#include "Platform/Services/Translation/TranslationBackend.h"

#include <QHash>
#include <QObject>
#include <QSet>

namespace platform {

// A deterministic backend for exercising the callers: whole texts are looked up in a dictionary per
// direction, models are a set of flags, and downloads end on the next turn of the event loop.
// The fixture: {"models": [codes], "downloaded": [codes], "failingDownloads": [codes],
//               "dictionary": {"en-es": {"Settings": "Ajustes", ...}, ...}}.
class TestTranslationBackend : public QObject, public TranslationBackend {
    Q_OBJECT
    Q_DISABLE_COPY(TestTranslationBackend)
public:
    // None, with the reason in error, when the file is missing or a field has the wrong type.
    static std::unique_ptr<TestTranslationBackend> fromFile(const QString& path, QString* error);

    bool hasModel(const QString& language) const override;
    bool isModelDownloaded(const QString& language) const override;
    std::unique_ptr<ModelDownloadProgress> downloadModel(const QString& language) override;
    std::optional<TranslationError> deleteModel(const QString& language) override;
    void translateHop(const QString& from, const QString& to, const QString& text,
                      TranslationCompletion completion) override;

    // Every hop asked for, as "from-to:text", oldest first.
    const QStringList& hops() const { return m_hops; }

private:
    TestTranslationBackend() = default;

    QSet<QString> m_models;
    QSet<QString> m_downloaded;
    QSet<QString> m_failingDownloads;
    QHash<QString, QHash<QString, QString>> m_dictionary;
    QStringList m_hops;
};

} // namespace platform

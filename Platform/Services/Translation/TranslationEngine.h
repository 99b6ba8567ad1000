#pragma once

#include "Platform/Services/Translation/ModelManager.h"
#include "Platform/Services/Translation/TranslationBackend.h"
#include "Platform/Services/Translation/Translator.h"

#include <QList>
#include <QObject>
#include <memory>
#include <utility>

namespace platform {

// On-device translation: translators for a direction and the model manager, over one backend. Every
// model is a pair with English, so a direction between two other languages runs through English.
class TranslationEngine : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(TranslationEngine)
public:
    explicit TranslationEngine(std::unique_ptr<TranslationBackend> backend, QObject* parent = nullptr);
    ~TranslationEngine() override;

    // The app's engine: the installed engine with models from the build's model host, kept under the
    // app's data folder in "translation-models".
    static TranslationEngine& shared();
    static QString modelsDir();

    // Replaces the backend (tests use the deterministic one); requests of the old one are dropped.
    void setBackend(std::unique_ptr<TranslationBackend> backend);
    TranslationBackend& backend() const { return *m_backend; }
    ModelManager& modelManager() { return m_modelManager; }

    Translator translator(const TranslatorOptions& options) { return Translator(*this, options); }
    void translate(const TranslatorOptions& options, const QString& text, TranslationCompletion completion);

    // The hops of a direction: none for a language to itself, one when English is on a side, else two.
    static QList<std::pair<QString, QString>> route(const QString& from, const QString& to);
    // Why the direction cannot be translated now (a language without a model, or one not downloaded).
    std::optional<TranslationError> missingModel(const TranslatorOptions& options) const;

private:
    void runHops(QList<std::pair<QString, QString>> hops, const QString& text,
                 TranslationCompletion completion);

    std::unique_ptr<TranslationBackend> m_backend;
    ModelManager m_modelManager;
};

} // namespace platform

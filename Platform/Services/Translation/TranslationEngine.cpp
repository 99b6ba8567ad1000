/*
 * Translates a direction over one replaceable backend by running a chain of one or two hops
 * through English. translate first checks that both languages have downloaded models, then runHops
 * calls translateHop on the first pair and feeds each hop's output into the next. Results and
 * errors always reach the completion later, never inside translate. shared builds one process-wide
 * engine on first use.
 */
#include "Platform/Services/Translation/TranslationEngine.h"

#include "BuildSettings.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Services/Translation/ApertiumBackend.h"

#include <QDir>

namespace platform {

TranslationEngine::TranslationEngine(std::unique_ptr<TranslationBackend> backend, QObject* parent)
    : QObject(parent)
    , m_backend(std::move(backend))
    , m_modelManager(*this)
{
}

TranslationEngine::~TranslationEngine() = default;

QString TranslationEngine::modelsDir()
{
    return QDir(AppPaths::dataDir()).filePath(QStringLiteral("translation-models"));
}

TranslationEngine& TranslationEngine::shared()
{
    // A function-local static is created once, on first call, and never deleted, so it lasts until
    // the process exits.
    static TranslationEngine* instance = new TranslationEngine(std::make_unique<ApertiumBackend>(
        ApertiumBackend::Options{QUrl(QString::fromUtf8(build::modelHost)), modelsDir()}));
    return *instance;
}

void TranslationEngine::setBackend(std::unique_ptr<TranslationBackend> backend)
{
    m_backend = std::move(backend);
}

QList<std::pair<QString, QString>> TranslationEngine::route(const QString& from, const QString& to)
{
    // No hops means runHops hands the text back unchanged.
    if (from == to) {
        return {};
    }
    if (from == englishLanguage || to == englishLanguage) {
        return {{from, to}};
    }
    // Example: "es" to "fr" gives [("es","en"), ("en","fr")].
    return {{from, englishLanguage}, {englishLanguage, to}};
}

std::optional<TranslationError> TranslationEngine::missingModel(const TranslatorOptions& options) const
{
    // The source is checked before the target, and NoModel before ModelNotDownloaded, so the first
    // problem found is the one reported.
    for (const QString& language : {options.sourceLanguage, options.targetLanguage}) {
        if (!m_backend->hasModel(language)) {
            return TranslationError{
                TranslationError::Code::NoModel,
                QStringLiteral("No translation model exists for %1.").arg(languageDisplayName(language))};
        }
        if (!m_backend->isModelDownloaded(language)) {
            return TranslationError{TranslationError::Code::ModelNotDownloaded,
                                    QStringLiteral("The translation model for %1 is not downloaded.")
                                        .arg(languageDisplayName(language))};
        }
    }
    return std::nullopt;
}

void TranslationEngine::translate(const TranslatorOptions& options, const QString& text,
                                  TranslationCompletion completion)
{
    // The error is delivered through the main queue, so the completion never runs inside
    // translate.
    if (auto error = missingModel(options)) {
        MainQueue::async(this,
                         [completion = std::move(completion), error] { completion(std::nullopt, error); });
        return;
    }
    runHops(route(options.sourceLanguage, options.targetLanguage), text, std::move(completion));
}

void TranslationEngine::runHops(QList<std::pair<QString, QString>> hops, const QString& text,
                                TranslationCompletion completion)
{
    // Reached only for a language to itself, since later hops stop in the callback below.
    if (hops.isEmpty()) {
        MainQueue::async(this,
                         [completion = std::move(completion), text] { completion(text, std::nullopt); });
        return;
    }
    // The remaining hops travel in the callback, one fewer on each call.
    const auto [from, to] = hops.takeFirst();
    m_backend->translateHop(
        from, to, text,
        [this, hops, completion = std::move(completion)](std::optional<QString> result,
                                                         std::optional<TranslationError> error) mutable {
            // Stops at the first hop with no result, passing its error on; the last hop's result
            // goes straight to the caller.
            if (!result || hops.isEmpty()) {
                completion(std::move(result), std::move(error));
                return;
            }
            runHops(std::move(hops), *result, std::move(completion));
        });
}

} // namespace platform

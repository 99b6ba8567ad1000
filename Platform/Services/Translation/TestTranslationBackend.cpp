/*
 * Loads a JSON fixture into sets of language codes and a dictionary per direction, then answers
 * the backend calls from them with no network or model files. fromFile checks each field's type
 * and fails with a message naming the field's path. A field that is absent leaves its set or map
 * empty. Downloads and translations complete through MainQueue after the call returns. Each
 * translateHop is recorded in m_hops, so tests can see which hops the engine ran.
 */
#include "Platform/Services/Translation/TestTranslationBackend.h"

#include "Platform/Core/MainQueue.h"
#include "Platform/Services/Translation/ModelDownloadProgress.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform {

namespace {

// An absent key is accepted and leaves out untouched. A non-array, or any non-string element,
// writes the reason into error.
bool readCodes(const QJsonObject& root, const QString& key, QSet<QString>& out, QString* error)
{
    const QJsonValue value = root.value(key);
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isArray()) {
        *error = key + QStringLiteral(": expected array");
        return false;
    }
    // Example: ["es", 3] inserts "es", then fails with "models: expected strings".
    for (const QJsonValue& code : value.toArray()) {
        if (!code.isString()) {
            *error = key + QStringLiteral(": expected strings");
            return false;
        }
        out.insert(code.toString());
    }
    return true;
}

bool readDictionary(const QJsonObject& root, QHash<QString, QHash<QString, QString>>& out, QString* error)
{
    const QJsonValue value = root.value(QStringLiteral("dictionary"));
    if (!value.isUndefined() && !value.isObject()) {
        *error = QStringLiteral("dictionary: expected object");
        return false;
    }
    // An absent "dictionary" becomes an empty object here, so the loop adds nothing.
    const QJsonObject directions = value.toObject();
    for (auto direction = directions.begin(); direction != directions.end(); ++direction) {
        if (!direction.value().isObject()) {
            *error = QStringLiteral("dictionary.%1: expected object").arg(direction.key());
            return false;
        }
        const QJsonObject entries = direction.value().toObject();
        for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
            if (!entry.value().isString()) {
                *error =
                    QStringLiteral("dictionary.%1.%2: expected string").arg(direction.key(), entry.key());
                return false;
            }
            // Example: {"en-es": {"Settings": "Ajustes"}} stores out["en-es"]["Settings"] =
            // "Ajustes"; translateHop looks directions up under the same "from-to" key.
            out[direction.key()].insert(entry.key(), entry.value().toString());
        }
    }
    return true;
}

} // namespace

std::unique_ptr<TestTranslationBackend> TestTranslationBackend::fromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return nullptr;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // Valid JSON that is not an object, such as an array, is rejected here as well.
    if (!document.isObject()) {
        *error = QStringLiteral("%1: not a JSON object (%2)").arg(path, parseError.errorString());
        return nullptr;
    }
    // Created with new because the constructor is private and unreachable from make_unique.
    std::unique_ptr<TestTranslationBackend> backend(new TestTranslationBackend);
    const QJsonObject root = document.object();
    // The first bad field stops the checks, and error holds that field's message.
    if (!readCodes(root, QStringLiteral("models"), backend->m_models, error) ||
        !readCodes(root, QStringLiteral("downloaded"), backend->m_downloaded, error) ||
        !readCodes(root, QStringLiteral("failingDownloads"), backend->m_failingDownloads, error) ||
        !readDictionary(root, backend->m_dictionary, error)) {
        return nullptr;
    }
    return backend;
}

bool TestTranslationBackend::hasModel(const QString& language) const
{
    // English counts as having a model whatever the fixture says.
    return language == englishLanguage || m_models.contains(language);
}

bool TestTranslationBackend::isModelDownloaded(const QString& language) const
{
    // A code listed in "downloaded" but not in "models" is not downloaded; {"models": [],
    // "downloaded": ["fr"]} gives false for "fr".
    return language == englishLanguage || (hasModel(language) && m_downloaded.contains(language));
}

std::unique_ptr<ModelDownloadProgress> TestTranslationBackend::downloadModel(const QString& language)
{
    auto progress = std::make_unique<ModelDownloadProgress>();
    // Deferred so that the outcome arrives only after downloadModel returns, as the backend
    // contract requires.
    MainQueue::async(progress.get(), [this, language, p = progress.get()] {
        if (!hasModel(language)) {
            p->cancel(
                {TranslationError::Code::NoModel,
                 QStringLiteral("No translation model exists for %1.").arg(languageDisplayName(language))});
        } else if (m_failingDownloads.contains(language)) {
            // A failing download reports half progress before cancelling, so callers see a
            // fraction change before the error.
            p->setFractionCompleted(0.5);
            p->cancel({TranslationError::Code::DownloadFailed,
                       QStringLiteral("The test download of %1 fails.").arg(languageDisplayName(language))});
        } else {
            p->setFractionCompleted(0.5);
            // Success marks the language downloaded, and later isModelDownloaded calls see it.
            m_downloaded.insert(language);
            p->finish();
        }
    });
    return progress;
}

std::optional<TranslationError> TestTranslationBackend::deleteModel(const QString& language)
{
    // Removing a code that was never downloaded changes nothing. English stays downloaded because
    // isModelDownloaded checks it first.
    m_downloaded.remove(language);
    return std::nullopt;
}

void TestTranslationBackend::translateHop(const QString& from, const QString& to, const QString& text,
                                          TranslationCompletion completion)
{
    // Example: "es" to "en" with "Ajustes" records "es-en:Ajustes" and looks up
    // dictionary["es-en"]["Ajustes"].
    const QString direction = from + QLatin1Char('-') + to;
    m_hops << direction + QLatin1Char(':') + text;
    // An unknown direction gives an empty map, so the lookup misses and ends in NoTranslation.
    const auto entries = m_dictionary.value(direction);
    const auto found = entries.constFind(text);
    std::optional<QString> result;
    std::optional<TranslationError> error;
    // Only an exact match of the whole text is found.
    if (found != entries.constEnd()) {
        result = *found;
    } else {
        error = TranslationError{
            TranslationError::Code::NoTranslation,
            QStringLiteral("No test translation of \"%1\" from %2 to %3.").arg(text, from, to)};
    }
    MainQueue::async(this,
                     [completion = std::move(completion), result, error] { completion(result, error); });
}

} // namespace platform

/*
 * Shared helpers for the translation tests. They swap a dictionary-backed backend into the shared
 * engine, empty the standard defaults, and fill them with settings and stored languages. They also
 * record what a completion receives. Tests call clearDefaults and installTestBackend first, then
 * store settings and languages before starting a translation.
 */
#include "TranslationTestSupport.h"

#include "App/Settings/StoredKeys.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Services/Translation/TranslationEngine.h"

#include <QTest>

namespace zephtest {

platform::TestTranslationBackend* installTestBackend()
{
    QString error;
    auto backend = platform::TestTranslationBackend::fromFile(
        QStringLiteral(ZEPH_SOURCE_DIR "/tests/App/Translation/dictionary.json"), &error);
    // qFatal aborts the whole run, because no test here can work without the dictionary.
    if (!backend) {
        qFatal("test dictionary: %s", qPrintable(error));
    }
    // The raw pointer is taken before the move, because backend is empty afterwards; tests read
    // hops through it.
    platform::TestTranslationBackend* raw = backend.get();
    platform::TranslationEngine::shared().setBackend(std::move(backend));
    return raw;
}

void clearDefaults()
{
    platform::Defaults& defaults = platform::Defaults::standard();
    // The keys are copied first, so removing entries does not disturb the list being walked.
    const QStringList keys = defaults.keys();
    for (const QString& key : keys)
        defaults.remove(key);
}

app::AppSettings settingsWith(std::optional<qint64> languageSelection, std::optional<qint64> autoTranslate,
                              std::optional<QString> defaultLanguage)
{
    app::AppSettings settings;
    app::General& general = settings.general.emplace();
    general.enableLanguageSelection = languageSelection;
    general.enableAutoTranslate = autoTranslate;
    general.defaultLanguage = std::move(defaultLanguage);
    return settings;
}

void storeSettings(const app::AppSettings& settings)
{
    app::TypedDefaultsKeys::allSettings.write(settings);
}

void storeLanguages(const std::optional<QString>& from, const std::optional<QString>& to)
{
    // A present value is set and an absent one removed, so an absent language never keeps a value
    // left by an earlier test.
    for (const auto& [key, value] : {std::pair{&app::UserDefaultsKeys::fromLanguage, from},
                                     std::pair{&app::UserDefaultsKeys::toLanguage, to}}) {
        if (value)
            key->set(*value);
        else
            key->remove();
    }
}

std::function<void(const QString&)> Deliveries::completion()
{
    // The lambda captures this, so the Deliveries object must outlive every delivery it records.
    return [this](const QString& text) {
        m_all << text;
        // This flag is sticky: a single delivery off the main thread leaves it false for good.
        m_mainThread = m_mainThread && platform::MainQueue::isMainThread();
    };
}

} // namespace zephtest

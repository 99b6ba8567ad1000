#pragma once

#include "App/Settings/AppSettings.h"
#include "Platform/Services/Translation/TestTranslationBackend.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace zephtest {

// Puts a fresh deterministic backend (tests/App/Translation/dictionary.json) under the app's engine.
platform::TestTranslationBackend* installTestBackend();

// Empties the app's defaults: no languages, no configuration, no cached translations.
void clearDefaults();

// A configuration with the two translation switches and the site's language; absent stays absent.
app::AppSettings settingsWith(std::optional<qint64> languageSelection, std::optional<qint64> autoTranslate,
                              std::optional<QString> defaultLanguage = std::nullopt);
void storeSettings(const app::AppSettings& settings);
void storeLanguages(const std::optional<QString>& from, const std::optional<QString>& to);

// Every text a completion was given, split into those given before the starting call returned and
// those given later, and whether all of them arrived on the main thread.
class Deliveries {
public:
    std::function<void(const QString&)> completion();
    // Call right after the starting call returns.
    void markReturned() { m_now = m_all; }

    QStringList now() const { return m_now; }
    QStringList all() const { return m_all; }
    bool allOnMainThread() const { return m_mainThread; }

private:
    QStringList m_all;
    QStringList m_now;
    bool m_mainThread = true;
};

} // namespace zephtest

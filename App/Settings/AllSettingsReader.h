#pragma once

#include "App/Settings/AppSettings.h"
#include "Platform/Defaults/Defaults.h"

namespace app {

// Reads the stored configuration document of one store. The decoded document is kept together with
// the stored value's version, so a read of an unchanged store does not parse it again while a new
// store is seen by the very next read.
class AllSettingsReader {
public:
    explicit AllSettingsReader(platform::Defaults& defaults);

    // Nothing when no document is stored or the stored copy does not decode (reported once per copy).
    const std::optional<AppSettings>& stored();
    AppSettings settings();

    // Over the app's standard store.
    static AllSettingsReader& standard();

private:
    Q_DISABLE_COPY(AllSettingsReader)

    platform::Defaults& m_defaults;
    bool m_loaded = false;
    quint64 m_version = 0;
    std::optional<AppSettings> m_value;
};

// The stored configuration document, or the empty document when there is none.
AppSettings getAllSettings();

} // namespace app

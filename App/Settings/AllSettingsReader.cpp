/*
 * Caches one decoded configuration per store version. stored() decodes only on its first call or
 * when the store's version for the key differs from the one last seen. settings() and
 * getAllSettings() turn that into a value, using an empty AppSettings when nothing decodes.
 */
#include "App/Settings/AllSettingsReader.h"

#include "App/Settings/StoredKeys.h"
#include "Platform/Core/Console.h"

namespace app {

AllSettingsReader::AllSettingsReader(platform::Defaults& defaults)
    : m_defaults(defaults)
{
}

const std::optional<AppSettings>& AllSettingsReader::stored()
{
    const auto& key = TypedDefaultsKeys::allSettings;
    const quint64 version = m_defaults.version(key.key());
    if (m_loaded && version == m_version)
        return m_value;
    record::DecodeError error;
    m_value = key.read(m_defaults, &error);
    // An absent key stays silent. A stored copy that fails to decode is logged, and since its
    // version is then remembered, it is not logged again until it changes.
    if (!m_value && key.isStored(m_defaults))
        platform::Console::error(
            QStringLiteral("The stored configuration cannot be read (%1); using none.").arg(error.text()));
    m_version = version;
    m_loaded = true;
    return m_value;
}

AppSettings AllSettingsReader::settings()
{
    const std::optional<AppSettings>& value = stored();
    return value ? *value : AppSettings{};
}

AllSettingsReader& AllSettingsReader::standard()
{
    static AllSettingsReader reader(platform::Defaults::standard());
    return reader;
}

AppSettings getAllSettings()
{
    return AllSettingsReader::standard().settings();
}

} // namespace app

/*
 * Reads the configuration through getAllSettings; a missing general section or switch counts as
 * off.
 */
#include "App/ScreenBase/OfflineMode.h"

#include "App/Settings/AllSettingsReader.h"

namespace app {

bool isOfflineModeEnabled()
{
    const AppSettings settings = getAllSettings();
    return settings.general && settings.general->enableOfflineMode == 1;
}

} // namespace app

/*
 * Both switches share switchIsOn, which takes a member pointer into General and reads that
 * optional integer from the stored configuration, so a new switch needs only a new wrapper.
 */
#include "App/Translation/LanguageSwitches.h"

#include "App/Settings/AllSettingsReader.h"

namespace app {

namespace {

bool switchIsOn(std::optional<qint64> General::*member)
{
    const std::optional<AppSettings>& settings = AllSettingsReader::standard().stored();
    if (!settings)
        return false;
    if (!settings->general)
        return true;
    const std::optional<qint64>& value = (*settings->general).*member;
    return !value || *value != 0;
}

} // namespace

bool isLanguageSelectionEnabled()
{
    return switchIsOn(&General::enableLanguageSelection);
}

bool isAutoTranslateEnabled()
{
    return switchIsOn(&General::enableAutoTranslate);
}

} // namespace app

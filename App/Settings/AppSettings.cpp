/*
 * Derives answers from the decoded configuration document. It builds asset and icon URLs from
 * awsURL, userId, appID and the asset directory, checks chat modules found under billing's
 * customer support add-ons, and applies menu visibility rules. One step edits the document: it
 * moves the chat tab to the intercom launcher. Nearly every member is optional, so each method
 * walks its path link by link and falls back to a fixed answer when a link is missing. Most
 * switches are integers that count as on only when they equal 1.
 */
#include "App/Settings/AppSettings.h"

#include <algorithm>

namespace app {

namespace {

bool presentAndNotEmpty(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// Returns nullptr as soon as any link of billing, add-ons, support modules or data is missing.
// Otherwise it returns a pointer into settings, valid while that document lives.
const QList<Datum>* chatModules(const AppSettings& settings)
{
    if (!settings.billing || !settings.billing->subscriptionAddOns ||
        !settings.billing->subscriptionAddOns->customerSupportModules ||
        !settings.billing->subscriptionAddOns->customerSupportModules->data)
        return nullptr;
    return &*settings.billing->subscriptionAddOns->customerSupportModules->data;
}

// The same path for changing the modules; only this document's copy is changed.
QList<Datum>* chatModules(AppSettings& settings)
{
    // Checks the path through the const overload first, so the dereference below only runs when
    // every link is present.
    if (!chatModules(std::as_const(settings)))
        return nullptr;
    return &*settings.billing->subscriptionAddOns->customerSupportModules->data;
}

bool customerEntryEnabled(const AppSettings& settings, std::optional<qint64> CustomerInformation::*flag,
                          std::optional<QString> CustomerInformation::*title,
                          std::optional<QString> CustomerInformation::*value)
{
    if (!settings.appearance || !settings.appearance->customerInformation)
        return false;
    const CustomerInformation& info = *settings.appearance->customerInformation;
    // Both the master customer-information switch and the entry's own switch must be 1, and both
    // the title and the value must be non-empty.
    return info.enableCustomerInformationBool == 1 && info.*flag == 1 && presentAndNotEmpty(info.*title) &&
           presentAndNotEmpty(info.*value);
}

} // namespace

QString AppSettings::assetBaseURL() const
{
    // Example: awsURL "X", userId 7 and appID 3 give "X/7/3/". Missing parts become empty text and
    // 0, so an empty document gives "/0/0/".
    return awsURL.value_or(QString()) + QLatin1Char('/') + QString::number(userId.value_or(0)) +
           QLatin1Char('/') + QString::number(appID.value_or(0)) + QLatin1Char('/');
}

QString AppSettings::loginRegisterAssetURL() const
{
    QString url = assetBaseURL();
    // The background is appended with no separator after the trailing slash. Without a background
    // only the base is returned.
    if (awsDirectory && awsDirectory->loginRegister && awsDirectory->loginRegister->background)
        url += *awsDirectory->loginRegister->background;
    return url;
}

std::optional<QString> AppSettings::iconURL(const std::optional<QString>& name,
                                            const std::optional<qint64>& iconType) const
{
    if (!awsURL || !name || !awsDirectory || !awsDirectory->icons)
        return std::nullopt;
    const Icons& icons = *awsDirectory->icons;
    // Type 1 puts the default path straight after awsURL, with no user or app segments. For
    // example, "X" + "/icons" + "/" + "a.png" gives "X/icons/a.png". Any other type, or none,
    // takes the flaticon route below.
    if (iconType == 1) {
        if (!icons.defaultPath)
            return std::nullopt;
        return *awsURL + *icons.defaultPath + QLatin1Char('/') + *name;
    }
    if (!icons.flaticon || !appID || !userId)
        return std::nullopt;
    // Example: awsURL "X", userId 7, appID 3, flaticon "f/" and name "a.png" give "X/7/3/f/a.png";
    // the flaticon folder carries its own separator.
    return *awsURL + QLatin1Char('/') + QString::number(*userId) + QLatin1Char('/') +
           QString::number(*appID) + QLatin1Char('/') + *icons.flaticon + *name;
}

double PageSettings::pageRowHeight() const
{
    // Only these two layouts have a height; any other value, or a missing one, gives 0.
    if (pagesLayout == QLatin1StringView("layout-0"))
        return 60;
    if (pagesLayout == QLatin1StringView("layout-1"))
        return 80;
    return 0;
}

bool Datum::isConfigured() const
{
    // A module that is not active or has no data is never configured, whatever its name.
    if (moduleStatus != 1 || !moduleData)
        return false;
    const QString name = module.value_or(QString());
    if (name == QLatin1StringView("zendesk"))
        return presentAndNotEmpty(moduleData->moduleAccountKey);
    if (name == QLatin1StringView("livechat"))
        return presentAndNotEmpty(moduleData->moduleLicenceID);
    if (name == QLatin1StringView("intercom"))
        return presentAndNotEmpty(moduleData->iosAppId) && presentAndNotEmpty(moduleData->iosApiKey);
    // These URL-based modules need only moduleURL. Any other name, including a missing one, falls
    // through to needing a script.
    if (name == QLatin1StringView("tawkto") || name == QLatin1StringView("custom_url") ||
        name == QLatin1StringView("chatgpt_url") || name == QLatin1StringView("hubspot_url"))
        return presentAndNotEmpty(moduleData->moduleURL);
    return presentAndNotEmpty(moduleData->moduleScript);
}

std::optional<Datum> AppSettings::activeChatModule() const
{
    const QList<Datum>* modules = chatModules(*this);
    if (!modules)
        return std::nullopt;
    // Picks the first module with status 1 even if it is not configured, unlike
    // isChatModuleActive, which needs isConfigured.
    const auto it = std::find_if(modules->begin(), modules->end(),
                                 [](const Datum& datum) { return datum.moduleStatus == 1; });
    if (it == modules->end())
        return std::nullopt;
    return *it;
}

bool AppSettings::isChatModuleActive() const
{
    const QList<Datum>* modules = chatModules(*this);
    return modules &&
           std::any_of(modules->begin(), modules->end(), [](const Datum& d) { return d.isConfigured(); });
}

bool BottomMenuItem::isEnabledChatItem() const
{
    return itemType == QLatin1StringView("chat") && status == 1;
}

void AppSettings::moveChatTabToIntercomLauncher()
{
    const std::optional<Datum> active = activeChatModule();
    if (!active || active->module != QLatin1StringView("intercom"))
        return;
    if (!appearance || !appearance->bottomMenu || !appearance->bottomMenu->bottomMenuItems)
        return;
    QList<BottomMenuItem>& items = *appearance->bottomMenu->bottomMenuItems;
    const auto isChat = [](const BottomMenuItem& item) { return item.isEnabledChatItem(); };
    // Nothing changes unless an enabled chat tab exists and at least one module is configured.
    // That module may differ from the intercom one picked above.
    if (std::none_of(items.begin(), items.end(), isChat) || !isChatModuleActive())
        return;

    // Loops over a copy and writes through a fresh pointer to the live list. No module is added or
    // removed, so index i means the same module in both.
    const QList<Datum> modules = chatModules(*this) ? *chatModules(*this) : QList<Datum>();
    for (qsizetype i = 0; i < modules.size(); ++i) {
        if (modules.at(i).module != QLatin1StringView("intercom"))
            continue;
        // Only the first intercom module finds a chat tab, because removeIf clears all of them.
        // Example: chat at position 1 and others at 2 and 3 leave the others at 1 and 2.
        const auto firstChat = std::find_if(items.begin(), items.end(), isChat);
        if (firstChat != items.end()) {
            // The items behind the removed tab move one place to the front, so their tab index drops.
            for (auto it = firstChat + 1; it != items.end(); ++it) {
                if (it->actualPosition)
                    *it->actualPosition -= 1;
            }
            items.removeIf(isChat);
        }
        QList<Datum>* live = chatModules(*this);
        // Every intercom module gets showChatonAllScreen set to 1, even after the tabs are gone.
        if (live && i < live->size() && (*live)[i].moduleData)
            (*live)[i].moduleData->showChatonAllScreen = 1;
    }
}

bool AppSettings::isSideMenuEnabled() const
{
    // A missing section or flag leaves the side menu on; a present flag other than 1 turns it off.
    if (!appearance || !appearance->sideMenu || !appearance->sideMenu->enableMenu)
        return true;
    return appearance->sideMenu->enableMenu == 1;
}

QList<SocialMenu> AppSettings::activeSocialMenuItems() const
{
    if (!appearance || !appearance->sideMenu)
        return {};
    const SideMenu& menu = *appearance->sideMenu;
    if (menu.socialMenuStatus != 1 || !menu.socialMenu)
        return {};
    QList<SocialMenu> result;
    for (const SocialMenu& entry : *menu.socialMenu) {
        // Entries need status 1 and an item value. The stable sort treats a missing itemPosition
        // as 0 and keeps document order among ties; positions 2, none and 1 come out as none, 1,
        // 2.
        if (entry.status == 1 && entry.itemValue)
            result.append(entry);
    }
    std::stable_sort(result.begin(), result.end(), [](const SocialMenu& a, const SocialMenu& b) {
        return a.itemPosition.value_or(0) < b.itemPosition.value_or(0);
    });
    return result;
}

bool AppSettings::isShareAppEnabled() const
{
    return customerEntryEnabled(*this, &CustomerInformation::enableShareAppBool,
                                &CustomerInformation::shareAppTitle, &CustomerInformation::shareAppValue);
}

bool AppSettings::isBusinessEmailEnabled() const
{
    return customerEntryEnabled(*this, &CustomerInformation::enableBusinessEmailBool,
                                &CustomerInformation::businessEmailTitle,
                                &CustomerInformation::businessEmailValue);
}

bool AppSettings::isBusinessPhoneEnabled() const
{
    return customerEntryEnabled(*this, &CustomerInformation::enableBusinessPhoneBool,
                                &CustomerInformation::businessPhoneTitle,
                                &CustomerInformation::businessPhoneValue);
}

bool AppSettings::isBottomMenuEnabled() const
{
    if (!appearance || !appearance->bottomMenu)
        return false;
    const BottomMenu& menu = *appearance->bottomMenu;
    // An absent enableBottomMenu does not switch the menu off; only 0 does. At least one item must
    // also have status 1.
    if (menu.enableBottomMenu == 0 || !menu.bottomMenuItems)
        return false;
    return std::any_of(menu.bottomMenuItems->begin(), menu.bottomMenuItems->end(),
                       [](const BottomMenuItem& item) { return item.status == 1; });
}

bool BaseStyle::areHeaderIconsBlack() const
{
    for (const auto* icon : {&headerHamburgerMenuIcon, &headerBackIcon, &headerSearchIcon, &headerShareIcon,
                             &headerWishlistIcon, &headerBookmarkIcon, &headerCartIcon, &headerProfileIcon}) {
        // Only a present icon whose isBlack is exactly 0 makes this false, so with no icons at all
        // the answer is true.
        if (*icon && (*icon)->isBlack == 0)
            return false;
    }
    return true;
}

std::optional<qint64> visibleTabIndex(const BottomMenuItem& item, qsizetype itemCount)
{
    // With fewer than 6 items, positions 0 to 4 are shown; with 6 or more, only 0 to 3. For
    // example, position 4 gives 4 among 5 items and nothing among 6.
    const qint64 limit = itemCount < 6 ? 5 : 4;
    if (item.actualPosition && *item.actualPosition < limit)
        return item.actualPosition;
    return std::nullopt;
}

std::optional<QString> AwsDirectory::iconFolder(const QString& styleName) const
{
    if (!icons)
        return std::nullopt;
    // flaticon is the fallback for any other style name. An absent or empty folder gives nothing.
    const std::optional<QString>* folder = &icons->flaticon;
    if (styleName == QLatin1StringView("bold"))
        folder = &icons->bold;
    else if (styleName == QLatin1StringView("regular"))
        folder = &icons->regular;
    else if (styleName == QLatin1StringView("light"))
        folder = &icons->light;
    if (!presentAndNotEmpty(*folder))
        return std::nullopt;
    return *folder;
}

QString attributeIconURL(const QString& iconName, const std::optional<QString>& awsURL,
                         const std::optional<qint64>& userId, const std::optional<qint64>& appID,
                         const std::optional<AwsDirectory>& directory)
{
    // Absolute http and https names are returned unchanged. Other names get the assetBaseURL shape
    // plus the flaticon folder, which is empty when missing, so "a.png" with nothing known gives
    // "/0/0/a.png".
    if (iconName.startsWith(QLatin1StringView("https://")) ||
        iconName.startsWith(QLatin1StringView("http://")))
        return iconName;
    const QString flaticon =
        directory && directory->icons ? directory->icons->flaticon.value_or(QString()) : QString();
    return awsURL.value_or(QString()) + QLatin1Char('/') + QString::number(userId.value_or(0)) +
           QLatin1Char('/') + QString::number(appID.value_or(0)) + QLatin1Char('/') + flaticon + iconName;
}

bool InitData::announcesNewConfiguration(const std::optional<InitData>& stored) const
{
    // True when nothing is stored or the time stamps differ; equal time stamps mean no new
    // configuration.
    return !stored || stored->initUpdatedAt != initUpdatedAt;
}

} // namespace app

/*
 * Builds the rows of the account screen from one table, rowKind, which maps each row type to its
 * title, its fallback icon and the BaseStyle member holding a configured icon. The free functions
 * read that table. AccountListModel's constructor combines them with the stored or given settings
 * to fill a row's icon, title, icon URL and colours, starting in light mode. Default icons and the
 * user picture are required, and the process ends if one is absent; the side arrow is optional.
 */
#include "App/Content/AccountListModel.h"

#include "App/Content/ContentResources.h"
#include "App/Settings/StoredKeys.h"

namespace app {

namespace {

struct RowKind {
    const char* title;
    std::optional<DefaultIcons> icon; // none: the user picture
    // Member pointer into BaseStyle for this row's configured icon; null for the Account and Guest
    // rows.
    record::Optional<DefaultIconObject> BaseStyle::*settingsIcon;
};

RowKind rowKind(AccountListTypes type)
{
    using T = AccountListTypes;
    using I = DefaultIcons;
    switch (type) {
    case T::Account:
        // The two header rows have no default icon and no settings icon, so accountListIcon draws
        // the user picture for them.
        return {"My Account", std::nullopt, nullptr};
    case T::Guest:
        return {"Guest", std::nullopt, nullptr};
    case T::Reward:
        return {"Rewards", I::Reward, &BaseStyle::profileRewardIcon};
    case T::BookMark:
        return {"Bookmark", I::Bookmark, &BaseStyle::profileBookmarkIcon};
    case T::WishList:
        return {"Wishlist", I::Wishlist, &BaseStyle::profileWishlistIcon};
    case T::MyOrder:
        return {"My Orders", I::OrderHistory, &BaseStyle::profileOrderHistoryIcon};
    case T::MyAddress:
        return {"My Address", I::Address, &BaseStyle::profileSavedAddressIcon};
    case T::ChangePassword:
        return {"Change Password", I::ChangePassword, &BaseStyle::profileChangePasswordIcon};
    case T::Chat:
        return {"Chat", I::Chat, &BaseStyle::profileChatIcon};
    case T::Setting:
        return {"Settings", I::Setting, &BaseStyle::profileSettingsIcon};
    case T::Logout:
        return {"Logout", I::Logout, &BaseStyle::profileLogoutIcon};
    case T::DeleteAccount:
        return {"Delete Account", I::DeleteAccount, &BaseStyle::profileDeleteAccountIcon};
    }
    // Reached only if type holds a value outside the declared enumerators.
    Q_UNREACHABLE();
}

QImage requiredImage(const QString& name)
{
    const QImage image = bundledImage(name);
    // qFatal ends the process, so callers never receive a null image from here.
    if (image.isNull())
        qFatal("The bundled image %s is missing", qPrintable(name));
    return image;
}

} // namespace

QString defaultIconName(DefaultIcons icon)
{
    using I = DefaultIcons;
    switch (icon) {
    case I::Address:
        return QStringLiteral("DefaultAddress");
    case I::Bookmark:
        return QStringLiteral("DefaultBookmark");
    case I::ChangePassword:
        return QStringLiteral("DefaultChangePassword");
    case I::Chat:
        return QStringLiteral("DefaultChat");
    case I::DeleteAccount:
        return QStringLiteral("DefaultDeleteAccount");
    case I::Logout:
        return QStringLiteral("DefaultLogout");
    case I::OrderHistory:
        return QStringLiteral("DefaultOrderHistory");
    case I::Reward:
        return QStringLiteral("DefaultReward");
    case I::Setting:
        return QStringLiteral("DefaultSetting");
    case I::Wishlist:
        return QStringLiteral("DefaultWishlist");
    }
    Q_UNREACHABLE();
}

QImage defaultIconImage(DefaultIcons icon)
{
    return requiredImage(defaultIconName(icon));
}

QString accountListTitle(AccountListTypes type)
{
    QString title = QString::fromLatin1(rowKind(type).title);
    // Every table title is non-empty, so index 0 exists. Each already starts with a capital, so
    // "My Account" comes back unchanged.
    title[0] = title[0].toUpper();
    return title;
}

QImage accountListIcon(AccountListTypes type)
{
    const RowKind kind = rowKind(type);
    // A row without a default icon gets the bundled "demiUser" picture instead.
    return kind.icon ? defaultIconImage(*kind.icon) : requiredImage(QStringLiteral("demiUser"));
}

std::optional<DefaultIconObject> accountListSettingsIcon(AccountListTypes type,
                                                         const std::optional<AppSettings>& settings)
{
    const RowKind kind = rowKind(type);
    // Returns none unless the row has a settings member and the settings reach a base style
    // through appearance.
    if (!kind.settingsIcon || !settings || !settings->appearance || !settings->appearance->baseStyle)
        return std::nullopt;
    // Applies the row's member pointer to the base style to read that row's icon field.
    const auto& icon = (*settings->appearance->baseStyle).*(kind.settingsIcon);
    // An unset icon field also yields none.
    return icon ? std::optional<DefaultIconObject>(*icon) : std::nullopt;
}

AccountListModel::AccountListModel(AccountListTypes rowType)
    : AccountListModel(rowType, TypedDefaultsKeys::allSettings.read())
{
}

AccountListModel::AccountListModel(AccountListTypes rowType, const std::optional<AppSettings>& settings)
    : type(rowType)
    , icon(accountListIcon(rowType))
    , name(accountListTitle(rowType))
    , email(QString())
    , reward(QString())
    , fromLanguage(QStringLiteral("en"))
{
    // The side arrow is optional: a missing image leaves sideArrow unset instead of stopping the
    // app.
    const QImage arrow = bundledImage(QStringLiteral("moreIcon"));
    if (!arrow.isNull())
        sideArrow = arrow;
    // Starts in light colours; a later setColors(true) switches the row to dark mode.
    setColors(false);
    const std::optional<DefaultIconObject> configured = accountListSettingsIcon(rowType, settings);
    if (settings) {
        // Without settings iconURL stays unset. With settings but no configured icon, iconURL is
        // still asked for, with both arguments absent.
        iconURL = settings->iconURL(configured ? configured->name : std::nullopt,
                                    configured ? configured->isDefault : std::nullopt);
    }
    // isIconBlack is set only when the row has a configured icon.
    if (configured)
        isIconBlack = configured->isBlack;
}

void AccountListModel::setColors(bool darkMode)
{
    // Each colour is a light and dark pair. Text and icon share white in dark mode and near-black
    // in light mode.
    textColor = QColor(darkMode ? "#FFFFFF" : "#1F1F1F");
    iconColor = QColor(darkMode ? "#FFFFFF" : "#1F1F1F");
    sideArrowColor = QColor(darkMode ? "#525252" : "#B0B0B0");
    backGroundColor = darkMode ? QColor(Qt::black) : QColor(Qt::white);
    borderColor = QColor(darkMode ? "#414141" : "#EBEBEB");
}

} // namespace app

#pragma once

#include "App/Settings/AppSettings.h"

#include <QColor>
#include <QImage>

namespace app {

// The default icons the account rows fall back to; each is the bundled image "Default<name>".
enum class DefaultIcons {
    Address,
    Bookmark,
    ChangePassword,
    Chat,
    DeleteAccount,
    Logout,
    OrderHistory,
    Reward,
    Setting,
    Wishlist
};

QString defaultIconName(DefaultIcons icon);
// Never null: a missing default icon is a broken build and stops the app.
QImage defaultIconImage(DefaultIcons icon);

enum class AccountListTypes {
    Account,
    Guest,
    Reward,
    BookMark,
    WishList,
    MyOrder,
    MyAddress,
    ChangePassword,
    Chat,
    Setting,
    Logout,
    DeleteAccount,
};

QString accountListTitle(AccountListTypes type);
QImage accountListIcon(AccountListTypes type);
// The icon the settings configure for the row, if any; the header rows never take one.
std::optional<DefaultIconObject> accountListSettingsIcon(AccountListTypes type,
                                                         const std::optional<AppSettings>& settings);

// One row of the account screen.
struct AccountListModel {
    // Reads the stored settings for the configured icon.
    explicit AccountListModel(AccountListTypes type);
    AccountListModel(AccountListTypes type, const std::optional<AppSettings>& settings);

    void setColors(bool darkMode);

    std::optional<AccountListTypes> type;
    QImage icon;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> reward;
    std::optional<QImage> sideArrow;
    QColor textColor;
    QColor iconColor;
    QColor sideArrowColor;
    QColor backGroundColor;
    QColor borderColor;
    double borderWitdh = 1.0;
    double cornarRadius = 10.0;
    std::optional<QString> iconURL;
    std::optional<qint64> isIconBlack;
    std::optional<QString> fromLanguage;
};

} // namespace app

/*
 * Tests the rows of the account list. For every AccountListTypes value, the constructed
 * AccountListModel must carry the expected title and built-in icon and start with a fixed light
 * look. It takes an icon URL and a black flag from settings only where those settings configure
 * that row. The constructor's second argument supplies settings directly, with std::nullopt
 * meaning none; the one-argument form reads whatever TypedDefaultsKeys::allSettings holds, which
 * storedSettingsAreRead writes. checkLightColors holds the light palette shared by the
 * initial-look and dark-mode tests.
 */
#include "App/Content/AccountListModel.h"
#include "App/Settings/StoredKeys.h"
#include "TestSupport/TestMain.h"

#include <QFile>

using namespace app;

// Lets AccountListTypes travel through the QTest data columns of the _data functions.
Q_DECLARE_METATYPE(app::AccountListTypes)

namespace {

// Settings that configure the rewards icon from the default set and a chat icon without a name.
AppSettings settingsWithIcons()
{
    QFile file(QStringLiteral(ZEPH_FIXTURES_DIR "/content/settings-icons.json"));
    // qFatal ends the whole run, not just one test, when the fixture is missing or fails to
    // decode.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing settings fixture");
    const auto settings = record::fromJsonBytes<AppSettings>(file.readAll());
    if (!settings)
        qFatal("settings fixture does not decode");
    return *settings;
}

void checkLightColors(const AccountListModel& row)
{
    // The light palette is near-black text and icons, a grey arrow and border, and a white
    // background; darkAndBackAgain expects setColors(false) to restore exactly these values.
    QCOMPARE(row.textColor, QColor(0x1F, 0x1F, 0x1F));
    QCOMPARE(row.iconColor, QColor(0x1F, 0x1F, 0x1F));
    QCOMPARE(row.sideArrowColor, QColor(0xB0, 0xB0, 0xB0));
    QCOMPARE(row.backGroundColor, QColor(Qt::white));
    QCOMPARE(row.borderColor, QColor(0xEB, 0xEB, 0xEB));
}

} // namespace

class AccountRowsTest : public QObject {
    Q_OBJECT

private slots:
    void rowKinds_data()
    {
        QTest::addColumn<AccountListTypes>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon"); // -1: the user picture
        using T = AccountListTypes;
        using I = DefaultIcons;
        // Account and Guest both use -1, so both expect the same user picture.
        QTest::newRow("account") << T::Account << "My Account" << -1;
        QTest::newRow("guest") << T::Guest << "Guest" << -1;
        QTest::newRow("reward") << T::Reward << "Rewards" << int(I::Reward);
        QTest::newRow("bookmark") << T::BookMark << "Bookmark" << int(I::Bookmark);
        QTest::newRow("wishlist") << T::WishList << "Wishlist" << int(I::Wishlist);
        QTest::newRow("orders") << T::MyOrder << "My Orders" << int(I::OrderHistory);
        QTest::newRow("address") << T::MyAddress << "My Address" << int(I::Address);
        QTest::newRow("password") << T::ChangePassword << "Change Password" << int(I::ChangePassword);
        QTest::newRow("chat") << T::Chat << "Chat" << int(I::Chat);
        QTest::newRow("settings") << T::Setting << "Settings" << int(I::Setting);
        QTest::newRow("logout") << T::Logout << "Logout" << int(I::Logout);
        QTest::newRow("delete") << T::DeleteAccount << "Delete Account" << int(I::DeleteAccount);
    }

    void rowKinds()
    {
        QFETCH(AccountListTypes, type);
        QFETCH(QString, title);
        QFETCH(int, icon);
        const AccountListModel row(type, std::nullopt);
        QCOMPARE(row.type, type);
        QCOMPARE(*row.name, title);
        QVERIFY(!row.icon.isNull());
        // The -1 sentinel picks accountListIcon(Account); any other value is cast back to
        // DefaultIcons.
        const QImage expected =
            icon < 0 ? accountListIcon(AccountListTypes::Account) : defaultIconImage(DefaultIcons(icon));
        QCOMPARE(row.icon, expected);
        // Without stored settings nothing configured reaches the row.
        QVERIFY(!row.iconURL);
        QVERIFY(!row.isIconBlack);
    }

    void defaultIconsAreDistinct()
    {
        const QImage user = accountListIcon(AccountListTypes::Account);
        // Same size but different pixels shows that the reward icon is not the user picture
        // reused.
        QCOMPARE(accountListIcon(AccountListTypes::Reward).size(), user.size());
        QVERIFY(accountListIcon(AccountListTypes::Reward) != user);
        QVERIFY(defaultIconImage(DefaultIcons::Chat) != defaultIconImage(DefaultIcons::Logout));
    }

    void initialLook()
    {
        const AccountListModel row(AccountListTypes::Account, std::nullopt);
        // Email and reward start as engaged empty strings rather than std::nullopt, so they are
        // compared against an optional holding QString().
        QCOMPARE(row.email, std::optional<QString>(QString()));
        QCOMPARE(row.reward, std::optional<QString>(QString()));
        QVERIFY(row.sideArrow && !row.sideArrow->isNull());
        QCOMPARE(row.borderWitdh, 1.0);
        QCOMPARE(row.cornarRadius, 10.0);
        QCOMPARE(*row.fromLanguage, QStringLiteral("en"));
        checkLightColors(row);
    }

    void configuredIcons_data()
    {
        QTest::addColumn<AccountListTypes>("type");
        QTest::addColumn<QString>("url"); // empty: none
        QTest::addColumn<int>("isBlack"); // -1: none
        QTest::newRow("default-set icon")
            << AccountListTypes::Reward << "https://cdn.example/icons/default/gift.png" << 1;
        QTest::newRow("own icon") << AccountListTypes::BookMark
                                  << "https://cdn.example/301/5001/flat/mark.png" << 0;
        // A configured icon with no name yields no URL yet still sets the black flag to false, so
        // the two optionals vary independently.
        QTest::newRow("icon without name") << AccountListTypes::Chat << "" << 0;
        QTest::newRow("field not configured") << AccountListTypes::Logout << "" << -1;
        QTest::newRow("header row never configured") << AccountListTypes::Account << "" << -1;
    }

    void configuredIcons()
    {
        QFETCH(AccountListTypes, type);
        QFETCH(QString, url);
        QFETCH(int, isBlack);
        const AccountListModel row(type, settingsWithIcons());
        QCOMPARE(row.iconURL.value_or(QString()), url);
        QCOMPARE(row.iconURL.has_value(), !url.isEmpty());
        // Maps the optional flag to -1, 0 or 1 so that all three states compare against one int
        // column.
        QCOMPARE(row.isIconBlack ? int(*row.isIconBlack) : -1, isBlack);
        // The built-in icon stays whatever is configured.
        QCOMPARE(row.icon, accountListIcon(type));
    }

    void storedSettingsAreRead()
    {
        TypedDefaultsKeys::allSettings.write(settingsWithIcons());
        // The one-argument constructor picks up the settings written just above.
        const AccountListModel row(AccountListTypes::Reward);
        QCOMPARE(row.iconURL,
                 std::optional<QString>(QStringLiteral("https://cdn.example/icons/default/gift.png")));

        AppSettings withoutAppearance = settingsWithIcons();
        // Dropping only the appearance section clears both the URL and the black flag, so the icon
        // configuration is read from that section.
        withoutAppearance.appearance.reset();
        TypedDefaultsKeys::allSettings.write(withoutAppearance);
        const AccountListModel plain(AccountListTypes::Reward);
        QVERIFY(!plain.iconURL);
        QVERIFY(!plain.isIconBlack);
    }

    void darkAndBackAgain()
    {
        AccountListModel row(AccountListTypes::Setting, std::nullopt);
        row.setColors(true);
        QCOMPARE(row.textColor, QColor(Qt::white));
        QCOMPARE(row.iconColor, QColor(Qt::white));
        // Dark mode uses white text and icons with a darker grey arrow and border on black; the
        // border width does not change with the switch.
        QCOMPARE(row.sideArrowColor, QColor(0x52, 0x52, 0x52));
        QCOMPARE(row.backGroundColor, QColor(Qt::black));
        QCOMPARE(row.borderColor, QColor(0x41, 0x41, 0x41));
        QCOMPARE(row.borderWitdh, 1.0);
        row.setColors(false);
        checkLightColors(row);
    }
};

ZEPH_TEST_MAIN(AccountRowsTest)
#include "tst_AccountRows.moc"

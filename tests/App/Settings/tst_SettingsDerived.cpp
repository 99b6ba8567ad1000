/*
 * Checks values derived from decoded settings JSON rather than the decoded fields themselves:
 * asset and icon URLs, menu and chat flags, tab indices, colours and the configuration probe. Most
 * checks come in pairs, where a _data slot builds named rows of JSON fixtures with expected
 * results and the matching slot decodes each row and compares. Decoding always goes through the
 * decoded helper, so a fixture that does not parse stops the run instead of testing a default
 * value. The chat tab tests also change a decoded document and compare it with copies taken before
 * and after.
 */
#include "App/Settings/AppColors.h"
#include "App/Settings/AppSettings.h"
#include "App/Settings/HexColor.h"
#include "TestSupport/TestMain.h"

using namespace app;

namespace {

// Decodes into R, AppSettings unless another record type is named, and returns the value. A
// fixture that fails to decode is a broken test, so qFatal ends the whole run with the decoder's
// error text instead of letting an empty record satisfy the assertions.
template <class R = AppSettings> R decoded(const QByteArray& json)
{
    record::DecodeError error;
    const std::optional<R> value = record::fromJsonBytes<R>(json, &error);
    if (!value)
        qFatal("fixture does not decode: %s", qPrintable(error.text()));
    return *value;
}

// A document with the given chat modules and bottom menu items.
AppSettings chatDocument(const QByteArray& modules, const QByteArray& items)
{
    // Both fragments are spliced in unquoted. modules must be a JSON array of module entries and
    // items an array of bottom menu items; for example, chatDocument("[]", "[]") gives a document
    // with two empty lists.
    return decoded("{\"billing\":{\"subscription_add_ons\":{\"customer_support_modules\":{\"data\":" +
                   modules + "}}},\"appearance\":{\"bottom_menu\":{\"bottom_menu_items\":" + items + "}}}");
}

QStringList itemNames(const AppSettings& settings)
{
    QStringList names;
    // Dereferences appearance, bottomMenu and bottomMenuItems without checks, so callers must pass
    // documents that carry a bottom menu list.
    for (const BottomMenuItem& item : *settings.appearance->bottomMenu->bottomMenuItems)
        names << item.itemName.value_or(QStringLiteral("?"));
    return names;
}

// One module switched on with both module_data keys non-empty. The "intercom half set" row shows
// that an empty key makes the module count as not active.
const QByteArray intercom =
    R"([{"module":"intercom","module_status":1,"module_data":{"ios_app_id":"a","ios_api_key":"k"}}])";

} // namespace

// QtTest runs the private slots, and it feeds each name_data slot row by row into the slot of the
// same name.
class SettingsDerivedTest : public QObject {
    Q_OBJECT

private slots:
    // The expected base is aws_url, user_id and app_id joined by "/" with a trailing "/", where
    // absent ids become 0 and no slash is stripped: aws_url "u" alone gives "u/0/0/". The login
    // URL appends login_screen.background to the base, or equals the base when there is no
    // background.
    void assetURLs_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("login");

        QTest::newRow("empty") << QByteArray("{}") << "/0/0/"
                               << "/0/0/";
        QTest::newRow("slash kept, user absent")
            << QByteArray(R"({"aws_url":"cdn.example/","app_id":7})") << "cdn.example//0/7/"
            << "cdn.example//0/7/";
        QTest::newRow("login folder")
            << QByteArray(
                   R"({"aws_url":"cdn.example","user_id":3,"app_id":7,"aws_directory":{"login_screen":{"background":"login/"}}})")
            << "cdn.example/3/7/"
            << "cdn.example/3/7/login/";
        QTest::newRow("no background")
            << QByteArray(R"({"aws_url":"u","aws_directory":{"login_screen":{}}})") << "u/0/0/"
            << "u/0/0/";
    }

    void assetURLs()
    {
        QFETCH(QByteArray, json);
        const AppSettings settings = decoded(json);
        QTEST(settings.assetBaseURL(), "base");
        QTEST(settings.loginRegisterAssetURL(), "login");
    }

    // Type 1 expects aws_url, then the default folder, then the name, with no user or app id. Type
    // 0 or an absent type expects the base URL, then the flaticon folder, then the name. Null is
    // expected for a null name, for an uploaded icon without app_id, for type 1 without a default
    // folder, and whenever aws_url is missing.
    void iconURL_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("iconType"); // -1: absent
        QTest::addColumn<QString>("url");  // empty: nothing

        const QByteArray full =
            R"({"aws_url":"cdn.example","user_id":3,"app_id":7,"aws_directory":{"Icons":{"flaticon":"icons/flat/","default":"/defaults"}}})";
        QTest::newRow("default icon") << full << "home.svg" << 1 << "cdn.example/defaults/home.svg";
        QTest::newRow("uploaded icon") << full << "home.svg" << 0 << "cdn.example/3/7/icons/flat/home.svg";
        QTest::newRow("type absent") << full << "a.svg" << -1 << "cdn.example/3/7/icons/flat/a.svg";
        // An empty name is not treated as absent: the URL is still built and ends at the folder.
        QTest::newRow("empty name passes") << full << "" << 1 << "cdn.example/defaults/";
        QTest::newRow("no name") << full << QString() << 1 << QString();
        QTest::newRow("uploaded, app id absent")
            << QByteArray(R"({"aws_url":"u","user_id":3,"aws_directory":{"Icons":{"flaticon":"f/"}}})") << "a"
            << 0 << QString();
        QTest::newRow("default, no default folder")
            << QByteArray(
                   R"({"aws_url":"u","user_id":3,"app_id":7,"aws_directory":{"Icons":{"flaticon":"f/"}}})")
            << "a" << 1 << QString();
        QTest::newRow("no aws url") << QByteArray(R"({"aws_directory":{"Icons":{"default":"d"}}})") << "a"
                                    << 1 << QString();
    }

    void iconURL()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(int, iconType);
        QFETCH(QString, url);
        // Null names and negative types become std::nullopt, because a QString or int column
        // cannot hold an absent optional directly.
        const auto result =
            decoded(json).iconURL(name.isNull() ? std::nullopt : std::optional<QString>(name),
                                  iconType < 0 ? std::nullopt : std::optional<qint64>(iconType));
        // Presence is compared first, so an unexpected URL fails here instead of being compared
        // against a null string.
        QCOMPARE(result.has_value(), !url.isNull());
        if (result)
            QCOMPARE(*result, url);
    }

    // Only the exact lowercase strings map to a height, layout-0 to 60 and layout-1 to 80. A
    // different case or an absent layout gives 0.
    void pageRowHeight_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("height");
        QTest::newRow("layout-0") << QByteArray(R"({"pages_layout":"layout-0"})") << 60.0;
        QTest::newRow("layout-1") << QByteArray(R"({"pages_layout":"layout-1"})") << 80.0;
        QTest::newRow("capital L") << QByteArray(R"({"pages_layout":"Layout-0"})") << 0.0;
        QTest::newRow("absent") << QByteArray("{}") << 0.0;
    }

    void pageRowHeight()
    {
        QFETCH(QByteArray, json);
        QTEST(decoded<PageSettings>(json).pageRowHeight(), "height");
    }

    // activeChatModule is expected to return the entry with module_status 1 even if it lacks its
    // data. isChatModuleActive also requires the data for that kind of module: a non-empty licence
    // id, both identifier keys, a module_url for the URL modules, or a module_script for any other
    // name. Names match case sensitively, so a capitalised name falls under the script rule.
    void chatModules_data()
    {
        QTest::addColumn<QByteArray>("modules");
        QTest::addColumn<QString>("active"); // module name of the active entry, empty: none
        QTest::addColumn<bool>("chatActive");

        QTest::newRow("second is on")
            << QByteArray(
                   R"([{"module":"zendesk","module_status":0,"module_data":{"module_account_key":"k"}},{"module":"livechat","module_status":1,"module_data":{"module_licence_id":"9"}}])")
            << "livechat" << true;
        QTest::newRow("livechat without licence")
            << QByteArray(
                   R"([{"module":"livechat","module_status":1,"module_data":{"module_licence_id":""}}])")
            << "livechat" << false;
        QTest::newRow("unknown name needs script")
            << QByteArray(R"([{"module":"crisp","module_status":1,"module_data":{"module_script":"<s>"}}])")
            << "crisp" << true;
        QTest::newRow("capital Z uses script")
            << QByteArray(
                   R"([{"module":"Zendesk","module_status":1,"module_data":{"module_account_key":"k"}}])")
            << "Zendesk" << false;
        QTest::newRow("intercom half set")
            << QByteArray(
                   R"([{"module":"intercom","module_status":1,"module_data":{"ios_app_id":"a","ios_api_key":""}}])")
            << "intercom" << false;
        QTest::newRow("web chat url")
            << QByteArray(
                   R"([{"module":"hubspot_url","module_status":1,"module_data":{"module_url":"h.example"}}])")
            << "hubspot_url" << true;
        QTest::newRow("configured but off")
            << QByteArray(R"([{"module":"tawkto","module_status":0,"module_data":{"module_url":"u"}}])")
            << QString() << false;
        QTest::newRow("no module data")
            << QByteArray(R"([{"module":"custom_url","module_status":1}])") << "custom_url" << false;
        QTest::newRow("empty list") << QByteArray("[]") << QString() << false;
    }

    void chatModules()
    {
        QFETCH(QByteArray, modules);
        QFETCH(QString, active);
        const AppSettings settings = chatDocument(modules, "[]");
        const std::optional<Datum> module = settings.activeChatModule();
        QCOMPARE(module ? module->module.value_or(QString()) : QString(), active);
        QTEST(settings.isChatModuleActive(), "chatActive");
        // A default AppSettings has no billing chain at all; both getters must report no module
        // instead of dereferencing it.
        QVERIFY(!AppSettings{}.activeChatModule());
        QVERIFY(!AppSettings{}.isChatModuleActive());
    }

    void chatTabMovesToIntercom()
    {
        // The chat tab sits at index 1 with status 1, and the active module from the intercom
        // fixture qualifies it for the move.
        AppSettings settings = chatDocument(
            intercom,
            R"([{"item_name":"A","actual_position":0},{"item_name":"Chat","item_type":"chat","status":1,"actual_position":1},{"item_name":"B","actual_position":3},{"item_name":"C"}])");
        settings.moveChatTabToIntercomLauncher();
        QCOMPARE(itemNames(settings), (QStringList{"A", "B", "C"}));
        const auto& items = *settings.appearance->bottomMenu->bottomMenuItems;
        // A before the removed tab keeps position 0.
        QCOMPARE(items.at(0).actualPosition, 0);
        // B moved one place to the front, so its tab index drops with it.
        QCOMPARE(items.at(1).actualPosition, 2);
        // C never had actual_position and must not gain one from the shift.
        QVERIFY(!items.at(2).actualPosition);
        // The move also switches the module's showChatonAllScreen to 1.
        QCOMPARE(settings.billing->subscriptionAddOns->customerSupportModules->data->at(0)
                     .moduleData->showChatonAllScreen,
                 1);

        // A second call once the tab is gone must change nothing, including the module flag.
        const AppSettings once = settings;
        settings.moveChatTabToIntercomLauncher();
        QVERIFY(settings == once);
    }

    // A different active module, or a chat tab with status 0, leaves the menu as it was. The "chat
    // last" row shows the tab is still removed when no item follows it.
    void chatTabUntouched_data()
    {
        QTest::addColumn<QByteArray>("modules");
        QTest::addColumn<QByteArray>("items");
        QTest::addColumn<QStringList>("names");

        const QByteArray zendesk =
            R"([{"module":"zendesk","module_status":1,"module_data":{"module_account_key":"k"}}])";
        QTest::newRow("zendesk active")
            << zendesk
            << QByteArray(R"([{"item_name":"A"},{"item_name":"Chat","item_type":"chat","status":1}])")
            << QStringList{"A", "Chat"};
        QTest::newRow("chat tab off")
            << intercom
            << QByteArray(R"([{"item_name":"A"},{"item_name":"Chat","item_type":"chat","status":0}])")
            << QStringList{"A", "Chat"};
        QTest::newRow("chat last")
            << intercom
            << QByteArray(
                   R"([{"item_name":"A","actual_position":0},{"item_name":"Chat","item_type":"chat","status":1}])")
            << QStringList{"A"};
    }

    void chatTabUntouched()
    {
        QFETCH(QByteArray, modules);
        QFETCH(QByteArray, items);
        AppSettings settings = chatDocument(modules, items);
        const AppSettings before = settings;
        settings.moveChatTabToIntercomLauncher();
        QTEST(itemNames(settings), "names");
        // Nothing but the removal changes the menu; the first item keeps its position.
        QCOMPARE(settings.appearance->bottomMenu->bottomMenuItems->at(0),
                 before.appearance->bottomMenu->bottomMenuItems->at(0));
        // Only when no item was removed must the whole document, module data included, equal the
        // copy.
        if (itemNames(settings) == itemNames(before))
            QVERIFY(settings == before);
    }

    // The side menu is expected on when enable_menu is absent or 1, and off for 2. The bottom menu
    // needs at least one item with status 1 and an enable_bottom_menu that is absent or non-zero,
    // so 5 counts as on while an empty document gives false.
    void menuFlags_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("sideMenu");
        QTest::addColumn<bool>("bottomMenu");

        QTest::newRow("empty") << QByteArray("{}") << true << false;
        QTest::newRow("side menu 1") << QByteArray(R"({"appearance":{"side_menu":{"enable_menu":1}}})")
                                     << true << false;
        QTest::newRow("side menu 2") << QByteArray(R"({"appearance":{"side_menu":{"enable_menu":2}}})")
                                     << false << false;
        QTest::newRow("bottom flag absent")
            << QByteArray(R"({"appearance":{"bottom_menu":{"bottom_menu_items":[{"status":1}]}}})") << true
            << true;
        QTest::newRow("bottom flag 0")
            << QByteArray(
                   R"({"appearance":{"bottom_menu":{"enable_bottom_menu":0,"bottom_menu_items":[{"status":1}]}}})")
            << true << false;
        QTest::newRow("bottom flag 5")
            << QByteArray(
                   R"({"appearance":{"bottom_menu":{"enable_bottom_menu":5,"bottom_menu_items":[{"status":1}]}}})")
            << true << true;
        QTest::newRow("no active item")
            << QByteArray(
                   R"({"appearance":{"bottom_menu":{"enable_bottom_menu":1,"bottom_menu_items":[{"status":0}]}}})")
            << true << false;
    }

    void menuFlags()
    {
        QFETCH(QByteArray, json);
        const AppSettings settings = decoded(json);
        QTEST(settings.isSideMenuEnabled(), "sideMenu");
        QTEST(settings.isBottomMenuEnabled(), "bottomMenu");
    }

    void socialItems()
    {
        // The rows mix the cases the filter and sort must handle: no position, unordered
        // positions, an empty value, status 0 and a missing value.
        const AppSettings settings =
            decoded(R"({"appearance":{"side_menu":{"social_menu_status":1,"social_menu":[
            {"status":1,"item_name":"none","item_value":"a"},{"status":1,"item_position":2,"item_name":"two","item_value":"b"},
            {"status":1,"item_position":1,"item_name":"one","item_value":""},{"status":1,"item_position":0,"item_name":"zero","item_value":"d"},
            {"status":0,"item_position":0,"item_name":"off","item_value":"e"},{"status":1,"item_name":"no value"}]}}})");
        QStringList names;
        for (const SocialMenu& entry : settings.activeSocialMenuItems())
            names << *entry.itemName;
        // Status 1 entries with item_value present are kept, even when the value is empty, and
        // they are sorted by item_position with an absent position ahead of 0. The status 0 entry
        // and the one without item_value drop out.
        QCOMPARE(names, (QStringList{"none", "zero", "one", "two"}));

        AppSettings off = settings;
        // Clearing the group flag must empty the result whatever the item statuses are.
        off.appearance->sideMenu->socialMenuStatus = 0;
        QVERIFY(off.activeSocialMenuItems().isEmpty());
    }

    // Each item is expected only when enable_customer_information_bool is 1, its own flag is 1 and
    // its title is non-empty. Without the group switch, every item is off, and an email flag of 2
    // counts as off.
    void customerInformation_data()
    {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<bool>("share");
        QTest::addColumn<bool>("email");
        QTest::addColumn<bool>("phone");

        QTest::newRow("all on")
            << QByteArray(
                   R"({"enable_customer_information_bool":1,"enable_share_app_bool":1,"share_app_title":"t","share_app_value":"v","enable_business_email_bool":1,"business_email_title":"t","business_email_value":"v","enable_business_phone_bool":1,"business_phone_title":"t","business_phone_value":"v"})")
            << true << true << true;
        QTest::newRow("group switch missing")
            << QByteArray(R"({"enable_share_app_bool":1,"share_app_title":"t","share_app_value":"v"})")
            << false << false << false;
        QTest::newRow("empty title")
            << QByteArray(
                   R"({"enable_customer_information_bool":1,"enable_share_app_bool":1,"share_app_title":"","share_app_value":"v","enable_business_email_bool":2,"business_email_title":"t","business_email_value":"v"})")
            << false << false << false;
    }

    void customerInformation()
    {
        QFETCH(QByteArray, info);
        // The info object is spliced unquoted under appearance.customer_information.
        const AppSettings settings = decoded("{\"appearance\":{\"customer_information\":" + info + "}}");
        QTEST(settings.isShareAppEnabled(), "share");
        QTEST(settings.isBusinessEmailEnabled(), "email");
        QTEST(settings.isBusinessPhoneEnabled(), "phone");
    }

    // Only header icons count: a back or profile icon with is_black 0 gives false. A missing icon,
    // a missing is_black, the value 2 or a listing icon with 0 keeps the result true.
    void headerIconsBlack_data()
    {
        QTest::addColumn<QByteArray>("style");
        QTest::addColumn<bool>("black");
        QTest::newRow("no icons") << QByteArray("{}") << true;
        QTest::newRow("back icon 0") << QByteArray(R"({"header_back_icon":{"is_black":0}})") << false;
        QTest::newRow("back icon 2") << QByteArray(R"({"header_back_icon":{"is_black":2}})") << true;
        QTest::newRow("title only") << QByteArray(R"({"header_cart_icon":{"title":"Cart"}})") << true;
        QTest::newRow("profile icon 0") << QByteArray(R"({"header_profile_icon":{"is_black":0}})") << false;
        QTest::newRow("only a listing icon 0")
            << QByteArray(R"({"listing_sort_icon":{"is_black":0}})") << true;
    }

    void headerIconsBlack()
    {
        QFETCH(QByteArray, style);
        QTEST(decoded<BaseStyle>(style).areHeaderIconsBlack(), "black");
    }

    // With five items, positions 0 to 4 are tabs and 5 is not. With six items, position 3 is still
    // a tab but 4 is not, since that slot is the More tab. An absent position gives no tab.
    void visibleTab_data()
    {
        QTest::addColumn<int>("actualPosition"); // -1: absent
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("tab"); // -1: not visible
        QTest::newRow("five items, fifth") << 4 << 5 << 4;
        QTest::newRow("five items, beyond") << 5 << 5 << -1;
        QTest::newRow("six items, fourth") << 3 << 6 << 3;
        QTest::newRow("six items, fifth is More") << 4 << 6 << -1;
        QTest::newRow("absent") << -1 << 2 << -1;
    }

    void visibleTab()
    {
        QFETCH(int, actualPosition);
        QFETCH(int, itemCount);
        QFETCH(int, tab);
        // A default item has no actualPosition, and one is set only for non-negative rows.
        BottomMenuItem item;
        if (actualPosition >= 0)
            item.actualPosition = actualPosition;
        const std::optional<qint64> index = visibleTabIndex(item, itemCount);
        QCOMPARE(index ? int(*index) : -1, tab);
    }

    // bold and light read their own keys, and an empty folder string counts as none. Bold matches
    // no key and is expected to fall back to flaticon, while regular gives none when its key is
    // missing instead of falling back.
    void iconFolder_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("folder"); // empty: nothing
        QTest::newRow("bold") << "bold"
                              << "b/";
        QTest::newRow("Bold picks flaticon") << "Bold"
                                             << "f/";
        QTest::newRow("light is empty") << "light" << QString();
        QTest::newRow("regular absent") << "regular" << QString();
    }

    void iconFolder()
    {
        QFETCH(QString, style);
        QFETCH(QString, folder);
        const auto directory = decoded<AwsDirectory>(R"({"Icons":{"bold":"b/","flaticon":"f/","light":""}})");
        QCOMPARE(directory.iconFolder(style).value_or(QString()), folder);
    }

    void attributeIcons()
    {
        const auto directory = decoded<AwsDirectory>(R"({"Icons":{"flaticon":"f/"}})");
        // An absolute URL passes through unchanged, whatever the base, user and folder are.
        QCOMPARE(
            attributeIconURL(QStringLiteral("http://x.example/a.png"), QStringLiteral("u"), 1, 2, directory),
            QStringLiteral("http://x.example/a.png"));
        // A relative name is built like an uploaded icon, with an absent user id as 0: base u, app
        // 2 and folder f/ give u/0/2/f/a.png.
        QCOMPARE(attributeIconURL(QStringLiteral("a.png"), QStringLiteral("u"), std::nullopt, 2, directory),
                 QStringLiteral("u/0/2/f/a.png"));
    }

    // Surrounding whitespace and the # are optional, and three digits expand by doubling each one.
    // The five-digit row expects the mid-grey fallback, and an absent string expects black.
    void hexColors_data()
    {
        QTest::addColumn<QString>("hex"); // null: absent
        QTest::addColumn<QColor>("color");
        QTest::newRow("six digits") << "#FF0000" << QColor(255, 0, 0);
        QTest::newRow("three digits, lower case, spaces") << " #abc\n" << QColor(0xAA, 0xBB, 0xCC);
        QTest::newRow("no hash") << "00ff00" << QColor(0, 255, 0);
        QTest::newRow("five digits") << "#12345" << QColor::fromRgbF(0.5f, 0.5f, 0.5f);
        QTest::newRow("absent") << QString() << QColor(Qt::black);
    }

    void hexColors()
    {
        QFETCH(QString, hex);
        QTEST(hexStringToUIColor(hex.isNull() ? std::nullopt : std::optional<QString>(hex)), "color");
    }

    void hexAlphaAndPalette()
    {
        // An alpha of 0.5 becomes 128 on a parsed colour. The absent and four-digit inputs keep
        // 255, so their fallbacks ignore the alpha argument.
        QCOMPARE(hexStringToUIColor(QStringLiteral("#FF0000"), 0.5).alpha(), 128);
        QCOMPARE(hexStringToUIColor(std::nullopt, 0.5).alpha(), 255);
        QCOMPARE(hexStringToUIColor(QStringLiteral("#1234"), 0.5).alpha(), 255);
        QCOMPARE(AppColors::gray1E1E1E(), QColor(0x1E, 0x1E, 0x1E));
        QCOMPARE(AppColors::grayEBEBEB(), QColor(0xEB, 0xEB, 0xEB));
    }

    // A new configuration is expected when nothing is stored or when init_updated_at differs. _id
    // is ignored, and two absent times count as equal, so no fetch happens.
    void probeAnnouncesConfiguration_data()
    {
        QTest::addColumn<QByteArray>("stored"); // empty: nothing stored
        QTest::addColumn<QByteArray>("probe");
        QTest::addColumn<bool>("fetch");
        QTest::newRow("first probe") << QByteArray() << QByteArray(R"({"init_updated_at":"t1"})") << true;
        QTest::newRow("same time") << QByteArray(R"({"_id":"a","init_updated_at":"t1"})")
                                   << QByteArray(R"({"_id":"b","init_updated_at":"t1"})") << false;
        QTest::newRow("other time") << QByteArray(R"({"init_updated_at":"t1"})")
                                    << QByteArray(R"({"init_updated_at":"t2"})") << true;
        QTest::newRow("both absent") << QByteArray("{}") << QByteArray("{}") << false;
    }

    void probeAnnouncesConfiguration()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, probe);
        const std::optional<InitData> previous =
            stored.isEmpty() ? std::nullopt : std::optional(decoded<InitData>(stored));
        QTEST(decoded<InitData>(probe).announcesNewConfiguration(previous), "fetch");
    }
};

ZEPH_TEST_MAIN(SettingsDerivedTest)
#include "tst_SettingsDerived.moc"

/*
 * Tests the JSON record layer for the settings types: decoding bytes or JSON values into typed
 * records, encoding them back, and the error text when decoding fails. Fixture documents must
 * survive decode, encode and decode again unchanged. Table-driven cases fix which inputs are
 * accepted and what they encode back to, and which are rejected with a message built from a dotted
 * and bracketed path. Another table requires the direct text reader, fromJsonBytes, to reach the
 * same outcome as fromJsonDocumentBytes on every input. Copy independence and the decoding of
 * lists on their own are checked last.
 */
#include "App/Settings/AppSettings.h"
#include "TestSupport/TestMain.h"

#include <QFile>

using namespace app;

namespace {

// Reads a fixture by name from the settings folder under ZEPH_FIXTURES_DIR; a missing or
// unreadable file stops the whole run through qFatal instead of failing one case, so every fixture
// named below must exist.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(ZEPH_FIXTURES_DIR "/settings/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Invalid JSON or a non-object document gives an empty QJsonObject here, so callers only pass text
// already known to hold an object.
QJsonObject object(const QByteArray& json)
{
    return QJsonDocument::fromJson(json).object();
}

// Round trip for record type R: the bytes decode to R, R encodes to an object that must equal the
// parsed input, and that object decodes to a record equal to the first one.
template <class R> void checkRoundTrip(const QByteArray& json)
{
    // The decoder fills error only on failure; its text becomes the failure message.
    record::DecodeError error;
    const std::optional<R> first = record::fromJsonBytes<R>(json, &error);
    QVERIFY2(first, qPrintable(error.text()));
    const QJsonObject encoded = record::toJson(*first);
    // Every key of the document is one the records know, so nothing may be lost or renamed.
    QCOMPARE(encoded, object(json));
    // Decodes through the QJsonValue entry point rather than bytes, so both roads see the same
    // content.
    const std::optional<R> second = record::fromJsonValue<R>(encoded);
    QVERIFY(second);
    QVERIFY(*second == *first);
}

} // namespace

class SettingsRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Each fixture is a full document for one record type, and each of the three types gets its
    // own round trip.
    void fixturesRoundTrip()
    {
        checkRoundTrip<AppSettings>(fixture(QStringLiteral("AppSettings.json")));
        checkRoundTrip<InitData>(fixture(QStringLiteral("InitData.json")));
        checkRoundTrip<Master>(fixture(QStringLiteral("Master.json")));
    }

    // Spot-checks values deep in the fixture; nested records and lists sit behind optional
    // wrappers reached with -> and indexed with at().
    void fixtureValues()
    {
        const auto settings = record::fromJsonBytes<AppSettings>(fixture(QStringLiteral("AppSettings.json")));
        QVERIFY(settings);
        QCOMPARE(settings->appID, 1307);
        QCOMPARE(settings->CmsUserCanRegister, true);
        // Path: the third primary menu item, its first child, then that child's first child.
        QCOMPARE(settings->appearance->sideMenu->primaryMenu->at(2).children->at(0).children->at(0).itemName,
                 QStringLiteral("V60 Basics"));
        QCOMPARE(settings->appMonetization->ios->blogListAds->at(0).adPosition, AdPosition::bottom);
        QCOMPARE(settings->appMonetization->ios->blogListAds->at(1).adType, AdType::banner);
        const auto& store = settings->billing->subscriptionAddOns->multisiteSupportFeature->data
                                ->multisiteConnectedStores->at(1);
        // QCOMPARE on doubles uses Qt's fuzzy floating-point comparison, so the decoded latitude
        // need not match bit for bit.
        QCOMPARE(store.mapCoordinates->latitude, 53.3498);
        QCOMPARE(settings->appearance->baseStyle->buttonBackgroundColorObject->appData->colors->at(1).alpha,
                 0.85);
    }

    // An empty object decodes to a default AppSettings, and a default AppSettings encodes to an
    // empty object, so unset fields write no key at all rather than null.
    void emptyRecord()
    {
        const auto settings = record::fromJsonBytes<AppSettings>("{}");
        QVERIFY(settings);
        QVERIFY(*settings == AppSettings{});
        QCOMPARE(record::toJson(*settings), QJsonObject());
    }

    // Input document, and what it encodes back to: absent, null, unknown and misspelt keys vanish.
    void accepted_data()
    {
        // input is the raw document; encoded is what toJson must produce for the decoded record.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("encoded");

        QTest::newRow("int") << QByteArray(R"({"app_id":12})") << QByteArray(R"({"app_id":12})");
        // 12.0 has no fraction, so it fills the integer field and encodes back as 12.
        QTest::newRow("int written with .0")
            << QByteArray(R"({"app_id":12.0})") << QByteArray(R"({"app_id":12})");
        QTest::newRow("negative int") << QByteArray(R"({"general":{"enable_language_selection":-1}})")
                                      << QByteArray(R"({"general":{"enable_language_selection":-1}})");
        // null is treated like an absent key: the field stays unset and the key is dropped when
        // encoding.
        QTest::newRow("null int") << QByteArray(R"({"app_id":null})") << QByteArray("{}");
        QTest::newRow("bool") << QByteArray(R"({"cms_users_can_register":false})")
                              << QByteArray(R"({"cms_users_can_register":false})");
        // An empty string is a set value, distinct from an absent one, so it survives encoding.
        QTest::newRow("empty string stays") << QByteArray(R"({"_id":""})") << QByteArray(R"({"_id":""})");
        // distanceInMetter is a double field, and an integer literal is accepted for it.
        QTest::newRow("double takes integer")
            << QByteArray(
                   R"({"billing":{"subscription_add_ons":{"multisite_support_feature":{"data":{"multisite_connected_stores":[{"distanceInMetter":120}]}}}}})")
            << QByteArray(
                   R"({"billing":{"subscription_add_ons":{"multisite_support_feature":{"data":{"multisite_connected_stores":[{"distanceInMetter":120}]}}}}})");
        // Unknown keys are ignored at every level; general still encodes as {} because it is a
        // known record that was set, even with all its keys dropped.
        QTest::newRow("unknown keys")
            << QByteArray(R"({"app_id":1,"colour_scheme":"dark","general":{"beta":1}})")
            << QByteArray(R"({"app_id":1,"general":{}})");
        // An empty list is kept as a set value, unlike null.
        QTest::newRow("empty lists stay")
            << QByteArray(R"({"appearance":{"side_menu":{"primary_menu":[{"children":[]}]}}})")
            << QByteArray(R"({"appearance":{"side_menu":{"primary_menu":[{"children":[]}]}}})");
        // An empty nested object is kept as a set record with no fields.
        QTest::newRow("empty records stay")
            << QByteArray(R"({"appearance":{"side_menu":{},"bottom_menu":{"enable_bottom_menu":1}}})")
            << QByteArray(R"({"appearance":{"side_menu":{},"bottom_menu":{"enable_bottom_menu":1}}})");
        // Only login_module is read by the appearance record; loginsignupScreen goes like any
        // unknown key.
        QTest::newRow("login_module key")
            << QByteArray(R"({"appearance":{"loginsignupScreen":{},"login_module":{"design_id":"d"}}})")
            << QByteArray(R"({"appearance":{"login_module":{"design_id":"d"}}})");
        // The category settings record reads tile_background_color_object; the title_ key is
        // unknown to it.
        QTest::newRow("tile, not title")
            << QByteArray(
                   R"({"category_settings":{"title_background_color_object":{},"tile_background_color_object":{}}})")
            << QByteArray(R"({"category_settings":{"tile_background_color_object":{}}})");
        // Only the second spelling is read, and the output holds 0, so the 1 under the other key
        // never reaches the field.
        QTest::newRow("thumbnail key of pages")
            << QByteArray(
                   R"({"cms_settings":{"show_media_as_thumbnial_on_pages_detail_page":1,"show_media_as_thumbnail_on_pages_detail_page":0}})")
            << QByteArray(R"({"cms_settings":{"show_media_as_thumbnail_on_pages_detail_page":0}})");
        // The bottom menu item reads invidual_selected_item_id as it stands; the individual_ key
        // is unknown and dropped.
        QTest::newRow("bottom item id key")
            << QByteArray(
                   R"({"appearance":{"bottom_menu":{"bottom_menu_items":[{"individual_selected_item_id":"4","invidual_selected_item_id":"5"}]}}})")
            << QByteArray(
                   R"({"appearance":{"bottom_menu":{"bottom_menu_items":[{"invidual_selected_item_id":"5"}]}}})");
        // item_is_default and item_id_sel are separate fields, and both are kept.
        QTest::newRow("is_default apart")
            << QByteArray(
                   R"({"appearance":{"side_menu":{"default_menu":{"item_is_default":1,"item_id_sel":"0"}}}})")
            << QByteArray(
                   R"({"appearance":{"side_menu":{"default_menu":{"item_is_default":1,"item_id_sel":"0"}}}})");
        // Keys match case-sensitively: lowercase icons is dropped while Icons is kept, and
        // customCMS is not a key of the CustomCms record, so that record encodes empty.
        QTest::newRow("aws keys by case")
            << QByteArray(
                   R"({"aws_directory":{"icons":{"flaticon":"f"},"Icons":{"flaticon":"f","default":"d"},"CustomCms":{"customCMS":"x"},"SocialIcon":{"default":""}}})")
            << QByteArray(
                   R"({"aws_directory":{"Icons":{"flaticon":"f","default":"d"},"CustomCms":{},"SocialIcon":{"default":""}}})");
        // product_lists_page_ads is the known key; product_list_page_ads is dropped.
        QTest::newRow("product ads key")
            << QByteArray(
                   R"({"app_monetization":{"ios":{"product_list_page_ads":[],"product_lists_page_ads":[],"web_view_ads":[]}}})")
            << QByteArray(R"({"app_monetization":{"ios":{"product_lists_page_ads":[],"web_view_ads":[]}}})");
        // Enum fields decode from their exact texts and encode back to them; a null enum is
        // dropped like any null field.
        QTest::newRow("enum texts")
            << QByteArray(
                   R"({"app_monetization":{"ios":{"web_view_ads":[{"ad_position":"top","ad_type":"banner"},{"ad_position":"bottom","ad_type":null}]}}})")
            << QByteArray(
                   R"({"app_monetization":{"ios":{"web_view_ads":[{"ad_position":"top","ad_type":"banner"},{"ad_position":"bottom"}]}}})");
        // The same key name has a different type per record: ad_position is an integer in an
        // app_monetization_data entry but enum text inside its location list.
        QTest::newRow("placement position is a number")
            << QByteArray(
                   R"({"app_monetization_data":[{"ad_position":2,"location":[{"ad_position":"bottom"}]}]})")
            << QByteArray(
                   R"({"app_monetization_data":[{"ad_position":2,"location":[{"ad_position":"bottom"}]}]})");
    }

    // Checks the encoding against the expected object, then that the encoding decodes back to the
    // same record, so one pass through encode reaches a stable form.
    void accepted()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, encoded);
        record::DecodeError error;
        const auto settings = record::fromJsonBytes<AppSettings>(input, &error);
        QVERIFY2(settings, qPrintable(error.text()));
        QCOMPARE(record::toJson(*settings), object(encoded));
        // Compares two std::optional<AppSettings>, which are equal only when both hold equal
        // records.
        QVERIFY(record::fromJsonValue<AppSettings>(record::toJson(*settings)) == settings);
    }

    // A wrong type anywhere fails the whole document, and the message names the place.
    void rejected_data()
    {
        // message is the whole DecodeError::text(): the path, with keys joined by dots and list
        // indices in brackets, then a colon and the reason.
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");

        QTest::newRow("int as string")
            << QByteArray(R"({"app_id":"12"})") << "app_id: expected integer, got string";
        // A number with a fraction gets its own wording, apart from other type mismatches.
        QTest::newRow("int with fraction")
            << QByteArray(R"({"app_id":12.5})") << "app_id: expected integer, got number with a fraction";
        QTest::newRow("int as bool") << QByteArray(R"({"general":{"enable_offline_mode":true}})")
                                     << "general.enable_offline_mode: expected integer, got boolean";
        // No coercion runs between integer and boolean in either direction.
        QTest::newRow("bool as number") << QByteArray(R"({"cms_users_can_register":1})")
                                        << "cms_users_can_register: expected boolean, got integer";
        QTest::newRow("string as number")
            << QByteArray(R"({"web_view_settings":{"native_loader_duration":3}})")
            << "web_view_settings.native_loader_duration: expected string, got integer";
        QTest::newRow("deep side menu flag")
            << QByteArray(R"({"appearance":{"side_menu":{"settings":{"enable_haptic_on_touch":"1"}}}})")
            << "appearance.side_menu.settings.enable_haptic_on_touch: expected integer, got string";
        // Indices count every element, including the empty objects before the bad one:
        // primary_menu[1], children[1], children[0].
        QTest::newRow("deep child status")
            << QByteArray(
                   R"({"appearance":{"side_menu":{"primary_menu":[{},{"children":[{},{"children":[{"status":"1"}]}]}]}}})")
            << "appearance.side_menu.primary_menu[1].children[1].children[0].status: expected integer, got "
               "string";
        // One bad element fails the whole document, and the path points at that element's index.
        QTest::newRow("list with a number") << QByteArray(R"({"app_monetization_data":[{"name":"a"},5]})")
                                            << "app_monetization_data[1]: expected object, got integer";
        // Unlike a null field, a null element inside a list is an error.
        QTest::newRow("null list element")
            << QByteArray(R"({"appearance":{"bottom_menu":{"bottom_menu_items":[null]}}})")
            << "appearance.bottom_menu.bottom_menu_items[0]: expected object, got null";
        QTest::newRow("object for list")
            << QByteArray(R"({"tags_settings":{"text_color_object":{"app_data":{"colors":{"alpha":1}}}}})")
            << "tags_settings.text_color_object.app_data.colors: expected array, got object";
        QTest::newRow("numbers in locations")
            << QByteArray(R"({"tags_settings":{"text_color_object":{"app_data":{"locations":["0%",50]}}}})")
            << "tags_settings.text_color_object.app_data.locations[1]: expected string, got integer";
        QTest::newRow("alpha as string")
            << QByteArray(
                   R"({"tags_settings":{"text_color_object":{"app_data":{"colors":[{"alpha":"1"}]}}}})")
            << "tags_settings.text_color_object.app_data.colors[0].alpha: expected number, got string";
        // angle is an integer field, so 45.5 fails with the fraction wording.
        QTest::newRow("angle with fraction")
            << QByteArray(R"({"tags_settings":{"text_color_object":{"app_data":{"angle":45.5}}}})")
            << "tags_settings.text_color_object.app_data.angle: expected integer, got number with a fraction";
        QTest::newRow("folder as number") << QByteArray(R"({"aws_directory":{"Icons":{"bold":1}}})")
                                          << "aws_directory.Icons.bold: expected string, got integer";
        QTest::newRow("record as string") << QByteArray(R"({"aws_directory":{"login_screen":"login/"}})")
                                          << "aws_directory.login_screen: expected object, got string";
        // Enum texts match case-sensitively, and the message quotes the rejected text.
        QTest::newRow("enum case")
            << QByteArray(R"({"app_monetization":{"ios":{"web_view_ads":[{"ad_position":"Top"}]}}})")
            << R"(app_monetization.ios.web_view_ads[0].ad_position: unknown value "Top")";
        QTest::newRow("enum empty")
            << QByteArray(R"({"app_monetization":{"ios":{"page_lists_ads":[{"ad_position":""}]}}})")
            << R"(app_monetization.ios.page_lists_ads[0].ad_position: unknown value "")";
        // A number given for an enum is a type mismatch expecting a string, not an unknown value.
        QTest::newRow("enum number")
            << QByteArray(R"({"app_monetization":{"ios":{"page_lists_ads":[{"ad_position":1}]}}})")
            << "app_monetization.ios.page_lists_ads[0].ad_position: expected string, got integer";
        QTest::newRow("ad type")
            << QByteArray(R"({"app_monetization":{"ios":{"page_lists_ads":[{"ad_type":"video"}]}}})")
            << R"(app_monetization.ios.page_lists_ads[0].ad_type: unknown value "video")";
        QTest::newRow("place with bad position")
            << QByteArray(
                   R"({"app_monetization_data":[{"location":[{"ad_position":"bottom"},{"ad_position":"middle"}]}]})")
            << R"(app_monetization_data[0].location[1].ad_position: unknown value "middle")";
        QTest::newRow("placement position text")
            << QByteArray(R"({"app_monetization_data":[{"ad_position":"top"}]})")
            << "app_monetization_data[0].ad_position: expected integer, got string";
        QTest::newRow("customer information flag")
            << QByteArray(R"({"appearance":{"customer_information":{"enable_business_email_bool":"1"}}})")
            << "appearance.customer_information.enable_business_email_bool: expected integer, got string";
        QTest::newRow("billing")
            << QByteArray(
                   R"({"billing":{"subscription_add_ons":{"customer_support_modules":{"data":[{"module_status":"1"}]}}}})")
            << "billing.subscription_add_ons.customer_support_modules.data[0].module_status: expected "
               "integer, got string";
        // Malformed JSON yields no path, only a byte offset and a parse reason; the input is 10
        // bytes, so offset 10 is its end.
        QTest::newRow("not JSON") << QByteArray("{\"app_id\":")
                                  << "invalid JSON at offset 10: unterminated object";
    }

    void rejected()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        record::DecodeError error;
        QVERIFY(!record::fromJsonBytes<AppSettings>(input, &error));
        QCOMPARE(error.text(), message);
    }

    // Text is read straight into the records; whatever the text holds, the outcome (value, or
    // error text) must be the one the document road gives.
    void textReadingMatchesDocument_data()
    {
        // Only input is listed; the expected outcome is whatever the document reader gives.
        QTest::addColumn<QByteArray>("input");

        QTest::newRow("escapes") << QByteArray("{\"_id\":\"a\\\"b\\\\c\\/d\\n\\u00e9\\u20ac\\u0000\"}");
        QTest::newRow("surrogate pair escape") << QByteArray("{\"_id\":\"\\ud83d\\ude00\"}");
        // A high surrogate with no low surrogate after it.
        QTest::newRow("lone surrogate escape") << QByteArray("{\"_id\":\"\\ud83d\"}");
        QTest::newRow("bad escape") << QByteArray("{\"_id\":\"\\x41\"}");
        QTest::newRow("raw UTF-8") << QByteArray("{\"_id\":\"caf\xc3\xa9 \xe2\x82\xac\"}");
        QTest::newRow("broken UTF-8") << QByteArray("{\"_id\":\"\xff\xfe\"}");
        QTest::newRow("raw tab in string") << QByteArray("{\"_id\":\"a\tb\"}");
        QTest::newRow("escaped key") << QByteArray("{\"app\\u005fid\":5}");
        // Both readers must agree on which duplicate wins and on whether a bad earlier or later
        // value fails the document.
        QTest::newRow("duplicate key") << QByteArray("{\"app_id\":1,\"app_id\":2}");
        QTest::newRow("duplicate, bad first") << QByteArray("{\"app_id\":\"x\",\"app_id\":2}");
        QTest::newRow("duplicate, bad last") << QByteArray("{\"app_id\":2,\"app_id\":\"x\"}");
        QTest::newRow("duplicate, null last") << QByteArray("{\"app_id\":1,\"app_id\":null}");
        QTest::newRow("exponent") << QByteArray("{\"app_id\":1.5e1}");
        QTest::newRow("minus zero") << QByteArray("{\"app_id\":-0}");
        // 2^53 + 1, which a double cannot hold exactly.
        QTest::newRow("beyond doubles") << QByteArray("{\"app_id\":9007199254740993}");
        // Ten times the largest signed 64-bit integer.
        QTest::newRow("beyond 64 bits") << QByteArray("{\"app_id\":92233720368547758070}");
        QTest::newRow("huge exponent") << QByteArray("{\"app_id\":1e400}");
        QTest::newRow("leading zero") << QByteArray("{\"app_id\":01}");
        QTest::newRow("bare minus") << QByteArray("{\"app_id\":-}");
        QTest::newRow("dot without digits") << QByteArray("{\"app_id\":1.}");
        // Whitespace before and after the document and around each token.
        QTest::newRow("white space around") << QByteArray(" \r\n{ \"app_id\" : 3 }\t");
        QTest::newRow("garbage after") << QByteArray("{} x");
        QTest::newRow("trailing comma") << QByteArray("{\"app_id\":1,}");
        QTest::newRow("missing comma") << QByteArray("{\"app_id\":1 \"_id\":\"a\"}");
        // The top level must be an object; arrays, scalars and empty input must fail with the same
        // text on both roads.
        QTest::newRow("array at the top") << QByteArray("[]");
        QTest::newRow("scalar at the top") << QByteArray("null");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbf{}");
        QTest::newRow("capital literal") << QByteArray("{\"cms_users_can_register\":True}");
        QTest::newRow("unknown nested value")
            << QByteArray("{\"zzz\":{\"a\":[1,{\"b\":null},\"s\",true]},\"app_id\":3}");
        // 600 nested arrays under an unknown key; the text reader must skip them with the same
        // outcome as the document reader.
        QTest::newRow("deep unknown value")
            << QByteArray("{\"zzz\":" + QByteArray(600, '[') + QByteArray(600, ']') + "}");
        // Members and nested members are not in the order the records declare them.
        QTest::newRow("members out of order")
            << QByteArray("{\"general\":{\"login_settings\":{\"is_login_first_screen\":1,"
                          "\"guest_browsing_allowed_bool\":0}},\"app_id\":4,\"_id\":\"x\"}");
    }

    // On success only the encodings are compared; on failure the error texts must match word for
    // word.
    void textReadingMatchesDocument()
    {
        QFETCH(QByteArray, input);
        record::DecodeError viaText;
        record::DecodeError viaDocument;
        const auto fromText = record::fromJsonBytes<AppSettings>(input, &viaText);
        const auto fromDocument = record::fromJsonDocumentBytes<AppSettings>(input, &viaDocument);
        QCOMPARE(fromText.has_value(), fromDocument.has_value());
        if (fromText)
            QCOMPARE(record::toJson(*fromText), record::toJson(*fromDocument));
        else
            QCOMPARE(viaText.text(), viaDocument.text());
    }

    // Copies share nested records until one is changed; a change never reaches the other copy.
    void copiesAreIndependent()
    {
        const auto original = record::fromJsonBytes<AppSettings>(fixture(QStringLiteral("AppSettings.json")));
        QVERIFY(original);
        // The copy is taken after decoding, and changing its nested fields must leave the
        // original's fields as they were.
        AppSettings copy = *original;
        QVERIFY(copy == *original);
        // Writes through nested records and into a list element.
        copy.appearance->sideMenu->settings->menuText = QStringLiteral("Changed");
        copy.billing->subscriptionAddOns->customerSupportModules->data->first().moduleStatus = 5;
        QCOMPARE(original->appearance->sideMenu->settings->menuText, QStringLiteral("Harbour Lane Coffee"));
        QCOMPARE(original->billing->subscriptionAddOns->customerSupportModules->data->first().moduleStatus,
                 0);
        QVERIFY(!(copy == *original));
        // Resetting a whole nested record in the copy leaves the original's record set.
        copy.appearance = std::nullopt;
        QVERIFY(original->appearance);
    }

    // Lists of records are decoded on their own too (the stored tab and menu lists).
    void standaloneLists()
    {
        // The second element sets only item_type.
        const QByteArray json =
            R"([{"status":1,"actual_position":3,"item_position":0},{"item_type":"chat"}])";
        // A QList of records is itself a decodable type.
        const auto items = record::fromJsonBytes<QList<BottomMenuItem>>(json);
        QVERIFY(items);
        QCOMPARE(items->size(), 2);
        QCOMPARE(items->at(0).actualPosition, 3);
        QCOMPARE(items->at(0).itemPosition, 0);
        // toJsonValue on the list equals the input array, so fields left unset in the second item
        // are not emitted.
        QCOMPARE(record::toJsonValue(*items), QJsonValue(QJsonDocument::fromJson(json).array()));

        record::DecodeError error;
        QVERIFY(!record::fromJsonBytes<QList<CustomCMSItems>>(R"([{"value":5}])", &error));
        // For a top-level list the path starts directly with the bracketed index.
        QCOMPARE(error.text(), QStringLiteral("[0].value: expected string, got integer"));
    }
};

// The moc include follows because the Q_OBJECT class is declared in this .cpp file.
ZEPH_TEST_MAIN(SettingsRecordsTest)
#include "tst_SettingsRecords.moc"

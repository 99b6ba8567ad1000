/*
 * Tests the JSON record layer for content, user and language types. It covers decoding from bytes
 * or from a value, encoding back, and the path reported for the first member whose JSON type
 * breaks its rule. Helpers read fixture files, turn JSON text into a QJsonValue for comparison,
 * and map a kind name from a data table to the record type to decode. Round-trip checks decode,
 * encode and decode again, and the typeRules table pins which JSON types each member accepts.
 * Other slots cover left-out members, run-time members that never reach JSON, item-type texts,
 * name-change checks and the shipped language list.
 */
#include "App/Content/Language.h"
#include "App/Content/Post.h"
#include "App/Content/User.h"
#include "TestSupport/TestMain.h"

#include <QFile>

using namespace app;

namespace {

// Aborts the whole run with qFatal when the file cannot be opened, so a missing fixture never
// turns into empty input that might decode as a valid empty record.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing file %s", qPrintable(path));
    return file.readAll();
}

// ZEPH_FIXTURES_DIR is a string literal joined with "/content/" at compile time, and name is
// appended as given: "postlist.json" becomes <fixtures>/content/postlist.json.
QByteArray fixture(const QString& name)
{
    return readFile(QStringLiteral(ZEPH_FIXTURES_DIR "/content/") + name);
}

// A top-level array becomes an array value and anything else an object value, so text that fails
// to parse yields an empty object rather than a null value.
QJsonValue jsonValue(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// Decode, encode, decode again: every key of the fixtures is known, so the encoding must equal the input.
template <class T> void checkRoundTrip(const QByteArray& json)
{
    record::DecodeError error;
    const std::optional<T> first = record::fromJsonBytes<T>(json, &error);
    // QVERIFY2 returns only from this helper, so the steps below never dereference an empty
    // optional; the calling slot keeps running, but the test is already marked failed.
    QVERIFY2(first, qPrintable(error.text()));
    const QJsonValue encoded = record::toJsonValue(*first);
    // Comparing QJsonValues ignores the fixture's key order and whitespace; only the set of keys
    // and their values must match.
    QCOMPARE(encoded, jsonValue(json));
    // Decoding from the encoded value rather than the bytes covers the value overload as well;
    // error is reused, and only its contents after a failure are read.
    const std::optional<T> second = record::fromJsonValue<T>(encoded, &error);
    QVERIFY2(second, qPrintable(error.text()));
    // Record equality catches a member that is written but not read back, which the JSON
    // comparison above would not see.
    QVERIFY(*second == *first);
}

// The error path of a failed decode, or "ok".
template <class T> QString outcome(const QByteArray& json)
{
    record::DecodeError error;
    // An empty path means the failure is at the top level, such as an array where an object is
    // required; the table expects "" for those rows.
    return record::fromJsonBytes<T>(json, &error) ? QStringLiteral("ok") : error.path;
}

// Maps the kind column of typeRules_data to a record type; an unknown kind aborts the run, so a
// typo in the table cannot pass silently. "reply" decodes UserBaseModel and "user" decodes
// UserDetailModel.
QString decodeOutcome(const QString& kind, const QByteArray& json)
{
    if (kind == QLatin1String("post"))
        return outcome<Post>(json);
    if (kind == QLatin1String("page"))
        return outcome<Page>(json);
    if (kind == QLatin1String("postlist"))
        return outcome<PostList>(json);
    if (kind == QLatin1String("block"))
        return outcome<Content>(json);
    // Failures inside a list start their path with the element index, e.g. "[1].value..." for the
    // second block.
    if (kind == QLatin1String("blocks"))
        return outcome<QList<Content>>(json);
    if (kind == QLatin1String("categories"))
        return outcome<QList<Category>>(json);
    if (kind == QLatin1String("taglist"))
        return outcome<TagList>(json);
    if (kind == QLatin1String("tag"))
        return outcome<Tag>(json);
    if (kind == QLatin1String("bookmark"))
        return outcome<PostBookMark>(json);
    if (kind == QLatin1String("reply"))
        return outcome<UserBaseModel>(json);
    if (kind == QLatin1String("user"))
        return outcome<UserDetailModel>(json);
    if (kind == QLatin1String("language"))
        return outcome<Language>(json);
    qFatal("unknown kind %s", qPrintable(kind));
}

} // namespace

// QTest runs the private slots in order, and each _data slot feeds the slot of the same name one
// row at a time.
class ContentRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Each fixture may use only keys the types know: unknown keys are dropped on decode and would
    // make the encoded JSON differ from the file.
    void fixturesRoundTrip()
    {
        checkRoundTrip<PostList>(fixture(QStringLiteral("postlist.json")));
        checkRoundTrip<QList<Page>>(fixture(QStringLiteral("pages.json")));
        checkRoundTrip<QList<Category>>(fixture(QStringLiteral("categories.json")));
        checkRoundTrip<TagList>(fixture(QStringLiteral("taglist.json")));
        checkRoundTrip<UserBaseModel>(fixture(QStringLiteral("user.json")));
    }

    // Requires that every block of the first post has an item type the enum knows and that exactly
    // 20 distinct kinds appear, so a fixture with fewer or more kinds fails even if each block
    // decodes.
    void fixtureHoldsEveryBlockKind()
    {
        const auto list = record::fromJsonBytes<PostList>(fixture(QStringLiteral("postlist.json")));
        QVERIFY(list);
        QSet<int> kinds;
        // posts and content are dereferenced without checks and front() needs a non-empty list, so
        // the fixture must hold at least one post with content.
        for (const Content& block : *list->posts->front().content) {
            const auto kind = block.kind();
            // On failure the message is the block's raw item_type text, or empty when the block
            // has none.
            QVERIFY2(kind, qPrintable(block.itemType.value_or(QString())));
            kinds.insert(int(*kind));
        }
        QCOMPARE(kinds.size(), 20);
    }

    // Reads the sample service's site files, two levels above the fixtures directory, and requires
    // each one to decode into a non-empty list.
    void sampleSiteDecodes()
    {
        const QString site = QStringLiteral(ZEPH_FIXTURES_DIR "/../../tools/sample-service/site/");
        // The generic lambda takes any optional list; a QVERIFY2 inside it returns only from the
        // lambda, so the later checks still run after one fails.
        const auto check = [&](auto decoded, const char* name) {
            QVERIFY2(decoded, name);
            QVERIFY2(!decoded->isEmpty(), name);
        };
        record::DecodeError error;
        // Only the posts decode passes an error object, so only a posts failure names its path.
        const auto posts = record::fromJsonBytes<QList<Post>>(readFile(site + "posts.json"), &error);
        QVERIFY2(posts, qPrintable(error.text()));
        check(posts, "posts");
        check(record::fromJsonBytes<QList<Page>>(readFile(site + "pages.json")), "pages");
        check(record::fromJsonBytes<QList<Category>>(readFile(site + "categories.json")), "categories");
        check(record::fromJsonBytes<QList<Tag>>(readFile(site + "tags.json")), "tags");
        check(record::fromJsonBytes<QList<Attribute>>(readFile(site + "attributes.json")), "attributes");
        // The site's posts are read whole: their blocks made it through, not only the headers.
        QVERIFY(std::any_of(posts->cbegin(), posts->cend(),
                            [](const Post& p) { return p.content && !p.content->isEmpty(); }));
    }

    // Each row gives a record kind, JSON bytes and the outcome. Some flags take a number but not a
    // bool (is_bookmarked), others the reverse (is_featured), and null counts as absent for most
    // optional members. With several bad members, the failure named is the first in key order:
    // comment_status holding 1 and categories holding {} both pass, so featured_media and
    // source_file are reported.
    void typeRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected"); // "ok" or the path of the reported failure

        // An empty object decodes because no Post member is required; a bare array fails at the
        // top level with an empty path.
        QTest::newRow("empty post") << "post" << QByteArray("{}") << "ok";
        QTest::newRow("post not an object") << "post" << QByteArray("[]") << "";
        QTest::newRow("is_bookmarked number") << "post" << QByteArray(R"({"is_bookmarked":1})") << "ok";
        QTest::newRow("is_bookmarked bool")
            << "post" << QByteArray(R"({"is_bookmarked":true})") << "is_bookmarked";
        QTest::newRow("is_featured bool") << "post" << QByteArray(R"({"is_featured":true})") << "ok";
        QTest::newRow("is_featured number") << "post" << QByteArray(R"({"is_featured":1})") << "is_featured";
        QTest::newRow("show_author text") << "post" << QByteArray(R"({"show_author":"1"})") << "show_author";
        QTest::newRow("show_author null") << "post" << QByteArray(R"({"show_author":null})") << "ok";
        QTest::newRow("post level fraction") << "post" << QByteArray(R"({"level":2.5})") << "level";
        QTest::newRow("page level fraction") << "page" << QByteArray(R"({"level":2.5})") << "level";
        // The JSON key "id" fills pagePostID (see emptyMembersAreLeftOut) and takes only text, so
        // a number is refused.
        QTest::newRow("id is text") << "post" << QByteArray(R"({"id":17})") << "id";
        QTest::newRow("first bad key in key order: featured_media")
            << "post" << QByteArray(R"({"comment_status":1,"featured_media":"x"})") << "featured_media";
        QTest::newRow("first bad key in key order: source_file")
            << "post" << QByteArray(R"({"categories":{},"source_file":3})") << "source_file";
        // Paths join object keys with dots and list indexes with brackets, and a failure four
        // levels down fails the whole outer record.
        QTest::newRow("bad term fails the list")
            << "postlist" << QByteArray(R"({"posts":[{"attributes_data":[{"terms":[{"label":5}]}]}]})")
            << "posts[0].attributes_data[0].terms[0].label";
        QTest::newRow("bad grandchild fails the page")
            << "page" << QByteArray(R"({"children":[{"children":[{"level":"2"}]}]})")
            << "children[0].children[0].level";
        // Keys no member reads, including run-time names such as selectedCount, are skipped
        // whatever their type.
        QTest::newRow("unknown keys ignored")
            << "post" << QByteArray(R"({"extra":[1,2],"selectedCount":"x"})") << "ok";
        QTest::newRow("bookmark text flag")
            << "bookmark" << QByteArray(R"({"isBookMarked":"yes"})") << "isBookMarked";

        QTest::newRow("empty block") << "block" << QByteArray("{}") << "ok";
        // An item_type the enum does not know still decodes; the block's kind() then has no value.
        QTest::newRow("unknown kind kept") << "block" << QByteArray(R"({"item_type":"carousel"})") << "ok";
        // A thumbnail must carry source_file, and a missing or null value fails at that key, while
        // app_id may be absent; a featured image may lack its file.
        QTest::newRow("thumbnail without file fails the list")
            << "blocks" << QByteArray(R"([{},{"value":{"custom_video":{"thumbnail":{"app_id":1}}}}])")
            << "[1].value.custom_video.thumbnail.source_file";
        QTest::newRow("thumbnail file null")
            << "block" << QByteArray(R"({"value":{"custom_video":{"thumbnail":{"source_file":null}}}})")
            << "value.custom_video.thumbnail.source_file";
        QTest::newRow("thumbnail without app_id")
            << "block" << QByteArray(R"({"value":{"custom_video":{"thumbnail":{"source_file":"p.png"}}}})")
            << "ok";
        QTest::newRow("featured image without file")
            << "block" << QByteArray(R"({"value":{"image":{"app_id":1}}})") << "ok";
        QTest::newRow("bold_text number")
            << "block" << QByteArray(R"({"style":{"bold_text":1}})") << "style.bold_text";
        QTest::newRow("bold_text null") << "block" << QByteArray(R"({"style":{"bold_text":null}})") << "ok";
        QTest::newRow("row text") << "block" << QByteArray(R"({"style":{"row":"2"}})") << "style.row";
        QTest::newRow("style height number")
            << "block" << QByteArray(R"({"style":{"height":20}})") << "style.height";
        // Type rules reach into nested style objects: a text angle inside the colour object's
        // app_data is refused.
        QTest::newRow("bad colour object")
            << "block" << QByteArray(R"({"style":{"color_object":{"app_data":{"angle":"9"}}}})")
            << "style.color_object.app_data.angle";

        // A category's count must be a number, its parent text and its content not text; a number
        // for parent fails.
        QTest::newRow("category count text")
            << "categories" << QByteArray(R"([{"count":"3"}])") << "[0].count";
        QTest::newRow("category parent number")
            << "categories" << QByteArray(R"([{"parent":0}])") << "[0].parent";
        QTest::newRow("category parent text") << "categories" << QByteArray(R"([{"parent":"0"}])") << "ok";
        QTest::newRow("category content text")
            << "categories" << QByteArray(R"([{"content":"x"}])") << "[0].content";
        // The second element fails, so the list fails there and the valid third element is never
        // reached in the report.
        QTest::newRow("second of three categories bad")
            << "categories" << QByteArray(R"([{"_id":"a"},{"level":"1"},{"_id":"c"}])") << "[1].level";
        QTest::newRow("second tag bad")
            << "taglist" << QByteArray(R"({"tags":[{},{"count":"1"}]})") << "tags[1].count";
        // Tag accepts content, parent and description even where Category refuses the same value:
        // parent 7 would fail a category.
        QTest::newRow("tag ignores content and parent")
            << "tag" << QByteArray(R"({"content":"x","parent":7,"description":null})") << "ok";

        QTest::newRow("reply message only") << "reply" << QByteArray(R"({"message":"hi"})") << "ok";
        QTest::newRow("registration_type text")
            << "reply" << QByteArray(R"({"user":{"registration_type":"0"}})") << "user.registration_type";
        // Each element of bookmarked_posts must be text, and the failing element is named by its
        // index.
        QTest::newRow("bookmarked_posts with a number")
            << "user" << QByteArray(R"({"bookmarked_posts":["a",2]})") << "bookmarked_posts[1]";
        // UserDetailModel does not read _id, so even an object there decodes.
        QTest::newRow("user _id ignored") << "user" << QByteArray(R"({"_id":{"x":1}})") << "ok";

        // A language list needs the plural "Languages" key holding an array: the singular key,
        // null or a bare array fail, each element needs oriname and a non-null type, and extra
        // members are ignored.
        QTest::newRow("languages empty") << "language" << QByteArray(R"({"Languages":[]})") << "ok";
        QTest::newRow("languages singular key")
            << "language" << QByteArray(R"({"Language":[]})") << "Languages";
        QTest::newRow("languages bare array") << "language" << QByteArray("[]") << "";
        QTest::newRow("languages null") << "language" << QByteArray(R"({"Languages":null})") << "Languages";
        QTest::newRow("language without oriname")
            << "language"
            << QByteArray(R"({"Languages":[{"name":"A","code":"a","oriname":"A","type":"LTR"},)"
                          R"({"name":"B","code":"b","type":"LTR"}]})")
            << "Languages[1].oriname";
        QTest::newRow("language type null")
            << "language"
            << QByteArray(R"({"Languages":[{"name":"A","code":"a","oriname":"A","type":null}]})")
            << "Languages[0].type";
        QTest::newRow("language extra member")
            << "language"
            << QByteArray(R"({"Languages":[{"name":"A","code":"a","oriname":"A","type":"LTR","flag":1}]})")
            << "ok";
    }

    void typeRules()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // Comparing the outcome string fails a row both when decoding passes where a failure was
        // expected and when it fails at another path.
        QCOMPARE(decodeOutcome(kind, json), expected);
    }

    // A member absent on input stays unset and writes no key, while an empty list or object
    // present on input is written back empty; "_id" fills id and "id" fills pagePostID.
    void emptyMembersAreLeftOut()
    {
        const auto post =
            record::fromJsonBytes<Post>(R"({"_id":"a1","id":"17","content":[{"position":1},{"style":{}}]})");
        QVERIFY(post);
        QCOMPARE(*post->id, QStringLiteral("a1"));
        QCOMPARE(*post->pagePostID, QStringLiteral("17"));
        QVERIFY(!post->title);
        // A block without a style writes no "style" key; an empty style object stays an empty object.
        QCOMPARE(record::toJson(*post),
                 jsonValue(R"({"_id":"a1","id":"17","content":[{"position":1},{"style":{}}]})").toObject());

        const auto page = record::fromJsonBytes<Page>(R"({"children":[]})");
        // children is present but empty, which differs from absent, and so it is written back as
        // [].
        QVERIFY(page && page->children && page->children->isEmpty());
        QCOMPARE(record::toJson(*page), jsonValue(R"({"children":[]})").toObject());

        const auto user = record::fromJsonBytes<UserDetailModel>(R"({"bookmarked_posts":[]})");
        QVERIFY(user && user->bookmarkedPosts && user->bookmarkedPosts->isEmpty());
        QCOMPARE(record::toJson(*user), jsonValue(R"({"bookmarked_posts":[]})").toObject());
    }

    // SourceFile writes source_file even when it was never set, matching the decode rule that a
    // thumbnail needs that key; a default FeaturedMedia writes no keys at all.
    void sourceFileAlwaysWritten()
    {
        SourceFile file;
        file.appID = 3;
        QCOMPARE(record::toJsonValue(file), jsonValue(R"({"app_id":3,"source_file":""})"));
        QCOMPARE(record::toJsonValue(FeaturedMedia{}), QJsonValue(QJsonObject()));
    }

    // selectedCount, isSelected, height and isLoaded are app state: they start at zero or false on
    // decode, are never written, and so return to those values after a write and read.
    void runTimeMembersAreNotSerialised()
    {
        auto list = record::fromJsonBytes<PostList>(
            R"({"attributes":[{"id":"a","values":[{"_id":"v"}]}],
                "posts":[{"content":[{"item_type":"paragraph","value":{"paragraph":{"text":"<p>x</p>"}}}]}]})");
        QVERIFY(list);
        Attribute& attribute = (*list->attributes)[0];
        QCOMPARE(attribute.selectedCount, 0);
        QCOMPARE((*attribute.values)[0].isSelected, false);
        // Non-default values are set before encoding, so the check proves the encoder skips these
        // members rather than merely writing their defaults.
        attribute.selectedCount = 3;
        (*attribute.values)[0].isSelected = true;

        Post& post = (*list->posts)[0];
        // The dereference chain relies on the input above giving the post content, a value and a
        // paragraph.
        Paragraph& paragraph = *(*post.content)[0].value->paragraph;
        QCOMPARE(paragraph.height, 0.0);
        QCOMPARE(paragraph.isLoaded, false);
        paragraph.height = 120.5;
        paragraph.isLoaded = true;

        const QJsonObject writtenAttribute = record::toJson(attribute);
        QCOMPARE(writtenAttribute, jsonValue(R"({"id":"a","values":[{"_id":"v"}]})").toObject());
        const auto again = record::fromJsonValue<Attribute>(writtenAttribute);
        QVERIFY(again);
        QCOMPARE(again->selectedCount, 0);
        QCOMPARE((*again->values)[0].isSelected, false);

        const auto postAgain = record::fromJsonValue<Post>(record::toJson(post));
        QVERIFY(postAgain);
        const Paragraph& read = *(*postAgain->content)[0].value->paragraph;
        QCOMPARE(read.height, 0.0);
        QCOMPARE(read.isLoaded, false);
        // Only text is written; height and isLoaded leave no keys.
        QCOMPARE(record::toJson(read), jsonValue(R"({"text":"<p>x</p>"})").toObject());
    }

    // Texts map to kinds by exact match, so case and trailing blanks count and the empty text has
    // no kind; multi-word kinds use underscores in text and camel case in the enum.
    void itemTypeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind"); // -1: no kind
        QTest::newRow("title") << "title" << int(ContentItemType::title);
        QTest::newRow("capital T") << "Title" << -1;
        QTest::newRow("video") << "video" << int(ContentItemType::video);
        QTest::newRow("youtube_video") << "youtube_video" << int(ContentItemType::youtubeVideo);
        QTest::newRow("comment") << "comment" << int(ContentItemType::comment);
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("trailing blank") << "tag " << -1;
    }

    void itemTypeTexts()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        const auto found = contentItemTypeFromText(text);
        QCOMPARE(found ? int(*found) : -1, kind);
        // For each found kind the reverse mapping must give back the same text, which keeps the
        // two functions inverse row by row.
        if (found)
            QCOMPARE(contentItemTypeText(*found), text);
    }

    // Names are compared exactly, with no case folding or trimming, but canonically equivalent
    // Unicode forms count as equal; stored names that are missing compare as empty input.
    void hasNameChanges_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("changed");
        QTest::newRow("no names, empty input") << QByteArray("{}") << ""
                                               << "" << false;
        QTest::newRow("no names, first entered") << QByteArray("{}") << "Ann"
                                                 << "" << true;
        const QByteArray annLee = R"({"first_name":"Ann","last_name":"Lee"})";
        QTest::newRow("same") << annLee << "Ann"
                              << "Lee" << false;
        QTest::newRow("case counts") << annLee << "ann"
                                     << "Lee" << true;
        QTest::newRow("no trimming") << annLee << "Ann"
                                     << "Lee " << true;
        QTest::newRow("last name differs") << annLee << "Ann"
                                           << "Li" << true;
        // é stored precomposed, entered as e with a combining accent.
        QTest::newRow("canonically equivalent")
            << QByteArray("{\"first_name\":\"Ren\xC3\xA9\"}") << QStringLiteral("Rene\u0301") << "" << false;
    }

    void hasNameChanges()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, changed);
        const auto user = record::fromJsonBytes<UserDetailModel>(stored);
        QVERIFY(user);
        QCOMPARE(user->hasNameChanges(first, last), changed);
    }

    // Input order is kept and two entries sharing a code both stay: no sorting by name and no
    // removal of duplicates.
    void languageListKeepsOrderAndDuplicates()
    {
        const auto list = Language::fromJson(R"({"Languages":[
            {"name":"B","code":"x","oriname":"b","type":"LTR"},
            {"name":"A","code":"x","oriname":"a","type":"RTL"}]})");
        QVERIFY(list);
        QCOMPARE(list->languages->size(), 2);
        QCOMPARE(*list->languages->at(0).name, QStringLiteral("B"));
        QCOMPARE(*list->languages->at(1).type, QStringLiteral("RTL"));
    }

    void shippedLanguageList()
    {
        // Every shipped entry must be LTR or RTL, and codes must be unique, which the size of the
        // code set against the list size shows.
        const QList<LanguageElement> languages = Language::shipped();
        QVERIFY(languages.size() > 1);
        QSet<QString> codes;
        for (const LanguageElement& language : languages) {
            // type and code are dereferenced unchecked, so every shipped entry must set both.
            QVERIFY(*language.type == QLatin1String("LTR") || *language.type == QLatin1String("RTL"));
            codes.insert(*language.code);
        }
        QCOMPARE(codes.size(), languages.size());
        // Linear lookup returns an empty string for an unknown code, so a missing language fails
        // the comparison rather than crashing.
        const auto direction = [&](const QString& code) {
            for (const LanguageElement& language : languages) {
                if (*language.code == code)
                    return *language.type;
            }
            return QString();
        };
        QCOMPARE(direction(QStringLiteral("en")), QStringLiteral("LTR"));
        QCOMPARE(direction(QStringLiteral("ar")), QStringLiteral("RTL"));
        QCOMPARE(direction(QStringLiteral("he")), QStringLiteral("RTL"));
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file.
ZEPH_TEST_MAIN(ContentRecordsTest)
#include "tst_ContentRecords.moc"

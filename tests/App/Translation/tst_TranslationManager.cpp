/*
 * Tests the translation manager's road from a text to its delivered translation. It covers code
 * mapping, settling the direction from stored and passed languages, caching in the defaults,
 * applying results to UI elements, chains that present several texts together, prompt texts, model
 * downloads through the helper, and the base library's hook. Each test clears the defaults and
 * installs the dictionary backend. The backend's hops() lists every engine call as
 * source-target:text, so tests can check which calls happened and in what order. Asynchronous
 * results are awaited with QTRY macros. settle() then runs further event-loop passes, so any
 * delivery that should not come has a chance to show up.
 */
#include "App/Translation/PromptTranslations.h"
#include "App/Translation/TranslationChain.h"
#include "App/Translation/TranslationHelper.h"
#include "App/Translation/TranslationManager.h"
#include "Platform/Core/Console.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Services/Translation/TranslationEngine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"
#include "TestSupport/TestMain.h"
#include "TranslationTestSupport.h"
#include "ZephBaseLibrary/Theme/TranslationManag.h"

using namespace app;
using zephtest::Deliveries;

namespace {

// This is an absent optional, used where a test passes no source language or expects no value.
const std::optional<QString> none;
const QString en = QStringLiteral("en");

// Lets every queued delivery and download of the test backend run.
void settle()
{
    // This uses a fixed number of event-loop passes rather than a timed wait, so checking that
    // nothing more arrives costs no timeout.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
}

std::optional<QString> opt(const QString& text)
{
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

int count(const QStringList& lines, const QString& prefix)
{
    // Counts the lines that start with prefix; road uses it to require exactly one failure line
    // across both prefixes.
    return int(
        std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); }));
}

} // namespace

class TranslationManagerTest : public QObject {
    Q_OBJECT
private slots:
    void init();

    void codeMap_data();
    void codeMap();
    void settleDirection_data();
    void settleDirection();

    void road_data();
    void road();
    void cacheHitAnswersAtOnceWithoutEngine();
    void cacheKeysSurviveARestart_data();
    void cacheKeysSurviveARestart();

    void applyKindsShowTextThenTranslation();
    void capitalizedFirst_data();
    void capitalizedFirst();
    void reusedElementNeverShowsEarlierText();
    void goneElementOrOwnerDropsTheText();

    void chainWaitsForEveryText();
    void chainWithEqualLanguagesPresentsAtOnce();
    void chainGoesOnPastAFailedStep();
    void promptRoles();

    void helperDownloadsWithProgress();
    void helperReportsAFailedDownload();
    void helperSecondDownloadTakesOverObservations();
    void percentText_data();
    void percentText();
    void libraryHookGoesThroughTheRoad();

private:
    platform::TestTranslationBackend* m_backend = nullptr;
};

void TranslationManagerTest::init()
{
    zephtest::clearDefaults();
    m_backend = zephtest::installTestBackend();
}

void TranslationManagerTest::codeMap_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("identifier"); // null: none
    // translateLanguage lowercases the code, maps iw to he, and gives nothing for eo, region
    // codes, unknown or empty codes.
    QTest::newRow("en") << "en"
                        << "en";
    QTest::newRow("capitals") << "FR"
                              << "fr";
    QTest::newRow("iw is Hebrew") << "iw"
                                  << "he";
    QTest::newRow("IW is Hebrew") << "IW"
                                  << "he";
    QTest::newRow("he") << "he"
                        << "he";
    QTest::newRow("no") << "no"
                        << "no";
    QTest::newRow("eo has none") << "eo" << QString();
    QTest::newRow("EO has none") << "EO" << QString();
    QTest::newRow("region code") << "pt-BR" << QString();
    QTest::newRow("unknown") << "xx" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TranslationManagerTest::codeMap()
{
    QFETCH(QString, code);
    QFETCH(QString, identifier);
    QCOMPARE(TranslationManager::translateLanguage(code), opt(identifier));
    // engineLanguage never comes back empty: where translateLanguage has no identifier, it gives
    // en.
    QCOMPARE(TranslationManager::engineLanguage(code), identifier.isNull() ? en : identifier);
}

void TranslationManagerTest::settleDirection_data()
{
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("autoTranslate");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("passed");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");

    // With no stored languages, both ends default to en.
    QTest::newRow("nothing stored") << true << true << QString() << QString() << QString() << "en"
                                    << "en";
    QTest::newRow("from absent") << true << false << QString() << "fr" << QString() << "en"
                                 << "fr";
    // With selection on, the stored from and to are used, and a passed language replaces only the
    // source; for example, de to fr with en passed gives en to fr.
    QTest::newRow("on/on stored") << true << true << "de"
                                  << "fr" << QString() << "de"
                                  << "fr";
    QTest::newRow("on/on passed") << true << true << "de"
                                  << "fr"
                                  << "en"
                                  << "en"
                                  << "fr";
    QTest::newRow("on/off passed, stored differ") << true << false << "de"
                                                  << "fr"
                                                  << "en"
                                                  << "en"
                                                  << "fr";
    // With auto-translate off and equal stored languages, the passed de becomes both source and
    // target, so nothing would be translated.
    QTest::newRow("on/off passed, stored equal") << true << false << "es"
                                                 << "es"
                                                 << "de"
                                                 << "de"
                                                 << "de";
    // With selection off, the target is the stored from language and the stored to is ignored, so
    // es and fr give es to es.
    QTest::newRow("off/on stored") << false << true << "es"
                                   << "fr" << QString() << "es"
                                   << "es";
    QTest::newRow("off/on passed") << false << true << "es"
                                   << "fr"
                                   << "en"
                                   << "en"
                                   << "es";
    // With both switches off, nothing passed gives en to en, and a passed de becomes both ends.
    QTest::newRow("off/off stored") << false << false << "es"
                                    << "fr" << QString() << "en"
                                    << "en";
    QTest::newRow("off/off passed") << false << false << "es"
                                    << "fr"
                                    << "de"
                                    << "de"
                                    << "de";
    // settleDirection does no lowercasing, so FR stays as stored.
    QTest::newRow("codes kept as stored") << true << true << "en"
                                          << "FR" << QString() << "en"
                                          << "FR";
}

void TranslationManagerTest::settleDirection()
{
    QFETCH(bool, selection);
    QFETCH(bool, autoTranslate);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, passed);
    QFETCH(QString, source);
    QFETCH(QString, target);
    const TranslationDirection direction =
        TranslationManager::settleDirection(opt(from), opt(to), selection, autoTranslate, opt(passed));
    QCOMPARE(direction.source, source);
    QCOMPARE(direction.target, target);
}

void TranslationManagerTest::road_data()
{
    QTest::addColumn<int>("selection"); // -1: no configuration stored
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("passed");
    QTest::addColumn<bool>("wait");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("now");
    QTest::addColumn<QStringList>("all");
    QTest::addColumn<QString>("cacheKey"); // null: nothing cached
    QTest::addColumn<QStringList>("hops");
    QTest::addColumn<QString>("console"); // the one line expected, null: none

    const QStringList nothing;
    // Without a stored configuration the road behaves as en to en, whatever languages are stored:
    // one synchronous delivery, no hop and no cache key.
    QTest::newRow("no configuration: en to en")
        << -1 << QString() << "es" << QString() << false << "Settings" << QStringList{"Settings"}
        << QStringList{"Settings"} << QString() << nothing << QString();
    QTest::newRow("nothing stored, selection on")
        << 1 << QString() << QString() << QString() << false << "Settings" << QStringList{"Settings"}
        << QStringList{"Settings"} << QString() << nothing << QString();
    // wait is false, so the untranslated text is delivered before translate returns and the
    // translation follows. The cache key joins from, to and text with underscores, with the absent
    // from taken as en.
    QTest::newRow("model present, text first")
        << 1 << QString() << "es" << QString() << false << "Settings" << QStringList{"Settings"}
        << QStringList{"Settings", "Ajustes"} << "en_es_Settings" << QStringList{"en-es:Settings"}
        << QString();
    // wait is true, so nothing is delivered before returning and exactly one delivery follows.
    QTest::newRow("model present, waiting")
        << 1 << QString() << "es" << QString() << true << "Settings" << nothing << QStringList{"Ajustes"}
        << "en_es_Settings" << QStringList{"en-es:Settings"} << QString();
    // FR reaches the engine as fr, but the cache key keeps FR as stored.
    QTest::newRow("capital code: engine French, key as stored")
        << 1 << "en"
        << "FR" << QString() << true << "Cancel" << nothing << QStringList{"Annuler"} << "en_FR_Cancel"
        << QStringList{"en-fr:Cancel"} << QString();
    // xx maps to engine en, so en to en needs no hop; the text itself is delivered and still
    // cached under en_xx.
    QTest::newRow("unknown code: engine English, key as stored")
        << 1 << "en"
        << "xx" << QString() << true << "Cancel" << nothing << QStringList{"Cancel"} << "en_xx_Cancel"
        << nothing << QString();
    // iw and he both map to he in the engine, so there is no hop, yet the key keeps both codes as
    // stored.
    QTest::newRow("iw and he differ as codes")
        << 1 << "iw"
        << "he" << QString() << true << "Cancel" << nothing << QStringList{"Cancel"} << "iw_he_Cancel"
        << nothing << QString();
    // Neither side is English, so there are two hops: the English result of fr-en feeds en-es, and
    // one cache entry covers the whole trip.
    QTest::newRow("between two other languages through English")
        << 1 << "fr"
        << "es" << QString() << true << "Paramètres" << nothing << QStringList{"Ajustes"}
        << "fr_es_Paramètres" << QStringList{"fr-en:Paramètres", "en-es:Settings"} << QString();
    // The Italian model is downloaded on the way, so the untranslated text comes first and the
    // translation after the download.
    QTest::newRow("model missing, downloaded on the way")
        << 1 << "en"
        << "it" << QString() << false << "Settings" << QStringList{"Settings"}
        << QStringList{"Settings", "Impostazioni"} << "en_it_Settings" << QStringList{"en-it:Settings"}
        << QString();
    // A missing source model is downloaded as well before the first hop.
    QTest::newRow("source model missing, downloaded too")
        << 1 << "it"
        << "es" << QString() << true << "Impostazioni" << nothing << QStringList{"Ajustes"}
        << "it_es_Impostazioni" << QStringList{"it-en:Impostazioni", "en-es:Settings"} << QString();
    // A failed download with wait delivers the text once and logs one line, with no hop and no
    // cache entry.
    QTest::newRow("download fails, waiting: text once")
        << 1 << "en"
        << "de" << QString() << true << "Settings" << nothing << QStringList{"Settings"} << QString()
        << nothing << "Failed to download translation model: The test download of German fails.";
    // Without wait the same failure delivers the text twice: once at the start and again as the
    // fallback.
    QTest::newRow("download fails: text twice")
        << 1 << "en"
        << "de" << QString() << false << "Settings" << QStringList{"Settings"}
        << QStringList{"Settings", "Settings"} << QString() << nothing
        << "Failed to download translation model: The test download of German fails.";
    QTest::newRow("language without model")
        << 1 << "en"
        << "pl" << QString() << true << "Settings" << nothing << QStringList{"Settings"} << QString()
        << nothing << "Failed to download translation model: No translation model exists for Polish.";
    // An engine error also falls back to the text and caches nothing, although the hop itself is
    // recorded.
    QTest::newRow("translation fails: text twice, nothing cached")
        << 1 << "en"
        << "es" << QString() << false << "Hello" << QStringList{"Hello"} << QStringList{"Hello", "Hello"}
        << QString() << QStringList{"en-es:Hello"}
        << "Error translating text: No test translation of \"Hello\" from en to es.";
    QTest::newRow("selection off, auto on, passed en")
        << 0 << "es"
        << "fr"
        << "en" << true << "Settings" << nothing << QStringList{"Ajustes"} << "en_es_Settings"
        << QStringList{"en-es:Settings"} << QString();
}

void TranslationManagerTest::road()
{
    QFETCH(int, selection);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, passed);
    QFETCH(bool, wait);
    QFETCH(QString, text);
    QFETCH(QStringList, now);
    QFETCH(QStringList, all);
    QFETCH(QString, cacheKey);
    QFETCH(QStringList, hops);
    QFETCH(QString, console);

    // Selection on is paired with auto-translate off, and selection off with auto-translate on.
    if (selection >= 0)
        zephtest::storeSettings(zephtest::settingsWith(selection, selection ? 0 : 1));
    zephtest::storeLanguages(opt(from), opt(to));
    // Taking the keys before the call lets the test work out exactly which keys the road added.
    const QStringList keysBefore = platform::Defaults::standard().keys();

    platform::Console::Capture capture;
    Deliveries deliveries;
    TranslationManager::shared().translate(text, opt(passed), wait, deliveries.completion());
    deliveries.markReturned();
    QCOMPARE(deliveries.now(), now);
    // QTRY waits for every expected delivery. The settle and repeated compare that follow prove no
    // extra delivery comes later.
    QTRY_COMPARE(deliveries.all(), all);
    settle();
    QCOMPARE(deliveries.all(), all);
    QVERIFY(deliveries.allOnMainThread());
    QCOMPARE(m_backend->hops(), hops);

    QStringList added = platform::Defaults::standard().keys();
    for (const QString& key : keysBefore)
        added.removeAll(key);
    QCOMPARE(added, cacheKey.isNull() ? QStringList() : QStringList{cacheKey});
    if (!cacheKey.isNull())
        QCOMPARE(platform::Defaults::standard().string(cacheKey), opt(all.last()));

    const QStringList lines = capture.lines();
    const bool hasLine = !console.isNull();
    // Exactly one failure line is allowed, across download and translation errors, when a console
    // line is expected, and none otherwise.
    QCOMPARE(count(lines, QStringLiteral("Failed to download")) +
                 count(lines, QStringLiteral("Error translating")),
             hasLine ? 1 : 0);
    if (hasLine)
        QVERIFY2(lines.contains(console), qPrintable(capture.text()));
}

void TranslationManagerTest::cacheHitAnswersAtOnceWithoutEngine()
{
    zephtest::storeSettings(zephtest::settingsWith(1, 1));
    zephtest::storeLanguages(en, QStringLiteral("it"));
    // The arguments are translation, from, to and then the source text.
    TranslationManager::shared().storeTranslation(QStringLiteral("Impostazioni (cache)"), en,
                                                  QStringLiteral("it"), QStringLiteral("Settings"));
    Deliveries deliveries;
    TranslationManager::shared().translate(QStringLiteral("Settings"), none, false, deliveries.completion());
    deliveries.markReturned();
    // A cache hit is delivered once and synchronously.
    QCOMPARE(deliveries.now(), QStringList{"Impostazioni (cache)"});
    settle();
    QCOMPARE(deliveries.all(), QStringList{"Impostazioni (cache)"});
    QVERIFY(m_backend->hops().isEmpty());
    // The hit did not need the missing model either.
    QVERIFY(!platform::TranslationEngine::shared().modelManager().isModelDownloaded(QStringLiteral("it")));
}

void TranslationManagerTest::cacheKeysSurviveARestart_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("text");
    QTest::newRow("slashes") << "en"
                             << "fr"
                             << "Town/City";
    QTest::newRow("line break") << "en"
                                << "fr"
                                << "The transaction couldn't be made.\nPlease try again";
    QTest::newRow("dots and percent") << "en"
                                      << "fr"
                                      << "50% off. See a.b.c";
    QTest::newRow("capital code") << "en"
                                  << "FR"
                                  << "Cancel";
    QTest::newRow("empty text") << "en"
                                << "fr"
                                << "";
}

void TranslationManagerTest::cacheKeysSurviveARestart()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, text);
    const TranslationManager& manager = TranslationManager::shared();
    manager.storeTranslation(QStringLiteral("stored ") + to, from, to, text);
    QCOMPARE(manager.cachedTranslation(from, to, text), QStringLiteral("stored ") + to);
    // The lookup flips the case of the target code, fr to FR or FR to fr, and must miss, because
    // codes differing only in case are separate entries.
    QCOMPARE(manager.cachedTranslation(from, to.toLower() == to ? to.toUpper() : to.toLower(), text), none);

    // Written at once: a new store over the same file finds it.
    platform::Defaults reread(platform::Defaults::standard().filePath());
    // cacheKey must produce the key the manager wrote, read back here through a second Defaults
    // over the same file.
    QCOMPARE(reread.string(TranslationManager::cacheKey(from, to, text)), QStringLiteral("stored ") + to);
}

// An owner with one element of each outlet kind.
class Screen : public platform::ViewController {
public:
    QPointer<platform::Label> label = new platform::Label;
    QPointer<platform::Label> capitalized = new platform::Label;
    QPointer<platform::TextField> field = new platform::TextField;
    QPointer<platform::Button> button = new platform::Button;
    // Deleting through a QPointer that already went null does nothing, so elements a test deleted
    // early are not freed twice.
    ~Screen() override
    {
        delete label;
        delete capitalized;
        delete field;
        delete button;
    }
};

void TranslationManagerTest::applyKindsShowTextThenTranslation()
{
    zephtest::storeSettings(zephtest::settingsWith(1, 1));
    zephtest::storeLanguages(en, QStringLiteral("es"));
    Screen screen;
    // A selected-state title set beforehand lets the end of the test show that translation wrote
    // only the normal-state title.
    screen.button->setTitle(QStringLiteral("chosen"), platform::Button::State::Selected);
    QStringList routine;
    TranslationManager& manager = TranslationManager::shared();
    // With wait false, every element kind shows its source text before the call returns.
    manager.translateAndApply(QStringLiteral("Settings"), en, false, &screen, screen.label.data());
    manager.translateAndApplyCapitalized(QStringLiteral("settings"), en, false, &screen,
                                         screen.capitalized.data());
    manager.translateAndApply(QStringLiteral("Cancel"), en, false, &screen, screen.field.data());
    manager.translateButtonTitle(QStringLiteral("Okay"), en, false, &screen, screen.button.data());
    manager.translateTitle(QStringLiteral("Share"), en, false, &screen);
    manager.translateTabBarItemTitle(QStringLiteral("Settings"), none, false, &screen);
    // The routine form receives each text through a callback instead of writing into an element.
    manager.translateAndApply(QStringLiteral("Login Failed"), en, false, &screen,
                              [&](const QString& text) { routine << text; });

    QCOMPARE(screen.label->text(), QStringLiteral("Settings"));
    // The capitalized variant has already capitalized the source, turning settings into Settings,
    // before any translation.
    QCOMPARE(screen.capitalized->text(), QStringLiteral("Settings"));
    QCOMPARE(screen.field->placeholderText(), QStringLiteral("Cancel"));
    QCOMPARE(screen.button->currentTitle(), QStringLiteral("Okay"));
    QCOMPARE(screen.title(), QStringLiteral("Share"));
    QCOMPARE(screen.tabBarItem().title, QStringLiteral("Settings"));
    QCOMPARE(routine, QStringList{"Login Failed"});

    // The routine's second call shows that translations are arriving; settle lets the element
    // bindings finish too.
    QTRY_COMPARE(routine, (QStringList{"Login Failed", "Error de acceso"}));
    settle();
    QCOMPARE(screen.label->text(), QStringLiteral("Ajustes"));
    QCOMPARE(screen.capitalized->text(), QStringLiteral("Ajustes"));
    QCOMPARE(screen.field->placeholderText(), QStringLiteral("Cancelar"));
    QCOMPARE(screen.button->currentTitle(), QStringLiteral("Vale"));
    QCOMPARE(screen.title(), QStringLiteral("Compartir"));
    QCOMPARE(screen.tabBarItem().title, QStringLiteral("Ajustes"));

    // Only the normal state's title changed.
    screen.button->setSelected(true);
    QCOMPARE(screen.button->currentTitle(), QStringLiteral("chosen"));
}

void TranslationManagerTest::capitalizedFirst_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("lower") << "pending payment"
                           << "Pending payment";
    QTest::newRow("already upper") << "Paid"
                                   << "Paid";
    QTest::newRow("accented") << "émile"
                              << "Émile";
    // Uppercasing ß yields two letters, so the result grows by one character.
    QTest::newRow("grows") << "ßtraße"
                           << "SStraße";
    QTest::newRow("digit") << "1 item"
                           << "1 item";
    // The leading character is stored as a surrogate pair and must be uppercased as one character,
    // while the trailing x is untouched.
    QTest::newRow("outside the basic plane")
        << QString::fromUtf8("\xF0\x90\x90\xA8x") << QString::fromUtf8("\xF0\x90\x90\x80x");
}

void TranslationManagerTest::capitalizedFirst()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TranslationManager::capitalizedFirst(text), expected);
}

void TranslationManagerTest::reusedElementNeverShowsEarlierText()
{
    zephtest::storeSettings(zephtest::settingsWith(1, 1));
    zephtest::storeLanguages(en, QStringLiteral("es"));
    TranslationManager& manager = TranslationManager::shared();
    // Cancel is put in the cache, so binding it is answered synchronously.
    manager.storeTranslation(QStringLiteral("Cancelar"), en, QStringLiteral("es"), QStringLiteral("Cancel"));
    Screen cell;

    // Configured for a row whose text needs the engine, then at once for a row whose text is cached.
    manager.translateAndApply(QStringLiteral("Settings"), none, false, &cell, cell.label.data());
    manager.translateAndApply(QStringLiteral("Cancel"), none, false, &cell, cell.label.data());
    // The later binding wins at once: the cached Cancelar replaces Settings, and the pending
    // Ajustes must not overwrite it.
    QCOMPARE(cell.label->text(), QStringLiteral("Cancelar"));
    // Both pending, and the earlier one, through two hops, answers last.
    manager.translateButtonTitle(QStringLiteral("Paramètres"), QStringLiteral("fr"), false, &cell,
                                 cell.button.data());
    // The earlier binding for this button needs both the fr-en and en-es hops.
    manager.translateButtonTitle(QStringLiteral("Share"), none, false, &cell, cell.button.data());
    QStringList dates;
    // Two routine bindings on the same owner share the key date, so the second replaces the first
    // as an element binding would.
    manager.translateAndApply(
        QStringLiteral("Settings"), none, false, &cell,
        [&](const QString& t) { dates << QStringLiteral("first:") + t; }, "date");
    manager.translateAndApply(
        QStringLiteral("Cancel"), none, false, &cell,
        [&](const QString& t) { dates << QStringLiteral("second:") + t; }, "date");

    // The five hops are: the label's Settings, two for Paramètres, Share, and the first date
    // routine's Settings. Both Cancel bindings are cache hits.
    QTRY_COMPARE(m_backend->hops().size(), 5);
    settle();
    QCOMPARE(cell.label->text(), QStringLiteral("Cancelar"));
    QCOMPARE(cell.button->currentTitle(), QStringLiteral("Compartir"));
    // The first routine binding got its untranslated text before it was replaced, nothing after.
    QCOMPARE(dates, (QStringList{"first:Settings", "second:Cancelar"}));
}

void TranslationManagerTest::goneElementOrOwnerDropsTheText()
{
    zephtest::storeSettings(zephtest::settingsWith(1, 1));
    zephtest::storeLanguages(en, QStringLiteral("es"));
    TranslationManager& manager = TranslationManager::shared();
    Screen screen;
    manager.translateAndApply(QStringLiteral("Settings"), en, false, &screen, screen.label.data());
    manager.translateAndApply(QStringLiteral("Cancel"), en, false, &screen, screen.field.data());
    // The label is deleted while its translation is pending, so the result must be dropped without
    // touching it.
    delete screen.label;

    int calls = 0;
    auto* owner = new QObject;
    manager.translateAndApply(QStringLiteral("Okay"), en, false, owner, [&](const QString&) { ++calls; });
    // The routine ran once, synchronously, with the untranslated text.
    QCOMPARE(calls, 1);
    // The owner is gone before the translation arrives, so the routine must not be called again.
    delete owner;

    // The field still gets its translation, which shows the other pending bindings on the same
    // owner were not cancelled.
    QTRY_COMPARE(screen.field->placeholderText(), QStringLiteral("Cancelar"));
    settle();
    QVERIFY(screen.label.isNull());
    QCOMPARE(calls, 1);
}

void TranslationManagerTest::chainWaitsForEveryText()
{
    zephtest::storeSettings(zephtest::settingsWith(1, 1));
    zephtest::storeLanguages(en, QStringLiteral("it")); // the model is not on the device yet
    QObject owner;
    QList<QStringList> presented;
    TranslationChain::run(
        {QStringLiteral("Are you sure you want to exit?"), QStringLiteral("Exit"), QStringLiteral("Cancel")},
        &owner, [&](const QStringList& texts) { presented << texts; });
    // The chain presents nothing until every text is translated, which here first needs the
    // Italian model download.
    QVERIFY(presented.isEmpty());
    QTRY_COMPARE(presented.size(), 1);
    QCOMPARE(presented.first(), (QStringList{"Sei sicuro di voler uscire?", "Esci", "Annulla"}));
    // One step after the other, in order.
    QCOMPARE(m_backend->hops(),
             (QStringList{"en-it:Are you sure you want to exit?", "en-it:Exit", "en-it:Cancel"}));
    settle();
    // The chain presents exactly once.
    QCOMPARE(presented.size(), 1);
}

void TranslationManagerTest::chainWithEqualLanguagesPresentsAtOnce()
{
    // Without auto-translation, equal stored languages leave English texts as they are.
    zephtest::storeSettings(zephtest::settingsWith(1, 0));
    zephtest::storeLanguages(QStringLiteral("es"), QStringLiteral("es"));
    QObject owner;
    std::optional<ExitAlertTexts> shown;
    PromptTranslations::leaveConsent(&owner, [&](const ExitAlertTexts& texts) { shown = texts; });
    // With equal stored languages and auto-translate off, the prompt is shown synchronously with
    // its English texts and without any hop.
    QVERIFY(shown.has_value());
    QCOMPARE(shown->message, QStringLiteral("Are you sure you want to exit?"));
    QCOMPARE(shown->exitTitle, QStringLiteral("Exit"));
    QCOMPARE(shown->cancelTitle, QStringLiteral("Cancel"));
    QVERIFY(m_backend->hops().isEmpty());
}

void TranslationManagerTest::chainGoesOnPastAFailedStep()
{
    zephtest::storeSettings(zephtest::settingsWith(1, 1));
    zephtest::storeLanguages(en, QStringLiteral("es"));
    QObject owner;
    std::optional<AlertTexts> shown;
    PromptTranslations::registrationRefused(&owner, [&](const AlertTexts& texts) { shown = texts; });
    QTRY_VERIFY(shown.has_value());
    // The title and action are translated while the message stays in English, and the chain still
    // delivers all of them.
    QCOMPARE(shown->title, QStringLiteral("Error de acceso"));
    QCOMPARE(shown->message,
             QStringLiteral("Registration is currently disabled. Please contact support or use a "
                            "registered email to log in."));
    QCOMPARE(shown->actionTitle, QStringLiteral("Vale"));
    // This prompt has no cancel title at all.
    QCOMPARE(shown->cancelTitle, none);

    // An owner that is gone by the end sees nothing.
    auto* gone = new QObject;
    bool presented = false;
    PromptTranslations::chatOpener(gone, [&](const QString&) { presented = true; });
    delete gone;
    // The owner was deleted before the chain could finish, so its result is discarded.
    settle();
    QVERIFY(!presented);
}

void TranslationManagerTest::promptRoles()
{
    zephtest::storeSettings(zephtest::settingsWith(1, 1));
    zephtest::storeLanguages(en, QStringLiteral("es"));
    QObject owner;
    std::optional<PageOptionTitles> options;
    PromptTranslations::webPageOptions(&owner, [&](const PageOptionTitles& t) { options = t; });
    QTRY_VERIFY(options.has_value());
    // Titles without a Spanish result from the test backend stay in English, and only some of them
    // come back translated.
    QCOMPARE(options->refresh, QStringLiteral("Refresh"));
    QCOMPARE(options->share, QStringLiteral("Compartir"));
    QCOMPARE(options->copy, QStringLiteral("Copy"));
    QCOMPARE(options->openExternally, QStringLiteral("Open in external browser"));
    QCOMPARE(options->purgeCache, QStringLiteral("Purge cache"));
    QCOMPARE(options->cancel, QStringLiteral("Cancelar"));

    std::optional<AlertTexts> update;
    PromptTranslations::newVersion(&owner, [&](const AlertTexts& t) { update = t; });
    QTRY_VERIFY(update.has_value());
    QCOMPARE(update->title, QStringLiteral("New version available"));
    QVERIFY(update->message.startsWith(QStringLiteral("A new version of this app is available.")));
    QCOMPARE(update->actionTitle, QStringLiteral("Update"));
    QCOMPARE(update->cancelTitle, QStringLiteral("Cancelar"));

    std::optional<ToastText> toast;
    // false selects the offline toast together with its image name.
    PromptTranslations::networkStatus(false, &owner, [&](const ToastText& t) { toast = t; });
    QTRY_VERIFY(toast.has_value());
    QCOMPARE(toast->message, QStringLiteral("You're offline"));
    QCOMPARE(toast->imageName, QStringLiteral("InternetOff"));

    // A null title is replaced by Error, and a given title is kept as it is.
    QCOMPARE(PromptTranslations::errorAlertTexts({QString(), QStringLiteral("Refused")}).title,
             QStringLiteral("Error"));
    QCOMPARE(PromptTranslations::errorAlertTexts({QStringLiteral("Fehler"), QStringLiteral("x")}).title,
             QStringLiteral("Fehler"));
}

void TranslationManagerTest::helperDownloadsWithProgress()
{
    TranslationHelper& helper = TranslationHelper::shared();
    platform::Console::Capture capture;
    QList<double> fractions;
    std::optional<bool> result;
    helper.downloadModel(
        QStringLiteral("es"), [&](double f) { fractions << f; },
        [&](bool ok, std::optional<ModelDownloadError>) { result = ok; });
    QCOMPARE(result, true); // already on the device: at once, no progress
    QVERIFY(fractions.isEmpty());
    QCOMPARE(capture.lines(), QStringList{"Model already downloaded"});

    // The reset lets the following checks tell an asynchronous result from an immediate one.
    result.reset();
    helper.downloadModel(
        QStringLiteral("it"), [&](double f) { fractions << f; },
        [&](bool ok, std::optional<ModelDownloadError>) { result = ok; });
    // A real download reports nothing before downloadModel returns.
    QVERIFY(!result.has_value());
    QTRY_COMPARE(result, true);
    // The test backend reports exactly two fractions; the console shows the first as 50.0% through
    // percentText.
    QCOMPARE(fractions, (QList<double>{0.5, 1.0}));
    QVERIFY(capture.lines().contains(QStringLiteral("Download progress: 50.0%")));
    QCOMPARE(capture.lines().last(), QStringLiteral("Model download completed!"));
    QVERIFY(platform::TranslationEngine::shared().modelManager().isModelDownloaded(QStringLiteral("it")));
}

void TranslationManagerTest::helperReportsAFailedDownload()
{
    platform::Console::Capture capture;
    std::optional<std::pair<bool, std::optional<ModelDownloadError>>> result;
    TranslationHelper::shared().downloadModel(
        QStringLiteral("de"), [](double) {},
        [&](bool ok, std::optional<ModelDownloadError> error) {
            result = {ok, error};
        });
    QTRY_VERIFY(result.has_value());
    QVERIFY(!result->first);
    const ModelDownloadError& error = *result->second;
    // The helper wraps the engine failure in its own domain with code 1 and a cancellation
    // message, keeping the engine's message as the reason.
    QCOMPARE(error.domain, QStringLiteral("TranslationModelDownload"));
    QCOMPARE(error.code, 1);
    QCOMPARE(error.localizedDescription, QStringLiteral("Model download was cancelled."));
    QCOMPARE(error.reason->localizedDescription, QStringLiteral("The test download of German fails."));
    QCOMPARE(capture.lines().last(), QStringLiteral("Model download failed!"));
}

void TranslationManagerTest::helperSecondDownloadTakesOverObservations()
{
    int firstCalls = 0;
    std::optional<bool> second;
    TranslationHelper& helper = TranslationHelper::shared();
    helper.downloadModel(
        QStringLiteral("it"), [&](double) { ++firstCalls; },
        [&](bool, std::optional<ModelDownloadError>) { ++firstCalls; });
    // The second download takes over progress and completion, so the first download's callbacks
    // are never called.
    helper.downloadModel(
        QStringLiteral("pt"), [](double) {},
        [&](bool ok, std::optional<ModelDownloadError>) { second = ok; });
    QTRY_COMPARE(second, true);
    settle();
    QCOMPARE(firstCalls, 0);
    // The first download was not stopped.
    QVERIFY(platform::TranslationEngine::shared().modelManager().isModelDownloaded(QStringLiteral("it")));
}

void TranslationManagerTest::percentText_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("text");
    // Whole percentages still show one decimal, so 0.25 gives 25.0.
    QTest::newRow("quarter") << 0.25 << "25.0";
    QTest::newRow("none") << 0.0 << "0.0";
    QTest::newRow("all") << 1.0 << "100.0";
    QTest::newRow("eighth") << 0.125 << "12.5";
    // The text is fraction times 100 in double arithmetic; 0.07 times 100 is 7.000000000000001,
    // and that is shown as it is.
    QTest::newRow("not exact in binary") << 0.07 << "7.000000000000001";
}

void TranslationManagerTest::percentText()
{
    QFETCH(double, fraction);
    QFETCH(QString, text);
    QCOMPARE(TranslationHelper::percentText(fraction), text);
}

void TranslationManagerTest::libraryHookGoesThroughTheRoad()
{
    zephtest::storeSettings(zephtest::settingsWith(1, 1));
    zephtest::storeLanguages(en, QStringLiteral("es"));
    // Installs the helper as the base library's translation delegate, so calls to TranslationManag
    // reach the app's road.
    TranslationHelper::installAsTranslationDelegate();
    Deliveries withoutSource;
    Deliveries withSource;
    // Without a source, the stored en is used.
    base::TranslationManag::shared().translate(QStringLiteral("Settings"), none, withoutSource.completion());
    base::TranslationManag::shared().translate(QStringLiteral("Cancel"), QStringLiteral("fr"),
                                               withSource.completion());
    withoutSource.markReturned();
    // The library path also delivers the untranslated text before the call returns.
    QCOMPARE(withoutSource.now(), QStringList{"Settings"});
    QTRY_COMPARE(withoutSource.all(), (QStringList{"Settings", "Ajustes"}));
    // The library's source language is used: French to Spanish runs through English.
    QTRY_COMPARE(withSource.all().size(), 2);
    // Hops appear in starting order, and the French call reaches the engine as fr-en, which shows
    // the passed source was honoured.
    QCOMPARE(m_backend->hops(), (QStringList{"en-es:Settings", "fr-en:Cancel"}));
}

ZEPH_TEST_MAIN(TranslationManagerTest)
#include "tst_TranslationManager.moc"

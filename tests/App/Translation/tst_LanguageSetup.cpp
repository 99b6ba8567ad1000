/*
 * Tests LanguageSetup in three areas: resolving a code against a language list, looking up a
 * language's writing direction, and the start-up run. The run derives the stored from and to
 * languages and the direction from the site settings. Each test clears the defaults and installs
 * the dictionary backend. cleanup deletes any root controller left behind and restores
 * left-to-right layout, so a download screen or direction cannot leak into the next test. The run
 * tests pass a continuation that records its applyAgain argument, then check whether it fired
 * before run returned, after the download screen finished, or not at all.
 */
#include "App/Preferences/DownloadingViewController.h"
#include "App/Settings/StoredKeys.h"
#include "App/Translation/LanguageSetup.h"
#include "Platform/Services/Translation/TranslationEngine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Window.h"
#include "TestSupport/TestMain.h"
#include "TranslationTestSupport.h"

#include <QGuiApplication>

using namespace app;

namespace {

// The name, code and original name are all set to the code itself; only the direction type varies
// between entries.
LanguageElement entry(const QString& code, const QString& type = QStringLiteral("LTR"))
{
    LanguageElement element;
    element.name = code;
    element.code = code;
    element.oriname = code;
    element.type = type;
    return element;
}

QList<LanguageElement> entries(const QStringList& codes)
{
    QList<LanguageElement> list;
    for (const QString& code : codes)
        list << entry(code);
    return list;
}

std::optional<QString> opt(const QString& text)
{
    // A null QString means absent, while an empty non-null string is kept as a present value.
    return text.isNull() ? std::nullopt : std::optional<QString>(text);
}

DownloadingViewController* downloadScreen()
{
    // A download screen counts only when it is the key window's root controller. Without a key
    // window, or with another root, this returns nullptr.
    platform::Window* window = platform::Window::keyWindow();
    return window ? qobject_cast<DownloadingViewController*>(window->rootViewController()) : nullptr;
}

} // namespace

class LanguageSetupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void resolveLanguageCode_data();
    void resolveLanguageCode();
    void direction();

    void run_data();
    void run();
    void missingModelShowsTheDownloadScreen();
    void failedDownloadWaitsForRetryOrClose();
    void directionSwitch();

private:
    platform::TestTranslationBackend* m_backend = nullptr;
};

void LanguageSetupTest::init()
{
    zephtest::clearDefaults();
    m_backend = zephtest::installTestBackend();
}

void LanguageSetupTest::cleanup()
{
    // Removes and deletes whatever root controller a test left, such as a download screen still
    // waiting.
    if (platform::Window* window = platform::Window::keyWindow())
        delete window->takeRootViewController();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}

void LanguageSetupTest::resolveLanguageCode_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("listed") << QStringList{"en", "pt"} << "en"
                            << "en";
    QTest::newRow("region dropped") << QStringList{"en", "pt"} << "en-US"
                                    << "en";
    QTest::newRow("pt-BR to pt") << QStringList{"en", "pt"} << "pt-BR"
                                 << "pt";
    // pt-BR is an exact match, so it wins even though pt comes first in the list and is contained
    // in the code.
    QTest::newRow("exact before inside") << QStringList{"pt", "pt-BR"} << "pt-BR"
                                         << "pt-BR";
    // There is no exact match, so the list is scanned in order; en is listed first and is
    // contained in pt_en, so en wins over pt.
    QTest::newRow("first in list order") << QStringList{"en", "pt"} << "pt_en"
                                         << "en";
    // Matching is case-sensitive: en is not found in EN-us, so the fallback returns the first two
    // characters with their case kept.
    QTest::newRow("case-sensitive") << QStringList{"en"} << "EN-us"
                                    << "EN";
    QTest::newRow("unlisted") << QStringList{"en"} << "zz-XX"
                              << "zz";
    // A code shorter than two characters comes back unchanged.
    QTest::newRow("short") << QStringList{"en"} << "x"
                           << "x";
    // With an empty list only the two-character fallback remains, so pt-BR gives pt.
    QTest::newRow("empty list") << QStringList{} << "pt-BR"
                                << "pt";
}

void LanguageSetupTest::resolveLanguageCode()
{
    QFETCH(QStringList, list);
    QFETCH(QString, code);
    QFETCH(QString, resolved);
    QCOMPARE(LanguageSetup::resolveLanguageCode(code, entries(list)), resolved);
}

void LanguageSetupTest::direction()
{
    const QList<LanguageElement> list{entry(QStringLiteral("en")), entry(QStringLiteral("ar"), "RTL")};
    QCOMPARE(LanguageSetup::direction(QStringLiteral("ar"), list), QStringLiteral("RTL"));
    QCOMPARE(LanguageSetup::direction(QStringLiteral("en"), list), QStringLiteral("LTR"));
    // A code missing from the list is treated as left to right.
    QCOMPARE(LanguageSetup::direction(QStringLiteral("zz"), list), QStringLiteral("LTR"));
    // The shipped list is what the app runs with.
    QCOMPARE(LanguageSetup::direction(QStringLiteral("ar"), LanguageSetup::loadLanguageList()),
             QStringLiteral("RTL"));
}

void LanguageSetupTest::run_data()
{
    QTest::addColumn<QString>("first");    // "internationalLanguageFirst", null: absent
    QTest::addColumn<int>("selection");    // the stored configuration's switch
    QTest::addColumn<QString>("language"); // the site's default, null: absent
    QTest::addColumn<QString>("storedTo"); // before the run
    QTest::addColumn<QString>("storedType");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("flag");

    // First run, because internationalLanguageFirst is absent. The site default en-US resolves to
    // en and overwrites the stored fr and RTL, and the continuation gets true.
    QTest::newRow("first run, English") << QString() << 1 << "en-US"
                                        << "fr"
                                        << "RTL"
                                        << "en"
                                        << "en"
                                        << "LTR" << true;
    // Without a site default, the first run falls back to en.
    QTest::newRow("first run, no default") << QString() << 1 << QString() << "fr"
                                           << "RTL"
                                           << "en"
                                           << "en"
                                           << "LTR" << true;
    // es-ES resolves to es. The Spanish model is present, so the continuation runs at once and no
    // download screen appears.
    QTest::newRow("first run, model present") << QString() << 1 << "es-ES"
                                              << "fr"
                                              << "LTR"
                                              << "es"
                                              << "es"
                                              << "LTR" << true;
    // Arabic gets RTL from the language list.
    QTest::newRow("first run, Arabic") << QString() << 1 << "ar"
                                       << "en"
                                       << "LTR"
                                       << "ar"
                                       << "ar"
                                       << "RTL" << true;
    // Only the exact string no marks a returning run, so No is handled as a first run.
    QTest::newRow("No is not no") << "No" << 1 << "en-US"
                                  << "fr"
                                  << "RTL"
                                  << "en"
                                  << "en"
                                  << "LTR" << true;
    // On a returning run with selection on, the stored fr and RTL are kept while from still
    // becomes the site language. Among returning rows, flag is false only where the site language
    // resolves to en.
    QTest::newRow("returning, English, selection on keeps choice") << "no" << 1 << "en-US"
                                                                   << "fr"
                                                                   << "RTL"
                                                                   << "en"
                                                                   << "fr"
                                                                   << "RTL" << false;
    // With selection off, the returning run forces to the site language and recomputes the
    // direction. The flag stays false because the language is English.
    QTest::newRow("returning, English, selection off") << "no" << 0 << "en"
                                                       << "fr"
                                                       << "RTL"
                                                       << "en"
                                                       << "en"
                                                       << "LTR" << false;
    QTest::newRow("returning, Arabic, selection off") << "no" << 0 << "ar"
                                                      << "en"
                                                      << "LTR"
                                                      << "ar"
                                                      << "ar"
                                                      << "RTL" << true;
    // Selection on keeps the stored fr and LTR even for an Arabic site, yet the flag is true
    // because the site language is not English.
    QTest::newRow("returning, Arabic, selection on") << "no" << 1 << "ar"
                                                     << "fr"
                                                     << "LTR"
                                                     << "ar"
                                                     << "fr"
                                                     << "LTR" << true;
    // zz is not in the list, so it is stored as it resolves, with LTR, and the flag is true as for
    // any non-English returning row.
    QTest::newRow("returning, unlisted asks about English") << "no" << 0 << "zz-XX"
                                                            << "fr"
                                                            << "RTL"
                                                            << "zz"
                                                            << "zz"
                                                            << "LTR" << true;
}

void LanguageSetupTest::run()
{
    QFETCH(QString, first);
    QFETCH(int, selection);
    QFETCH(QString, language);
    QFETCH(QString, storedTo);
    QFETCH(QString, storedType);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, type);
    QFETCH(bool, flag);

    // A null first leaves the key absent, and that absence makes the run a first run.
    if (!first.isNull())
        TypedDefaultsKeys::internationalLanguageFirst.write(first);
    const AppSettings settings = zephtest::settingsWith(selection, 1, opt(language));
    zephtest::storeSettings(settings);
    UserDefaultsKeys::toLanguage.set(storedTo);
    TypedDefaultsKeys::internationalLanguageType.write(storedType);

    QList<bool> flags;
    LanguageSetup::run(settings, [&](bool applyAgain) { flags << applyAgain; });
    // When no download is needed, the continuation must have run exactly once and synchronously.
    QCOMPARE(flags, QList<bool>{flag}); // before run() returned
    QCOMPARE(UserDefaultsKeys::fromLanguage.string(), from);
    QCOMPARE(UserDefaultsKeys::toLanguage.string(), to);
    QCOMPARE(TypedDefaultsKeys::internationalLanguageType.read(), type);
    QVERIFY(!downloadScreen());
}

void LanguageSetupTest::missingModelShowsTheDownloadScreen()
{
    // This is a returning run with site language it; the Italian model is not yet downloaded, so
    // run shows the download screen instead of continuing.
    TypedDefaultsKeys::internationalLanguageFirst.write(QStringLiteral("no"));
    const AppSettings settings = zephtest::settingsWith(1, 1, QStringLiteral("it"));
    zephtest::storeSettings(settings);
    UserDefaultsKeys::toLanguage.set(QStringLiteral("fr"));

    // As the app's continuations do, the next screen replaces the download screen.
    QList<bool> flags;
    LanguageSetup::run(settings, [&](bool applyAgain) {
        flags << applyAgain;
        platform::Window::keyWindow()->setRootViewController(new platform::ViewController);
    });
    // The continuation is held back while the screen is up.
    QVERIFY(flags.isEmpty());
    const QPointer<DownloadingViewController> screen = downloadScreen();
    QVERIFY(screen);
    QCOMPARE(screen->language, QStringLiteral("it"));
    QCOMPARE(screen->languageType, QStringLiteral("LTR"));
    QCOMPARE(UserDefaultsKeys::toLanguage.string(), QStringLiteral("fr")); // until the model is there

    // The stored to language changes only after the download completes, so the test polls for it.
    QTRY_COMPARE(UserDefaultsKeys::toLanguage.string(), QStringLiteral("it"));
    QVERIFY(flags.isEmpty()); // the screen waits half a second before going on
    // The continuation then fires once with true. Its replacement of the root controller destroys
    // the screen, which the QPointer observes as null.
    QTRY_COMPARE(flags, QList<bool>{true});
    QVERIFY(screen.isNull());
    QVERIFY(platform::TranslationEngine::shared().modelManager().isModelDownloaded(QStringLiteral("it")));
}

void LanguageSetupTest::failedDownloadWaitsForRetryOrClose()
{
    // This is a first run, so de-AT resolves to de; the test backend's German download fails,
    // which leaves the screen waiting.
    const AppSettings settings = zephtest::settingsWith(1, 1, QStringLiteral("de-AT"));
    zephtest::storeSettings(settings);

    QList<bool> flags;
    LanguageSetup::run(settings, [&](bool applyAgain) { flags << applyAgain; });
    DownloadingViewController* screen = downloadScreen();
    QVERIFY(screen);
    QCOMPARE(screen->language, QStringLiteral("de"));
    // The retry button appears once the failure is reported, and the status label shows the
    // backend's reason.
    QTRY_VERIFY(screen->retryButton()->isVisibleTo(screen->view()));
    QCOMPARE(screen->statusLabel()->text(), QStringLiteral("The test download of German fails."));
    QCOMPARE(UserDefaultsKeys::toLanguage.string(), QStringLiteral("de")); // the first run stored it
    QVERIFY(flags.isEmpty());

    // Retry hides the button and resets the status at once; the second attempt then fails the same
    // way and the button returns.
    screen->retryButton()->sendTap();
    QVERIFY(!screen->retryButton()->isVisibleTo(screen->view()));
    QCOMPARE(screen->statusLabel()->text(), QStringLiteral("Downloading language"));
    QTRY_VERIFY(screen->retryButton()->isVisibleTo(screen->view()));
    QVERIFY(flags.isEmpty());

    // Close gives up on the model and continues synchronously with applyAgain true.
    screen->closeButton()->sendTap();
    QCOMPARE(flags, QList<bool>{true});
}

void LanguageSetupTest::directionSwitch()
{
    // The session store's form of the set-up applies the stored direction itself.
    int done = 0;
    // The std::function<void()> wrapper selects the overload without an argument. This first run
    // with an Arabic site stores and applies RTL.
    LanguageSetup::run(zephtest::settingsWith(1, 1, QStringLiteral("ar")),
                       std::function<void()>([&] { ++done; }));
    QCOMPARE(done, 1);
    QCOMPARE(TypedDefaultsKeys::internationalLanguageType.read(), QStringLiteral("RTL"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);

    // Once the run is marked as returning, an English site leaves the RTL layout from the previous
    // run in place.
    TypedDefaultsKeys::internationalLanguageFirst.write(QStringLiteral("no"));
    LanguageSetup::run(zephtest::settingsWith(1, 1, QStringLiteral("en")),
                       std::function<void()>([&] { ++done; }));
    QCOMPARE(done, 2);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft); // a returning English run asks for nothing

    // Removing the first-run key makes the next English run a first run again, which stores LTR
    // and switches the layout back.
    TypedDefaultsKeys::internationalLanguageFirst.remove();
    LanguageSetup::run(zephtest::settingsWith(1, 1, QStringLiteral("en")),
                       std::function<void()>([&] { ++done; }));
    QCOMPARE(done, 3);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);

    // Only the exact string RTL maps to right to left, so lowercase rtl and an absent value both
    // give left to right.
    QCOMPARE(LanguageSetup::layoutDirection(QStringLiteral("rtl")), Qt::LeftToRight);
    QCOMPARE(LanguageSetup::layoutDirection(std::nullopt), Qt::LeftToRight);
}

ZEPH_TEST_MAIN(LanguageSetupTest)
#include "tst_LanguageSetup.moc"

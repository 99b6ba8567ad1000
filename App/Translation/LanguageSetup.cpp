/*
 * Decides the content and display languages after a configuration load, stores them with the
 * layout direction, and makes sure a translation model exists for a language other than English.
 * run() resolves the configured default language against the language list and writes
 * fromLanguage. Depending on the case it also writes toLanguage and internationalLanguageType. It
 * then either calls the continuation at once or goes through modelStep, which may hand the
 * continuation to a download screen.
 */
#include "App/Translation/LanguageSetup.h"

#include "App/Preferences/DownloadingViewController.h"
#include "App/Settings/StoredKeys.h"
#include "App/Translation/LanguageSwitches.h"
#include "App/Translation/TranslationManager.h"
#include "Platform/Services/Translation/TranslationEngine.h"
#include "Platform/UI/Window.h"

#include <QGuiApplication>

namespace app {

namespace {

const QString english = QStringLiteral("en");
const QString rightToLeft = QStringLiteral("RTL");

} // namespace

QList<LanguageElement> LanguageSetup::loadLanguageList()
{
    return Language::shipped();
}

QString LanguageSetup::resolveLanguageCode(const QString& code, const QList<LanguageElement>& languages)
{
    // Example with "pt" listed: "pt" matches here; "pt-BR" falls to the second loop and yields
    // "pt"; "xx-YY", with no listed code inside it, yields "xx". In the second loop the first
    // listed code that is contained wins.
    for (const LanguageElement& language : languages) {
        if (language.code == code)
            return code;
    }
    for (const LanguageElement& language : languages) {
        if (code.contains(*language.code))
            return *language.code;
    }
    return code.left(2);
}

QString LanguageSetup::direction(const QString& resolvedCode, const QList<LanguageElement>& languages)
{
    for (const LanguageElement& language : languages) {
        if (language.code == resolvedCode)
            return *language.type;
    }
    return QStringLiteral("LTR");
}

void LanguageSetup::run(const AppSettings& settings, Continuation completion)
{
    run(settings, loadLanguageList(), std::move(completion));
}

void LanguageSetup::run(const AppSettings& settings, std::function<void()> completion)
{
    run(settings, [completion = std::move(completion)](bool applyDirectionAgain) {
        if (applyDirectionAgain)
            applyLayoutDirection();
        completion();
    });
}

void LanguageSetup::run(const AppSettings& settings, const QList<LanguageElement>& languages,
                        Continuation completion)
{
    // Only the exact stored text "no" marks a returning run; an absent value or any other text
    // counts as a first run.
    const bool returningRun = TypedDefaultsKeys::internationalLanguageFirst.read() == QStringLiteral("no");
    const QString defaultLanguage =
        settings.general ? settings.general->defaultLanguage.value_or(english) : english;
    const QString code = resolveLanguageCode(defaultLanguage, languages);
    const QString type = direction(code, languages);

    UserDefaultsKeys::fromLanguage.set(code);
    // On a returning run, the existing toLanguage and direction are kept while language selection
    // is on; they follow the configuration only when selection is off.
    if (returningRun) {
        if (!isLanguageSelectionEnabled()) {
            UserDefaultsKeys::toLanguage.set(code);
            TypedDefaultsKeys::internationalLanguageType.write(type);
        }
        // English or an empty code needs no model; the continuation gets false on this path and
        // true on the first-run path below.
        if (code == english || code.isEmpty()) {
            completion(false);
            return;
        }
    } else {
        UserDefaultsKeys::toLanguage.set(code);
        TypedDefaultsKeys::internationalLanguageType.write(type);
        if (code == english) {
            completion(true);
            return;
        }
    }
    modelStep(code, type, completion);
}

void LanguageSetup::modelStep(const QString& code, const QString& direction, const Continuation& completion)
{
    const QString identifier = TranslationManager::engineLanguage(code);
    if (platform::TranslationEngine::shared().modelManager().isModelDownloaded(identifier)) {
        completion(true);
        return;
    }
    showModelDownloadScreen(code, direction, completion);
}

void LanguageSetup::showModelDownloadScreen(const QString& language, const QString& direction,
                                            Continuation completion)
{
    auto* screen = new DownloadingViewController;
    screen->language = language;
    screen->languageType = direction;
    // Ignores the screen's own success flag: whatever the screen reports, the continuation runs
    // with true.
    screen->downloadLanguageComp = [completion = std::move(completion)](bool) { completion(true); };

    // The app's one window; made here when the launch has not shown one yet.
    platform::Window* window = platform::Window::keyWindow();
    if (!window)
        window = new platform::Window;
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
}

Qt::LayoutDirection LanguageSetup::layoutDirection(const std::optional<QString>& storedType)
{
    // Only the exact stored text "RTL" gives right to left; an absent value or any other text
    // gives left to right.
    return storedType == rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
}

void LanguageSetup::applyLayoutDirection()
{
    QGuiApplication::setLayoutDirection(layoutDirection(TypedDefaultsKeys::internationalLanguageType.read()));
}

} // namespace app

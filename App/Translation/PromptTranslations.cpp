/*
 * Builds each prompt's texts in English, translates them, and maps the results into the
 * presenter's struct. Prompts with several texts go through TranslationChain, which delivers the
 * translations in input order. Prompts with one text go through single(), straight to
 * TranslationManager, with the owner passed along.
 */
#include "App/Translation/PromptTranslations.h"

#include "App/Translation/TranslationChain.h"
#include "App/Translation/TranslationManager.h"

namespace app::PromptTranslations {

namespace {

const QString english = QStringLiteral("en");

// Translates one text from English in a single call; the presenter gets the translated text.
void single(const QString& text, QObject* owner, std::function<void(const QString&)> present)
{
    TranslationManager::shared().translateAndApply(text, english, true, owner, std::move(present));
}

} // namespace

void registrationRefused(QObject* owner, std::function<void(const AlertTexts&)> present)
{
    TranslationChain::run(
        {QStringLiteral("Login Failed"),
         QStringLiteral("Registration is currently disabled. Please contact support or use a "
                        "registered email to log in."),
         QStringLiteral("Okay")},
        owner, [present](const QStringList& t) {
            // The chain delivers one result per input, so indices 0 to 2 exist; having no cancel
            // title leaves the alert with only its action button.
            present({t[0], t[1], t[2], std::nullopt});
        });
}

void newVersion(QObject* owner, std::function<void(const AlertTexts&)> present)
{
    TranslationChain::run({QStringLiteral("A new version of this app is available. Please update to continue "
                                          "using the latest features and improvements."),
                           QStringLiteral("New version available"), QStringLiteral("Update"),
                           QStringLiteral("Cancel")},
                          owner, [present](const QStringList& t) {
                              // The message is listed first, so the title is t[1] and the message
                              // is t[0].
                              present({t[1], t[0], t[2], t[3]});
                          });
}

void leaveConsent(QObject* owner, std::function<void(const ExitAlertTexts&)> present)
{
    TranslationChain::run(
        {QStringLiteral("Are you sure you want to exit?"), QStringLiteral("Exit"), QStringLiteral("Cancel")},
        owner, [present](const QStringList& t) {
            present({t[0], t[1], t[2]});
        });
}

void webPageOptions(QObject* owner, std::function<void(const PageOptionTitles&)> present)
{
    TranslationChain::run({QStringLiteral("Refresh"), QStringLiteral("Share"), QStringLiteral("Copy"),
                           QStringLiteral("Open in external browser"), QStringLiteral("Cancel"),
                           QStringLiteral("Purge cache")},
                          owner, [present](const QStringList& t) {
                              // Cancel is fifth in the request but last in PageOptionTitles, so
                              // purgeCache takes t[5] before cancel takes t[4].
                              present({t[0], t[1], t[2], t[3], t[5], t[4]});
                          });
}

void requestRefused(const QString& errorMessage, QObject* owner,
                    std::function<void(const ErrorAlertTexts&)> present)
{
    // The error message is translated too, as the second text.
    TranslationChain::run({QStringLiteral("Error"), errorMessage}, owner,
                          [present](const QStringList& t) { present(errorAlertTexts(t)); });
}

ErrorAlertTexts errorAlertTexts(const QStringList& translated)
{
    // QStringList::value returns an empty string for an index past the end, so an empty list gives
    // the "Error" title and an empty message.
    const QString title = translated.value(0);
    return {title.isEmpty() ? QStringLiteral("Error") : title, translated.value(1)};
}

void networkStatus(bool reachable, QObject* owner, std::function<void(const ToastText&)> present)
{
    // The image name is picked before translation and captured, so it follows reachable whatever
    // the translated text says.
    const QString image = reachable ? QStringLiteral("InternetOn") : QStringLiteral("InternetOff");
    single(reachable ? QStringLiteral("You're back online") : QStringLiteral("You're offline"), owner,
           [present, image](const QString& message) {
               present({message, image});
           });
}

void countryFirst(QObject* owner, std::function<void(const QString&)> present)
{
    single(QStringLiteral("Please select your country first."), owner, std::move(present));
}

void chatOpener(QObject* owner, std::function<void(const QString&)> present)
{
    single(QStringLiteral("Chat with us"), owner, std::move(present));
}

} // namespace app::PromptTranslations

/*
 * Translates a text into the language that the stored settings choose, and hands the result back
 * through a callback, either to the caller or onto a UI element. A request first settles its
 * direction from the stored codes and switches. It returns early when source and target match or
 * when the defaults already hold the translation. Otherwise it asks the device engine, downloading
 * its models first when either side lacks one. Successful translations are written to the defaults
 * and delivered on the main queue, and the UI bindings guard each delivery with QPointer checks
 * and a TranslationTicket so a late result is not applied to a destroyed or rebound element.
 */
#include "App/Translation/TranslationManager.h"

#include "App/Settings/StoredKeys.h"
#include "App/Translation/LanguageSwitches.h"
#include "App/Translation/TranslationTicket.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Services/Translation/TranslationEngine.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QSet>

namespace app {

namespace {

// Fallback for absent stored languages and for codes outside the mapped set; also the source the
// two-argument translate assumes.
const QString english = QStringLiteral("en");

// The languages the engine is asked for; "iw" is the old code of Hebrew.
const QSet<QString>& mappedCodes()
{
    // Lookups use the lower-cased code, so every entry here is lower-case; the set is built once,
    // on first use.
    static const QSet<QString> codes{"af", "sq", "ar", "be", "bg", "bn", "ca", "zh", "hr", "cs", "da", "nl",
                                     "en", "et", "fi", "fr", "gl", "de", "ka", "el", "gu", "ht", "iw", "he",
                                     "hi", "hu", "is", "id", "it", "ja", "kn", "ko", "lv", "lt", "ga", "mk",
                                     "ms", "mt", "mr", "no", "fa", "pl", "pt", "ro", "ru", "sk", "sl", "es",
                                     "sw", "sv", "tl", "ta", "te", "th", "tr", "uk", "ur", "vi", "cy"};
    return codes;
}

} // namespace

// Constructed on the first call and kept until exit; the private constructor and disabled copy
// leave this as the only instance.
TranslationManager& TranslationManager::shared()
{
    static TranslationManager instance;
    return instance;
}

TranslationDirection TranslationManager::settleDirection(const std::optional<QString>& storedFrom,
                                                         const std::optional<QString>& storedTo,
                                                         bool selectionEnabled, bool autoTranslateEnabled,
                                                         const std::optional<QString>& passedSource)
{
    // Start from the stored pair, reading each missing side as English.
    TranslationDirection direction{storedFrom.value_or(english), storedTo.value_or(english)};
    // With selection off, auto-translate puts the stored source on both sides, a no-op pair until
    // a passed source replaces it; without auto-translate both sides become English.
    if (!selectionEnabled) {
        if (autoTranslateEnabled)
            direction.target = direction.source;
        else
            direction = {english, english};
    }
    // A passed source always takes the source side, and the target follows it only when the pair
    // is still a no-op and auto-translate is off. Example: selection off and auto off give
    // {en,en}, and passing ja makes it {ja,ja}, so nothing is translated. Selection on, stored
    // de→fr and passed en give {en,fr}. Selection off, auto on and stored de give {de,de}, then
    // passed en gives {en,de}.
    if (passedSource) {
        if (!autoTranslateEnabled && direction.source == direction.target)
            direction.target = *passedSource;
        direction.source = *passedSource;
    }
    return direction;
}

std::optional<QString> TranslationManager::translateLanguage(const QString& code)
{
    // The code is lower-cased first, so 'IW' and 'De' are accepted and answered as 'he' and 'de'.
    const QString lower = code.toLower();
    if (!mappedCodes().contains(lower))
        return std::nullopt;
    return lower == QLatin1String("iw") ? QStringLiteral("he") : lower;
}

QString TranslationManager::engineLanguage(const QString& code)
{
    // Example: 'xx' is not in the set, so the engine is asked for English.
    return translateLanguage(code).value_or(english);
}

QString TranslationManager::cacheKey(const QString& from, const QString& to, const QString& text)
{
    // Example: from en, to de and text Hello give 'en_de_Hello'. The key holds the stored codes as
    // given, not their engine languages, so entries under 'iw' and 'he' stay apart.
    return from + QLatin1Char('_') + to + QLatin1Char('_') + text;
}

std::optional<QString> TranslationManager::cachedTranslation(const QString& from, const QString& to,
                                                             const QString& text) const
{
    // Absent when the defaults hold nothing under the key, which sends translate on to the engine.
    return platform::Defaults::standard().string(cacheKey(from, to, text));
}

void TranslationManager::storeTranslation(const QString& translation, const QString& from, const QString& to,
                                          const QString& text) const
{
    platform::Defaults& defaults = platform::Defaults::standard();
    defaults.set(cacheKey(from, to, text), translation);
    // Flushed after every store rather than left to the defaults' own timing.
    defaults.synchronize();
}

void TranslationManager::translate(const QString& text, const std::optional<QString>& from,
                                   bool waitForResult, Completion completion) const
{
    // The stored codes and switches are read on every call, so a changed setting affects the next
    // request.
    const TranslationDirection direction =
        settleDirection(UserDefaultsKeys::fromLanguage.string(), UserDefaultsKeys::toLanguage.string(),
                        isLanguageSelectionEnabled(), isAutoTranslateEnabled(), from);
    // Same code on both sides: the original text is answered with no engine, cache or download
    // work.
    if (direction.source == direction.target) {
        completion(text);
        return;
    }
    platform::TranslationEngine& engine = platform::TranslationEngine::shared();
    // The engine gets mapped languages, so unsupported codes become English here, while the cache
    // lookup below stays keyed by the stored codes.
    const platform::Translator translator =
        engine.translator({engineLanguage(direction.source), engineLanguage(direction.target)});
    // A cache hit answers once and synchronously, even when waitForResult is false.
    if (const std::optional<QString> cached = cachedTranslation(direction.source, direction.target, text)) {
        completion(*cached);
        return;
    }
    // Callers that do not wait get the original text at once as a placeholder, and the completion
    // runs a second time with the result.
    if (!waitForResult)
        completion(text);

    // On success the result hops to the main queue, is cached and then answered. On an error the
    // original text is answered. When the engine reports neither, nothing is delivered.
    auto delivered = [this, direction, text, completion](std::optional<QString> translation,
                                                         std::optional<platform::TranslationError> error) {
        if (translation) {
            // Queued without a context object, so the store and the delivery run even if the
            // caller's objects are gone; bind's own guards filter those cases.
            platform::MainQueue::async([this, direction, text, completion, translation = *translation] {
                storeTranslation(translation, direction.source, direction.target, text);
                completion(translation);
            });
        } else if (error) {
            platform::Console::print(QStringLiteral("Error translating text: ") +
                                     error->localizedDescription);
            completion(text);
        }
    };
    // Both sides: a text written in a language whose model is missing would otherwise never translate.
    const platform::ModelManager& models = engine.modelManager();
    // The request goes straight to the engine only when both models are present; otherwise it
    // waits for the download below.
    if (models.isModelDownloaded(translator.options().sourceLanguage) &&
        models.isModelDownloaded(translator.options().targetLanguage)) {
        translator.translate(text, delivered);
        return;
    }
    // Cellular and background downloading are both allowed for the model.
    translator.downloadModelIfNeeded(
        {.allowsCellularAccess = true, .allowsBackgroundDownloading = true},
        [translator, text, completion, delivered](std::optional<platform::TranslationError> error) {
            // A failed download answers with the original text and skips translation, so a waiting
            // caller still gets an answer.
            if (error) {
                platform::Console::print(QStringLiteral("Failed to download translation model: ") +
                                         error->localizedDescription);
                completion(text);
                return;
            }
            // Uses the translator captured by value above, so the request keeps the language pair
            // it started with even if the settings changed during the download.
            translator.translate(text, delivered);
        });
}

void TranslationManager::translate(const QString& text, Completion then) const
{
    // Assumes an English source and waits, so no placeholder answer comes before the result.
    translate(text, english, true, std::move(then));
}

QString TranslationManager::capitalizedFirst(const QString& text)
{
    // Empty text comes back unchanged, which keeps at(0) off an empty string.
    if (text.isEmpty())
        return text;
    // A leading surrogate pair, one character outside the basic plane, is upper-cased as a whole;
    // a lone high surrogate with nothing after it is taken alone.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first);
}

void TranslationManager::bind(const QString& text, const std::optional<QString>& from, bool waitForResult,
                              QObject* owner, QObject* target, const char* slot, Completion apply) const
{
    // Only element bindings take a ticket. 0 means none and is skipped below, because take counts
    // from 1.
    const quint64 ticket = target && slot ? TranslationTicket::take(target, slot) : 0;
    // These weak references turn null when the objects are destroyed, so the delivery can tell an
    // object is gone without touching it.
    const QPointer<QObject> ownerRef(owner);
    const QPointer<QObject> targetRef(target);
    translate(text, from, waitForResult, [=](const QString& delivered) {
        // Dropped when the owner is gone, or when an element was given and is gone; with no
        // element only the owner is checked.
        if (!ownerRef || (target && !targetRef))
            return;
        // A newer binding of the same slot has taken a later ticket, so this stale result is
        // dropped. Example: a cell bound to A (ticket 7) and then to B (ticket 8) ignores A's late
        // answer.
        if (ticket && !TranslationTicket::isCurrent(targetRef, slot, ticket))
            return;
        apply(delivered);
    });
}

void TranslationManager::translateAndApply(const QString& text, const std::optional<QString>& from,
                                           bool waitForResult, QObject* owner, platform::Label* label) const
{
    // The slot name keys the ticket property on the label, so each label keeps only its latest
    // text binding.
    bind(text, from, waitForResult, owner, label, "zephTranslatedText",
         [label](const QString& delivered) { label->setText(delivered); });
}

void TranslationManager::translateAndApply(const QString& text, const std::optional<QString>& from,
                                           bool waitForResult, QObject* owner,
                                           platform::TextField* placeholderOf) const
{
    // The placeholder has its own slot, so a placeholder binding never cancels a text binding on
    // the same field.
    bind(text, from, waitForResult, owner, placeholderOf, "zephTranslatedPlaceholder",
         [placeholderOf](const QString& delivered) { placeholderOf->setPlaceholderText(delivered); });
}

void TranslationManager::translateAndApplyCapitalized(const QString& text, const std::optional<QString>& from,
                                                      bool waitForResult, QObject* owner,
                                                      platform::Label* label) const
{
    // Shares the plain label's slot, so a capitalized binding and a plain binding on one label
    // replace each other; capitalization also applies to a placeholder delivery.
    bind(text, from, waitForResult, owner, label, "zephTranslatedText",
         [label](const QString& delivered) { label->setText(capitalizedFirst(delivered)); });
}

void TranslationManager::translateButtonTitle(const QString& text, const std::optional<QString>& from,
                                              bool waitForResult, QObject* owner,
                                              platform::Button* button) const
{
    // Shares its slot with the capitalized variant below, so only the latest of the two applies.
    bind(text, from, waitForResult, owner, button, "zephTranslatedTitle",
         [button](const QString& delivered) { button->setTitle(delivered); });
}

void TranslationManager::translateButtonTitleCapitalized(const QString& text,
                                                         const std::optional<QString>& from,
                                                         bool waitForResult, QObject* owner,
                                                         platform::Button* button) const
{
    bind(text, from, waitForResult, owner, button, "zephTranslatedTitle",
         [button](const QString& delivered) { button->setTitle(capitalizedFirst(delivered)); });
}

void TranslationManager::translateTitle(const QString& text, const std::optional<QString>& from,
                                        bool waitForResult, platform::ViewController* screen) const
{
    // The screen is both owner and target, so a destroyed screen drops the delivery and a newer
    // title binding replaces an older one.
    bind(text, from, waitForResult, screen, screen, "zephTranslatedTitle",
         [screen](const QString& delivered) { screen->setTitle(delivered); });
}

void TranslationManager::translateTabBarItemTitle(const QString& text, const std::optional<QString>& from,
                                                  bool waitForResult, platform::ViewController* screen) const
{
    // Uses a slot apart from the screen title, so title and tab-title bindings do not cancel each
    // other.
    bind(text, from, waitForResult, screen, screen, "zephTranslatedTabTitle",
         [screen](const QString& delivered) {
             // The item is a local copy; its title is changed and the copy is set back so the
             // screen gets the change.
             platform::TabBarItem item = screen->tabBarItem();
             item.title = delivered;
             screen->setTabBarItem(item);
         });
}

void TranslationManager::translateAndApply(const QString& text, const std::optional<QString>& from,
                                           bool waitForResult, QObject* owner, Completion routine,
                                           const char* reuseSlot) const
{
    // Without a reuseSlot there is no target, so no ticket is taken and only the owner is checked;
    // with one, the owner holds the ticket under that name.
    bind(text, from, waitForResult, owner, reuseSlot ? owner : nullptr, reuseSlot, std::move(routine));
}

} // namespace app

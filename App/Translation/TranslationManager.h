#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace platform {
class Button;
class Label;
class TextField;
class ViewController;
} // namespace platform

namespace app {

// The two stored codes a translation runs between, as stored (not mapped, not lower-cased).
struct TranslationDirection {
    QString source;
    QString target;

    friend bool operator==(const TranslationDirection&, const TranslationDirection&) = default;
};

// Translates interface texts and content between the stored languages on the device, answers
// repeated texts from a cache in the defaults, and gets the target language's model when it is
// missing. Every answer runs on the main thread.
class TranslationManager {
    Q_DISABLE_COPY(TranslationManager)
public:
    using Completion = std::function<void(const QString&)>;

    static TranslationManager& shared();

    // The direction of one request from the stored codes (absent counts as "en"), the two
    // configuration switches and the language the caller says the text is written in.
    static TranslationDirection settleDirection(const std::optional<QString>& storedFrom,
                                                const std::optional<QString>& storedTo, bool selectionEnabled,
                                                bool autoTranslateEnabled,
                                                const std::optional<QString>& passedSource);

    // Answers with the text at once when there is nothing to translate, with the cached translation
    // at once on a hit; otherwise, unless waitForResult, with the text at once and then with the
    // translation (or the text again on failure) later.
    void translate(const QString& text, const std::optional<QString>& from, bool waitForResult,
                   Completion completion) const;
    // A prompt's step: an English text, answered once.
    void translate(const QString& text, Completion then) const;

    // The engine's language for a code; none for codes the engine is not used for.
    static std::optional<QString> translateLanguage(const QString& code);
    // The engine's language, English when the code has none.
    static QString engineLanguage(const QString& code);

    static QString cacheKey(const QString& from, const QString& to, const QString& text);
    std::optional<QString> cachedTranslation(const QString& from, const QString& to,
                                             const QString& text) const;
    void storeTranslation(const QString& translation, const QString& from, const QString& to,
                          const QString& text) const;

    // Put each delivered text on an element. A delivery is dropped when the owner or the element
    // is gone, or when the element has been bound to another text since (a reused cell).
    void translateAndApply(const QString& text, const std::optional<QString>& from, bool waitForResult,
                           QObject* owner, platform::Label* label) const;
    void translateAndApply(const QString& text, const std::optional<QString>& from, bool waitForResult,
                           QObject* owner, platform::TextField* placeholderOf) const;
    void translateAndApplyCapitalized(const QString& text, const std::optional<QString>& from,
                                      bool waitForResult, QObject* owner, platform::Label* label) const;
    // Only the normal-state title changes.
    void translateButtonTitle(const QString& text, const std::optional<QString>& from, bool waitForResult,
                              QObject* owner, platform::Button* button) const;
    void translateButtonTitleCapitalized(const QString& text, const std::optional<QString>& from,
                                         bool waitForResult, QObject* owner, platform::Button* button) const;
    void translateTitle(const QString& text, const std::optional<QString>& from, bool waitForResult,
                        platform::ViewController* screen) const;
    void translateTabBarItemTitle(const QString& text, const std::optional<QString>& from, bool waitForResult,
                                  platform::ViewController* screen) const;
    // Hands each delivered text to a routine of the owner. A routine that a reused owner runs for
    // several items names a reuseSlot, so only the latest binding under that name is applied.
    void translateAndApply(const QString& text, const std::optional<QString>& from, bool waitForResult,
                           QObject* owner, Completion routine, const char* reuseSlot = nullptr) const;

    // The first character upper-cased (it may grow, "ß" gives "SS"), the rest unchanged.
    static QString capitalizedFirst(const QString& text);

private:
    TranslationManager() = default;

    void bind(const QString& text, const std::optional<QString>& from, bool waitForResult, QObject* owner,
              QObject* target, const char* slot, Completion apply) const;
};

} // namespace app

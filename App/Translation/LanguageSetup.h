#pragma once

#include "App/Content/Language.h"
#include "App/Settings/AppSettings.h"

#include <Qt>
#include <functional>

namespace app {

// After every configuration load: settles the content language ("fromLanguage"), the language
// shown ("toLanguage") and the layout direction, and gets the model of a language that is not
// English before the app goes on.
class LanguageSetup {
public:
    // Takes true when the caller shall apply the stored layout direction again. Runs before run()
    // returns, or later from the download screen, as often as that screen calls it.
    using Continuation = std::function<void(bool applyDirectionAgain)>;

    static void run(const AppSettings& settings, Continuation completion);
    static void run(const AppSettings& settings, const QList<LanguageElement>& languages,
                    Continuation completion);
    // For callers without a direction of their own: applies the stored direction when asked to.
    static void run(const AppSettings& settings, std::function<void()> completion);

    static QList<LanguageElement> loadLanguageList();
    // The code itself when listed, else the first listed code inside it, else its first two characters.
    static QString resolveLanguageCode(const QString& code, const QList<LanguageElement>& languages);
    // "RTL" or "LTR" from the listed entry; "LTR" when the code is not listed.
    static QString direction(const QString& resolvedCode, const QList<LanguageElement>& languages);

    // Replaces what the app's window shows by the download screen, which runs the continuation.
    static void showModelDownloadScreen(const QString& language, const QString& direction,
                                        Continuation completion);

    // The stored "internationalLanguageType" applied to the application.
    static Qt::LayoutDirection layoutDirection(const std::optional<QString>& storedType);
    static void applyLayoutDirection();

private:
    static void modelStep(const QString& code, const QString& direction, const Continuation& completion);
};

} // namespace app

/*
 * Forwards translation requests to a delegate that the app installs on a process-wide singleton.
 */
#include "ZephBaseLibrary/Theme/TranslationManag.h"

namespace base {

TranslationManag& TranslationManag::shared()
{
    static TranslationManag instance;
    return instance;
}

void TranslationManag::translate(const QString& text, const std::optional<QString>& from,
                                 std::function<void(const QString&)> completion) const
{
    // With no delegate the completion is dropped uncalled.
    if (delegate) {
        delegate->translate(text, from, std::move(completion));
    }
}

} // namespace base

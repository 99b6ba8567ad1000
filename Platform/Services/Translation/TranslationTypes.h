#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platform {

// Language identifiers are two-letter codes ("en", "es"); English is the pivot and needs no model.
inline const QString englishLanguage = QStringLiteral("en");

struct TranslatorOptions {
    QString sourceLanguage;
    QString targetLanguage;
};

// Linux does not say whether a connection is metered, so cellular access cannot be refused here;
// both flags are kept for callers that read them back.
struct ModelDownloadConditions {
    bool allowsCellularAccess = true;
    bool allowsBackgroundDownloading = true;
};

struct TranslationError {
    enum class Code {
        NoModel, // no pair exists between English and the language
        ModelNotDownloaded,
        DownloadFailed,
        IntegrityCheckFailed,
        InstallFailed, // the archive is malformed, names an unsafe path, or cannot be written
        EngineFailed,
        TimedOut,
        NoTranslation, // the test backend's dictionary has no entry
    };
    Code code;
    QString localizedDescription;
};

using TranslationCompletion = std::function<void(std::optional<QString>, std::optional<TranslationError>)>;
using ModelCompletion = std::function<void(std::optional<TranslationError>)>;

// "es" -> "Spanish", for messages; an unknown code is shown as it is.
QString languageDisplayName(const QString& code);

} // namespace platform

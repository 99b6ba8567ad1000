#pragma once

#include "Platform/Services/Translation/TranslationTypes.h"
#include "ZephBaseLibrary/Theme/TranslationManag.h"

#include <QMetaObject>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace app {

// Why a model download ended without the model: the fixed cancellation error, with the engine's
// own reason when it gave one (a failed check, no model on the host) so the screen can say it.
struct ModelDownloadError {
    QString domain;
    int code = 0;
    QString localizedDescription;
    std::optional<platform::TranslationError> reason;
};

// The app's side of the base library's translation hook, and the download of one language's model
// with progress for the download screen.
class TranslationHelper : public QObject, public base::TranslationDelegate {
    Q_OBJECT
    Q_DISABLE_COPY(TranslationHelper)
public:
    using ProgressCallback = std::function<void(double fraction)>;
    using DownloadCompletion = std::function<void(bool success, std::optional<ModelDownloadError> error)>;

    static TranslationHelper& shared();
    // Makes the shared helper the library's translation delegate; called at launch.
    static void installAsTranslationDelegate();

    void translate(const QString& text, const std::optional<QString>& from,
                   std::function<void(const QString&)> completion) override;

    // A second download replaces the first one's observations: the first goes on, unheard.
    void downloadModel(const QString& language, ProgressCallback progress, DownloadCompletion completion);

    // "50.0" for one half: the shortest form that reads back the same, always with a fraction.
    static QString percentText(double fraction);

private:
    TranslationHelper() = default;
    static const std::shared_ptr<TranslationHelper>& instance();

    QMetaObject::Connection progressObservation;
    QMetaObject::Connection finishedObservation;
    QMetaObject::Connection cancelledObservation;
};

} // namespace app

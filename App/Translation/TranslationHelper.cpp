/*
 * Provides one shared helper that forwards the base library's translation requests to
 * TranslationManager and downloads a language's translation model. Each downloadModel call that
 * starts a download drops the previous observations before connecting to the new
 * ModelDownloadProgress. That progress object frees itself when its finished or cancelled flag
 * changes.
 */
#include "App/Translation/TranslationHelper.h"

#include "App/Translation/TranslationManager.h"
#include "Platform/Core/Console.h"
#include "Platform/Services/Translation/ModelDownloadProgress.h"
#include "Platform/Services/Translation/TranslationEngine.h"

#include <QLocale>

namespace app {

const std::shared_ptr<TranslationHelper>& TranslationHelper::instance()
{
    // Built with new because the constructor is private; the function-local static is created
    // once, thread-safely, and also backs shared().
    static const std::shared_ptr<TranslationHelper> helper(new TranslationHelper);
    return helper;
}

TranslationHelper& TranslationHelper::shared()
{
    return *instance();
}

void TranslationHelper::installAsTranslationDelegate()
{
    base::TranslationManag::shared().delegate = instance();
}

void TranslationHelper::translate(const QString& text, const std::optional<QString>& from,
                                  std::function<void(const QString&)> completion)
{
    TranslationManager::shared().translate(text, from, false, std::move(completion));
}

QString TranslationHelper::percentText(double fraction)
{
    // Example: 0.25 gives 25, printed "25", to which ".0" is then added; 0.125 gives "12.5", which
    // already has a fraction.
    QString text = QString::number(fraction * 100, 'g', QLocale::FloatingPointShortest);
    // An exponent form such as "1e+20", or nan and inf, which contain 'n', is left as it is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
        !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

void TranslationHelper::downloadModel(const QString& language, ProgressCallback progress,
                                      DownloadCompletion completion)
{
    platform::ModelManager& models = platform::TranslationEngine::shared().modelManager();
    if (models.isModelDownloaded(language)) {
        platform::Console::print(QStringLiteral("Model already downloaded"));
        // When the model is already present, the download finishes at once and leaves the current
        // observations untouched.
        completion(true, std::nullopt);
        return;
    }
    // The download lives until it ends, also when a later download takes over the observations.
    platform::ModelDownloadProgress* download =
        models.download(language, {.allowsCellularAccess = false, .allowsBackgroundDownloading = true})
            .release();
    // Parenting the download to the helper deletes it along with the helper if it never ends;
    // otherwise deleteLater below frees it.
    download->setParent(this);
    // Any change of the flag schedules deletion, not only a change to true; deleteLater waits for
    // the event loop, so the handlers below still see a live object.
    connect(download, &platform::ModelDownloadProgress::isFinishedChanged, download, &QObject::deleteLater);
    connect(download, &platform::ModelDownloadProgress::isCancelledChanged, download, &QObject::deleteLater);

    // Cuts the earlier download's connections, so its progress and its end no longer reach its
    // callbacks.
    disconnect(progressObservation);
    disconnect(finishedObservation);
    disconnect(cancelledObservation);
    progressObservation = connect(download, &platform::ModelDownloadProgress::fractionCompletedChanged, this,
                                  [progress](double f) {
                                      platform::Console::print(QStringLiteral("Download progress: ") +
                                                               percentText(f) + QLatin1Char('%'));
                                      progress(f);
                                  });
    finishedObservation = connect(download, &platform::ModelDownloadProgress::isFinishedChanged, this,
                                  [completion](bool finished) {
                                      if (!finished)
                                          return;
                                      platform::Console::print(QStringLiteral("Model download completed!"));
                                      completion(true, std::nullopt);
                                  });
    cancelledObservation =
        connect(download, &platform::ModelDownloadProgress::isCancelledChanged, this,
                [completion, download](bool cancelled) {
                    if (!cancelled)
                        return;
                    platform::Console::print(QStringLiteral("Model download failed!"));
                    // Uses a fixed domain and code 1, with the download's own error attached as
                    // the reason.
                    completion(false, ModelDownloadError{QStringLiteral("TranslationModelDownload"), 1,
                                                         QStringLiteral("Model download was cancelled."),
                                                         download->error()});
                });
}

} // namespace app

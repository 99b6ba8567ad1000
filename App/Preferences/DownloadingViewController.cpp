/*
 * Runs the language-model download screen. viewDidLoad builds a vertical stack: status label,
 * progress bar, hidden retry button, close button and attribution label. It hands their English
 * texts, each with the widget to fill, to TranslationManager. The first viewDidAppear starts the
 * download through TranslationHelper. Progress moves the bar; completion either records the
 * language and hands off, or shows the failure text and the retry button. With
 * downloadLanguageComp set, the screen ends by calling it with true; otherwise success posts
 * languageChangeNotification and close pops the navigation stack.
 */
#include "App/Preferences/DownloadingViewController.h"

#include "App/Settings/StoredKeys.h"
#include "App/Translation/TranslationHelper.h"
#include "App/Translation/TranslationManager.h"
#include "Platform/Core/MainQueue.h"
#include "Platform/Core/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressView.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace app {

DownloadingViewController::DownloadingViewController(QObject* parent)
    : ViewController(parent)
{
}

void DownloadingViewController::viewDidLoad()
{
    auto* layout = new QVBoxLayout(view());
    m_status = new platform::Label(view());
    m_progress = new platform::ProgressView(view());
    m_retry = new platform::Button(QStringLiteral("Retry"), view());
    m_close = new platform::Button(QStringLiteral("Close"), view());
    m_powerByMlLabel = new platform::Label(view());
    m_retry->hide();
    layout->addWidget(m_status);
    layout->addWidget(m_progress);
    layout->addWidget(m_retry);
    layout->addWidget(m_close);
    layout->addWidget(m_powerByMlLabel);
    connect(m_retry, &platform::Button::tapped, this, &DownloadingViewController::startDownload);
    connect(m_close, &platform::Button::tapped, this, &DownloadingViewController::close);

    TranslationManager& translation = TranslationManager::shared();
    const QString english = QStringLiteral("en");
    translation.translateAndApply(QStringLiteral("Translations by Apertium, on your device"), english, false,
                                  this, m_powerByMlLabel.data());
    translation.translateButtonTitle(m_retry->currentTitle(), english, false, this, m_retry.data());
    translation.translateButtonTitle(m_close->currentTitle(), english, false, this, m_close.data());
}

void DownloadingViewController::viewDidAppear(bool)
{
    // m_started keeps any later appearance from starting a second download; only the retry button
    // starts another one.
    if (!m_started) {
        m_started = true;
        startDownload();
    }
}

void DownloadingViewController::startDownload()
{
    m_retry->hide();
    m_progress->setProgress(0);
    TranslationManager::shared().translateAndApply(QStringLiteral("Downloading language"),
                                                   QStringLiteral("en"), false, this, m_status.data());
    const QString identifier = TranslationManager::engineLanguage(language);
    // Both callbacks capture a QPointer, so a progress or completion that arrives after the screen
    // is deleted does nothing.
    const QPointer<DownloadingViewController> self(this);
    TranslationHelper::shared().downloadModel(
        identifier,
        [self](double fraction) {
            if (self)
                self->m_progress->setProgress(fraction);
        },
        [self, identifier](bool success, std::optional<ModelDownloadError> error) {
            if (!self)
                return;
            if (success) {
                self->downloadSucceeded(identifier);
                return;
            }
            // Prefers the nested reason's description, then the error's own description, then
            // empty text. For example, an error whose reason reads "no space" shows "no space"
            // rather than the outer message.
            const QString reason = error && error->reason ? error->reason->localizedDescription
                                   : error                ? error->localizedDescription
                                                          : QString();
            TranslationManager::shared().translateAndApply(reason, QStringLiteral("en"), false, self.data(),
                                                           self->m_status.data());
            self->m_retry->show();
        });
}

void DownloadingViewController::downloadSucceeded(const QString& identifier)
{
    UserDefaultsKeys::toLanguage.set(identifier);
    m_progress->setProgress(1);
    if (downloadLanguageComp) {
        // The half-second delay keeps the full bar visible before the continuation runs.
        platform::MainQueue::after(500, this, [this] { finish(); });
        return;
    }
    // With no continuation the screen stays where it is. Listeners get the language identifier
    // first and languageType second.
    platform::NotificationCenter::shared().post(
        languageChangeNotification, nullptr,
        {{QStringLiteral("languages"), QStringList{identifier, languageType}}});
}

void DownloadingViewController::close()
{
    // With a continuation, closing also reports true, the same value a finished download reports.
    if (downloadLanguageComp) {
        finish();
        return;
    }
    if (platform::NavigationController* navigation = navigationController())
        navigation->popViewController(true);
}

void DownloadingViewController::finish()
{
    // The continuation usually replaces this screen as the window's root, which deletes it.
    const std::function<void(bool)> completion = downloadLanguageComp;
    // Calls the local copy, which outlives the screen if the continuation deletes it. finish is
    // only reached when downloadLanguageComp is set.
    completion(true);
}

} // namespace app

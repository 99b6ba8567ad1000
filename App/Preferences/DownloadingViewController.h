#pragma once

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ProgressView.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <functional>

namespace app {

// The language-model download screen: downloads the model of `language` when shown, with a
// progress bar, a retry after a failure and a close button.
class DownloadingViewController : public platform::ViewController {
    Q_OBJECT
    Q_DISABLE_COPY(DownloadingViewController)
public:
    explicit DownloadingViewController(QObject* parent = nullptr);

    // Posted after a download when no callback is set; userInfo "languages" holds the language
    // and its direction, the direction last.
    static inline const QString languageChangeNotification = QStringLiteral("LangugeChangeRTLNotification");

    QString language = QStringLiteral("en");
    QString languageType = QStringLiteral("LTR");
    std::function<void(bool)> downloadLanguageComp;

    platform::Label* powerByMlLabel() const { return m_powerByMlLabel; }
    platform::Label* statusLabel() const { return m_status; }
    platform::ProgressView* progressRing() const { return m_progress; }
    platform::Button* retryButton() const { return m_retry; }
    platform::Button* closeButton() const { return m_close; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    void startDownload();
    void downloadSucceeded(const QString& identifier);
    void close();
    void finish();

    QPointer<platform::Label> m_powerByMlLabel;
    QPointer<platform::Label> m_status;
    QPointer<platform::ProgressView> m_progress;
    QPointer<platform::Button> m_retry;
    QPointer<platform::Button> m_close;
    bool m_started = false;
};

} // namespace app

#pragma once

#include "Platform/UI/AlertController.h"

#include <QUrl>

namespace platform {

struct ShareSheetTexts {
    QString copyLink = "Copy Link";
    QString open = "Open";
    QString cancel = "Cancel";
};

// Stands in for the system share sheet: copy the link, or open it with the system's handler.
class ShareSheet : public AlertController {
    Q_OBJECT
public:
    explicit ShareSheet(const QUrl& url, const ShareSheetTexts& texts = {}, QObject* parent = nullptr);
    QUrl url() const { return m_url; }

signals:
    void completed(bool shared);

private:
    QUrl m_url;
};

} // namespace platform

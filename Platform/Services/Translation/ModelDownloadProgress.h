#pragma once

#include "Platform/Services/Translation/TranslationTypes.h"

#include <QObject>

namespace platform {

// The observable state of one model download. A download ends either finished or cancelled; a failed
// download is cancelled and carries the reason in error().
class ModelDownloadProgress : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(ModelDownloadProgress)
public:
    explicit ModelDownloadProgress(QObject* parent = nullptr);

    double fractionCompleted() const { return m_fraction; }
    bool isFinished() const { return m_finished; }
    bool isCancelled() const { return m_cancelled; }
    const std::optional<TranslationError>& error() const { return m_error; }

    // Set by the download; each change is signalled once, and nothing changes after the end.
    void setFractionCompleted(double fraction);
    void finish();
    void cancel(TranslationError error);

signals:
    void fractionCompletedChanged(double fraction);
    void isFinishedChanged(bool finished);
    void isCancelledChanged(bool cancelled);

private:
    bool ended() const { return m_finished || m_cancelled; }

    double m_fraction = 0.0;
    bool m_finished = false;
    bool m_cancelled = false;
    std::optional<TranslationError> m_error;
};

} // namespace platform

/*
 * Holds one download's progress; every setter checks ended() first, so after finishing or
 * cancelling nothing changes or is signalled.
 */
#include "Platform/Services/Translation/ModelDownloadProgress.h"

namespace platform {

ModelDownloadProgress::ModelDownloadProgress(QObject* parent)
    : QObject(parent)
{
}

void ModelDownloadProgress::setFractionCompleted(double fraction)
{
    // Values are clamped to 0..1 and repeats skipped, so 1.3 becomes 1.0.
    fraction = qBound(0.0, fraction, 1.0);
    if (ended() || fraction == m_fraction) {
        return;
    }
    m_fraction = fraction;
    emit fractionCompletedChanged(m_fraction);
}

void ModelDownloadProgress::finish()
{
    if (ended()) {
        return;
    }
    // This must run before m_finished is set, because ended() would otherwise block it.
    setFractionCompleted(1.0);
    m_finished = true;
    emit isFinishedChanged(true);
}

void ModelDownloadProgress::cancel(TranslationError error)
{
    if (ended()) {
        return;
    }
    m_error = std::move(error);
    m_cancelled = true;
    emit isCancelledChanged(true);
}

} // namespace platform

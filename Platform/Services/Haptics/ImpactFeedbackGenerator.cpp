/*
 * Counts impact requests in one process-wide atomic counter that every generator shares, whatever
 * its style.
 */
#include "Platform/Services/Haptics/ImpactFeedbackGenerator.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<quint64> impactCount{0};
}

void ImpactFeedbackGenerator::impactOccurred()
{
    ++impactCount;
}

quint64 ImpactFeedbackGenerator::impactsOccurred()
{
    return impactCount;
}

} // namespace platform

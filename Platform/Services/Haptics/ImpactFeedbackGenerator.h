#pragma once

#include <QtGlobal>

namespace platform {

enum class ImpactStyle { light = 0, medium = 1, heavy = 2 };

// A touch impact. Desktops have no haptic motor, so an impact only counts; the count tells
// callers (and tests) that one was asked for.
class ImpactFeedbackGenerator {
public:
    explicit ImpactFeedbackGenerator(ImpactStyle style)
        : m_style(style)
    {
    }

    ImpactStyle style() const { return m_style; }
    void impactOccurred();

    static bool isSupported() { return false; }
    static quint64 impactsOccurred();

private:
    ImpactStyle m_style;
};

} // namespace platform

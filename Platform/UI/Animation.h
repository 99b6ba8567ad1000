#pragma once

#include <QEasingCurve>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;

namespace platform {

// View animations. Inside an animate() block, the animatable setters of View (alpha, frame,
// background colour, corner radius) interpolate instead of jumping. All durations pass through one
// global time scale; at 0 every animation completes synchronously, which is what tests use.
class Animation {
public:
    using Completion = std::function<void(bool finished)>;

    static double timeScale();
    static void setTimeScale(double scale);
    static int scaledMilliseconds(double seconds);

    static void animate(double duration, const std::function<void()>& changes, Completion completion = {});
    static void animate(double duration, double delay, const std::function<void()>& changes,
                        Completion completion = {}, QEasingCurve curve = QEasingCurve::InOutCubic);
    // A spring: damping below 1 overshoots.
    static void animateSpring(double duration, double delay, double damping,
                              const std::function<void()>& changes, Completion completion = {});

    // Interpolates one property of target from its current value.
    static void animateProperty(QObject* target, const char* property, const QVariant& to, double duration,
                                Completion completion = {}, QEasingCurve curve = QEasingCurve::InOutCubic);

    // Fades from a snapshot of view to its state after changes.
    static void crossDissolve(QWidget* view, double duration, const std::function<void()>& changes,
                              Completion completion = {});

    // Called by animatable setters: true when the change was taken over by the animate() block
    // being run, false when the setter must apply the value itself.
    static bool capture(QObject* target, const char* property, const QVariant& to);
};

} // namespace platform

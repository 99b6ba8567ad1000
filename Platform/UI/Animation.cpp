/*
 * Implements block animations. animate runs a change block while g_capture points at a fresh
 * parallel group, and each Animation::capture call made during the block adds a QPropertyAnimation
 * from the property's current value to the new one. The global time scale multiplies every
 * duration, and a scale of 0 applies changes and runs completions synchronously. Captures nest:
 * the outer capture is restored after each block, and finished animations delete themselves before
 * their completion runs.
 */
#include "Platform/UI/Animation.h"

#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

// setTimeScale clamps negative values to 0.
double g_timeScale = 1.0;

struct Capture {
    int durationMs = 0;
    QEasingCurve curve;
    QParallelAnimationGroup* group = nullptr;
};
// Non-null only while a block runs inside animate; it points at that call's stack Capture.
Capture* g_capture = nullptr;

void startThenComplete(QAbstractAnimation* animation, Animation::Completion completion)
{
    // Completion always receives true here; using the animation as the context object ties the
    // connection to its lifetime.
    QObject::connect(animation, &QAbstractAnimation::finished, animation, [animation, completion] {
        animation->deleteLater();
        if (completion)
            completion(true);
    });
    animation->start();
}

} // namespace

double Animation::timeScale()
{
    return g_timeScale;
}

void Animation::setTimeScale(double scale)
{
    g_timeScale = scale < 0 ? 0 : scale;
}

int Animation::scaledMilliseconds(double seconds)
{
    // 0.3 s at scale 1 gives 300 ms and at scale 0.5 gives 150 ms; the + 0.5 rounds to the nearest
    // millisecond.
    return seconds <= 0 ? 0 : int(seconds * 1000.0 * g_timeScale + 0.5);
}

bool Animation::capture(QObject* target, const char* property, const QVariant& to)
{
    // Outside an animate block nothing is recorded and false is returned.
    if (!g_capture)
        return false;
    auto* animation = new QPropertyAnimation(target, property);
    animation->setDuration(g_capture->durationMs);
    animation->setEasingCurve(g_capture->curve);
    // The start value is the property's value at the time of this call.
    animation->setStartValue(target->property(property));
    animation->setEndValue(to);
    g_capture->group->addAnimation(animation);
    return true;
}

void Animation::animate(double duration, const std::function<void()>& changes, Completion completion)
{
    animate(duration, 0, changes, std::move(completion));
}

void Animation::animate(double duration, double delay, const std::function<void()>& changes,
                        Completion completion, QEasingCurve curve)
{
    const int durationMs = scaledMilliseconds(duration);
    const int delayMs = scaledMilliseconds(delay);
    // With time scale 0 every call takes this path and finishes before returning.
    if (durationMs == 0 && delayMs == 0) {
        if (changes)
            changes();
        if (completion)
            completion(true);
        return;
    }
    if (delayMs > 0) {
        // Values change when the delay has passed, as the block's author expects.
        QTimer::singleShot(delayMs, [=] { animate(duration, 0, changes, completion, curve); });
        return;
    }
    auto* group = new QParallelAnimationGroup;
    Capture capture{durationMs, curve, group};
    Capture* outer = g_capture;
    // The outer capture is saved and restored so a nested animate records into its own group.
    g_capture = &capture;
    if (changes)
        changes();
    g_capture = outer;
    if (group->animationCount() == 0) {
        // Nothing to interpolate: keep the timing so completions stay ordered as on the device.
        auto* pause = new QSequentialAnimationGroup;
        pause->addPause(durationMs);
        // The empty group is replaced by a pause of the same length.
        delete group;
        startThenComplete(pause, std::move(completion));
        return;
    }
    startThenComplete(group, std::move(completion));
}

void Animation::animateSpring(double duration, double delay, double damping,
                              const std::function<void()>& changes, Completion completion)
{
    // Damping 0.5 gives OutBack with overshoot 1.5; damping 1 or more gives OutCubic with no
    // overshoot.
    QEasingCurve curve(damping < 1.0 ? QEasingCurve::OutBack : QEasingCurve::OutCubic);
    if (damping < 1.0)
        curve.setOvershoot(qBound(0.0, (1.0 - damping) * 3.0, 3.0));
    animate(duration, delay, changes, std::move(completion), curve);
}

void Animation::animateProperty(QObject* target, const char* property, const QVariant& to, double duration,
                                Completion completion, QEasingCurve curve)
{
    const int durationMs = scaledMilliseconds(duration);
    if (durationMs == 0) {
        // Zero duration sets the value directly and completes synchronously.
        target->setProperty(property, to);
        if (completion)
            completion(true);
        return;
    }
    auto* animation = new QPropertyAnimation(target, property);
    animation->setDuration(durationMs);
    animation->setEasingCurve(curve);
    // With no start value set, the animation starts from the property's value at the moment it
    // starts.
    animation->setEndValue(to);
    startThenComplete(animation, std::move(completion));
}

void Animation::crossDissolve(QWidget* view, double duration, const std::function<void()>& changes,
                              Completion completion)
{
    const int durationMs = scaledMilliseconds(duration);
    // A hidden view gets its changes at once, without a snapshot.
    if (durationMs == 0 || !view->isVisible()) {
        if (changes)
            changes();
        if (completion)
            completion(true);
        return;
    }
    // A snapshot of the old look is laid over the view; the changes apply beneath it, then it
    // fades out to reveal the new look.
    auto* snapshot = new QLabel(view);
    snapshot->setPixmap(view->grab());
    snapshot->setGeometry(view->rect());
    snapshot->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (changes)
        changes();
    snapshot->show();
    snapshot->raise();
    auto* effect = new QGraphicsOpacityEffect(snapshot);
    snapshot->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity");
    fade->setDuration(durationMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    // The snapshot is deleted when the fade ends, and completion receives the finished flag.
    startThenComplete(fade, [snapshot, completion](bool finished) {
        snapshot->deleteLater();
        if (completion)
            completion(finished);
    });
}

} // namespace platform

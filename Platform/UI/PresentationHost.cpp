/*
 * Lays a presented view over its context widget and keeps it sized to it. The constructor
 * reparents the content, watches the context's resizes through an event filter, and places the
 * content with contentFrame. contentFrame fills the bounds for every style but a page sheet, which
 * becomes a centred box on a pad or a strip starting below the top safe area elsewhere. transition
 * moves the content to that same frame at once, by fading an opacity effect, or by sliding it in
 * from the host's bottom edge, and then calls done.
 */
#include "Platform/UI/PresentationHost.h"

#include "Platform/UI/Animation.h"
#include "Platform/UI/Window.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>

namespace platform {

namespace {
constexpr double kDuration = 0.3;
constexpr int kSheetGap = 10;
} // namespace

PresentationHost::PresentationHost(QWidget* context, QWidget* content, ModalPresentationStyle style)
    : View(context)
    , m_content(content)
    , m_style(style)
{
    if (style == ModalPresentationStyle::PageSheet)
        setBackgroundColor(QColor(0, 0, 0, 100));
    content->setParent(this);
    // The host is a child of context, so this filter is how eventFilter hears the parent's resizes
    // and calls follow.
    context->installEventFilter(this);
    follow();
    show();
    raise();
    content->show();
    if (Window* window = Window::containing(this))
        window->raiseChrome();
}

QRect PresentationHost::contentFrame(ModalPresentationStyle style, const QRect& bounds,
                                     const DeviceProfile& device)
{
    if (style != ModalPresentationStyle::PageSheet)
        return bounds;
    if (device.idiom == DeviceIdiom::Pad) {
        // On a pad the sheet is at most 540 by 620 and never larger than the bounds, so bounds
        // narrower than 540 give a sheet of their full width.
        QRect sheet(0, 0, qMin(540, bounds.width()), qMin(620, bounds.height()));
        sheet.moveCenter(bounds.center());
        return sheet;
    }
    // On other idioms the sheet keeps the full width and bottom and starts kSheetGap below the top
    // safe inset; an inset of 47 gives a top of 57.
    const int top = device.safeAreaInsets.top() + kSheetGap;
    return bounds.adjusted(0, top, 0, 0);
}

void PresentationHost::follow()
{
    setGeometry(parentWidget()->rect());
    m_content->setGeometry(contentFrame(m_style, rect(), Device::current()));
}

bool PresentationHost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        follow();
    return View::eventFilter(watched, event);
}

void PresentationHost::transition(bool in, ModalTransitionStyle style, bool animated,
                                  std::function<void()> done)
{
    const QRect target = contentFrame(m_style, rect(), Device::current());
    // A zero scaled duration means animations are off, so the content jumps to its frame and done
    // runs before transition returns.
    if (!animated || Animation::scaledMilliseconds(kDuration) == 0) {
        m_content->setGeometry(target);
        done();
        return;
    }
    if (style == ModalTransitionStyle::CrossDissolve) {
        auto* effect = new QGraphicsOpacityEffect(m_content);
        effect->setOpacity(in ? 0.0 : 1.0);
        m_content->setGraphicsEffect(effect);
        // The effect belongs to the content, and the QPointer lets the callback skip removing it
        // if the content was deleted mid-fade; done still runs either way.
        QPointer<QWidget> content(m_content);
        Animation::animateProperty(effect, "opacity", in ? 1.0 : 0.0, kDuration, [content, done](bool) {
            if (content)
                content->setGraphicsEffect(nullptr);
            done();
        });
        return;
    }
    // Shifts the target down until its top meets the host's bottom edge; with a host 800 high and
    // a target top of 57 it moves by 743.
    const QRect below = target.translated(0, height() - target.top());
    m_content->setGeometry(in ? below : target);
    Animation::animateProperty(m_content, "geometry", in ? target : below, kDuration,
                               [done](bool) { done(); });
}

} // namespace platform

/*
 * Keeps a stack of child controllers and shows only the top one under a NavigationBar. Pushes,
 * pops and replacements all end in transition(). It parents the new top view, sends appearance
 * calls when the container is on screen and slides the views. When the slide ends, it hides the
 * old view and deletes removed controllers. m_inTransition stops layout from moving the top view
 * mid-slide.
 */
#include "Platform/UI/NavigationController.h"

#include "Platform/UI/Animation.h"
#include "Platform/UI/NavigationBar.h"

namespace platform {

namespace {
constexpr double kPushDuration = 0.35;
}

NavigationController::NavigationController(ViewController* root, QObject* parent)
    : ViewController(parent)
{
    if (root)
        setViewControllers({root}, false);
}

void NavigationController::loadView()
{
    auto* view = new View;
    view->setBackgroundColor(Qt::white);
    setView(view);
    m_bar = new NavigationBar(view);
    // Controllers added before the view existed get their views parented here now; of these, only
    // the top one is shown.
    for (ViewController* child : childControllers())
        child->view()->setParent(view);
    if (ViewController* top = topViewController())
        top->view()->show();
    m_bar->raise();
    updateNavigationBar();
}

NavigationBar* NavigationController::navigationBar()
{
    // Calling view() loads the view, so m_bar exists before it is returned.
    view();
    return m_bar;
}

ViewController* NavigationController::topViewController() const
{
    return childControllers().isEmpty() ? nullptr : childControllers().constLast();
}

ViewController* NavigationController::visibleViewController() const
{
    ViewController* top = topViewController();
    return top && top->presentedViewController() ? top->presentedViewController() : top;
}

QList<ViewController*> NavigationController::appearanceChildren() const
{
    // The list is empty during a transition, when transition() sends the appearance calls itself.
    if (m_inTransition || !topViewController())
        return {};
    return {topViewController()};
}

QRect NavigationController::contentFrame() const
{
    QRect r = const_cast<NavigationController*>(this)->view()->rect();
    if (!m_barHidden)
        r.setTop(m_bar->geometry().bottom() + 1);
    return r;
}

void NavigationController::viewDidLayoutSubviews()
{
    const int top = const_cast<NavigationController*>(this)->safeAreaInsets().top();
    m_bar->setTopInset(top);
    // The bar's height grows by the top safe-area inset: 44 plus a 20 inset gives 64, with the
    // title area in the lower 44.
    m_bar->setGeometry(0, 0, view()->width(), top + NavigationBar::kHeight);
    m_bar->setVisible(!m_barHidden);
    // Mid-slide, the animation controls the top view's geometry; finish sets it afterwards.
    if (!m_inTransition)
        if (ViewController* topController = topViewController())
            topController->view()->setGeometry(contentFrame());
}

void NavigationController::updateNavigationBar()
{
    if (!isViewLoaded() || !topViewController())
        return;
    m_bar->showItem(topViewController()->navigationItem(), childControllers().size() > 1);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated)
{
    Q_UNUSED(animated);
    m_barHidden = hidden;
    if (isViewLoaded())
        viewDidLayoutSubviews();
}

void NavigationController::pushViewController(ViewController* controller, bool animated)
{
    ViewController* from = topViewController();
    addChild(controller);
    transition(from, controller, true, animated, {});
}

ViewController* NavigationController::popViewController(bool animated)
{
    if (childControllers().size() < 2)
        return nullptr;
    ViewController* popped = topViewController();
    popToViewController(childControllers().at(childControllers().size() - 2), animated);
    return popped;
}

void NavigationController::popToRootViewController(bool animated)
{
    if (!childControllers().isEmpty())
        popToViewController(childControllers().constFirst(), animated);
}

void NavigationController::popToViewController(ViewController* controller, bool animated)
{
    const int index = childControllers().indexOf(controller);
    if (index < 0 || index == childControllers().size() - 1)
        return;
    setViewControllers(childControllers().mid(0, index + 1), animated);
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers, bool animated)
{
    ViewController* from = topViewController();
    QList<ViewController*> removed;
    for (ViewController* old : childControllers())
        if (!controllers.contains(old))
            removed.append(old);
    // The change counts as forward, a push-style slide, when the new top was not already in the
    // stack; popping to an existing controller slides back.
    const bool forward = controllers.isEmpty() || !childControllers().contains(controllers.constLast());
    for (ViewController* old : removed)
        old->removeFromParent();
    // Re-adding keeps the given order.
    for (ViewController* controller : controllers) {
        controller->removeFromParent();
        addChild(controller);
    }
    transition(from, topViewController(), forward, animated, removed);
}

void NavigationController::transition(ViewController* from, ViewController* to, bool forward, bool animated,
                                      const QList<ViewController*>& removed)
{
    // Runs after the slide, or at once. Removed controllers lose their views and are deleted
    // later; a kept outgoing controller only has its view hidden.
    auto cleanUp = [removed, from] {
        for (ViewController* old : removed) {
            if (old->isViewLoaded()) {
                old->view()->hide();
                old->view()->setParent(nullptr);
            }
            old->deleteLater();
        }
        if (from && !removed.contains(from) && from->isViewLoaded())
            from->view()->hide();
    };
    // When there is nothing to animate (same top, empty stack or no view yet), clean-up runs at
    // once and the bar is refreshed.
    if (from == to || !to || !isViewLoaded()) {
        if (from != to)
            cleanUp();
        updateNavigationBar();
        return;
    }
    // Appearance calls are sent only when the container itself is on screen or appearing.
    const bool appeared = appearState() == AppearState::Appeared || appearState() == AppearState::Appearing;
    to->view()->setParent(view());
    m_bar->raise();
    const QRect frame = contentFrame();
    if (appeared) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        to->beginAppearanceTransition(true, animated);
    }
    m_inTransition = true;
    updateNavigationBar();
    auto finish = [this, from, to, appeared, cleanUp](bool) {
        m_inTransition = false;
        if (appeared) {
            if (from)
                from->endAppearanceTransition();
            to->endAppearanceTransition();
        }
        cleanUp();
        to->view()->setGeometry(contentFrame());
        setNeedsStatusBarAppearanceUpdate();
    };
    const int width = frame.width();
    // When animated, a push starts the new view one width to the right and a pop starts it a third
    // of a width to the left, for example -125 for width 375.
    to->view()->setGeometry(animated ? frame.translated(forward ? width : -width / 3, 0) : frame);
    to->view()->show();
    // On a push the new view covers the old one; on a pop it stays below the leaving view.
    if (forward)
        to->view()->raise();
    m_bar->raise();
    // A zero scaled duration falls back to the immediate path, so finish still runs.
    if (!animated || Animation::scaledMilliseconds(kPushDuration) == 0) {
        to->view()->setGeometry(frame);
        finish(true);
        return;
    }
    if (from && from->isViewLoaded())
        Animation::animateProperty(from->view(), "geometry",
                                   frame.translated(forward ? -width / 3 : width, 0), kPushDuration);
    Animation::animateProperty(to->view(), "geometry", frame, kPushDuration, finish);
}

} // namespace platform

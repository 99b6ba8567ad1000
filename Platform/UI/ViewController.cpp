/*
 * Manages a screen controller's lifecycle: its view is made lazily by view(), containment links
 * are kept in m_parent and m_children, and modal presentation links m_presenting and m_presented
 * through a PresentationHost. Appearance callbacks run in begin/end pairs that each controller
 * forwards to its appearanceChildren, so containers, presenters and the window drive whole
 * subtrees with one call. Trait changes flow the same way down through children and the presented
 * controller, with style inherited from parent, then presenter, then the app appearance.
 */
#include "Platform/UI/ViewController.h"

#include "Platform/Core/Console.h"
#include "Platform/UI/Appearance.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PresentationHost.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"

#include <QEvent>

namespace platform {

ViewController::ViewController(QObject* parent)
    : QObject(parent)
{
}

ViewController::~ViewController()
{
    // The parent keeps a raw pointer to us in its list, so it is removed here before this object
    // goes away.
    if (m_parent)
        m_parent->m_children.removeAll(this);
    // Children are deleted after this body by QObject; they must not reach back into us.
    for (ViewController* child : std::as_const(m_children))
        child->m_parent = nullptr;
    // The host is created by present() and normally released in finishDismiss(); one still alive
    // here belongs to a presentation that never finished.
    if (m_host)
        delete m_host;
    // The view belongs to whichever widget holds it now; a parentless one is ours.
    if (m_view && !m_view->parentWidget())
        delete m_view;
}

View* ViewController::view()
{
    // m_loading stops recursion: a loadView() override that calls view() gets null back instead of
    // starting a second load.
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        // A loadView() override that sets no view still leaves the controller with an empty View,
        // so callers can rely on view() never returning null afterwards.
        if (!m_view)
            setView(new View);
        m_loading = false;
        viewDidLoad();
        // updateTraits() does nothing without a view, so this first call is what records the
        // starting traits; it sends no traitCollectionDidChange.
        updateTraits();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto* view = new View;
    view->setBackgroundColor(Qt::white);
    setView(view);
}

void ViewController::setView(View* view)
{
    m_view = view;
    // The filter routes the view's Resize events into viewDidLayoutSubviews() through
    // eventFilter().
    m_view->installEventFilter(this);
}

bool ViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && event->type() == QEvent::Resize)
        viewDidLayoutSubviews();
    return QObject::eventFilter(watched, event);
}

void ViewController::setTitle(const QString& title)
{
    m_title = title;
    if (m_navigationItem.title.isEmpty() || m_navigationItem.title == m_title)
        m_navigationItem.title = title;
    emit titleChanged(title);
}

void ViewController::setTabBarItem(const TabBarItem& item)
{
    m_tabBarItem = item;
    emit tabBarItemChanged();
}

NavigationController* ViewController::navigationController() const
{
    // Walks only the containment chain (m_parent), not the presenter, and returns the nearest
    // NavigationController ancestor; a presented controller outside a container gets null.
    for (ViewController* c = m_parent; c; c = c->m_parent)
        if (auto* nav = qobject_cast<NavigationController*>(c))
            return nav;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (ViewController* c = m_parent; c; c = c->m_parent)
        if (auto* tabs = qobject_cast<TabBarController*>(c))
            return tabs;
    return nullptr;
}

void ViewController::addChild(ViewController* child)
{
    // Adding an existing child again does nothing, so its position in m_children stays the same.
    if (child->m_parent == this)
        return;
    child->removeFromParent();
    child->m_parent = this;
    // QObject parenting makes this controller own the child, so the child is deleted with it
    // unless removeFromParent() runs first.
    child->setParent(this);
    m_children.append(child);
    // The child now inherits its style from this controller, so its traits are re-read at once.
    child->updateTraits();
}

void ViewController::removeFromParent()
{
    if (!m_parent)
        return;
    m_parent->m_children.removeAll(this);
    m_parent = nullptr;
    // Clearing the QObject parent hands ownership back to the caller.
    setParent(nullptr);
}

ViewController* ViewController::presentationContext()
{
    ViewController* context = this;
    // Climbs to the root of the containment chain; for a FullScreen presentation this root is the
    // controller that gets covered and hidden.
    while (context->m_parent)
        context = context->m_parent;
    return context;
}

void ViewController::present(ViewController* controller, bool animated, std::function<void()> completion)
{
    // Only one presented controller per presenter; a second present() is logged and ignored, and
    // its completion never runs.
    if (m_presented) {
        Console::error(QString("Cannot present \"%1\": \"%2\" already presents a controller")
                           .arg(controller->title(), title()));
        return;
    }
    ViewController* context = presentationContext();
    const ModalPresentationStyle style = controller->modalPresentationStyle();
    // OverCurrentContext hosts the presented view inside this controller's own view; every other
    // style hosts it in the top-level window.
    QWidget* hostParent = style == ModalPresentationStyle::OverCurrentContext ? view() : view()->window();
    m_presented = controller;
    controller->m_presenting = this;
    // A controller that already has a QObject parent stays owned there; only a parentless one is
    // adopted and later deleted by finishDismiss().
    m_ownsPresented = controller->parent() == nullptr;
    if (m_ownsPresented)
        controller->setParent(this);
    m_covered = style == ModalPresentationStyle::FullScreen ? context : nullptr;
    // controller->view() loads the presented view here if it was not loaded yet, before the host
    // takes it.
    m_host = new PresentationHost(hostParent, controller->view(), style);
    // Called after m_presenting is set, so a presented controller without its own parent inherits
    // this presenter's style.
    controller->updateTraits();

    if (m_covered)
        m_covered->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    QPointer<ViewController> self(this);
    QPointer<ViewController> presented(controller);
    // The QPointers make the completion do nothing if either controller was deleted during the
    // animation; in that case the caller's completion is not called.
    m_host->transition(true, controller->modalTransitionStyle(), animated, [self, presented, completion] {
        if (!self || !presented)
            return;
        presented->endAppearanceTransition();
        if (self->m_covered) {
            self->m_covered->endAppearanceTransition();
            // Only a FullScreen presentation hides the covered root, and only once the presented
            // view fully covers it.
            self->m_covered->view()->hide();
        }
        self->setNeedsStatusBarAppearanceUpdate();
        if (completion)
            completion();
    });
}

void ViewController::dismiss(bool animated, std::function<void()> completion)
{
    // A presenter dismisses what it presents; otherwise the request goes to this controller's
    // presenter, and with neither the completion runs at once.
    if (m_presented) {
        finishDismiss(animated, std::move(completion));
        return;
    }
    if (m_presenting)
        m_presenting->finishDismiss(animated, std::move(completion));
    else if (completion)
        completion();
}

void ViewController::finishDismiss(bool animated, std::function<void()> completion)
{
    ViewController* presented = m_presented;
    // Anything the presented controller itself presents is dismissed first, without animation, so
    // the chain unwinds from the top.
    if (presented->m_presented)
        presented->finishDismiss(false, {});
    presented->beginAppearanceTransition(false, animated);
    if (m_covered) {
        // The covered root is shown again before the transition so it is visible beneath the
        // outgoing view.
        m_covered->view()->show();
        m_covered->beginAppearanceTransition(true, animated);
    }
    QPointer<ViewController> self(this);
    QPointer<ViewController> guard(presented);
    m_host->transition(false, presented->modalTransitionStyle(), animated, [self, guard, completion] {
        if (!self || !guard)
            return;
        ViewController* presented = guard;
        presented->endAppearanceTransition();
        if (self->m_covered)
            self->m_covered->endAppearanceTransition();
        self->m_covered = nullptr;
        presented->view()->hide();
        // Unparenting the view makes it parentless, so the presented controller's destructor
        // deletes it together with the controller.
        presented->view()->setParent(nullptr);
        self->m_host->deleteLater();
        self->m_presented = nullptr;
        presented->m_presenting = nullptr;
        // Only a controller adopted in present() is deleted; one owned elsewhere is just unlinked.
        if (self->m_ownsPresented)
            presented->deleteLater();
        self->setNeedsStatusBarAppearanceUpdate();
        if (completion)
            completion();
    });
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        // A repeated begin in the same direction is ignored, so containers may forward transitions
        // freely without doubling callbacks.
        if (m_appearState == AppearState::Appeared || m_appearState == AppearState::Appearing)
            return;
        // Loads the view, if needed, before viewWillAppear() so overrides can touch it.
        view();
        m_appearState = AppearState::Appearing;
        m_transitionAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearState == AppearState::Disappeared || m_appearState == AppearState::Disappearing)
            return;
        m_appearState = AppearState::Disappearing;
        m_transitionAnimated = animated;
        viewWillDisappear(animated);
    }
    for (ViewController* child : appearanceChildren())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    // Completes only a pending transition, passing the animated flag stored at begin; an end with
    // no begin does nothing and is not forwarded to children.
    if (m_appearState == AppearState::Appearing) {
        m_appearState = AppearState::Appeared;
        viewDidAppear(m_transitionAnimated);
    } else if (m_appearState == AppearState::Disappearing) {
        m_appearState = AppearState::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    } else {
        return;
    }
    for (ViewController* child : appearanceChildren())
        child->endAppearanceTransition();
}

void ViewController::setOverrideUserInterfaceStyle(InterfaceStyle style)
{
    m_override = style;
    updateTraits();
}

TraitCollection ViewController::traitCollection() const
{
    TraitCollection traits;
    // Style precedence: an explicit override, then the containment parent, then the presenter,
    // then the app-wide appearance.
    if (m_override != InterfaceStyle::Unspecified)
        traits.userInterfaceStyle = m_override;
    else if (m_parent)
        traits.userInterfaceStyle = m_parent->traitCollection().userInterfaceStyle;
    else if (m_presenting)
        traits.userInterfaceStyle = m_presenting->traitCollection().userInterfaceStyle;
    else
        traits.userInterfaceStyle = Appearance::shared().style();
    // Size class depends on the device alone: Regular on a pad idiom, Compact otherwise.
    traits.horizontalSizeClass =
        Device::current().idiom == DeviceIdiom::Pad ? SizeClass::Regular : SizeClass::Compact;
    return traits;
}

void ViewController::updateTraits()
{
    // Controllers with no loaded view are skipped; view() records their traits when it loads.
    if (!m_view)
        return;
    const TraitCollection now = traitCollection();
    if (!m_traitsKnown) {
        m_traits = now;
        m_traitsKnown = true;
    } else if (now != m_traits) {
        const TraitCollection previous = m_traits;
        m_traits = now;
        traitCollectionDidChange(previous);
    }
    for (ViewController* child : m_children)
        child->updateTraits();
    if (m_presented)
        m_presented->updateTraits();
}

void ViewController::setNeedsStatusBarAppearanceUpdate()
{
    if (!m_view)
        return;
    if (auto* window = Window::containing(m_view))
        window->updateStatusBar();
}

QMargins ViewController::safeAreaInsets()
{
    QWidget* top = view()->window();
    const QMargins device = Device::current().safeAreaInsets;
    const QRect safe = top->rect().marginsRemoved(device);
    // Example: device insets top 44 and bottom 34 on a 390x844 window; a view filling the window
    // gets top 44 and bottom 34, while a view starting at y 100 gets top 0, as qMax clamps
    // overlaps to zero.
    const QRect mine(view()->mapTo(top, QPoint(0, 0)), view()->size());
    const QMargins insets(qMax(0, safe.left() - mine.left()), qMax(0, safe.top() - mine.top()),
                          qMax(0, mine.right() - safe.right()), qMax(0, mine.bottom() - safe.bottom()));
    return insets + m_additionalInsets;
}

void ViewController::setAdditionalSafeAreaInsets(const QMargins& insets)
{
    m_additionalInsets = insets;
    // Reports a layout pass so subclasses place content against the new insets.
    if (m_view)
        viewDidLayoutSubviews();
}

} // namespace platform

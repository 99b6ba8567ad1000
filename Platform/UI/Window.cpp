/*
 * Implements the top-level surface: it holds one root controller whose view fills it, keeps the
 * status bar and overlays raised above content, and forwards show and hide to the root as
 * appearance transitions. A process-wide pointer names the key window, set by makeKeyAndVisible()
 * or by the first window shown. The status bar is recomputed from the controller found by
 * following presented controllers and then the containers' status-bar children, and again whenever
 * the app's appearance style changes.
 */
#include "Platform/UI/Window.h"

#include "Platform/UI/Appearance.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/StatusBar.h"
#include "Platform/UI/TabBarController.h"

#include <algorithm>

namespace platform {

namespace {
QPointer<Window>& keyWindowPointer()
{
    // Function-local static QPointer, so it turns null if the key window is deleted.
    static QPointer<Window> window;
    return window;
}
} // namespace

Window::Window(const DeviceProfile& device, QWidget* parent)
    : QWidget(parent)
    , m_device(device)
{
    m_statusBar = new StatusBar(this);
    resize(device.screenSize);
    setMinimumWidth(320);
    // A change of the app style re-reads traits through the whole tree from the root and recolours
    // the status bar.
    connect(&Appearance::shared(), &Appearance::styleChanged, this, [this] {
        if (m_root)
            m_root->updateTraits();
        updateStatusBar();
    });
}

Window::~Window()
{
    // Runs in the destructor body, so the root controller's destructor runs while the window and
    // its child widgets still exist.
    delete m_root;
}

Window* Window::keyWindow()
{
    return keyWindowPointer();
}

Window* Window::containing(QWidget* widget)
{
    // Null both for a null widget and for one whose top-level widget is not a Window.
    return widget ? qobject_cast<Window*>(widget->window()) : nullptr;
}

void Window::makeKeyAndVisible()
{
    keyWindowPointer() = this;
    show();
}

void Window::setRootViewController(ViewController* controller)
{
    if (controller == m_root)
        return;
    ViewController* old = m_root;
    if (old) {
        // A hidden window never sent the old root its appear pair, so the disappear pair is sent
        // only while visible.
        if (isVisible()) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        delete old;
    }
    m_root = controller;
    // Passing null just deletes the old root and leaves the window empty.
    if (!controller)
        return;
    controller->setParent(this);
    controller->view()->setParent(this);
    controller->view()->setGeometry(rect());
    controller->view()->show();
    controller->updateTraits();
    // The new root view is the newest child and would stack above the status bar and overlays, so
    // they are raised again.
    raiseChrome();
    // A hidden window's root gets its appear pair from showEvent() instead.
    if (isVisible()) {
        controller->beginAppearanceTransition(true, false);
        controller->endAppearanceTransition();
    }
    updateStatusBar();
}

ViewController* Window::takeRootViewController()
{
    ViewController* root = m_root;
    if (!root)
        return nullptr;
    if (isVisible()) {
        root->beginAppearanceTransition(false, false);
        root->endAppearanceTransition();
    }
    m_root = nullptr;
    root->setParent(nullptr);
    root->view()->hide();
    // The view leaves the window too, so the caller owns both the controller and its parentless
    // view.
    root->view()->setParent(nullptr);
    return root;
}

ViewController* Window::topViewController() const
{
    return topViewController(m_root);
}

ViewController* Window::topViewController(ViewController* from)
{
    if (!from)
        return nullptr;
    // Presented controllers take precedence over containers; each step recurses, so a navigation
    // stack inside a presented tab controller resolves to the deepest top.
    if (ViewController* presented = from->presentedViewController())
        return topViewController(presented);
    if (auto* nav = qobject_cast<NavigationController*>(from))
        return nav->topViewController() ? topViewController(nav->topViewController()) : nav;
    if (auto* tabs = qobject_cast<TabBarController*>(from))
        return tabs->selectedViewController() ? topViewController(tabs->selectedViewController()) : tabs;
    return from;
}

void Window::updateStatusBar()
{
    ViewController* source = m_root;
    // The preference of the topmost presented controller, then of the containers' visible children.
    while (source && source->presentedViewController())
        source = source->presentedViewController();
    while (source && source->childForStatusBarStyle())
        source = source->childForStatusBarStyle();
    const StatusBarStyle style = source ? source->preferredStatusBarStyle() : StatusBarStyle::Default;
    const bool dark =
        source ? source->traitCollection().isDark() : Appearance::shared().style() == InterfaceStyle::Dark;
    m_statusBar->setStyle(style, dark);
    m_statusBar->setVisible(!(source && source->prefersStatusBarHidden()));
}

void Window::addOverlay(QWidget* overlay, int level)
{
    overlay->setParent(this);
    m_overlays.append({level, overlay});
    // stable_sort keeps insertion order within a level, and raiseChrome() raises in list order, so
    // higher levels and, within a level, later overlays end on top.
    std::stable_sort(m_overlays.begin(), m_overlays.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    overlay->show();
    raiseChrome();
}

void Window::removeOverlay(QWidget* overlay)
{
    m_overlays.removeIf([overlay](const auto& entry) { return entry.second == overlay; });
    // The overlay is hidden but remains a child of the window.
    overlay->hide();
}

void Window::raiseChrome()
{
    if (!m_statusBar)
        return;
    // The status bar is raised first, so every overlay stays above it.
    m_statusBar->raise();
    for (const auto& entry : m_overlays)
        if (entry.second)
            entry.second->raise();
}

void Window::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The status-bar strip is as tall as the device's top safe-area inset.
    m_statusBar->setGeometry(0, 0, width(), m_device.safeAreaInsets.top());
    if (m_root)
        m_root->view()->setGeometry(rect());
}

void Window::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first window shown becomes key only if no key window exists.
    if (!keyWindowPointer())
        keyWindowPointer() = this;
    if (m_root) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
    updateStatusBar();
}

void Window::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (m_root) {
        m_root->beginAppearanceTransition(false, false);
        m_root->endAppearanceTransition();
    }
}

} // namespace platform

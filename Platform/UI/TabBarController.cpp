/*
 * Holds child controllers as tabs and shows only the selected child's view, with the tab bar
 * raised above it. Appearance callbacks are driven when the selection changes while the controller
 * is on screen. loadView builds the container and the bar, and syncItems copies each child's
 * tabBarItem into the bar. setSelectedIndex swaps the views and the appearance state, and
 * viewDidLayoutSubviews places the bar at the bottom with the selected view filling the space
 * above it. Taps arrive at tapTab, which consults the delegate.
 */
#include "Platform/UI/TabBarController.h"

#include "Platform/UI/TabBar.h"

namespace platform {

TabBarController::TabBarController(QObject* parent)
    : ViewController(parent)
{
}

void TabBarController::loadView()
{
    auto* view = new View;
    view->setBackgroundColor(Qt::white);
    setView(view);
    m_bar = new TabBar(view);
    connect(m_bar, &TabBar::itemTapped, this, &TabBarController::tapTab);
    // A selection made before the view existed has its view attached here, under the bar.
    if (ViewController* selected = selectedViewController()) {
        selected->view()->setParent(view);
        selected->view()->show();
        m_bar->raise();
    }
    syncItems();
}

TabBar* TabBarController::tabBar()
{
    // The result of view() is discarded; the call is made before reading m_bar, which loadView
    // creates.
    view();
    return m_bar;
}

ViewController* TabBarController::selectedViewController() const
{
    return m_selected >= 0 && m_selected < childControllers().size() ? childControllers().at(m_selected)
                                                                     : nullptr;
}

QList<ViewController*> TabBarController::appearanceChildren() const
{
    if (ViewController* selected = selectedViewController())
        return {selected};
    return {};
}

void TabBarController::setViewControllers(const QList<ViewController*>& controllers, bool)
{
    ViewController* before = selectedViewController();
    // Only a removed controller that is currently fully appeared gets a disappear transition
    // before it goes.
    const bool appeared = appearState() == AppearState::Appeared;
    const QList<ViewController*> old = childControllers();
    for (ViewController* controller : old) {
        if (controllers.contains(controller))
            continue;
        if (controller == before && appeared) {
            controller->beginAppearanceTransition(false, false);
            controller->endAppearanceTransition();
        }
        // Controllers missing from the new list are detached from this controller and from the
        // view tree, then scheduled for deletion.
        controller->removeFromParent();
        if (controller->isViewLoaded())
            controller->view()->setParent(nullptr);
        controller->deleteLater();
    }
    for (ViewController* controller : controllers) {
        // Every controller is detached and re-added, so kept controllers take their new order.
        // UniqueConnection stops a kept controller from being connected twice.
        controller->removeFromParent();
        addChild(controller);
        connect(controller, &ViewController::tabBarItemChanged, this, &TabBarController::syncItems,
                Qt::UniqueConnection);
    }
    // Clearing m_selected stops setSelectedIndex returning early on an equal index. The old
    // selection is kept if it survives, otherwise tab 0 is selected. With an empty list the call
    // is ignored and the selection stays -1.
    m_selected = -1;
    syncItems();
    const int index = before ? int(controllers.indexOf(before)) : -1;
    setSelectedIndex(index >= 0 ? index : 0);
}

void TabBarController::syncItems()
{
    // Before loadView there is no bar; loadView calls this again once the bar exists.
    if (!m_bar)
        return;
    QList<TabBarItem> items;
    for (ViewController* controller : childControllers())
        items.append(controller->tabBarItem());
    m_bar->setItems(items);
    m_bar->setSelectedIndex(m_selected);
}

void TabBarController::setSelectedIndex(int index)
{
    // Out-of-range indices and the current index are ignored, so selection signals fire only on a
    // real change.
    if (index < 0 || index >= childControllers().size() || index == m_selected)
        return;
    ViewController* from = selectedViewController();
    ViewController* to = childControllers().at(index);
    // Appearing counts as on screen, so children follow a parent that is partway through its own
    // transition.
    const bool appeared = appearState() == AppearState::Appeared || appearState() == AppearState::Appearing;
    if (isViewLoaded())
        to->view()->setParent(view());
    if (appeared && from)
        from->beginAppearanceTransition(false, false);
    m_selected = index;
    if (isViewLoaded()) {
        // The layout runs before show() so the new view already has its frame when it becomes
        // visible.
        viewDidLayoutSubviews();
        to->view()->show();
        m_bar->raise();
        m_bar->setSelectedIndex(index);
    }
    // The callbacks run in this order: old begins disappearing, new begins appearing, old ends and
    // is hidden, then new ends.
    if (appeared) {
        to->beginAppearanceTransition(true, false);
        if (from) {
            from->endAppearanceTransition();
            from->view()->hide();
        }
        to->endAppearanceTransition();
    } else if (from && from->isViewLoaded()) {
        from->view()->hide();
    }
    setNeedsStatusBarAppearanceUpdate();
    emit selectedIndexChanged(index);
}

void TabBarController::tapTab(int index)
{
    if (index < 0 || index >= childControllers().size())
        return;
    ViewController* controller = childControllers().at(index);
    // The delegate may veto a tap. didSelect still fires when the tapped tab was already selected,
    // because setSelectedIndex then does nothing.
    if (m_delegate && !m_delegate->shouldSelect(this, controller))
        return;
    setSelectedIndex(index);
    if (m_delegate)
        m_delegate->didSelect(this, controller);
}

void TabBarController::setTabBarHidden(bool hidden)
{
    m_barHidden = hidden;
    if (isViewLoaded())
        viewDidLayoutSubviews();
}

void TabBarController::viewDidLayoutSubviews()
{
    // The bottom safe-area inset both enlarges the default bar height and pads the bar's content
    // upward.
    const int bottom = safeAreaInsets().bottom();
    const int barHeight = m_bar->barHeight(bottom);
    m_bar->setBottomInset(bottom);
    m_bar->setGeometry(0, view()->height() - barHeight, view()->width(), barHeight);
    m_bar->setVisible(!m_barHidden);
    // The selected view fills the space above the bar, or the whole view when the bar is hidden.
    if (ViewController* selected = selectedViewController())
        selected->view()->setGeometry(0, 0, view()->width(),
                                      view()->height() - (m_barHidden ? 0 : barHeight));
}

} // namespace platform

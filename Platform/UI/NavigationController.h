#pragma once

#include "Platform/UI/ViewController.h"

namespace platform {

class NavigationBar;

// A stack of controllers under a navigation bar. Pushes slide in from the right; only the top
// controller's view is shown and appears.
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QObject* parent = nullptr);

    const QList<ViewController*>& viewControllers() const { return childControllers(); }
    ViewController* topViewController() const;
    // The presented controller of the top one when there is one.
    ViewController* visibleViewController() const;

    void pushViewController(ViewController* controller, bool animated);
    ViewController* popViewController(bool animated);
    void popToRootViewController(bool animated);
    void popToViewController(ViewController* controller, bool animated);
    void setViewControllers(const QList<ViewController*>& controllers, bool animated);

    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated);
    // Refreshes the bar after a change to the top controller's navigation item.
    void updateNavigationBar();

    ViewController* childForStatusBarStyle() const override { return topViewController(); }

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;
    QList<ViewController*> appearanceChildren() const override;

private:
    // Replaces the stack: from leaves, to arrives; removed controllers are deleted.
    void transition(ViewController* from, ViewController* to, bool forward, bool animated,
                    const QList<ViewController*>& removed);
    QRect contentFrame() const;

    NavigationBar* m_bar = nullptr;
    bool m_barHidden = false;
    bool m_inTransition = false;
};

} // namespace platform

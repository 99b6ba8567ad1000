#pragma once

#include "Platform/UI/Device.h"
#include "Platform/UI/ViewController.h"

namespace platform {

class TabBar;
class TabBarController;

class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool shouldSelect(TabBarController*, ViewController*) { return true; }
    virtual void didSelect(TabBarController*, ViewController*) {}
};

// Tabs of controllers over a custom bar. Only the selected tab's view is shown and appears.
class TabBarController : public ViewController {
    Q_OBJECT
public:
    explicit TabBarController(QObject* parent = nullptr);

    void setViewControllers(const QList<ViewController*>& controllers, bool animated = false);
    const QList<ViewController*>& viewControllers() const { return childControllers(); }
    int selectedIndex() const { return m_selected; }
    ViewController* selectedViewController() const;
    // Changes the tab without asking the delegate, as a programmatic selection does.
    void setSelectedIndex(int index);
    // What a tap on a tab does: asks the delegate, selects, tells the delegate.
    void tapTab(int index);

    TabBar* tabBar();
    bool isTabBarHidden() const { return m_barHidden; }
    void setTabBarHidden(bool hidden);
    TabBarControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(TabBarControllerDelegate* delegate) { m_delegate = delegate; }

    ViewController* childForStatusBarStyle() const override { return selectedViewController(); }

signals:
    void selectedIndexChanged(int index);

protected:
    void loadView() override;
    void viewDidLayoutSubviews() override;
    QList<ViewController*> appearanceChildren() const override;

private:
    void syncItems();

    TabBar* m_bar = nullptr;
    int m_selected = -1;
    bool m_barHidden = false;
    TabBarControllerDelegate* m_delegate = nullptr;
};

} // namespace platform

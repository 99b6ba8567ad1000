#pragma once

#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/TraitCollection.h"
#include "Platform/UI/View.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace platform {

class NavigationController;
class TabBarController;
class PresentationHost;

enum class ModalPresentationStyle { FullScreen, OverFullScreen, PageSheet, OverCurrentContext };
enum class ModalTransitionStyle { CoverVertical, CrossDissolve };
enum class StatusBarStyle { Default, LightContent, DarkContent };

// A screen: owns its view (made on first use by loadView), gets the appearance callbacks in
// will/did pairs, presents other controllers modally and contains child controllers.
// Containers and presenters own their controllers; a popped, removed or dismissed controller
// that they owned is deleted later.
class ViewController : public QObject {
    Q_OBJECT
public:
    enum class AppearState { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    View* view();
    bool isViewLoaded() const { return m_view != nullptr; }
    QString title() const { return m_title; }
    void setTitle(const QString& title);

    ViewController* parentViewController() const { return m_parent; }
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    ViewController* presentingViewController() const { return m_presenting; }
    ViewController* presentedViewController() const { return m_presented; }
    const QList<ViewController*>& childControllers() const { return m_children; }
    // Containment: the child's view is the caller's to place.
    void addChild(ViewController* child);
    void removeFromParent();

    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    ModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_transitionStyle = style; }
    void present(ViewController* controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller presents, or this controller when it presents nothing.
    void dismiss(bool animated, std::function<void()> completion = {});

    InterfaceStyle overrideUserInterfaceStyle() const { return m_override; }
    void setOverrideUserInterfaceStyle(InterfaceStyle style);
    TraitCollection traitCollection() const;

    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }
    void setNeedsStatusBarAppearanceUpdate();
    // The controller whose status-bar preference counts for this one.
    virtual ViewController* childForStatusBarStyle() const { return nullptr; }

    QMargins safeAreaInsets();
    void setAdditionalSafeAreaInsets(const QMargins& insets);

    NavigationItem& navigationItem() { return m_navigationItem; }
    TabBarItem& tabBarItem() { return m_tabBarItem; }
    void setTabBarItem(const TabBarItem& item);

    AppearState appearState() const { return m_appearState; }
    // Containers drive their children's appearance with these pairs.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // Re-reads the trait collection down the tree and notifies what changed.
    void updateTraits();

signals:
    void titleChanged(const QString& title);
    void tabBarItemChanged();

protected:
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool) {}
    virtual void viewDidAppear(bool) {}
    virtual void viewWillDisappear(bool) {}
    virtual void viewDidDisappear(bool) {}
    virtual void viewDidLayoutSubviews() {}
    virtual void traitCollectionDidChange(const TraitCollection&) {}
    // The children that appear and disappear with this controller.
    virtual QList<ViewController*> appearanceChildren() const { return m_children; }
    void setView(View* view);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewController* presentationContext();
    void finishDismiss(bool animated, std::function<void()> completion);

    QPointer<View> m_view;
    bool m_loading = false;
    QString m_title;
    ViewController* m_parent = nullptr;
    QList<ViewController*> m_children;
    QPointer<ViewController> m_presenting;
    QPointer<ViewController> m_presented;
    QPointer<PresentationHost> m_host;
    QPointer<ViewController> m_covered;
    bool m_ownsPresented = false;
    ModalPresentationStyle m_presentationStyle = ModalPresentationStyle::PageSheet;
    ModalTransitionStyle m_transitionStyle = ModalTransitionStyle::CoverVertical;
    InterfaceStyle m_override = InterfaceStyle::Unspecified;
    TraitCollection m_traits;
    bool m_traitsKnown = false;
    QMargins m_additionalInsets;
    NavigationItem m_navigationItem;
    TabBarItem m_tabBarItem;
    AppearState m_appearState = AppearState::Disappeared;
    bool m_transitionAnimated = false;
};

} // namespace platform

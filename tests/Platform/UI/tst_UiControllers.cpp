/*
 * Tests the view-controller layer: navigation pushes and pops, modal presentation, tab switching,
 * trait and status-bar propagation, safe areas, overlays and alerts. Each test records lifecycle
 * callbacks through Recorder and compares the log with the exact expected order. The usual steps
 * are: build a Window, set a root controller, show it, then clear the log just before the step
 * under test. init runs before every test, sets the animation time scale to zero so animated
 * transitions finish inside the call, and forces the light style so a test that switches to dark
 * does not carry over.
 */
#include "Platform/Core/Console.h"
#include "Platform/UI/AlertController.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Appearance.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/StatusBar.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"
#include "TestSupport/TestMain.h"

using namespace platform;

namespace {

// Records every lifecycle callback as "name:event" in a shared log.
class Recorder : public ViewController {
public:
    // The log is borrowed, not owned. Each test declares its log before its Window, so the log
    // outlives every Recorder the window destroys.
    Recorder(const QString& name, QStringList* log, StatusBarStyle style = StatusBarStyle::Default)
        : m_name(name)
        , m_log(log)
        , m_style(style)
    {
        setTitle(name);
    }
    // Returns the fixed style given at construction; statusBarFollowsTheTopController picks the
    // status-bar colour through this.
    StatusBarStyle preferredStatusBarStyle() const override { return m_style; }
    // Public counter read by traitChangesReachChildrenUnlessOverridden; trait changes are counted
    // here rather than logged, so they never disturb log comparisons.
    int traitChanges = 0;

protected:
    void viewDidLoad() override { m_log->append(m_name + ":didLoad"); }
    void viewWillAppear(bool) override { m_log->append(m_name + ":willAppear"); }
    void viewDidAppear(bool) override { m_log->append(m_name + ":didAppear"); }
    void viewWillDisappear(bool) override { m_log->append(m_name + ":willDisappear"); }
    void viewDidDisappear(bool) override { m_log->append(m_name + ":didDisappear"); }
    void traitCollectionDidChange(const TraitCollection&) override { ++traitChanges; }

private:
    QString m_name;
    QStringList* m_log;
    StatusBarStyle m_style;
};

// allow decides every shouldSelect answer; selected keeps, in order, each controller reported by
// didSelect.
class TabDelegate : public TabBarControllerDelegate {
public:
    bool allow = true;
    QList<ViewController*> selected;
    bool shouldSelect(TabBarController*, ViewController*) override { return allow; }
    void didSelect(TabBarController*, ViewController* controller) override { selected.append(controller); }
};

} // namespace

class TestUiControllers : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // With scale zero, even calls made with animated = true run every callback and completion
        // before returning, which is why the tests can compare logs right after each call.
        Animation::setTimeScale(0);
        // Appearance::shared is process-wide, so it is reset to light before each test.
        Appearance::shared().setForcedStyle(InterfaceStyle::Light);
    }

    void pushAndPopPairAppearances()
    {
        QStringList log;
        Window window;
        auto* a = new Recorder("A", &log);
        auto* nav = new NavigationController(a);
        window.setRootViewController(nav);
        window.show();
        // Showing the window loads the root through the navigation controller and runs its appear
        // pair.
        QCOMPARE(log, QStringList({"A:didLoad", "A:willAppear", "A:didAppear"}));

        log.clear();
        auto* b = new Recorder("B", &log);
        // The pushed controller loads first. Then the old and new will-callbacks run in turn,
        // followed by the did-callbacks in the same order.
        nav->pushViewController(b, true);
        QCOMPARE(log, QStringList(
                          {"B:didLoad", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));
        QCOMPARE(b->navigationController(), nav);
        // The covered controller's view is hidden once it is pushed under.
        QVERIFY(!a->view()->isVisible());

        log.clear();
        // A QPointer lets the test see when the popped controller is deleted, which happens later
        // through the event loop rather than during the pop.
        QPointer<ViewController> popped = nav->popViewController(true);
        QCOMPARE(popped.data(), b);
        QCOMPARE(log, QStringList({"B:willDisappear", "A:willAppear", "B:didDisappear", "A:didAppear"}));
        // QTRY_VERIFY spins the event loop until the deferred deletion of the popped controller
        // has run.
        QTRY_VERIFY(popped.isNull());
        QCOMPARE(nav->viewControllers(), QList<ViewController*>({a}));
    }

    void animatedPushCompletesAfterTheSlide()
    {
        // A nonzero scale makes the slide take real time, so only the will-callbacks and the load
        // run synchronously.
        Animation::setTimeScale(0.2);
        QStringList log;
        Window window;
        auto* nav = new NavigationController(new Recorder("A", &log));
        window.setRootViewController(nav);
        window.show();
        log.clear();
        nav->pushViewController(new Recorder("B", &log), true);
        QCOMPARE(log, QStringList({"B:didLoad", "A:willDisappear", "B:willAppear"}));
        // The two did-callbacks arrive once the slide ends; QTRY_COMPARE keeps the event loop
        // running until the log reaches five entries.
        QTRY_COMPARE(log.size(), 5);
        QCOMPARE(log.mid(3), QStringList({"A:didDisappear", "B:didAppear"}));
    }

    void popToRootAndSetStack()
    {
        QStringList log;
        Window window;
        auto* a = new Recorder("A", &log);
        auto* nav = new NavigationController(a);
        window.setRootViewController(nav);
        window.show();
        // Both pushes are unanimated, giving a stack of A, B and C with only C visible.
        nav->pushViewController(new Recorder("B", &log), false);
        nav->pushViewController(new Recorder("C", &log), false);
        log.clear();
        nav->popToRootViewController(false);
        // The middle controller never appeared, so it gets no callbacks.
        QCOMPARE(log, QStringList({"C:willDisappear", "A:willAppear", "C:didDisappear", "A:didAppear"}));
        QCOMPARE(nav->topViewController(), a);

        log.clear();
        auto* d = new Recorder("D", &log);
        // Replacing the stack with A and D behaves like a push of D over A: D loads, A disappears,
        // and D becomes top.
        nav->setViewControllers({a, d}, false);
        QCOMPARE(nav->topViewController(), d);
        QCOMPARE(log, QStringList(
                          {"D:didLoad", "A:willDisappear", "D:willAppear", "A:didDisappear", "D:didAppear"}));
    }

    // Only full screen hides the presenter. With the other three styles the presenter stays on
    // screen and logs no callbacks in either direction.
    void presentAndDismiss_data()
    {
        QTest::addColumn<ModalPresentationStyle>("style");
        QTest::addColumn<bool>("presenterDisappears");
        QTest::newRow("full screen") << ModalPresentationStyle::FullScreen << true;
        QTest::newRow("over full screen") << ModalPresentationStyle::OverFullScreen << false;
        QTest::newRow("page sheet") << ModalPresentationStyle::PageSheet << false;
        QTest::newRow("over current context") << ModalPresentationStyle::OverCurrentContext << false;
    }

    void presentAndDismiss()
    {
        QFETCH(ModalPresentationStyle, style);
        QFETCH(bool, presenterDisappears);
        QStringList log;
        Window window;
        auto* a = new Recorder("A", &log);
        window.setRootViewController(new NavigationController(a));
        window.show();
        log.clear();

        QPointer<Recorder> m = new Recorder("M", &log);
        m->setModalPresentationStyle(style);
        bool presented = false;
        // The completion runs before present returns, because the time scale is zero.
        a->present(m, true, [&] { presented = true; });
        QVERIFY(presented);
        // Unlike a push, the presenter's didDisappear comes after the modal's didAppear. For full
        // screen the log is M:didLoad, A:willDisappear, M:willAppear, M:didAppear, A:didDisappear.
        QStringList expected{"M:didLoad"};
        if (presenterDisappears)
            expected << "A:willDisappear";
        expected << "M:willAppear"
                 << "M:didAppear";
        if (presenterDisappears)
            expected << "A:didDisappear";
        QCOMPARE(log, expected);
        QCOMPARE(a->presentedViewController(), m.data());
        QCOMPARE(m->presentingViewController(), a);
        // The window's top-controller lookup resolves to the presented controller, not the
        // presenter.
        QCOMPARE(window.topViewController(), m.data());
        QVERIFY(m->view()->isVisible());

        log.clear();
        bool dismissed = false;
        m->dismiss(true, [&] { dismissed = true; });
        QVERIFY(dismissed);
        // Dismissal mirrors presentation. The presenter only gets an appear pair when it had
        // disappeared.
        expected = presenterDisappears
                       ? QStringList{"M:willDisappear", "A:willAppear", "M:didDisappear", "A:didAppear"}
                       : QStringList{"M:willDisappear", "M:didDisappear"};
        QCOMPARE(log, expected);
        QCOMPARE(a->presentedViewController(), nullptr);
        // A dismissed modal is deleted later through the event loop, as a popped controller is.
        QTRY_VERIFY(m.isNull());
    }

    void presentingTwiceIsRefused()
    {
        QStringList log;
        Window window;
        auto* a = new Recorder("A", &log);
        window.setRootViewController(a);
        window.show();
        auto* first = new Recorder("first", &log);
        a->present(first, false);
        // The capture must exist before the second present so that it records the warning.
        Console::Capture capture;
        // The test keeps ownership of the refused controller through unique_ptr, so it is
        // destroyed at scope end.
        auto second = std::make_unique<Recorder>("second", &log);
        a->present(second.get(), false);
        // The first presentation stays in place after the refusal.
        QCOMPARE(a->presentedViewController(), first);
        QVERIFY(capture.text().contains("already presents"));
    }

    void tabSwitchesPairAppearancesAndAskTheDelegate()
    {
        QStringList log;
        Window window;
        auto* tabs = new TabBarController;
        auto* a = new Recorder("A", &log);
        auto* b = new Recorder("B", &log);
        // The fourth field of the item is its tag, which the test reads back from the tab bar.
        a->setTabBarItem({"Home", {}, {}, 1, {}});
        b->setTabBarItem({"More", {}, {}, 2, {}});
        tabs->setViewControllers({a, b});
        TabDelegate delegate;
        tabs->setDelegate(&delegate);
        window.setRootViewController(tabs);
        window.show();
        // Only the selected first tab loads; B's view is not loaded until B is selected.
        QCOMPARE(log, QStringList({"A:didLoad", "A:willAppear", "A:didAppear"}));
        QCOMPARE(tabs->tabBar()->items().size(), 2);
        QCOMPARE(tabs->tabBar()->items().at(1).tag, 2);

        log.clear();
        delegate.allow = false;
        // tapTab asks the delegate first. A refusal leaves the index at 0 and runs no lifecycle
        // callbacks.
        tabs->tapTab(1);
        QCOMPARE(tabs->selectedIndex(), 0);
        QVERIFY(log.isEmpty());

        delegate.allow = true;
        // A real click at the centre of the second item takes the same path as tapTab, now with
        // the delegate allowing it.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->itemRect(1).center());
        QCOMPARE(tabs->selectedIndex(), 1);
        // didSelect was reported only for the accepted selection, not for the refused tap.
        QCOMPARE(delegate.selected, QList<ViewController*>({b}));
        QCOMPARE(log, QStringList(
                          {"B:didLoad", "A:willDisappear", "B:willAppear", "A:didDisappear", "B:didAppear"}));
        QCOMPARE(b->tabBarController(), tabs);
        // The selected tab sits above the bar.
        QCOMPARE(b->view()->geometry().bottom() + 1, tabs->tabBar()->geometry().top());
    }

    void traitChangesReachChildrenUnlessOverridden()
    {
        QStringList log;
        Window window;
        auto* a = new Recorder("A", &log);
        auto* b = new Recorder("B", &log);
        auto* nav = new NavigationController(a);
        window.setRootViewController(nav);
        window.show();
        nav->pushViewController(b, false);
        // The override is set before the global style changes, so B must keep light traits
        // afterwards.
        b->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
        Appearance::shared().setForcedStyle(InterfaceStyle::Dark);
        QVERIFY(nav->traitCollection().isDark());
        // A inherits the dark change once. B's override shields it, so its counter stays at zero.
        QCOMPARE(a->traitChanges, 1);
        QCOMPARE(b->traitChanges, 0);
        QVERIFY(!b->traitCollection().isDark());
        // B is the top controller and keeps light traits, so its Default status-bar style gives
        // black content despite the forced dark style.
        QCOMPARE(window.statusBar()->contentColor(), QColor(Qt::black));
    }

    void statusBarFollowsTheTopController()
    {
        QStringList log;
        Window window;
        // LightContent gives white and DarkContent gives black whatever the interface style;
        // Default follows the style.
        auto* nav = new NavigationController(new Recorder("A", &log, StatusBarStyle::LightContent));
        window.setRootViewController(nav);
        window.show();
        QCOMPARE(window.statusBar()->contentColor(), QColor(Qt::white));
        nav->pushViewController(new Recorder("B", &log, StatusBarStyle::DarkContent), false);
        QCOMPARE(window.statusBar()->contentColor(), QColor(Qt::black));
        // Only the next controller uses Default, so the colour now depends on the forced dark
        // style and turns white.
        Appearance::shared().setForcedStyle(InterfaceStyle::Dark);
        nav->pushViewController(new Recorder("C", &log, StatusBarStyle::Default), false);
        QCOMPARE(window.statusBar()->contentColor(), QColor(Qt::white));
    }

    void safeAreaInsetsComeFromTheDevice()
    {
        QStringList log;
        // A window built for the phone device takes its safe-area insets from that device.
        Window window(Device::phone());
        auto* a = new Recorder("A", &log);
        window.setRootViewController(a);
        window.show();
        // A bare root controller gets the full device insets at top and bottom.
        QCOMPARE(a->safeAreaInsets(), QMargins(0, 47, 0, 34));

        auto* b = new Recorder("B", &log);
        auto* nav = new NavigationController(b);
        window.setRootViewController(nav);
        // Below the navigation bar nothing is covered at the top.
        QCOMPARE(b->safeAreaInsets(), QMargins(0, 0, 0, 34));
        nav->setNavigationBarHidden(true, false);
        // Hiding the bar without animation hands the device's top inset back to the controller.
        QCOMPARE(b->safeAreaInsets().top(), 47);
    }

    void topControllerLookupGoesThroughContainers()
    {
        QStringList log;
        Window window;
        auto* tabs = new TabBarController;
        auto* inner = new Recorder("inner", &log);
        auto* nav = new NavigationController(new Recorder("root", &log));
        nav->pushViewController(inner, false);
        // The structure is a tab controller whose second tab is a navigation stack of root and
        // inner.
        tabs->setViewControllers({new Recorder("first", &log), nav});
        window.setRootViewController(tabs);
        window.show();
        tabs->setSelectedIndex(1);
        // The lookup descends into the selected tab, then to the navigation controller's top.
        QCOMPARE(window.topViewController(), inner);
        auto* modal = new Recorder("modal", &log);
        inner->present(modal, false);
        // A presentation on the innermost controller wins over the container path.
        QCOMPARE(window.topViewController(), modal);
    }

    void overlaysStayAbovePresentations()
    {
        QStringList log;
        Window window;
        auto* a = new Recorder("A", &log);
        window.setRootViewController(a);
        window.show();
        auto* floating = new QWidget;
        // The overlay is added before the presentation, yet must end up above it.
        window.addOverlay(floating);
        a->present(new Recorder("M", &log), false);
        const QList<QObject*> order = window.children();
        // Among Qt siblings, the last child is stacked on top, so the overlay stays the window's
        // last child after the presentation is added.
        QCOMPARE(order.constLast(), floating);
    }

    void alertRunsTheHandlerAfterDismissal()
    {
        QStringList log;
        Window window;
        auto* a = new Recorder("A", &log);
        window.setRootViewController(a);
        window.show();
        // A QPointer shows when the alert is deleted after dismissal.
        QPointer<AlertController> alert = new AlertController("Delete?", "This cannot be undone");
        QString ran;
        bool dismissedFirst = false;
        // Buttons follow the order in which actions are added, so index 1 is Delete.
        alert->addAction({"Cancel", AlertAction::Style::Cancel, [&] { ran = "cancel"; }});
        alert->addAction({"Delete", AlertAction::Style::Destructive, [&] {
                              ran = "delete";
                              // Read inside the handler: the presenter already has no presented
                              // controller, which proves the dismissal happened before the handler
                              // ran.
                              dismissedFirst = a->presentedViewController() == nullptr;
                          }});
        a->present(alert, true);
        const QList<Button*> buttons = alert->actionButtons();
        QCOMPARE(buttons.size(), 2);
        QCOMPARE(buttons[1]->currentTitle(), "Delete");
        QVERIFY(buttons[1]->isVisible());
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QCOMPARE(ran, "delete");
        QVERIFY(dismissedFirst);
        // The alert is deleted later through the event loop, after the handler has run.
        QTRY_VERIFY(alert.isNull());
    }

    void actionSheetCancelsOnTapOutside()
    {
        QStringList log;
        Window window;
        auto* a = new Recorder("A", &log);
        window.setRootViewController(a);
        window.show();
        // An empty title with ActionSheet style; the buttons still follow the order in which
        // actions are added.
        auto* sheet = new AlertController("", "Share", AlertController::Style::ActionSheet);
        QStringList ran;
        sheet->addAction({"Cancel", AlertAction::Style::Cancel, [&] { ran << "cancel"; }});
        sheet->addAction({"Copy", AlertAction::Style::Default, [&] { ran << "copy"; }});
        a->present(sheet, false);
        // Cancel sits in its own card at the bottom, below the other actions.
        Button* cancel = sheet->actionButtons().at(0);
        Button* copy = sheet->actionButtons().at(1);
        // Cancel maps to a larger y in window coordinates than Copy, and it has its own parent
        // widget.
        QVERIFY(cancel->mapTo(&window, QPoint()).y() > copy->mapTo(&window, QPoint()).y());
        QVERIFY(cancel->parentWidget() != copy->parentWidget());
        // A click at (10, 100) on the sheet's own view, which the test treats as a tap outside the
        // cards, runs only the cancel handler and dismisses the sheet.
        QTest::mouseClick(sheet->view(), Qt::LeftButton, {}, QPoint(10, 100));
        QCOMPARE(ran, QStringList({"cancel"}));
        QCOMPARE(a->presentedViewController(), nullptr);
    }
};

ZEPH_TEST_MAIN(TestUiControllers)
#include "tst_UiControllers.moc"

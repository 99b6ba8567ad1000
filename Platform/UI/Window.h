#pragma once

#include "Platform/UI/Device.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QWidget>

namespace platform {

class StatusBar;

// The app's top-level surface, sized to the device: the root controller's view fills it, the
// status-bar strip and overlay views (floating buttons) stay above everything presented.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(const DeviceProfile& device = Device::current(), QWidget* parent = nullptr);
    ~Window() override;

    static Window* keyWindow();
    static Window* containing(QWidget* widget);
    void makeKeyAndVisible();

    ViewController* rootViewController() const { return m_root; }
    // The window owns its root; the previous root is deleted.
    void setRootViewController(ViewController* controller);
    // Hands the root back to the caller without deleting it.
    ViewController* takeRootViewController();

    // The controller on top: presented controllers first, then navigation tops and selected tabs.
    ViewController* topViewController() const;
    static ViewController* topViewController(ViewController* from);

    StatusBar* statusBar() const { return m_statusBar; }
    void updateStatusBar();

    // Views kept above all content, higher levels above lower.
    void addOverlay(QWidget* overlay, int level = 1);
    void removeOverlay(QWidget* overlay);
    // Puts the status bar and overlays back on top after something was raised above them.
    void raiseChrome();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    DeviceProfile m_device;
    QPointer<ViewController> m_root;
    StatusBar* m_statusBar = nullptr;
    QList<QPair<int, QPointer<QWidget>>> m_overlays;
};

} // namespace platform

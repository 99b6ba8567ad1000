#pragma once

#include "Platform/UI/Device.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

namespace platform {

// Holds a presented controller's view above its context, follows the context's size and dims
// what lies below a page sheet.
class PresentationHost : public View {
    Q_OBJECT
public:
    PresentationHost(QWidget* context, QWidget* content, ModalPresentationStyle style);

    QWidget* content() const { return m_content; }
    static QRect contentFrame(ModalPresentationStyle style, const QRect& bounds, const DeviceProfile& device);

    // Animates the content in or out with the transition style.
    void transition(bool in, ModalTransitionStyle style, bool animated, std::function<void()> done);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    QWidget* m_content;
    ModalPresentationStyle m_style;
};

} // namespace platform

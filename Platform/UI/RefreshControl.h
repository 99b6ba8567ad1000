#pragma once

#include "Platform/UI/View.h"

namespace platform {

class ActivityIndicator;

// Pull-to-refresh for a collection view: dragging the content down past the top (touch or mouse),
// or scrolling up with the wheel while at the top, past threshold() starts refreshing and emits
// valueChanged(). The owner calls endRefreshing() when the new data is in.
class RefreshControl : public View {
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit RefreshControl(QWidget* parent = nullptr);

    bool isRefreshing() const { return m_refreshing; }
    void beginRefreshing();
    void endRefreshing();
    void setTintColor(const QColor& color);
    static int threshold() { return kHeight + 10; }

    // How far the content is pulled; crossing the threshold and letting go starts a refresh.
    void setPullDistance(qreal distance);
    qreal pullDistance() const { return m_pull; }
    void release();

signals:
    void valueChanged();
    void refreshingChanged(bool refreshing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ActivityIndicator* m_indicator;
    bool m_refreshing = false;
    qreal m_pull = 0;
};

} // namespace platform

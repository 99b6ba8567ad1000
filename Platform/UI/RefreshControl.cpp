/*
 * Turns a pull distance fed in by its owner into a refresh. setPullDistance stores the pull, and
 * paintEvent draws an arc that closes into a circle at threshold(). release starts refreshing only
 * when no refresh is running and the pull reached the threshold, then emits valueChanged.
 * beginRefreshing and endRefreshing start or stop the indicator and emit refreshingChanged,
 * ignoring repeated calls.
 */
#include "Platform/UI/RefreshControl.h"

#include "Platform/UI/ActivityIndicator.h"

#include <QPainter>

namespace platform {

RefreshControl::RefreshControl(QWidget* parent)
    : View(parent)
    , m_indicator(new ActivityIndicator(this))
{
    // Mouse events pass through to the widgets below, so drags and wheel input reach the
    // collection view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RefreshControl::beginRefreshing()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    m_pull = 0;
    m_indicator->startAnimating();
    update();
    emit refreshingChanged(true);
}

void RefreshControl::endRefreshing()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    m_indicator->stopAnimating();
    update();
    emit refreshingChanged(false);
}

void RefreshControl::setTintColor(const QColor& color)
{
    m_indicator->setColor(color);
}

void RefreshControl::setPullDistance(qreal distance)
{
    m_pull = qMax(0.0, distance);
    update();
}

void RefreshControl::release()
{
    // Decided before m_pull is reset; with a threshold of 60, a pull of 60 triggers and 59.9 does
    // not.
    const bool trigger = !m_refreshing && m_pull >= threshold();
    m_pull = 0;
    update();
    if (trigger) {
        beginRefreshing();
        emit valueChanged();
    }
}

void RefreshControl::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    // The 24 by 24 indicator is centred horizontally and within the top kHeight band, whatever the
    // control's full height.
    m_indicator->setGeometry(width() / 2 - 12, kHeight / 2 - 12, 24, 24);
}

void RefreshControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    if (m_refreshing || m_pull <= 0)
        return;
    // The arc fills as the pull nears the threshold.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_indicator->color(), 2.4, Qt::SolidLine, Qt::RoundCap));
    // A pull of 30 against 60 gives 0.5, so a half circle is drawn; angles are in sixteenths of a
    // degree, starting at the top and running clockwise.
    const qreal progress = qMin(1.0, m_pull / threshold());
    painter.drawArc(QRectF(width() / 2.0 - 11, kHeight / 2.0 - 11, 22, 22), 90 * 16,
                    int(-360 * 16 * progress));
}

} // namespace platform

/*
 * Lays out the bar: a bold centred title Label, a back Button, and the shown item's side views and
 * title view. showItem hides the previous item's views and stores the new item. relayout also runs
 * on resize and on an inset change; it places views from each edge inward and centres the title in
 * the space that is left.
 */
#include "Platform/UI/NavigationBar.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

namespace platform {

namespace {
constexpr int kSideMargin = 8;
constexpr int kSpacing = 8;
} // namespace

NavigationBar::NavigationBar(QWidget* parent)
    : View(parent)
    , m_title(new Label(this))
    , m_back(new Button(QString::fromUtf8("‹ Back"), this))
{
    setBackgroundColor(QColor(0xf9, 0xf9, 0xf9));
    m_title->setAlignment(Qt::AlignCenter);
    QFont bold = m_title->font();
    bold.setPixelSize(17);
    bold.setBold(true);
    m_title->setFont(bold);
    m_back->hide();
    connect(m_back, &Button::tapped, this, &NavigationBar::backTapped);
}

void NavigationBar::showItem(const NavigationItem& item, bool canGoBack)
{
    // The old item's views are hidden first: relayout made them children of the bar, and the new
    // item may not include them.
    for (const auto& view : m_item.leftViews)
        if (view)
            view->hide();
    for (const auto& view : m_item.rightViews)
        if (view)
            view->hide();
    if (m_item.titleView)
        m_item.titleView->hide();
    m_item = item;
    m_title->setText(item.title);
    m_title->setVisible(!item.titleView);
    m_back->setTitle(QString::fromUtf8("‹ ") +
                     (item.backButtonTitle.isEmpty() ? "Back" : item.backButtonTitle));
    // Custom left views replace the back button.
    m_back->setVisible(canGoBack && !item.hidesBackButton && item.leftViews.isEmpty());
    relayout();
}

void NavigationBar::setTitleColor(const QColor& color)
{
    m_title->setTextColor(color);
}

void NavigationBar::setTitleFont(const QFont& font)
{
    m_title->setFont(font);
}

void NavigationBar::setTintColor(const QColor& color)
{
    m_back->setTitleColor(color);
}

void NavigationBar::setTopInset(int inset)
{
    m_topInset = inset;
    relayout();
}

void NavigationBar::resizeEvent(QResizeEvent* event)
{
    View::resizeEvent(event);
    relayout();
}

void NavigationBar::relayout()
{
    const QRect bar(0, m_topInset, width(), height() - m_topInset);
    int left = kSideMargin;
    int right = width() - kSideMargin;
    auto place = [&](QWidget* view, bool fromLeft) {
        view->setParent(this);
        // Each side view is capped at a third of the width and at the bar's height, and is centred
        // vertically in the area below the inset.
        const QSize size = view->sizeHint().boundedTo(QSize(width() / 3, bar.height()));
        const int x = fromLeft ? left : right - size.width();
        view->setGeometry(x, bar.top() + (bar.height() - size.height()) / 2, size.width(), size.height());
        view->show();
        if (fromLeft)
            left += size.width() + kSpacing;
        else
            right -= size.width() + kSpacing;
    };
    // The back button is placed first, so it is leftmost.
    if (m_back->isVisibleTo(this))
        place(m_back, true);
    for (const auto& view : m_item.leftViews)
        if (view)
            place(view, true);
    for (const auto& view : m_item.rightViews)
        if (view)
            place(view, false);
    // The title stays centred on the bar, as wide as the side views allow.
    const int half = qMax(0, qMin(width() / 2 - left, right - width() / 2));
    const QRect titleRect(width() / 2 - half, bar.top(), 2 * half, bar.height());
    m_title->setGeometry(titleRect);
    if (m_item.titleView) {
        m_item.titleView->setParent(this);
        // The title view is capped at the title area and centred in it.
        const QSize size = m_item.titleView->sizeHint().boundedTo(titleRect.size());
        QRect r(QPoint(), size);
        r.moveCenter(titleRect.center());
        m_item.titleView->setGeometry(r);
        m_item.titleView->show();
    }
}

} // namespace platform

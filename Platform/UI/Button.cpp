/*
 * Draws a button whose title, title colour and image are stored per state. state() is derived from
 * the enabled, pressed and selected flags, and lookups fall back to the Normal entry and then to a
 * default. sizeHint and paintEvent lay out image, gap and title in the same way inside the content
 * insets. A left press sets the pressed flag, which makes the state Highlighted, and a release
 * inside the bounds emits tapped(). Keys go through sendTap, which emits only while enabled.
 */
#include "Platform/UI/Button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

Button::Button(QWidget* parent)
    : View(parent)
{
    // StrongFocus lets the button take keyboard focus so that keyPressEvent can tap it.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

Button::Button(const QString& title, QWidget* parent)
    : Button(parent)
{
    setTitle(title);
}

void Button::setTitle(const QString& title, State state)
{
    m_titles[state] = title;
    // The title width feeds sizeHint, so the layout is told that the geometry may have changed.
    updateGeometry();
    update();
}

void Button::setTitleColor(const QColor& color, State state)
{
    m_titleColors[state] = color;
    update();
}

void Button::setImage(const QPixmap& image, State state)
{
    m_images[state] = image;
    updateGeometry();
    update();
}

void Button::setTintColor(const QColor& color)
{
    m_tint = color;
    update();
}

void Button::setImageIsTemplate(bool isTemplate)
{
    m_template = isTemplate;
    update();
}

void Button::setContentInsets(const QMargins& insets)
{
    m_insets = insets;
    updateGeometry();
    update();
}

void Button::setImageTitleSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void Button::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

Button::State Button::state() const
{
    // Priority order: disabled beats pressed, and pressed beats selected. A disabled, selected
    // button reports Disabled.
    if (!isEnabled())
        return State::Disabled;
    if (m_pressed)
        return State::Highlighted;
    return m_selected ? State::Selected : State::Normal;
}

template <typename T> T Button::forState(const QMap<State, T>& values, const T& fallback) const
{
    // Exact state first, then the Normal entry, then the fallback. With only a Normal title "OK"
    // set, a Selected button still shows "OK".
    const auto it = values.find(state());
    if (it != values.end())
        return *it;
    return values.value(State::Normal, fallback);
}

QString Button::currentTitle() const
{
    return forState(m_titles, QString());
}

QColor Button::currentTitleColor() const
{
    // With no colour for the state or for Normal, the title uses the tint colour.
    QColor color = forState(m_titleColors, m_tint);
    // A pressed button with no Highlighted colour of its own dims the resolved colour, for example
    // alpha 1.0 becomes 0.5.
    if (state() == State::Highlighted && !m_titleColors.contains(State::Highlighted))
        color.setAlphaF(color.alphaF() * 0.5);
    return color;
}

QPixmap Button::currentImage() const
{
    return forState(m_images, QPixmap());
}

QPixmap Button::tinted(const QPixmap& image) const
{
    // Non-template images and null pixmaps are returned unchanged.
    if (!m_template || image.isNull())
        return image;
    QPixmap result(image.size());
    result.setDevicePixelRatio(image.devicePixelRatio());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, image);
    // SourceIn keeps the image's alpha but replaces every colour with the tint, so the shape stays
    // and it becomes one flat colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(result.rect(), m_tint);
    return result;
}

QSize Button::sizeHint() const
{
    const QPixmap image = currentImage();
    // Device-independent size, so a 40×40-pixel pixmap at ratio 2 counts as 20×20.
    const QSize imageSize = image.isNull() ? QSize() : image.deviceIndependentSize().toSize();
    const QString title = currentTitle();
    const QFontMetrics metrics(font());
    const int titleWidth = title.isEmpty() ? 0 : metrics.horizontalAdvance(title);
    // The spacing applies only when both an image and a title are present.
    const int gap = (!title.isEmpty() && !image.isNull()) ? m_spacing : 0;
    const int width = imageSize.width() + gap + titleWidth + m_insets.left() + m_insets.right();
    const int height =
        qMax(imageSize.height(), title.isEmpty() ? 0 : metrics.height()) + m_insets.top() + m_insets.bottom();
    // At least 1 pixel high, so an empty button with no insets still has a non-zero height.
    return QSize(width, qMax(height, 1));
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    const QRect content = rect().marginsRemoved(m_insets);
    const QPixmap image = tinted(currentImage());
    const QSize imageSize = image.isNull() ? QSize() : image.deviceIndependentSize().toSize();
    const QString title = currentTitle();
    const QFontMetrics metrics(font());
    // Clamped to the content width so that a long title is elided instead of overflowing.
    const int titleWidth = title.isEmpty() ? 0 : qMin(metrics.horizontalAdvance(title), content.width());
    const int gap = (!title.isEmpty() && !image.isNull()) ? m_spacing : 0;
    // Centres the image, gap and title as one group. With content width 100, image 20, gap 6 and
    // title 40, x = left + 17.
    int x = content.left() + (content.width() - imageSize.width() - gap - titleWidth) / 2;
    if (!image.isNull()) {
        painter.drawPixmap(
            QRect(QPoint(x, content.top() + (content.height() - imageSize.height()) / 2), imageSize), image);
        x += imageSize.width() + gap;
    }
    if (!title.isEmpty()) {
        painter.setPen(currentTitleColor());
        painter.setFont(font());
        const QString shown = metrics.elidedText(title, Qt::ElideRight, titleWidth);
        painter.drawText(QRect(x, content.top(), titleWidth, content.height()),
                         Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
}

void Button::mousePressEvent(QMouseEvent* event)
{
    // Other mouse buttons do not highlight and are left to View.
    if (event->button() != Qt::LeftButton)
        return View::mousePressEvent(event);
    m_pressed = true;
    update();
}

void Button::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no left press before it is passed on untouched.
    if (!m_pressed)
        return View::mouseReleaseEvent(event);
    m_pressed = false;
    update();
    // Releasing outside the bounds clears the highlight without tapping, so dragging off the
    // button cancels the tap.
    if (rect().contains(event->position().toPoint()))
        emit tapped();
}

void Button::keyPressEvent(QKeyEvent* event)
{
    // Goes through sendTap, so a disabled button ignores these keys.
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        sendTap();
    else
        View::keyPressEvent(event);
}

void Button::changeEvent(QEvent* event)
{
    View::changeEvent(event);
    // Enabling or disabling changes state(), which can select a different title, colour or image,
    // so the button is repainted.
    if (event->type() == QEvent::EnabledChange)
        update();
}

void Button::sendTap()
{
    if (isEnabled())
        emit tapped();
}

} // namespace platform

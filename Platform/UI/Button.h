#pragma once

#include "Platform/UI/View.h"

#include <QIcon>
#include <QMap>
#include <QPixmap>

namespace platform {

// A tappable view with a title and an image per state, a tint for template images and content
// insets. Emits tapped() on a click released inside, or on space / return with focus.
class Button : public View {
    Q_OBJECT
public:
    enum class State { Normal, Highlighted, Selected, Disabled };

    explicit Button(QWidget* parent = nullptr);
    explicit Button(const QString& title, QWidget* parent = nullptr);

    void setTitle(const QString& title, State state = State::Normal);
    void setTitleColor(const QColor& color, State state = State::Normal);
    void setImage(const QPixmap& image, State state = State::Normal);
    // Template images are drawn in the tint colour.
    void setTintColor(const QColor& color);
    void setImageIsTemplate(bool isTemplate);
    void setContentInsets(const QMargins& insets);
    void setImageTitleSpacing(int spacing);
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isHighlighted() const { return m_pressed; }

    State state() const;
    QString currentTitle() const;
    QColor currentTitleColor() const;
    QPixmap currentImage() const;

    QSize sizeHint() const override;

    // The same as a user's tap.
    void sendTap();

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    template <typename T> T forState(const QMap<State, T>& values, const T& fallback) const;
    QPixmap tinted(const QPixmap& image) const;

    QMap<State, QString> m_titles;
    QMap<State, QColor> m_titleColors;
    QMap<State, QPixmap> m_images;
    QColor m_tint = QColor(0x00, 0x7a, 0xff);
    bool m_template = false;
    QMargins m_insets;
    int m_spacing = 6;
    bool m_selected = false;
    bool m_pressed = false;
};

} // namespace platform

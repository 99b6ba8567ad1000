/*
 * Declares a control holding titles, a selected index and three colours. sizeHint gives each title
 * 80 px, so three titles ask for 240 by 32. segmentAt is public and returns -1 outside every
 * segment.
 */
#pragma once

#include "Platform/UI/View.h"

namespace platform {

// A row of equal segments, one selected; a tap on another emits selectedIndexChanged.
class SegmentedControl : public View {
    Q_OBJECT
public:
    explicit SegmentedControl(const QStringList& titles = {}, QWidget* parent = nullptr);

    void setTitles(const QStringList& titles);
    QStringList titles() const { return m_titles; }
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    void setColors(const QColor& selectedBackground, const QColor& text, const QColor& selectedText);
    int segmentAt(const QPoint& point) const;
    QSize sizeHint() const override { return QSize(int(m_titles.size()) * 80, 32); }

signals:
    void selectedIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect segmentRect(int index) const;

    QStringList m_titles;
    // Stays -1 while there are no titles; setTitles moves it into range otherwise.
    int m_selected = -1;
    QColor m_selectedBackground = Qt::white;
    QColor m_text = QColor(0x3c, 0x3c, 0x43);
    QColor m_selectedText = Qt::black;
};

} // namespace platform

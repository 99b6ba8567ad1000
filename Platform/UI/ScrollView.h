#pragma once

#include <QScrollArea>

namespace platform {

// A scrolling container for one content view, with content offset in points and no scroll bars.
class ScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);

    QPoint contentOffset() const;
    void setContentOffset(const QPoint& offset);
    QSize contentSize() const;

signals:
    void didScroll();
};

} // namespace platform

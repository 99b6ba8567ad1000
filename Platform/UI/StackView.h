#pragma once

#include "Platform/UI/View.h"

class QBoxLayout;

namespace platform {

// Arranged subviews in a row or a column with spacing, on a box layout.
class StackView : public View {
    Q_OBJECT
public:
    enum class Axis { Horizontal, Vertical };

    explicit StackView(Axis axis = Axis::Vertical, QWidget* parent = nullptr);

    void addArrangedSubview(QWidget* view);
    void insertArrangedSubview(QWidget* view, int index);
    void removeArrangedSubview(QWidget* view);
    QList<QWidget*> arrangedSubviews() const;
    void setSpacing(int spacing);
    void setAxis(Axis axis);
    void setAlignment(Qt::Alignment alignment);
    void setLayoutMargins(const QMargins& margins);

private:
    QBoxLayout* m_layout;
};

} // namespace platform

/*
 * A frameless line edit whose colours are set through palette roles; the return key is re-emitted
 * as returnTapped.
 */
#include "Platform/UI/TextField.h"

namespace platform {

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    connect(this, &QLineEdit::returnPressed, this, &TextField::returnTapped);
}

void TextField::setTextColor(const QColor& color)
{
    // The palette is copied, changed in one role and set back, so the other roles keep their
    // values.
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void TextField::setPlaceholderColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::PlaceholderText, color);
    setPalette(p);
}

void TextField::setBackgroundColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

} // namespace platform

/*
 * A frameless plain-text editor whose text colour is set through the palette's Text role.
 */
#include "Platform/UI/TextView.h"

namespace platform {

TextView::TextView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
}

void TextView::setTextColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

} // namespace platform

/*
 * A white table row with a lazily created, inset text label and a 1px separator kept along its
 * bottom edge. resizeEvent repositions both, so they follow the cell's size.
 */
#include "Platform/UI/TableViewCell.h"

#include "Platform/UI/Label.h"

namespace platform {

TableViewCell::TableViewCell(QWidget* parent)
    : CollectionViewCell(parent)
    , m_separator(new View(this))
{
    setBackgroundColor(Qt::white);
    m_separator->setBackgroundColor(QColor(0xc6, 0xc6, 0xc8));
    // The separator ignores the mouse, so presses over it reach the cell.
    m_separator->setUserInteractionEnabled(false);
}

Label* TableViewCell::textLabel()
{
    // The label is created on first use, so rows that never show text carry no label.
    if (!m_textLabel) {
        m_textLabel = new Label(contentView());
        // The label keeps a 16px inset on both sides.
        m_textLabel->setGeometry(contentView()->rect().adjusted(16, 0, -16, 0));
        m_textLabel->show();
    }
    return m_textLabel;
}

void TableViewCell::setSeparatorInsets(const QMargins& insets)
{
    m_separatorInsets = insets;
    placeSeparator();
}

void TableViewCell::setSeparatorColor(const QColor& color)
{
    m_separator->setBackgroundColor(color);
}

void TableViewCell::setSeparatorHidden(bool hidden)
{
    m_separator->setHidden(hidden);
}

void TableViewCell::placeSeparator()
{
    // The separator is a 1px strip on the bottom row; e.g. width 320 with a left inset of 16 gives
    // x 16 and width 304.
    m_separator->setGeometry(m_separatorInsets.left(), height() - 1,
                             width() - m_separatorInsets.left() - m_separatorInsets.right(), 1);
    // It is raised so the content view, created in the base class, does not cover it.
    m_separator->raise();
}

void TableViewCell::resizeEvent(QResizeEvent* event)
{
    CollectionViewCell::resizeEvent(event);
    placeSeparator();
    if (m_textLabel)
        m_textLabel->setGeometry(contentView()->rect().adjusted(16, 0, -16, 0));
}

} // namespace platform

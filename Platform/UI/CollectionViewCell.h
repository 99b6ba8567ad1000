/*
 * Declares the cell base: a content view that subclasses fill, plus selected and highlighted flags
 * that start false and are only stored here, virtual so subclasses may override them to react.
 */
#pragma once

#include "Platform/UI/CollectionReusableView.h"

namespace platform {

// A cell: subclasses put their views into contentView(), which fills the cell.
class CollectionViewCell : public CollectionReusableView {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget* parent = nullptr);

    View* contentView() const { return m_contentView; }
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Created in the constructor as a child of the cell and never replaced.
    View* m_contentView;
    bool m_selected = false;
    bool m_highlighted = false;
};

} // namespace platform

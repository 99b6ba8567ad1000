#pragma once

#include "Platform/UI/CollectionViewCell.h"

namespace platform {

class Label;

// A full-width row with an optional text label and a hairline separator along its bottom.
class TableViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    explicit TableViewCell(QWidget* parent = nullptr);

    Label* textLabel();
    QMargins separatorInsets() const { return m_separatorInsets; }
    void setSeparatorInsets(const QMargins& insets);
    void setSeparatorColor(const QColor& color);
    void setSeparatorHidden(bool hidden);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSeparator();

    Label* m_textLabel = nullptr;
    View* m_separator;
    QMargins m_separatorInsets{16, 0, 0, 0};
};

} // namespace platform

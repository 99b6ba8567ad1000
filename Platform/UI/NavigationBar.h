#pragma once

#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/View.h"

namespace platform {

class Button;
class Label;

// The bar above a navigation stack: back button, title (or title view) and side views of the top
// item. Its background extends up under the status bar.
class NavigationBar : public View {
    Q_OBJECT
public:
    static constexpr int kHeight = 44;

    explicit NavigationBar(QWidget* parent = nullptr);

    void showItem(const NavigationItem& item, bool canGoBack);
    void setTitleColor(const QColor& color);
    void setTitleFont(const QFont& font);
    void setTintColor(const QColor& color);
    // Height of the part under the status bar.
    void setTopInset(int inset);
    int topInset() const { return m_topInset; }

    Label* titleLabel() const { return m_title; }
    Button* backButton() const { return m_back; }

signals:
    void backTapped();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();

    Label* m_title;
    Button* m_back;
    NavigationItem m_item;
    int m_topInset = 0;
};

} // namespace platform

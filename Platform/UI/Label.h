#pragma once

#include "Platform/UI/View.h"

#include <QTextDocument>

namespace platform {

// Text in plain or HTML ("attributed") form, wrapped to the view's width and cut after
// numberOfLines lines (0: no limit). Heights are measured with the font's real metrics.
class Label : public View {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    void setAttributedText(const QString& html);
    bool isAttributed() const { return m_html; }
    void setTextColor(const QColor& color);
    QColor textColor() const { return m_color; }
    void setFont(const QFont& font);
    void setAlignment(Qt::Alignment alignment);
    Qt::Alignment alignment() const { return m_alignment; }
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);

    // Height of the text laid out in the given width, lines limited.
    int measuredHeight(int width) const;
    // Number of lines the text takes at that width, before the limit.
    int lineCount(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return measuredHeight(width); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void layoutFor(int width) const;
    qreal limitedHeight() const;

    QString m_text;
    bool m_html = false;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int m_lines = 1;
    mutable QTextDocument m_document;
};

} // namespace platform

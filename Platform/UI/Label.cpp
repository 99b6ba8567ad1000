/*
 * Lays out and paints text with a private QTextDocument. Setters store state and rebuild the
 * document. layoutFor sets the document's width only when that width changes, and limitedHeight
 * finds the bottom of the last allowed line. measuredHeight, sizeHint and paintEvent all build on
 * those two.
 */
#include "Platform/UI/Label.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

namespace platform {

Label::Label(QWidget* parent)
    : View(parent)
{
    m_document.setDocumentMargin(0);
    m_document.setDefaultFont(font());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on the width, so layouts ask heightForWidth.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

Label::Label(const QString& text, QWidget* parent)
    : Label(parent)
{
    setText(text);
}

void Label::setText(const QString& text)
{
    m_text = text;
    m_html = false;
    rebuild();
}

void Label::setAttributedText(const QString& html)
{
    m_text = html;
    m_html = true;
    rebuild();
}

void Label::setTextColor(const QColor& color)
{
    m_color = color;
    rebuild();
}

void Label::setFont(const QFont& font)
{
    QWidget::setFont(font);
    m_document.setDefaultFont(font);
    rebuild();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    rebuild();
}

void Label::setNumberOfLines(int lines)
{
    // Negatives clamp to 0, meaning no limit; the document text is unchanged, so no rebuild is
    // needed.
    m_lines = qMax(0, lines);
    updateGeometry();
    update();
}

void Label::rebuild()
{
    QTextOption option(m_alignment & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document.setDefaultTextOption(option);
    // The colour goes in as a default stylesheet, set before the content so that the newly set
    // text picks it up.
    m_document.setDefaultStyleSheet(QString("body { color: %1; }").arg(m_color.name(QColor::HexArgb)));
    if (m_html)
        m_document.setHtml(m_text);
    else
        m_document.setPlainText(m_text);
    updateGeometry();
    update();
}

void Label::layoutFor(int width) const
{
    // The document is laid out again only when the width really changes; measuring and painting
    // repeat the same width.
    if (!qFuzzyCompare(m_document.textWidth(), qreal(width)))
        m_document.setTextWidth(width);
}

qreal Label::limitedHeight() const
{
    if (m_lines == 0)
        return m_document.size().height();
    int remaining = m_lines;
    qreal bottom = 0;
    for (QTextBlock block = m_document.begin(); block.isValid() && remaining > 0; block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QRectF blockRect = m_document.documentLayout()->blockBoundingRect(block);
        // Lines are counted across blocks until the limit runs out: with a limit of 2 and a 3-line
        // first block, bottom is the bottom of that block's second line.
        for (int i = 0; i < layout->lineCount() && remaining > 0; ++i, --remaining) {
            const QTextLine line = layout->lineAt(i);
            bottom = blockRect.top() + line.y() + line.height();
        }
    }
    return bottom;
}

int Label::lineCount(int width) const
{
    layoutFor(width);
    int lines = 0;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

int Label::measuredHeight(int width) const
{
    if (m_text.isEmpty())
        return 0;
    layoutFor(width);
    return int(std::ceil(limitedHeight()));
}

QSize Label::sizeHint() const
{
    // A width of -1 turns wrapping off, so idealWidth is the unwrapped width; the height is
    // measured at that width, with a minimum of 1.
    m_document.setTextWidth(-1);
    const int width = int(std::ceil(m_document.idealWidth()));
    return QSize(width, measuredHeight(qMax(1, width)));
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintBackground(painter);
    if (m_text.isEmpty())
        return;
    layoutFor(width());
    const qreal height = limitedHeight();
    qreal top = 0;
    // With AlignTop or no vertical flag, top stays at 0.
    if (m_alignment & Qt::AlignVCenter)
        top = (this->height() - height) / 2;
    else if (m_alignment & Qt::AlignBottom)
        top = this->height() - height;
    painter.translate(0, top);
    QAbstractTextDocumentLayout::PaintContext context;
    // The clip covers only the counted lines, so lines past the limit are not drawn.
    context.clip = QRectF(0, 0, width(), qMin(height, qreal(this->height()) - top));
    context.palette.setColor(QPalette::Text, m_color);
    painter.setClipRect(context.clip);
    m_document.documentLayout()->draw(&painter, context);
}

} // namespace platform

/*
 * Builds the article list screen: a collection view with a flow layout, filled by DemoScreen
 * acting as its own data source and delegate. Each row uses one reusable ArticleCell. Rows below
 * kLoadedRows get a generated gradient thumbnail, a title and a read time. Later rows get blank
 * content covered by skeleton placeholders. Colors depend on the light or dark trait and are
 * reapplied, with a reload, when the trait changes.
 */
#include "DemoScreen.h"

#include "Platform/UI/FlowLayout.h"
#include "Platform/UI/Fonts.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Skeleton.h"

#include <QPainter>

using namespace platform;

namespace demo {

namespace {

// A 128×128 gradient with a white circle and a four-segment line. The color cycles through the six
// entries, so index 7 uses the second color, and the gradient ends in that color darkened by 150.
QPixmap thumbnail(int index)
{
    static const QList<QColor> colors{QColor(0xff, 0x8a, 0x65), QColor(0x4d, 0xb6, 0xac),
                                      QColor(0x79, 0x86, 0xcb), QColor(0xf0, 0x62, 0x92),
                                      QColor(0xff, 0xd5, 0x4f), QColor(0x81, 0xc7, 0x84)};
    QPixmap pixmap(128, 128);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, 128, 128);
    gradient.setColorAt(0, colors[index % colors.size()]);
    gradient.setColorAt(1, colors[index % colors.size()].darker(150));
    painter.fillRect(pixmap.rect(), gradient);
    painter.setPen(QPen(Qt::white, 6));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawEllipse(QPointF(44, 48), 14, 14);
    painter.drawLine(16, 112, 56, 72);
    painter.drawLine(56, 72, 80, 96);
    painter.drawLine(80, 96, 96, 80);
    painter.drawLine(96, 80, 116, 100);
    return pixmap;
}

class ArticleCell : public CollectionViewCell {
public:
    ArticleCell()
        : image(new ImageView(contentView()))
        , title(new Label(contentView()))
        , subtitle(new Label(contentView()))
    {
        image->setContentMode(ImageView::ContentMode::ScaleAspectFill);
        image->setCornerRadius(10);
        title->setFont(Fonts::font("Axiforma-Bold", 16));
        title->setNumberOfLines(2);
        title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        subtitle->setFont(Fonts::font("Poppins-Regular", 13));
        subtitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setCornerRadius(14);
        setShadow({QColor(0, 0, 0), QPointF(0, 2), 6, 0.12});
    }
    // Removes the skeletons cellForItem puts on loading rows. Its loaded branch never hides them,
    // so a cell reused for a loaded row depends on this reset to show its content.
    void prepareForReuse() override
    {
        for (QWidget* part :
             {static_cast<QWidget*>(image), static_cast<QWidget*>(title), static_cast<QWidget*>(subtitle)})
            Skeleton::hide(part);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        CollectionViewCell::resizeEvent(event);
        // The image is a square inset 12 px on each side, and the text starts 12 px to its right.
        // At the row height of 96, side is 72, x is 96, the title is width-108 wide and the
        // subtitle sits at y 64.
        const int side = height() - 24;
        image->setGeometry(12, 12, side, side);
        const int x = 24 + side;
        title->setGeometry(x, 14, width() - x - 12, 42);
        subtitle->setGeometry(x, height() - 32, width() - x - 12, 18);
    }
    ImageView* image;
    Label* title;
    Label* subtitle;
};

const QStringList kTitles{"Ten quiet places to read this winter", "How our roasters pick a single origin",
                          "The return of the night train",        "A beginner's guide to sourdough",
                          "Inside the new city library",          "Five walks along the old canal"};

} // namespace

void DemoScreen::loadView()
{
    auto* view = new View;
    setView(view);
    auto layout = std::make_unique<FlowLayout>();
    layout->sectionInset = QMarginsF(16, 16, 16, 16);
    layout->minimumLineSpacing = 12;
    // CollectionView takes the layout. m_list must exist before applyColors, which sets its
    // background.
    m_list = new CollectionView(std::move(layout), view);
    // "article" must match the identifier passed to dequeueReusableCell in cellForItem.
    m_list->registerCell<ArticleCell>("article");
    m_list->setDataSource(this);
    m_list->setDelegate(this);
    navigationItem().title = "Articles";
    applyColors();
}

void DemoScreen::viewDidLayoutSubviews()
{
    m_list->setGeometry(view()->rect());
}

void DemoScreen::traitCollectionDidChange(const TraitCollection&)
{
    applyColors();
    // Cell colors are set only in cellForItem, so a reload is needed for existing cells to take
    // the new style.
    m_list->reloadData();
}

void DemoScreen::applyColors()
{
    const bool dark = traitCollection().isDark();
    view()->setBackgroundColor(dark ? QColor(0x12, 0x12, 0x14) : QColor(0xf2, 0xf2, 0xf7));
    m_list->setBackgroundColor(dark ? QColor(0x12, 0x12, 0x14) : QColor(0xf2, 0xf2, 0xf7));
}

std::optional<QSizeF> DemoScreen::sizeForItem(CollectionView* view, CollectionViewLayout*, const IndexPath&)
{
    // Subtracts the 16 px left and right section insets, so a 390 px wide list gives 358 × 96
    // items.
    return QSizeF(view->boundsSize().width() - 32, 96);
}

CollectionViewCell* DemoScreen::cellForItem(CollectionView* view, const IndexPath& path)
{
    auto* cell = static_cast<ArticleCell*>(view->dequeueReusableCell("article", path));
    const bool dark = traitCollection().isDark();
    cell->setBackgroundColor(dark ? QColor(0x23, 0x23, 0x27) : Qt::white);
    cell->title->setTextColor(dark ? Qt::white : QColor(0x1c, 0x1c, 0x1e));
    cell->subtitle->setTextColor(dark ? QColor(0x98, 0x98, 0x9f) : QColor(0x6e, 0x6e, 0x73));
    // Rows 0 to kLoadedRows-1 show content. For example, row 2 gets the third title and "5 min
    // read".
    if (path.item < kLoadedRows) {
        cell->image->setImage(thumbnail(path.item));
        cell->title->setText(kTitles[path.item % kTitles.size()]);
        cell->subtitle->setText(QString("%1 min read").arg(3 + path.item));
        return cell;
    }
    cell->image->setImage(QPixmap());
    // Both labels get a single space rather than real text while the skeletons cover them.
    cell->title->setText(" ");
    cell->subtitle->setText(" ");
    const QColor base = dark ? QColor(0x33, 0x33, 0x38) : QColor(0xe3, 0xe3, 0xe8);
    const QColor shine = dark ? QColor(0x44, 0x44, 0x4a) : QColor(0xf4, 0xf4, 0xf7);
    for (QWidget* part : {static_cast<QWidget*>(cell->image), static_cast<QWidget*>(cell->title),
                          static_cast<QWidget*>(cell->subtitle)})
        Skeleton::show(part, part == cell->image ? 10 : 4)->setColors(base, shine);
    return cell;
}

} // namespace demo

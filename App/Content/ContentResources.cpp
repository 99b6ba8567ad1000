#include "App/Content/ContentResources.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

// Resources of a static library register only when asked to; this must sit outside any namespace.
static void initAppContentResources()
{
    Q_INIT_RESOURCE(AppContent);
}

namespace app {

void registerContentResources()
{
    static const bool registered = [] {
        initAppContentResources();
        return true;
    }();
    Q_UNUSED(registered);
}

QImage bundledImage(const QString& name)
{
    registerContentResources();
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!renderer.isValid())
        return {};
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace app

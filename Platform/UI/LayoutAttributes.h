#pragma once

#include "Platform/UI/IndexPath.h"

#include <QRectF>
#include <QString>

namespace platform {

enum class ElementCategory { Cell, SupplementaryView };

// Where a layout puts one element. Supplementary views carry their kind (header or footer).
struct LayoutAttributes {
    ElementCategory representedElementCategory = ElementCategory::Cell;
    QString representedElementKind;
    IndexPath indexPath;
    QRectF frame;
    int zIndex = 0;
};

inline const QString kElementKindSectionHeader = QStringLiteral("UICollectionElementKindSectionHeader");
inline const QString kElementKindSectionFooter = QStringLiteral("UICollectionElementKindSectionFooter");

} // namespace platform

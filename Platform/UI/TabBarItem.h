/*
 * One tab's data; a null selectedImage reuses image, and an empty badge draws nothing.
 */
#pragma once

#include <QPixmap>
#include <QString>

namespace platform {

struct TabBarItem {
    QString title;
    QPixmap image;
    QPixmap selectedImage;
    int tag = 0;
    QString badgeValue;
};

} // namespace platform

#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

// What a controller shows in the navigation bar while it is on top.
struct NavigationItem {
    QString title;
    QPointer<QWidget> titleView;
    QList<QPointer<QWidget>> leftViews;
    QList<QPointer<QWidget>> rightViews;
    bool hidesBackButton = false;
    QString backButtonTitle;
};

} // namespace platform

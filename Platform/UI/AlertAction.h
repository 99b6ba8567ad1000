/*
 * One alert button: its title, a style that picks its font and color, and a handler passed on when
 * it is tapped.
 */
#pragma once

#include <QString>
#include <functional>

namespace platform {

struct AlertAction {
    enum class Style { Default, Cancel, Destructive };

    QString title;
    Style style = Style::Default;
    std::function<void()> handler;
};

} // namespace platform

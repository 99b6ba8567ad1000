#pragma once

#include <QString>
#include <optional>

namespace base {

// What a custom alert dialog shows. An absent title shows as empty; absent or empty button titles
// hide their buttons.
struct CustomAlertViewData {
    CustomAlertViewData(std::optional<QString> title, std::optional<QString> message, bool hideCloseButton,
                        std::optional<QString> actionButtonTitle, std::optional<QString> cancelButtonTitle,
                        bool isChangeActionButtonColor)
        : title(std::move(title))
        , message(std::move(message))
        , hideCloseButton(hideCloseButton)
        , actionButtonTitle(std::move(actionButtonTitle))
        , cancelButtonTitle(std::move(cancelButtonTitle))
        , isChangeActionButtonColor(isChangeActionButtonColor)
    {
    }

    std::optional<QString> title;
    std::optional<QString> message;
    bool hideCloseButton = false;
    std::optional<QString> actionButtonTitle;
    std::optional<QString> cancelButtonTitle;
    bool isChangeActionButtonColor = false;

    bool operator==(const CustomAlertViewData&) const = default;
};

} // namespace base

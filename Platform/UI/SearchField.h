#pragma once

#include "Platform/UI/TextField.h"

namespace platform {

// A rounded search input with a clear button; return emits searchTapped with the trimmed text.
class SearchField : public TextField {
    Q_OBJECT
public:
    explicit SearchField(QWidget* parent = nullptr);

signals:
    void searchTapped(const QString& text);
};

} // namespace platform

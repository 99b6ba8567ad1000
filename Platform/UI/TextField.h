#pragma once

#include <QLineEdit>

namespace platform {

// A one-line text input with placeholder and text colours; return emits returnTapped.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    void setTextColor(const QColor& color);
    void setPlaceholderColor(const QColor& color);
    void setBackgroundColor(const QColor& color);
    void setSecureTextEntry(bool secure) { setEchoMode(secure ? Password : Normal); }

signals:
    void returnTapped();
};

} // namespace platform

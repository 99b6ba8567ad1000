#pragma once

#include <QPlainTextEdit>

namespace platform {

// A multi-line plain text input with a placeholder.
class TextView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    void setTextColor(const QColor& color);
};

} // namespace platform

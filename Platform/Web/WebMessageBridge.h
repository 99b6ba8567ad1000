#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace platform {

// The object a page's message handlers talk to over the web channel.
class WebMessageBridge : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY(WebMessageBridge)
public:
    explicit WebMessageBridge(QObject* parent = nullptr);

    // Decodes a body sent by the page shim: a JSON array holding the one posted value.
    static QVariant decodeBody(const QString& json);

    Q_INVOKABLE void post(const QString& name, const QString& json);
    Q_INVOKABLE void contentHeight(int height);

signals:
    void messageReceived(const QString& name, const QVariant& body);
    void contentHeightReported(int height);
};

} // namespace platform

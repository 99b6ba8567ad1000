/*
 * Receives calls that page script makes over the web channel and re-emits them as Qt signals. post
 * decodes the shim's JSON-wrapped body into a QVariant before it emits messageReceived.
 */
#include "Platform/Web/WebMessageBridge.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace platform {

WebMessageBridge::WebMessageBridge(QObject* parent)
    : QObject(parent)
{
}

QVariant WebMessageBridge::decodeBody(const QString& json)
{
    // Wrapping the value in an array lets any JSON value, even a bare string or null, travel as a
    // document. Example: ["hi"] gives QVariant("hi"). Malformed JSON, an object or [] yields an
    // empty array, and so a null QVariant.
    const QJsonArray wrapped = QJsonDocument::fromJson(json.toUtf8()).array();
    return wrapped.isEmpty() ? QVariant() : wrapped.first().toVariant();
}

void WebMessageBridge::post(const QString& name, const QString& json)
{
    emit messageReceived(name, decodeBody(json));
}

void WebMessageBridge::contentHeight(int height)
{
    emit contentHeightReported(height);
}

} // namespace platform

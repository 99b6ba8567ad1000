#pragma once

#include <QHttpServerRequest>
#include <QJsonObject>
#include <QString>

namespace sample {

// The parts of a request the routes read: headers by name (any case) and the parameters from the
// query and the body. The body is a JSON object, or form pairs (the app form-encodes some POST
// bodies while its header still says JSON).
class RequestData {
public:
    explicit RequestData(const QHttpServerRequest& request);

    QString header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    QHttpServerRequest::Method method() const { return m_method; }

    const QJsonObject& params() const { return m_params; }
    QString text(const QString& key) const; // a string parameter, or "" when absent or not a string
    bool bodyMalformed() const { return m_bodyMalformed; }

    // "a=1&b=x+y" -> {"a": "1", "b": "x y"}
    static QJsonObject formPairs(const QByteArray& encoded);

private:
    QList<QPair<QByteArray, QByteArray>> m_headers;
    QHttpServerRequest::Method m_method;
    QJsonObject m_params;
    bool m_bodyMalformed = false;
};

} // namespace sample

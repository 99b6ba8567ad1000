#include "Platform/Web/WebScripts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace platform::WebScripts {

namespace {

QString literal(const QString& text)
{
    // A one-element array serialises the string with JSON's escaping; strip the brackets.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

QString contentHeightExpression()
{
    return QStringLiteral("Math.ceil(document.documentElement.getBoundingClientRect().height)");
}

QString bridgeShim(const QString& webChannelSource, const QStringList& handlerNames, bool trackHeight)
{
    const QString names = QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(handlerNames)).toJson(QJsonDocument::Compact));
    static const QString shim = QStringLiteral(R"JS(
(function () {
  var bridge = null, queue = [];
  function deliver(call) { if (bridge) { call(bridge); } else { queue.push(call); } }
  function send(name, body) {
    var json = JSON.stringify([body === undefined ? null : body]);
    deliver(function (b) { b.post(name, json); });
  }
  window.webkit = window.webkit || {};
  var handlers = window.webkit.messageHandlers = window.webkit.messageHandlers || {};
  %1.forEach(function (name) {
    handlers[name] = { postMessage: function (body) { send(name, body); } };
  });
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.zephBridge;
    queue.splice(0).forEach(function (call) { call(bridge); });
  });
  if (%2) {
    var last = -1;
    var report = function () {
      var height = %3;
      if (height !== last) { last = height; deliver(function (b) { b.contentHeight(height); }); }
    };
    var start = function () {
      var observer = new ResizeObserver(report);
      observer.observe(document.documentElement);
      if (document.body) { observer.observe(document.body); }
      report();
    };
    if (document.readyState === 'loading') { document.addEventListener('DOMContentLoaded', start); }
    else { start(); }
  }
})();
)JS");
    return webChannelSource + shim.arg(names, trackHeight ? QStringLiteral("true") : QStringLiteral("false"),
                                       contentHeightExpression());
}

QString styleSheet(const QString& css)
{
    return QStringLiteral("(function () { var s = document.createElement('style'); s.textContent = %1; "
                          "(document.head || document.documentElement).appendChild(s); })();")
        .arg(literal(css));
}

QString evaluation(const QString& source)
{
    return QStringLiteral("(function () { try { return { ok: true, value: (0, eval)(%1) }; } "
                          "catch (e) { return { ok: false, error: String(e) }; } })()")
        .arg(literal(source));
}

QString userAgentOverride(const QString& userAgent)
{
    return QStringLiteral("Object.defineProperty(navigator, 'userAgent', { get: function () { return %1; } });")
        .arg(literal(userAgent));
}

} // namespace platform::WebScripts

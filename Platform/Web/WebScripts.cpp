/*
 * Produces JavaScript source strings for the view to inject or run: the message-bridge shim, a
 * style-sheet injector, a guarded evaluator, a user-agent override and a content-height
 * measurement. Caller text passes through literal() before QString::arg substitutes it. The shim
 * embeds contentHeightExpression, so live reports and one-off measurements compute the height the
 * same way.
 */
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
    // Example: the text say hi serialises to ["say hi"], which is 10 bytes. mid(1, 8) drops the
    // brackets and leaves the quoted literal "say hi".
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

} // namespace

// Returns a self-invoking expression. With a body, it measures a Range over the body's contents,
// adds scrollY to turn viewport coordinates into document ones, adds the body's bottom padding,
// border and margin, and rounds up. Without a body, it falls back to the root element's box
// height.
QString contentHeightExpression()
{
    // The bottom of the body's content, not the body's box: without a doctype the body and the root
    // stretch to the viewport, so their own heights never fall below it.
    return QStringLiteral(R"JS((function () {
  var body = document.body;
  if (!body) { return Math.ceil(document.documentElement.getBoundingClientRect().height); }
  var range = document.createRange();
  range.selectNodeContents(body);
  var style = getComputedStyle(body);
  var bottom = range.getBoundingClientRect().bottom + window.scrollY + parseFloat(style.paddingBottom) +
               parseFloat(style.borderBottomWidth) + parseFloat(style.marginBottom);
  return Math.max(0, Math.ceil(bottom));
})())JS");
}

// Each handler name gets a postMessage that serialises its body as a one-element array, with
// undefined sent as null, for WebMessageBridge::decodeBody. Calls made before the QWebChannel
// callback supplies zephBridge wait in a queue and are replayed in order. With trackHeight,
// ResizeObservers on the root, the body and its direct children, plus a MutationObserver that
// re-observes after DOM changes, call report. report merges a burst into one setTimeout, and
// measure sends a height only when it differs from the last one sent.
QString bridgeShim(const QString& webChannelSource, const QStringList& handlerNames, bool trackHeight)
{
    // The names become a JSON array literal such as ["a","b"]. It is substituted for %1, so the
    // script's forEach runs over it directly.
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
    var last = -1, pending = false;
    var measure = function () {
      pending = false;
      var height = %3;
      if (height !== last) { last = height; deliver(function (b) { b.contentHeight(height); }); }
    };
    var report = function () {
      if (!pending) { pending = true; setTimeout(measure, 0); }
    };
    var start = function () {
      var sizes = new ResizeObserver(report);
      var watch = function () {
        sizes.observe(document.documentElement);
        if (document.body) {
          sizes.observe(document.body);
          Array.prototype.forEach.call(document.body.children, function (child) { sizes.observe(child); });
        }
      };
      watch();
      new MutationObserver(function () { watch(); report(); })
        .observe(document.documentElement, { childList: true, subtree: true });
      window.addEventListener('load', report);
      report();
    };
    if (document.readyState === 'loading') { document.addEventListener('DOMContentLoaded', start); }
    else { start(); }
  }
})();
)JS");
    // The web-channel source comes first so that QWebChannel is defined before the shim uses it.
    // The multi-argument arg fills %1, %2 and %3 in one pass, so a handler name containing %2 is
    // not substituted again.
    return webChannelSource + shim.arg(names, trackHeight ? QStringLiteral("true") : QStringLiteral("false"),
                                       contentHeightExpression());
}

QString styleSheet(const QString& css)
{
    // Falls back to the root element when the document has no head.
    return QStringLiteral("(function () { var s = document.createElement('style'); s.textContent = %1; "
                          "(document.head || document.documentElement).appendChild(s); })();")
        .arg(literal(css));
}

QString evaluation(const QString& source)
{
    // (0, eval) is an indirect eval, so source runs in global scope rather than inside this
    // wrapper. A throw is caught and turned into {ok: false, error} with the message text, so a
    // failing script still produces an object.
    return QStringLiteral("(function () { try { return { ok: true, value: (0, eval)(%1) }; } "
                          "catch (e) { return { ok: false, error: String(e) }; } })()")
        .arg(literal(source));
}

QString userAgentOverride(const QString& userAgent)
{
    // Redefines the getter on the navigator instance, so page scripts read the custom agent. The
    // agent text is fixed when this script is built.
    return QStringLiteral(
               "Object.defineProperty(navigator, 'userAgent', { get: function () { return %1; } });")
        .arg(literal(userAgent));
}

} // namespace platform::WebScripts

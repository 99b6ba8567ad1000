#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// JavaScript sources the web view puts into its pages. Outside text (names, style sheets, scripts)
// always enters as a JSON string literal, never spliced into code.
namespace WebScripts {

// Installs window.webkit.messageHandlers.<name>.postMessage for each name over the web channel,
// queueing messages sent before the channel is up; with trackHeight it also reports the
// document's content height whenever it changes.
QString bridgeShim(const QString& webChannelSource, const QStringList& handlerNames, bool trackHeight);

// Appends a style element with the given text to the document.
QString styleSheet(const QString& css);

// Runs source as a script in the page's global scope and yields {ok, value} or {ok: false, error}.
QString evaluation(const QString& source);

// Makes navigator.userAgent agree with the header the view sends.
QString userAgentOverride(const QString& userAgent);

// The height of the document's content in CSS pixels (not the viewport's when the content is shorter).
QString contentHeightExpression();

} // namespace WebScripts
} // namespace platform

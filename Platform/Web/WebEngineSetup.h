#pragma once

#include <QByteArray>

namespace platform {

// Chromium flags for this process: the caller's flags without any remote-debugging switch or
// duplicates, plus --no-sandbox when running as root (Chromium's sandbox refuses root).
QByteArray webEngineFlags(const QByteArray& existing, bool runningAsRoot);

// Fills QTWEBENGINE_CHROMIUM_FLAGS and clears the remote-debugging variable. Call before the
// QApplication is created; WebEngine reads both only once.
void prepareWebEngine();

} // namespace platform

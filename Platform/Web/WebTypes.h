#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

namespace platform {

enum class NavigationType { Link, Form, BackForward, Reload, Other };
enum class NavigationPolicy { Allow, Cancel, Download };

struct NavigationAction {
    QUrl url;
    NavigationType type = NavigationType::Other;
    bool mainFrame = true;
};

enum class ScriptInjectionTime { DocumentStart, DocumentEnd };

// Outcome of an evaluated script: its value, or the text of what it threw.
struct ScriptResult {
    QVariant value;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

struct NewWindowRequest {
    QUrl url;
    bool userInitiated = false;
};

struct LoadError {
    QUrl url;
    int code = 0;
    QString message;
};

struct HistoryItem {
    QUrl url;
    QString title;
};

} // namespace platform

#pragma once

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QStringList>
#include <functional>

namespace sample {

struct ServerOptions;

// What a group of routes needs: the server to register on, the options, the request log that
// every route calls first, and where a group reports what keeps the service from starting.
struct RouteContext {
    QHttpServer& server;
    const ServerOptions& options;
    std::function<void(const QHttpServerRequest&)> log;
    QStringList& startupErrors;
};

// The method as the request log and the echo answer write it.
QString methodName(QHttpServerRequest::Method method);

// Each group lives in its own file.
void addDiagnosticRoutes(
    RouteContext& context); // DiagnosticRoutes.cpp: echo, status and delay, for client tests
void addServiceRoutes(
    RouteContext& context); // ServiceRoutes.cpp: the service's customer-content and administration API
void addModelRoutes(RouteContext& context); // ModelRoutes.cpp: language models and their checksums

} // namespace sample

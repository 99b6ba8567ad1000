#pragma once

#include "App/Network/NetworkResult.h"
#include "App/Settings/Record.h"

#include <QByteArray>

namespace app {

// One app of the preview-mode account.
struct DemoUserApp {
#define ZEPH_DEMO_USER_APP_FIELDS(F)                                                                         \
    F(QString, appName, "app_name")                                                                          \
    F(QString, clientID, "client_id") F(QString, clientSecret, "client_secret")
    ZEPH_RECORD(DemoUserApp, ZEPH_DEMO_USER_APP_FIELDS)
};

// The preview-mode app list.
struct DemoUserAppsModel {
#define ZEPH_DEMO_USER_APPS_MODEL_FIELDS(F)                                                                  \
    F(qint64, code, "code")                                                                                  \
    F(QString, status, "status") F(QList<QString>, token, "token") F(QList<DemoUserApp>, data, "data")
    ZEPH_RECORD(DemoUserAppsModel, ZEPH_DEMO_USER_APPS_MODEL_FIELDS)
};

// The preview service reports its outcome in the body's "code": 200 is the list, 201 an account
// without apps, anything else a failure with the body's text.
NetworkResult<DemoUserAppsModel> readDemoUserApps(const std::optional<QByteArray>& body);

} // namespace app

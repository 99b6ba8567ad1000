/*
 * Turns the preview service's reply body into the app list or a network error, chosen by the
 * numeric "code" inside the body.
 */
#include "App/Multisite/DemoUserAppsModel.h"

#include "App/Network/ServiceManager.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace app {

NetworkResult<DemoUserAppsModel> readDemoUserApps(const std::optional<QByteArray>& body)
{
    using Case = NetworkErrors::Case;
    if (!body || body->isEmpty()) {
        return NetworkErrors(Case::SomethingWentWrong);
    }
    // A body that is not a JSON object reads as an empty object with code 0, and so ends at the
    // generic error.
    const QJsonObject object = QJsonDocument::fromJson(*body).object();
    const qint64 code = object.value(QLatin1String("code")).toInteger();
    if (code == 200) {
        return ServiceManager::decodeBody<DemoUserAppsModel>(std::nullopt, *body);
    }
    if (code == 201) {
        return NetworkErrors(Case::noAppsInUserAccount);
    }
    // A string "message" wins over "data"; values that are not strings are passed over.
    for (const char* key : {"message", "data"}) {
        const QJsonValue text = object.value(QLatin1String(key));
        if (text.isString()) {
            return NetworkErrors::CustomError(text.toString());
        }
    }
    return NetworkErrors(Case::SomethingWentWrong);
}

} // namespace app

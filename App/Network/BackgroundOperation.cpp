/*
 * Turns a background call's raw HTTP answer into either a body to decode or a NetworkErrors value,
 * and prints decoded records with sensitive fields masked.
 */
#include "App/Network/BackgroundOperation.h"

#include "App/Network/ErrorBody.h"
#include "App/Network/ResponseLog.h"
#include "Platform/Core/Masking.h"

#include <QJsonArray>
#include <QJsonObject>

namespace app {

ServiceManager::Outcome backgroundOutcome(const platform::HttpResponse& response)
{
    using Case = NetworkErrors::Case;
    ResponseLog::printExchange(response);
    // The checks run in this order: no status, then an empty body (even with 200), then 200 for
    // decoding, then a message read from the error body, which becomes a CustomError.
    if (!response.hasStatus()) {
        return NetworkErrors(Case::NoStatusCode);
    }
    if (response.body.isEmpty()) {
        return NetworkErrors(Case::SomethingWentWrong);
    }
    if (*response.status == 200) {
        return ServiceManager::DecodeBody{response.body};
    }
    const ErrorBody::Outcome outcome = ErrorBody::errorMessage(response.body);
    if (const auto* message = std::get_if<QString>(&outcome)) {
        platform::Console::print(*message);
        return NetworkErrors::CustomError(*message);
    }
    if (std::holds_alternative<ErrorBody::NotAnObject>(outcome)) {
        return NetworkErrors(Case::SomethingWentWrong);
    }
    // Every remaining case gives SomethingWentWrong; the JSON check only changes the console text.
    const bool isJson = !QJsonDocument::fromJson(response.body).isNull();
    platform::Console::print(isJson ? QStringLiteral("check again") : QStringLiteral("Something went wrong"));
    return NetworkErrors(Case::SomethingWentWrong);
}

void printDecoded(const QJsonValue& value)
{
    // Masking happens before printing; objects and arrays print as compact JSON, and scalars print
    // as their variant text.
    const QJsonValue masked = platform::Masking::json(value);
    if (masked.isObject()) {
        platform::Console::print(
            QString::fromUtf8(QJsonDocument(masked.toObject()).toJson(QJsonDocument::Compact)));
    } else if (masked.isArray()) {
        platform::Console::print(
            QString::fromUtf8(QJsonDocument(masked.toArray()).toJson(QJsonDocument::Compact)));
    } else {
        platform::Console::print(masked.toVariant().toString());
    }
}

} // namespace app

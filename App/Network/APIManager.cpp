/*
 * Sends the account, settings and profile requests through the shared ServiceManager, each with a
 * route built by APIRouter. For the calls that have an on...Response step, that step stores what
 * came back before the caller's completion runs: the access token, the settings and their flags,
 * the cleared demo state, or the saved user and its notification. The request methods only bind
 * the completion into the callback, so these static steps hold all of the state changes. login,
 * forgotPassword, changePassword and demoLogout hand the request service's answer on without
 * storing anything.
 */
#include "App/Network/APIManager.h"

#include "App/Content/DiskCache.h"
#include "App/Content/SharedData.h"
#include "App/Multisite/DemoUserAppsVC.h"
#include "Platform/Core/NotificationCenter.h"

namespace app {

using Case = NetworkErrors::Case;

// A function-local static, built on the first call; C++ makes that first construction thread-safe.
APIManager& APIManager::shared()
{
    static APIManager manager;
    return manager;
}

void APIManager::getMasterToken(MasterCompletion completion)
{
    // The completion is moved into the callback, and the callback's second argument is ignored.
    ServiceManager::shared().request<Master>(
        APIRouter::apiCMSMaterToken(),
        [completion = std::move(completion)](const NetworkResult<Master>& result, const auto&) {
            onMasterTokenResponse(result, completion);
        });
}

void APIManager::getAllSettings(SettingsCompletion completion)
{
    ServiceManager::shared().request<AppSettings>(
        APIRouter::apiCMSGetAllSettings(),
        [completion = std::move(completion)](const NetworkResult<AppSettings>& result, const auto&) {
            onSettingsResponse(result, completion);
        });
}

void APIManager::getDemoUserApps(const QVariantMap& parameters, DemoAppsCompletion completion)
{
    // previewRequest gives only the raw body, which may be absent; readDemoUserApps turns it into
    // the result that the response step reads.
    ServiceManager::shared().previewRequest(
        APIRouter::demoUserApps(parameters),
        [completion = std::move(completion)](const std::optional<QByteArray>& body) {
            onDemoUserAppsResponse(readDemoUserApps(body), completion);
        });
}

void APIManager::demoLogout(std::function<void()> completion)
{
    // The parameter map holds "check" mapped to an empty string, and the completion runs whatever
    // the body is, even when none came.
    ServiceManager::shared().previewRequest(
        APIRouter::demoLogout({{QStringLiteral("check"), QString()}}),
        [completion = std::move(completion)](const std::optional<QByteArray>&) { completion(); });
}

void APIManager::getUserProfile(ProfileCompletion completion)
{
    ServiceManager::shared().request<UserBaseModel>(
        APIRouter::apiCMSGetUserProfile(),
        [completion = std::move(completion)](const NetworkResult<UserBaseModel>& result, const auto&) {
            onUserProfileResponse(result, completion);
        });
}

void APIManager::updateUserProfile(const QVariantMap& parameters, ProfileCompletion completion)
{
    ServiceManager::shared().request<UserBaseModel>(
        APIRouter::apiCMSUpdateUserProfile(parameters),
        [completion = std::move(completion)](const NetworkResult<UserBaseModel>& result, const auto&) {
            onUserProfileResponse(result, completion);
        });
}

void APIManager::login(const QVariantMap& parameters, RequestCompletion<LoginModel> completion)
{
    // Nothing is stored here; the caller receives the request service's result as it is.
    ServiceManager::shared().request<LoginModel>(APIRouter::apiCMSLogin(parameters), std::move(completion));
}

void APIManager::forgotPassword(const QVariantMap& parameters, RequestCompletion<QString> completion)
{
    ServiceManager::shared().request<QString>(APIRouter::apiCMSForgotPassword(parameters),
                                              std::move(completion));
}

void APIManager::changePassword(const QVariantMap& parameters, RequestCompletion<OnlyMessage> completion)
{
    ServiceManager::shared().request<OnlyMessage>(APIRouter::apiCMSChangePassword(parameters),
                                                  std::move(completion));
}

void APIManager::onMasterTokenResponse(const NetworkResult<Master>& result,
                                       const MasterCompletion& completion)
{
    // On failure the error is logged and passed on, and any token stored earlier is left in place.
    if (!result.isSuccess()) {
        result.error().log();
        completion(std::nullopt, result.error());
        return;
    }
    const std::optional<QString>& token = result.value().accessToken;
    // An empty token is handled the same as a missing one.
    if (!token || token->isEmpty()) {
        // A caller waiting for a token must learn that none came.
        const NetworkErrors error =
            NetworkErrors::CustomError(QStringLiteral("The service sent no master token."));
        error.log();
        completion(std::nullopt, error);
        return;
    }
    // The token is written before the completion runs, so requests started from the completion
    // already carry it in the "ZephMasterToken" header that customerContentHeaders adds.
    TypedDefaultsKeys::accessToken.write(*token);
    completion(result.value(), std::nullopt);
}

void APIManager::onSettingsResponse(const NetworkResult<AppSettings>& result,
                                    const SettingsCompletion& completion)
{
    if (!result.isSuccess()) {
        result.error().log();
        completion(std::nullopt, result.error());
        return;
    }
    // This is a copy because moveChatTabToIntercomLauncher changes it; both the stored settings
    // and the ones delivered to the caller are the adjusted copy.
    AppSettings settings = result.value();
    settings.moveChatTabToIntercomLauncher();
    TypedDefaultsKeys::allSettings.write(settings);
    // Only a value of exactly 1 forces an update; settings without a general section give false.
    const bool forceUpdate = settings.general && settings.general->forceAppToUpdateLatestVersion == 1;
    TypedDefaultsKeys::isUpdateForce.write(forceUpdate);
    TypedDefaultsKeys::isTabBarEnabled.write(settings.isBottomMenuEnabled());
    // The caller hears nothing until setUpLanguage calls back; the lambda holds copies of settings
    // and completion because it may run after this function has returned.
    SharedData::shared().setUpLanguage(settings,
                                       [settings, completion] { completion(settings, std::nullopt); });
}

void APIManager::onDemoUserAppsResponse(const NetworkResult<DemoUserAppsModel>& result,
                                        const DemoAppsCompletion& completion)
{
    if (!result.isSuccess()) {
        // Only a CustomError clears the demo token, the app data and the dashboard cache; any
        // other error leaves them, and here the error is not logged.
        if (result.error().errorCase() == Case::CustomError) {
            TypedDefaultsKeys::newDemoAccessToken.remove();
            DemoUserAppsVC::resetAppData();
            DiskCache().clearDashboardCache();
        }
        completion(std::nullopt, result.error());
        return;
    }
    // A successful answer with no data still gets a completion, carrying noAppsInUserAccount.
    if (!result.value().data) {
        // The list is the answer's point; without it the caller still has to stop waiting.
        completion(std::nullopt, NetworkErrors(Case::noAppsInUserAccount));
        return;
    }
    completion(result.value(), std::nullopt);
}

void APIManager::onUserProfileResponse(const NetworkResult<UserBaseModel>& result,
                                       const ProfileCompletion& completion)
{
    // A failure reaches the caller unchanged, since ProfileCompletion takes the whole result.
    if (!result.isSuccess()) {
        completion(result);
        return;
    }
    const UserBaseModel& answer = result.value();
    // A success without a user becomes a CustomError holding the server's message, or the fallback
    // text, and nothing is saved.
    if (!answer.user) {
        completion(
            NetworkErrors::CustomError(answer.message.value_or(QStringLiteral("Something went wrong"))));
        return;
    }
    // The user is saved before the notification is posted, so observers read the new user, and the
    // caller hears last.
    SharedData::shared().saveUser(*answer.user);
    platform::NotificationCenter::shared().post(SharedData::userDidUpdateNotification);
    completion(result);
}

} // namespace app

/*
 * Declares a non-copyable singleton, reached only through shared(), whose request methods each
 * hand one APIRouter route to the request service. Three of the completions get an optional value
 * and an optional error, ProfileCompletion gets the whole NetworkResult, and the RequestCompletion
 * ones receive the request service's answer unchanged. The static response steps are public, so a
 * result obtained elsewhere can go through the same storing logic without a request being sent.
 */
#pragma once

#include "App/Account/LoginModel.h"
#include "App/Content/User.h"
#include "App/Multisite/DemoUserAppsModel.h"
#include "App/Network/OnlyMessage.h"
#include "App/Network/ServiceManager.h"

namespace app {

// The requests that change the app's state: what comes back is stored before the caller hears of it.
class APIManager {
    // Copying is disabled, and with the private constructor this keeps shared() the only instance.
    Q_DISABLE_COPY(APIManager)
public:
    static APIManager& shared();

    // Exactly one of the two is present.
    using MasterCompletion =
        std::function<void(const std::optional<Master>&, const std::optional<NetworkErrors>&)>;
    using SettingsCompletion =
        std::function<void(const std::optional<AppSettings>&, const std::optional<NetworkErrors>&)>;
    using DemoAppsCompletion =
        std::function<void(const std::optional<DemoUserAppsModel>&, const std::optional<NetworkErrors>&)>;
    using ProfileCompletion = std::function<void(const NetworkResult<UserBaseModel>&)>;

    void getMasterToken(MasterCompletion completion);
    void getAllSettings(SettingsCompletion completion);
    void getDemoUserApps(const QVariantMap& parameters, DemoAppsCompletion completion);
    void demoLogout(std::function<void()> completion);
    void getUserProfile(ProfileCompletion completion);
    void updateUserProfile(const QVariantMap& parameters, ProfileCompletion completion);
    void login(const QVariantMap& parameters, RequestCompletion<LoginModel> completion);
    void forgotPassword(const QVariantMap& parameters, RequestCompletion<QString> completion);
    void changePassword(const QVariantMap& parameters, RequestCompletion<OnlyMessage> completion);

    // The completion steps, callable on their own.
    static void onMasterTokenResponse(const NetworkResult<Master>& result,
                                      const MasterCompletion& completion);
    static void onSettingsResponse(const NetworkResult<AppSettings>& result,
                                   const SettingsCompletion& completion);
    static void onDemoUserAppsResponse(const NetworkResult<DemoUserAppsModel>& result,
                                       const DemoAppsCompletion& completion);
    static void onUserProfileResponse(const NetworkResult<UserBaseModel>& result,
                                      const ProfileCompletion& completion);

private:
    // Private, so only shared() can construct it.
    APIManager() = default;
};

} // namespace app

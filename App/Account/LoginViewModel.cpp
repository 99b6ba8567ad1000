/*
 * Drives the account screen through its requests. An e-mail check picks the login or register
 * form, and submitting either form fetches tokens. A stored access token then starts a profile
 * fetch that opens the dashboard. Every callback captures a shared pointer to the view model, so
 * it must already be owned by a std::shared_ptr before any request is sent. isLoading is set
 * before each request and cleared first thing in each handler.
 */
#include "App/Account/LoginViewModel.h"

#include "App/Content/SharedData.h"
#include "App/Launch/AppDelegate.h"
#include "App/Network/APIManager.h"
#include "App/Network/ServerBookmarks.h"
#include "Platform/Core/NotificationCenter.h"

namespace app {

LoginViewModel::LoginViewModel(ScreenType screenType)
    : screenType(screenType)
{
}

base::CustomAlertViewData LoginViewModel::failureAlert(const QString& message)
{
    // Only the message varies; the other arguments are the same for every account failure.
    return base::CustomAlertViewData(QString(), message, false, std::nullopt, std::nullopt, true);
}

void LoginViewModel::emailCheck(const QString& email)
{
    // login and register_ send this stored address with the password, so they use whatever the
    // last check stored.
    emailAddres = email;
    isLoading = true;
    ServiceManager::shared().request<VerifyEmailModel>(
        APIRouter::apiCMSVerifyUser({{QStringLiteral("email_address"), email}}),
        [self = shared_from_this()](const NetworkResult<VerifyEmailModel>& result, const auto&) {
            // The captured pointer keeps the view model alive until the handler runs.
            self->handleEmailCheckResponse(result);
        });
}

void LoginViewModel::login(const QString& password, const QString& loginType)
{
    sendLogin(APIRouter::apiCMSLogin({{QStringLiteral("email_address"), emailAddres},
                                      {QStringLiteral("password"), password},
                                      {QStringLiteral("login_type"), loginType}}));
}

void LoginViewModel::register_(const QString& password)
{
    sendLogin(APIRouter::apiCMSRegister(
        {{QStringLiteral("email_address"), emailAddres}, {QStringLiteral("password"), password}}));
}

void LoginViewModel::sendLogin(const APIRouter& router)
{
    isLoading = true;
    ServiceManager::shared().request<LoginModel>(
        router, [self = shared_from_this()](const NetworkResult<LoginModel>& result, const auto&) {
            self->handleLoginResponse(result);
        });
}

void LoginViewModel::handleEmailCheckResponse(const NetworkResult<VerifyEmailModel>& result)
{
    isLoading = false;
    if (!result.isSuccess()) {
        customAlert = failureAlert(result.error().message());
        return;
    }
    // True selects the login form; false or an absent status selects register_.
    screenType = result.value().status.value_or(false) ? ScreenType::login : ScreenType::register_;
}

void LoginViewModel::handleLoginResponse(const NetworkResult<LoginModel>& result)
{
    isLoading = false;
    if (!result.isSuccess()) {
        customAlert = failureAlert(result.error().message());
        return;
    }
    const std::optional<QString>& token = result.value().accessToken;
    if (!token || token->isEmpty()) {
        // Without a token nobody is signed in; say so instead of leaving the form silent.
        customAlert = failureAlert(QStringLiteral("Sign-in failed: the service sent no access token."));
        return;
    }
    // The token is saved before the profile request is sent.
    SharedData::shared().saveAccessToken(*token);
    // Loading stays on across the second request; handleUserProfileResponse clears it.
    isLoading = true;
    APIManager::shared().getUserProfile(
        [self = shared_from_this()](const NetworkResult<UserBaseModel>& profile) {
            self->handleUserProfileResponse(profile);
        });
}

void LoginViewModel::handleUserProfileResponse(const NetworkResult<UserBaseModel>& result)
{
    isLoading = false;
    if (!result.isSuccess()) {
        customAlert = failureAlert(result.error().message());
        return;
    }
    // The dashboard opens on any successful profile answer, whether or not the bookmark merge
    // below runs.
    showDashboard = true;
    const UserBaseModel& answer = result.value();
    // The merge runs only when bookmarks are enabled and the profile carries a non-empty bookmark
    // list. The notification is posted only after a merge.
    if (SharedData::shared().isBookmarkEnabled() && answer.user && answer.user->bookmarkedPosts &&
        !answer.user->bookmarkedPosts->isEmpty()) {
        mergeServerBookmarks(*answer.user->bookmarkedPosts);
        platform::NotificationCenter::shared().post(SharedData::loginLogoutNotificationBookMark);
    }
}

} // namespace app

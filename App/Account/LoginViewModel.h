#pragma once

#include "App/Account/LoginModel.h"
#include "App/Account/ScreenType.h"
#include "App/Content/User.h"
#include "App/Network/APIRouter.h"
#include "App/Network/NetworkResult.h"
#include "Platform/Core/Published.h"
#include "ZephBaseLibrary/Account/CustomAlertViewData.h"

#include <QObject>
#include <memory>

namespace app {

// The sign-in and sign-up screen's state; the screen observes the published values. Requests hold
// the view model until their answer is handled, also after the screen has closed.
class LoginViewModel : public QObject, public std::enable_shared_from_this<LoginViewModel> {
    Q_OBJECT
    Q_DISABLE_COPY(LoginViewModel)
public:
    explicit LoginViewModel(ScreenType screenType = ScreenType::emailCheck);

    platform::Published<bool> isLoading{false};
    platform::Published<ScreenType> screenType;
    platform::Published<std::optional<base::CustomAlertViewData>> customAlert{std::nullopt};
    platform::Published<bool> showDashboard{false};
    platform::Published<bool> showInlineError{false};
    QString emailAddres;

    void emailCheck(const QString& email);
    // `loginType` "0" is e-mail and password.
    void login(const QString& password, const QString& loginType = QStringLiteral("0"));
    void register_(const QString& password);

    void handleEmailCheckResponse(const NetworkResult<VerifyEmailModel>& result);
    void handleLoginResponse(const NetworkResult<LoginModel>& result);
    void handleUserProfileResponse(const NetworkResult<UserBaseModel>& result);

    // The alert every failed account request shows: the error's text and a close button.
    static base::CustomAlertViewData failureAlert(const QString& message);

private:
    void sendLogin(const APIRouter& router);
};

} // namespace app

#pragma once

#include <QString>

namespace app {

// Why a request failed. Two cases carry the server's own text; the rest have fixed texts. `code` is
// the app's number for the case, not the HTTP status.
class NetworkErrors {
public:
    enum class Case {
        CustomError,
        accessTokenMissing,
        // The service refuses this build's client: the app may no longer run.
        clientRefused,
        InternalServerError,
        LogoutUser,
        NoStatusCode,
        SomethingWentWrong,
        BadRequest,
        NotFound,
        CouldNotDecodeModel,
        IncorrectCrendentails,
        RequestTimedOut,
        CouldNotLogOut,
        noAppsInUserAccount,
        crashlyticsError,
    };

    // The fixed cases; the text-carrying ones are made with the factories below.
    NetworkErrors(Case errorCase);
    static NetworkErrors CustomError(QString text);
    static NetworkErrors accessTokenMissing(QString text);
    static NetworkErrors clientRefused(QString text);

    Case errorCase() const { return m_case; }
    bool carriesText() const;
    QString message() const;
    int code() const;
    void log() const;

    bool operator==(const NetworkErrors& other) const = default;

private:
    NetworkErrors(Case errorCase, QString text);

    Case m_case;
    QString m_text;
};

} // namespace app

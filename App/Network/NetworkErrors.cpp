/*
 * Gives each failure case a user-facing text and an app code. The three text-carrying cases are
 * built only by their factories, which use the private constructor that stores the text. Fixed
 * cases leave the text empty, so the defaulted equality compares case and text and two fixed
 * errors of one case are always equal.
 */
#include "App/Network/NetworkErrors.h"

#include "Platform/Core/Console.h"

namespace app {

NetworkErrors::NetworkErrors(Case errorCase)
    : m_case(errorCase)
{
}

NetworkErrors::NetworkErrors(Case errorCase, QString text)
    : m_case(errorCase)
    , m_text(std::move(text))
{
}

NetworkErrors NetworkErrors::CustomError(QString text)
{
    return NetworkErrors(Case::CustomError, std::move(text));
}

NetworkErrors NetworkErrors::accessTokenMissing(QString text)
{
    return NetworkErrors(Case::accessTokenMissing, std::move(text));
}

NetworkErrors NetworkErrors::clientRefused(QString text)
{
    return NetworkErrors(Case::clientRefused, std::move(text));
}

// Names the same three cases for which message() returns the stored text.
bool NetworkErrors::carriesText() const
{
    return m_case == Case::CustomError || m_case == Case::accessTokenMissing || m_case == Case::clientRefused;
}

QString NetworkErrors::message() const
{
    // For the fixed cases any stored text is ignored, and each returns its own constant.
    switch (m_case) {
    case Case::CustomError:
    case Case::accessTokenMissing:
    case Case::clientRefused:
        return m_text;
    case Case::InternalServerError:
        return QStringLiteral("Internal Server Error.");
    case Case::LogoutUser:
        return QStringLiteral("Unauthorized user.");
    case Case::NoStatusCode:
        return QStringLiteral("No status code found.");
    case Case::SomethingWentWrong:
        return QStringLiteral("Something went wrong.");
    case Case::BadRequest:
        return QStringLiteral("Bad request.");
    case Case::NotFound:
        return QStringLiteral("Not found.");
    case Case::CouldNotDecodeModel:
        return QStringLiteral("Error saving data, please try again.");
    case Case::IncorrectCrendentails:
        return QStringLiteral("Username or password is incorrect.");
    case Case::RequestTimedOut:
        return QStringLiteral(" The request timmed out, please try again.");
    case Case::CouldNotLogOut:
        return QStringLiteral("Could not log out, please try again.");
    case Case::noAppsInUserAccount:
        return QStringLiteral("You don't have any apps in your account");
    case Case::crashlyticsError:
        return QStringLiteral("Crashlytics custom error.");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer, and
    // gives an empty text.
    return {};
}

int NetworkErrors::code() const
{
    // The codes are the app's own: RequestTimedOut gives 400 although a 408 produces it, and
    // CustomError gives 404 whichever status led to it.
    switch (m_case) {
    case Case::CustomError:
        return 404;
    case Case::accessTokenMissing:
        return 419;
    case Case::clientRefused:
        return 420;
    case Case::InternalServerError:
        return 500;
    case Case::LogoutUser:
        return 401;
    case Case::RequestTimedOut:
        return 400;
    // Every other case, NoStatusCode and BadRequest among them, has code 0.
    default:
        return 0;
    }
}

void NetworkErrors::log() const
{
    // Prints the text and the code as two separate lines; for example LogoutUser prints
    // "Unauthorized user." and then "401".
    platform::Console::print(message());
    platform::Console::print(QString::number(code()));
}

} // namespace app

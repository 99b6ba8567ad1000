/*
 * Declares the named keys of the app's stored settings in two kinds. TypedDefaultsKey is a
 * compile-time key whose values pass through the record JSON encoding, and PlainDefaultsKey is a
 * run-time key whose values are stored as QVariant. Both consult isSecretKey, so a key whose name
 * is on the secret list is kept in the secret store. In TypedDefaultsKey, read and write apply
 * that check only to QString keys, while isStored and remove apply it for every type. Each
 * accessor uses the standard defaults unless another Defaults instance is passed, and that choice
 * only affects where non-secret values go.
 */
#pragma once

#include "App/Settings/AppSettings.h"
#include "App/Settings/Record.h"
#include "Platform/Defaults/Defaults.h"
#include "Platform/Defaults/SecretStore.h"

#include <QVariant>

namespace app {

// Tokens and client secrets never go to the plain defaults file; the keys below decide by name.
bool isSecretKey(QAnyStringView key);

// A stored value of one type. Records are kept as their own encoding and decoded on every read;
// a stored value that no longer decodes reads as nothing and stays stored.
template <class T> class TypedDefaultsKey {
public:
    // N counts the terminating null, so N - 1 is the text length: "initData" is a char[9] and
    // gives an 8-character key. The view keeps pointing at the array, and for the string literals
    // used below that array lasts for the whole program.
    template <qsizetype N>
    constexpr explicit TypedDefaultsKey(const char (&key)[N])
        : m_key(key, N - 1)
    {
    }

    // Builds a fresh QString from the Latin-1 view on each call.
    QString key() const { return m_key; }

    std::optional<T> read(platform::Defaults& defaults = platform::Defaults::standard(),
                          record::DecodeError* error = nullptr) const
    {
        // Only QString keys can be read as secrets; for any other T this branch is compiled out
        // and the value always comes from the defaults.
        if constexpr (std::is_same_v<T, QString>) {
            if (isSecretKey(m_key))
                return platform::SecretStore::shared().value(m_key);
        }
        const std::optional<QJsonValue> json = defaults.json(m_key);
        // When the key is absent the result is empty, and the decoder is not reached.
        if (!json)
            return std::nullopt;
        // The error pointer, when given, is handed on to the decoder.
        return record::fromJsonValue<T>(*json, error);
    }

    void write(const T& value, platform::Defaults& defaults = platform::Defaults::standard()) const
    {
        if constexpr (std::is_same_v<T, QString>) {
            if (isSecretKey(m_key)) {
                platform::SecretStore::shared().set(m_key, value);
                return;
            }
        }
        // Every non-secret value, whether a string or a record, is written as its JSON encoding,
        // which read() decodes back.
        defaults.setJson(m_key, record::toJsonValue(value));
    }

    bool isStored(platform::Defaults& defaults = platform::Defaults::standard()) const
    {
        // Checks the name for every T, whereas read and write route to the secret store only for
        // QString keys.
        return isSecretKey(m_key) ? platform::SecretStore::shared().contains(m_key)
                                  : defaults.contains(m_key);
    }

    void remove(platform::Defaults& defaults = platform::Defaults::standard()) const
    {
        if (isSecretKey(m_key))
            platform::SecretStore::shared().remove(m_key);
        else
            defaults.remove(m_key);
    }

private:
    // Holds a view rather than a copy: it refers to the character array the constructor was given.
    QLatin1StringView m_key;
};

// The typed keys. Keys whose values are content records ("newUsers", "bookMarkedValue", "pageData")
// are declared beside those records, in App/Content/ContentKeys.h.
namespace TypedDefaultsKeys {
inline constexpr TypedDefaultsKey<InitData> initData{"initData"};
inline constexpr TypedDefaultsKey<AppSettings> allSettings{"allSettings"};
// newDemoAccessToken, newDemoRefreshToken, newClientSecret and accessToken are on the secret list,
// so as QString keys they are read and written through the secret store.
inline constexpr TypedDefaultsKey<QString> newDemoAccessToken{"newDemoAccessToken"};
inline constexpr TypedDefaultsKey<QString> newDemoRefreshToken{"newDemoRefreshToken"};
inline constexpr TypedDefaultsKey<QString> newClientID{"newClientID"};
inline constexpr TypedDefaultsKey<QString> newClientSecret{"newClientSecret"};
inline constexpr TypedDefaultsKey<bool> newSkipToApp{"newSkipToApp"};
inline constexpr TypedDefaultsKey<QString> internationalLanguageType{"internationalLanguageType"};
inline constexpr TypedDefaultsKey<QString> internationalLanguageFirst{"internationalLanguageFirst"};
inline constexpr TypedDefaultsKey<bool> ConfirmScreen{"ConfirmScreen"};
inline constexpr TypedDefaultsKey<QString> signInWithApplefirstname{"signInWithApplefirstname"};
inline constexpr TypedDefaultsKey<QString> signInWithApplelastname{"signInWithApplelastname"};
inline constexpr TypedDefaultsKey<QString> signInWithAppleEmail{"signInWithAppleEmail"};
inline constexpr TypedDefaultsKey<QList<MultisiteConnectedStore>> multisiteApps{"multisiteApps"};
inline constexpr TypedDefaultsKey<MultisiteConnectedStore> selectedApp{"selectedApp"};
inline constexpr TypedDefaultsKey<QList<CustomCMSItems>> customMenu{"customMenu"};
inline constexpr TypedDefaultsKey<QList<QString>> recenltySearchedBlog{"recenltySearchedBlog"};
inline constexpr TypedDefaultsKey<QList<QString>> recenltySearchedPage{"recenltySearchedPage"};
inline constexpr TypedDefaultsKey<QList<QString>> recentlySearchedTag{"recentlySearchedTag"};
inline constexpr TypedDefaultsKey<bool> isUpdateForce{"isUpdateForce"};
inline constexpr TypedDefaultsKey<bool> AllAppF{"AllAppF"};
inline constexpr TypedDefaultsKey<QString> accessToken{"accessToken"};
inline constexpr TypedDefaultsKey<bool> isTabBarEnabled{"isTabBarEnabled"};
inline constexpr TypedDefaultsKey<QList<BottomMenuItem>> tabbarModel{"tabbarModel"};
inline constexpr TypedDefaultsKey<qint64> tabBarSeletedIndex{"tabBarSeletedIndex"};
} // namespace TypedDefaultsKeys

// A plain defaults value (text, flag, date, list), stored as it is.
class PlainDefaultsKey {
public:
    // Takes a run-time string, so keys such as the per-page cache date can be built by
    // concatenation.
    explicit PlainDefaultsKey(QString key)
        : m_key(std::move(key))
    {
    }

    QString key() const { return m_key; }

    std::optional<QString> string(platform::Defaults& defaults = platform::Defaults::standard()) const;
    // Reads the defaults directly, with no secret check; the fallback stands in when the key is
    // absent.
    bool boolean(bool fallback = false, platform::Defaults& defaults = platform::Defaults::standard()) const;
    QVariant value(platform::Defaults& defaults = platform::Defaults::standard()) const;
    void set(const QVariant& value, platform::Defaults& defaults = platform::Defaults::standard()) const;
    bool contains(platform::Defaults& defaults = platform::Defaults::standard()) const;
    void remove(platform::Defaults& defaults = platform::Defaults::standard()) const;

private:
    // Owns its text, unlike TypedDefaultsKey's view, because the key may be built at run time.
    QString m_key;
};

namespace UserDefaultsKeys {
inline const PlainDefaultsKey ZephProductType{QStringLiteral("ZephProductType")};
inline const PlainDefaultsKey ZephEnvironment{QStringLiteral("ZephEnvironment")};
inline const PlainDefaultsKey ZephClientID{QStringLiteral("ZephClientID")};
inline const PlainDefaultsKey ZephClientSecret{QStringLiteral("ZephClientSecret")};
inline const PlainDefaultsKey newBaseURL{QStringLiteral("newBaseURL")};
inline const PlainDefaultsKey newDefault{QStringLiteral("newDefault")};
inline const PlainDefaultsKey newCountry_Code{QStringLiteral("newCountry_Code")};
inline const PlainDefaultsKey fromLanguage{QStringLiteral("fromLanguage")};
inline const PlainDefaultsKey toLanguage{QStringLiteral("toLanguage")};
inline const PlainDefaultsKey ValidationCheck{QStringLiteral("ValidationCheck")};
inline const PlainDefaultsKey AppURL{QStringLiteral("AppURL")};
inline const PlainDefaultsKey newShareText{QStringLiteral("newShareText")};
inline const PlainDefaultsKey skipVersion{QStringLiteral("skipVersion")};
// Both token keys are on the secret list, so every accessor except boolean() goes to the secret
// store for them.
inline const PlainDefaultsKey userAccessToken{QStringLiteral("user-access-token")};
inline const PlainDefaultsKey userRefreshToken{QStringLiteral("user-refresh-token")};
inline const PlainDefaultsKey isGuestLogin{QStringLiteral("is-guest-login")};
// Absent counts as on: read with boolean(true).
inline const PlainDefaultsKey isOfflineMode{QStringLiteral("is-offline-mode")};
inline const PlainDefaultsKey newCurrency_symbol{QStringLiteral("newCurrency_symbol")};
inline const PlainDefaultsKey AppTheme{QStringLiteral("AppTheme")};
inline const PlainDefaultsKey savedCookies{QStringLiteral("savedCookies")};
inline const PlainDefaultsKey LogoutClick{QStringLiteral("LogoutClick")};

// Builds a new key on each call, so the returned key owns its text.
PlainDefaultsKey lastCacheCleanupDate(const QString& pageURL);
} // namespace UserDefaultsKeys

namespace AppInfo {
// A fixed constant, separate from appVersion(), which reads the version set on the application at
// run time.
inline constexpr QLatin1StringView codeVersion("1.6.0");
// The application's version string, or empty when none is set.
QString appVersion();
} // namespace AppInfo

namespace EnglishStrings::Messages {
inline constexpr QLatin1StringView version("Version");
} // namespace EnglishStrings::Messages

} // namespace app

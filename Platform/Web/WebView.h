#pragma once

#include "Platform/UI/View.h"
#include "Platform/Web/WebDataStore.h"
#include "Platform/Web/WebRequestInterceptor.h"
#include "Platform/Web/WebTypes.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

class QPrinter;
class QWebEngineDownloadRequest;
class QWebEngineView;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;

namespace platform {

class WebMessageBridge;
class WebPage;

// An embedded browser. Every view loads through a WebDataStore; views on one store share its
// renderer process, cookies and cache. Decisions (navigation, new windows, script panels) are
// asked of the owner through handlers; events arrive as signals.
class WebView : public View {
    Q_OBJECT
    Q_DISABLE_COPY(WebView)
public:
    using Headers = WebRequestInterceptor::Headers;
    using NavigationDelegate = std::function<NavigationPolicy(const NavigationAction&)>;
    using NewWindowHandler = std::function<WebView*(const NewWindowRequest&)>;
    using AlertHandler = std::function<void(const QString& message)>;
    using ConfirmHandler = std::function<bool(const QString& message)>;
    using PromptHandler =
        std::function<std::optional<QString>(const QString& message, const QString& defaultText)>;
    using ScriptCompletion = std::function<void(const ScriptResult&)>;
    using ExternalOpener = std::function<void(const QUrl&)>;

    explicit WebView(WebDataStore& store = WebDataStore::persistent(), QWidget* parent = nullptr);
    ~WebView() override;

    WebDataStore& dataStore() const { return m_store; }

    // Loading. headers go with this main-document request only; requestHeaders with every request.
    void load(const QUrl& url, const Headers& headers = {});
    // baseUrl is kept only when it is http(s); anything else (a file: folder, say) becomes about:blank.
    void loadHtml(const QString& html, const QUrl& baseUrl = QUrl());
    static QUrl safeBaseUrl(const QUrl& baseUrl);
    void setRequestHeaders(const Headers& headers);
    Headers requestHeaders() const;
    void stop();
    void reload();
    void reloadBypassingCache();

    // History and state.
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    QList<HistoryItem> backList() const;
    QList<HistoryItem> forwardList() const;
    QString title() const;
    QUrl url() const;
    int progress() const { return m_progress; }
    bool isLoading() const { return m_loading; }

    // Zoom. While zooming is off the factor stays 1.0 and the user cannot change it.
    void setZoomEnabled(bool enabled);
    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomFactor(qreal factor);
    qreal zoomFactor() const;

    // User agent of this view only; empty means the store's own.
    void setCustomUserAgent(const QString& userAgent);
    QString customUserAgent() const { return m_customUserAgent; }
    QString userAgent() const;
    static QString userAgentWithSuffix(const QString& userAgent, const QString& suffix);

    // Scripts and styles take effect from the next document that loads.
    void addUserScript(const QString& source, ScriptInjectionTime time, bool mainFrameOnly);
    void addUserStyleSheet(const QString& css, bool mainFrameOnly);
    void removeAllUserScripts();
    int userScriptCount() const { return m_userScripts.size(); }
    void evaluateScript(const QString& source, ScriptCompletion completion = {});
    // Names reachable as window.webkit.messageHandlers.<name>; messages arrive as scriptMessageReceived.
    void addScriptMessageHandler(const QString& name);
    void removeScriptMessageHandler(const QString& name);

    // Handlers. Without a navigation delegate every navigation is allowed.
    void setNavigationDelegate(NavigationDelegate delegate) { m_navigationDelegate = std::move(delegate); }
    void setNewWindowHandler(NewWindowHandler handler) { m_newWindowHandler = std::move(handler); }
    void setAlertHandler(AlertHandler handler);
    void setConfirmHandler(ConfirmHandler handler);
    void setPromptHandler(PromptHandler handler);
    // Links with schemes other than http(s) never load in the view; the ones the delegate allows go
    // to the opener when their scheme is in the allow-list.
    void setExternalSchemes(const QStringList& schemes) { m_externalSchemes = schemes; }
    QStringList externalSchemes() const { return m_externalSchemes; }
    void setExternalOpener(ExternalOpener opener) { m_externalOpener = std::move(opener); }
    static bool loadsInView(const QUrl& url);

    // Downloads go directly into this folder, under a cleaned name (documents folder by default).
    void setDownloadFolder(const QString& folder) { m_downloadFolder = folder; }
    QString downloadFolder() const { return m_downloadFolder; }
    void download(const QUrl& url);

    void print(QPrinter* printer);
    void printToPdf(const QString& filePath);

    // Content height in CSS pixels, reported as the document's layout changes.
    void setTracksContentHeight(bool tracks);
    int contentHeight() const { return m_contentHeight; }
    void measureContentHeight(std::function<void(int)> completion);

    QWebEngineView* engineView() const { return m_view; }
    WebPage* page() const { return m_page; }

signals:
    void loadStarted(const QUrl& url);
    void loadProgressChanged(int progress);
    void loadFinished(const QUrl& url);
    void loadFailed(const platform::LoadError& error);
    void titleChanged(const QString& title);
    void urlChanged(const QUrl& url);
    void historyChanged(bool canGoBack, bool canGoForward);
    void renderProcessTerminated(bool crashed, int exitCode);
    void closeRequested();
    void scriptMessageReceived(const QString& name, const QVariant& body);
    void contentHeightChanged(int height);
    void externalUrlOpened(const QUrl& url);
    void downloadStarted(const QString& path);
    void downloadProgress(const QString& path, qint64 received, qint64 total);
    void downloadFinished(const QString& path);
    void downloadFailed(const QString& path, const QString& message);
    void printRequested();
    void printFinished(bool success);
    void pdfPrintingFinished(const QString& filePath, bool success);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool decideNavigation(const NavigationAction& action);
    void onLoadingChanged(const QWebEngineLoadingInfo& info);
    void onNewWindow(QWebEngineNewWindowRequest& request);
    void onDownload(QWebEngineDownloadRequest* request);
    void installBridge();
    void installUserAgent();
    void guardZoomInput();

    WebDataStore& m_store;
    QWebEngineView* m_view;
    WebPage* m_page;
    WebRequestInterceptor* m_interceptor;
    WebMessageBridge* m_bridge;
    QStringList m_handlerNames;
    QStringList m_userScripts;
    QStringList m_externalSchemes{QStringLiteral("mailto"), QStringLiteral("tel"), QStringLiteral("sms")};
    NavigationDelegate m_navigationDelegate;
    NewWindowHandler m_newWindowHandler;
    ExternalOpener m_externalOpener;
    QString m_customUserAgent;
    QString m_downloadFolder;
    int m_progress = 0;
    int m_contentHeight = 0;
    int m_scriptCounter = 0;
    bool m_loading = false;
    bool m_zoomEnabled = false;
    bool m_tracksContentHeight = false;
};

} // namespace platform

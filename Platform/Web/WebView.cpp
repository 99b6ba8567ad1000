/*
 * Implements WebView by composing a QWebEngineView, a WebPage on the store's profile, a request
 * interceptor and a web-channel bridge, and turning their Qt signals into the view's own signals.
 * Owner decisions go through the handler members: WebPage calls decideNavigation and the alert,
 * confirm and prompt wrappers. The profile's downloads are filtered to this page and written into
 * the download folder. Injected scripts are kept by name in the page's script collection. The
 * bridge shim and user-agent override are replaced whenever their inputs change, and user scripts
 * get generated names so they can all be removed together.
 */
#include "Platform/Web/WebView.h"

#include "Platform/Core/AppPaths.h"
#include "Platform/Web/WebDownloads.h"
#include "Platform/Web/WebMessageBridge.h"
#include "Platform/Web/WebPage.h"
#include "Platform/Web/WebScripts.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QNativeGestureEvent>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <QWheelEvent>

namespace platform {

namespace {

// Fixed names let replaceScript find and swap out the previous copy of each script.
const QString bridgeScriptName = QStringLiteral("zeph-bridge");
const QString userAgentScriptName = QStringLiteral("zeph-user-agent");

QString webChannelSource()
{
    // The resource is read once per process by the static initialiser. If it cannot be opened, the
    // source stays empty from then on.
    static const QString source = [] {
        QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return source;
}

void replaceScript(QWebEngineScriptCollection& scripts, const QString& name, const QString& source,
                   QWebEngineScript::InjectionPoint point, bool subFrames)
{
    // Every script with this name is removed first, so repeated installs never stack copies. An
    // empty source then leaves the name uninstalled, which is how scripts get removed.
    for (const QWebEngineScript& old : scripts.find(name)) {
        scripts.remove(old);
    }
    if (source.isEmpty()) {
        return;
    }
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(point);
    // MainWorld shares the page's own globals, such as window.webkit and navigator, and matches
    // the world the web channel is registered in.
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(subFrames);
    scripts.insert(script);
}

QList<HistoryItem> historyItems(const QList<QWebEngineHistoryItem>& items)
{
    QList<HistoryItem> result;
    for (const QWebEngineHistoryItem& item : items) {
        result.append({item.url(), item.title()});
    }
    return result;
}

} // namespace

WebView::WebView(WebDataStore& store, QWidget* parent)
    : View(parent)
    , m_store(store)
    , m_view(new QWebEngineView(this))
    , m_page(new WebPage(store.profile(), this))
    , m_interceptor(new WebRequestInterceptor(this))
    , m_bridge(new WebMessageBridge(this))
    , m_downloadFolder(AppPaths::documentsDir())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_view->setPage(m_page);
    // The interceptor is set per page, so its headers and agent reach only this view's requests,
    // not those of other views sharing the profile.
    m_page->setUrlRequestInterceptor(m_interceptor);

    auto* channel = new QWebChannel(this);
    // This name must match channel.objects.zephBridge in the shim.
    channel->registerObject(QStringLiteral("zephBridge"), m_bridge);
    m_page->setWebChannel(channel, QWebEngineScript::MainWorld);
    // Installs the shim now with no handler names, so the first document already gets the channel
    // even if no handler is ever added.
    installBridge();

    m_page->onNavigation = [this](const NavigationAction& action) { return decideNavigation(action); };
    connect(m_bridge, &WebMessageBridge::messageReceived, this, &WebView::scriptMessageReceived);
    connect(m_bridge, &WebMessageBridge::contentHeightReported, this, [this](int height) {
        m_contentHeight = height;
        emit contentHeightChanged(height);
    });
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
    connect(m_page, &QWebEnginePage::loadProgress, this, [this](int progress) {
        m_progress = progress;
        emit loadProgressChanged(progress);
    });
    connect(m_page, &QWebEnginePage::titleChanged, this, &WebView::titleChanged);
    connect(m_page, &QWebEnginePage::urlChanged, this, &WebView::urlChanged);
    connect(m_page, &QWebEnginePage::newWindowRequested, this, &WebView::onNewWindow);
    connect(m_page, &QWebEnginePage::windowCloseRequested, this, &WebView::closeRequested);
    connect(m_page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                emit renderProcessTerminated(status != QWebEnginePage::NormalTerminationStatus, exitCode);
            });
    // downloadRequested fires for every page on the profile, so onDownload has to skip requests
    // from other views' pages.
    connect(store.profile(), &QWebEngineProfile::downloadRequested, this, &WebView::onDownload);
    connect(m_view, &QWebEngineView::printRequested, this, &WebView::printRequested);
    connect(m_view, &QWebEngineView::printFinished, this, &WebView::printFinished);
    connect(m_page, &QWebEnginePage::pdfPrintingFinished, this, &WebView::pdfPrintingFinished);
    // This filters the engine view itself; its lazily created input child is filtered later by
    // guardZoomInput.
    m_view->installEventFilter(this);
}

// The page must go before the engine view and profile it is tied to.
WebView::~WebView()
{
    // Detaching first keeps m_view from holding the deleted page. The explicit delete runs before
    // QObject's destructor removes the children, and m_view was created as a child before m_page.
    m_view->setPage(nullptr);
    delete m_page;
}

void WebView::load(const QUrl& url, const Headers& headers)
{
    QWebEngineHttpRequest request(url);
    for (auto it = headers.cbegin(); it != headers.cend(); ++it) {
        request.setHeader(it.key(), it.value());
    }
    m_page->load(request);
}

QUrl WebView::safeBaseUrl(const QUrl& baseUrl)
{
    const QString scheme = baseUrl.scheme();
    if (baseUrl.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        return baseUrl;
    }
    return QUrl(QStringLiteral("about:blank"));
}

void WebView::loadHtml(const QString& html, const QUrl& baseUrl)
{
    m_page->setHtml(html, safeBaseUrl(baseUrl));
}

void WebView::setRequestHeaders(const Headers& headers)
{
    m_interceptor->setHeaders(headers);
}

WebView::Headers WebView::requestHeaders() const
{
    return m_interceptor->headers();
}

void WebView::stop()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

void WebView::reload()
{
    m_page->triggerAction(QWebEnginePage::Reload);
}

void WebView::reloadBypassingCache()
{
    m_page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

bool WebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

bool WebView::canGoForward() const
{
    return m_page->history()->canGoForward();
}

void WebView::goBack()
{
    m_page->history()->back();
}

void WebView::goForward()
{
    m_page->history()->forward();
}

QList<HistoryItem> WebView::backList() const
{
    // Passing count() as the limit asks for every back item; forwardList does the same for forward
    // items.
    return historyItems(m_page->history()->backItems(m_page->history()->count()));
}

QList<HistoryItem> WebView::forwardList() const
{
    return historyItems(m_page->history()->forwardItems(m_page->history()->count()));
}

QString WebView::title() const
{
    return m_page->title();
}

QUrl WebView::url() const
{
    return m_page->url();
}

void WebView::setZoomEnabled(bool enabled)
{
    m_zoomEnabled = enabled;
    if (!enabled) {
        // Turning zoom off also resets any zoom already applied. Turning it on leaves the factor
        // where it is.
        m_page->setZoomFactor(1.0);
    }
}

void WebView::setZoomFactor(qreal factor)
{
    // While zoom is disabled, any requested factor is coerced to 1.0 rather than rejected.
    m_page->setZoomFactor(m_zoomEnabled ? factor : 1.0);
}

qreal WebView::zoomFactor() const
{
    return m_page->zoomFactor();
}

void WebView::setCustomUserAgent(const QString& userAgent)
{
    m_customUserAgent = userAgent;
    // An empty string makes the interceptor skip the header, because it only sets non-empty
    // agents, and leaves installUserAgent to remove the navigator override.
    m_interceptor->setUserAgent(userAgent.toUtf8());
    installUserAgent();
}

QString WebView::userAgent() const
{
    // Example: with no custom agent set, this returns the profile's own httpUserAgent.
    return m_customUserAgent.isEmpty() ? m_store.profile()->httpUserAgent() : m_customUserAgent;
}

QString WebView::userAgentWithSuffix(const QString& userAgent, const QString& suffix)
{
    // Example: ("Mozilla/5.0", "App/2") gives "Mozilla/5.0 App/2". An empty suffix returns the
    // agent unchanged, with no trailing space.
    return suffix.isEmpty() ? userAgent : userAgent + QLatin1Char(' ') + suffix;
}

void WebView::addUserScript(const QString& source, ScriptInjectionTime time, bool mainFrameOnly)
{
    // The counter only grows and is never reset, so each call gets a fresh name and never replaces
    // an earlier user script. mainFrameOnly is inverted into replaceScript's subFrames flag.
    const QString name = QStringLiteral("zeph-user-%1").arg(++m_scriptCounter);
    const auto point = time == ScriptInjectionTime::DocumentStart ? QWebEngineScript::DocumentCreation
                                                                  : QWebEngineScript::DocumentReady;
    replaceScript(m_page->scripts(), name, source, point, !mainFrameOnly);
    m_userScripts.append(name);
}

void WebView::addUserStyleSheet(const QString& css, bool mainFrameOnly)
{
    // Uses DocumentEnd, so the style element is appended after the parser has built head.
    addUserScript(WebScripts::styleSheet(css), ScriptInjectionTime::DocumentEnd, mainFrameOnly);
}

void WebView::removeAllUserScripts()
{
    for (const QString& name : std::as_const(m_userScripts)) {
        // An empty source makes replaceScript only remove; the injection point and frame flag it
        // is given have no effect.
        replaceScript(m_page->scripts(), name, QString(), QWebEngineScript::DocumentReady, false);
    }
    m_userScripts.clear();
}

void WebView::evaluateScript(const QString& source, ScriptCompletion completion)
{
    m_page->runJavaScript(
        WebScripts::evaluation(source), QWebEngineScript::MainWorld, [completion](const QVariant& outcome) {
            if (!completion) {
                return;
            }
            const QVariantMap map = outcome.toMap();
            // An outcome with no ok key falls into the error branch. An empty error text is
            // replaced, because ScriptResult::ok() tests only for an empty error and would
            // otherwise report success.
            if (map.value(QStringLiteral("ok")).toBool()) {
                completion({map.value(QStringLiteral("value")), QString()});
            } else {
                const QString error = map.value(QStringLiteral("error")).toString();
                completion({QVariant(), error.isEmpty() ? tr("The script did not run.") : error});
            }
        });
}

void WebView::addScriptMessageHandler(const QString& name)
{
    // Duplicate names are ignored. Each real change reinstalls the shim, so the name becomes
    // reachable from the next document.
    if (!m_handlerNames.contains(name)) {
        m_handlerNames.append(name);
        installBridge();
    }
}

void WebView::removeScriptMessageHandler(const QString& name)
{
    // removeAll returns how many entries it removed, so the shim is rebuilt only if the name was
    // present.
    if (m_handlerNames.removeAll(name) > 0) {
        installBridge();
    }
}

void WebView::setAlertHandler(AlertHandler handler)
{
    // The origin is dropped, so owner handlers see only the message text. A null handler makes the
    // alert a no-op.
    m_page->onAlert = [handler](const QUrl&, const QString& message) {
        if (handler) {
            handler(message);
        }
    };
}

void WebView::setConfirmHandler(ConfirmHandler handler)
{
    m_page->onConfirm = [handler](const QUrl&, const QString& message) {
        return handler && handler(message);
    };
}

void WebView::setPromptHandler(PromptHandler handler)
{
    // A null handler answers nullopt, which WebPage reports to the engine as a cancelled prompt.
    m_page->onPrompt = [handler](const QUrl&, const QString& message,
                                 const QString& defaultText) -> std::optional<QString> {
        if (!handler) {
            return std::nullopt;
        }
        return handler(message, defaultText);
    };
}

bool WebView::loadsInView(const QUrl& url)
{
    // These are the schemes the engine displays itself. The lookup lowercases the scheme before
    // testing it.
    static const QSet<QString> inView{QStringLiteral("http"), QStringLiteral("https"),
                                      QStringLiteral("about"), QStringLiteral("data"),
                                      QStringLiteral("blob")};
    return inView.contains(url.scheme().toLower());
}

bool WebView::decideNavigation(const NavigationAction& action)
{
    // Download takes priority over the scheme check: the URL goes to the page's downloader and the
    // navigation is cancelled.
    const NavigationPolicy policy =
        m_navigationDelegate ? m_navigationDelegate(action) : NavigationPolicy::Allow;
    if (policy == NavigationPolicy::Download) {
        download(action.url);
        return false;
    }
    // Displayable schemes follow the policy, so Cancel stops them.
    if (loadsInView(action.url)) {
        return policy == NavigationPolicy::Allow;
    }
    // Other schemes never load in the view. They are opened externally only when allowed and
    // listed in m_externalSchemes. Example: with the default list, mailto: goes to the opener or
    // QDesktopServices, while an unlisted scheme is dropped without a signal.
    if (policy == NavigationPolicy::Allow && m_externalSchemes.contains(action.url.scheme().toLower())) {
        if (m_externalOpener) {
            m_externalOpener(action.url);
        } else {
            QDesktopServices::openUrl(action.url);
        }
        emit externalUrlOpened(action.url);
    }
    return false;
}

void WebView::onLoadingChanged(const QWebEngineLoadingInfo& info)
{
    // Both success and failure can change history, so both report back and forward availability. A
    // stopped load only clears m_loading.
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        m_loading = true;
        // Each load start retries filtering the focus proxy, which may only now exist. Qt's
        // installEventFilter moves a filter that is already installed rather than adding it twice.
        guardZoomInput();
        emit loadStarted(info.url());
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        m_loading = false;
        emit historyChanged(canGoBack(), canGoForward());
        emit loadFinished(info.url());
        break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        m_loading = false;
        emit historyChanged(canGoBack(), canGoForward());
        emit loadFailed({info.url(), info.errorCode(), info.errorString()});
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        m_loading = false;
        break;
    }
}

void WebView::onNewWindow(QWebEngineNewWindowRequest& request)
{
    if (!m_newWindowHandler) {
        return;
    }
    // The handler creates or picks the target view. Returning null leaves the request unanswered,
    // so no window opens.
    if (WebView* target = m_newWindowHandler({request.requestedUrl(), request.isUserInitiated()})) {
        request.openIn(target->page());
    }
}

void WebView::download(const QUrl& url)
{
    m_page->download(url);
}

void WebView::onDownload(QWebEngineDownloadRequest* request)
{
    if (request->page() != m_page) {
        return;
    }
    // destinationFor picks the file path inside the folder, which is created first if needed. The
    // path is then split because the engine takes the directory and the file name separately.
    AppPaths::ensureDir(m_downloadFolder);
    const QString path = WebDownloads::destinationFor(m_downloadFolder, request->suggestedFileName());
    const QFileInfo target(path);
    request->setDownloadDirectory(target.absolutePath());
    request->setDownloadFileName(target.fileName());
    // path is captured by value, so every signal for this download names the same file. The
    // connection ends when its sender, request, is destroyed.
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this, [this, request, path] {
        emit downloadProgress(path, request->receivedBytes(), request->totalBytes());
    });
    connect(request, &QWebEngineDownloadRequest::stateChanged, this,
            [this, request, path](QWebEngineDownloadRequest::DownloadState state) {
                if (state == QWebEngineDownloadRequest::DownloadCompleted) {
                    emit downloadFinished(path);
                } else if (state == QWebEngineDownloadRequest::DownloadInterrupted) {
                    emit downloadFailed(path, request->interruptReasonString());
                } else if (state == QWebEngineDownloadRequest::DownloadCancelled) {
                    emit downloadFailed(path, tr("The download was cancelled."));
                }
            });
    // Accepting only after both signals are wired means no progress or state change is missed.
    request->accept();
    emit downloadStarted(path);
}

void WebView::print(QPrinter* printer)
{
    m_view->print(printer);
}

void WebView::printToPdf(const QString& filePath)
{
    m_page->printToPdf(filePath);
}

void WebView::setTracksContentHeight(bool tracks)
{
    // Only a real change rebuilds the shim, and it applies from the next document.
    if (m_tracksContentHeight != tracks) {
        m_tracksContentHeight = tracks;
        installBridge();
    }
}

void WebView::measureContentHeight(std::function<void(int)> completion)
{
    // Uses the same expression as the shim. A non-numeric result becomes 0 through toInt.
    // completion is called without a null check, so it must be non-empty.
    m_page->runJavaScript(WebScripts::contentHeightExpression(), QWebEngineScript::MainWorld,
                          [completion](const QVariant& height) { completion(height.toInt()); });
}

void WebView::installBridge()
{
    // Rebuilt in full from the current handler names and tracking flag. It runs at
    // DocumentCreation so window.webkit exists before page scripts, and in the main frame only.
    replaceScript(m_page->scripts(), bridgeScriptName,
                  WebScripts::bridgeShim(webChannelSource(), m_handlerNames, m_tracksContentHeight),
                  QWebEngineScript::DocumentCreation, false);
}

void WebView::installUserAgent()
{
    // Unlike the bridge, this also runs in sub-frames, so frames see the custom agent too. An
    // empty agent only removes the script.
    replaceScript(m_page->scripts(), userAgentScriptName,
                  m_customUserAgent.isEmpty() ? QString() : WebScripts::userAgentOverride(m_customUserAgent),
                  QWebEngineScript::DocumentCreation, true);
}

// The engine creates its input widget lazily; filter it once it exists.
void WebView::guardZoomInput()
{
    // If no proxy exists yet, nothing happens, and the next load start tries again.
    if (QWidget* input = m_view->focusProxy()) {
        input->installEventFilter(this);
    }
}

bool WebView::eventFilter(QObject* watched, QEvent* event)
{
    // Only while zoom is off are Ctrl+wheel and pinch-zoom gestures swallowed by returning true.
    // Every other event goes on to View's own filter.
    if (!m_zoomEnabled) {
        if (event->type() == QEvent::Wheel &&
            static_cast<QWheelEvent*>(event)->modifiers().testFlag(Qt::ControlModifier)) {
            return true;
        }
        if (event->type() == QEvent::NativeGesture &&
            static_cast<QNativeGestureEvent*>(event)->gestureType() == Qt::ZoomNativeGesture) {
            return true;
        }
    }
    return View::eventFilter(watched, event);
}

} // namespace platform

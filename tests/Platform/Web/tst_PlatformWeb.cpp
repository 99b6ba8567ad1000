/*
 * Integration tests for the web layer. Pure helpers (engine flags, download file names, HTML base
 * URLs) are checked row by row. A single shared WebView on the persistent data store then loads
 * pages from a LoopbackServer, and the tests check what the server received and what the page
 * reports through scripts. Qt Test runs slots in declaration order, and later tests rely on state
 * left by earlier ones. navigationPolicy and newWindowRequest expect the /main page from
 * headersScriptsAndMessages still loaded. historyAndLoadFailure expects /main in the back list.
 */
#include "LoopbackServer.h"
#include "Platform/Core/AppPaths.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Platform/Web/WebDataStore.h"
#include "Platform/Web/WebDownloads.h"
#include "Platform/Web/WebEngineSetup.h"
#include "Platform/Web/WebView.h"
#include "TestSupport/TestMain.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

using platform::Device;
using platform::Label;
using platform::NavigationAction;
using platform::NavigationController;
using platform::NavigationPolicy;
using platform::ScriptInjectionTime;
using platform::ScriptResult;
using platform::ViewController;
using platform::WebDataStore;
using platform::WebView;
using platform::Window;
using zephtest::LoopbackServer;

namespace {

// Milliseconds to wait for any engine event, since loads and script callbacks are asynchronous.
constexpr int loadTimeout = 30000;

// The spies exist before start runs, so a load that ends at once is still caught. The result is
// true only when a finish arrived within the timeout and no failure was seen.
bool loadAndWait(WebView& view, const std::function<void()>& start)
{
    QSignalSpy finished(&view, &WebView::loadFinished);
    QSignalSpy failed(&view, &WebView::loadFailed);
    start();
    return QTest::qWaitFor([&] { return !finished.isEmpty() || !failed.isEmpty(); }, loadTimeout) &&
           failed.isEmpty();
}

// Runs the event loop until the script callback fires. On timeout it returns a result with no
// value and the error text "no completion".
ScriptResult evaluate(WebView& view, const QString& source)
{
    std::optional<ScriptResult> result;
    view.evaluateScript(source, [&result](const ScriptResult& r) { result = r; });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, loadTimeout)) {
        return ScriptResult{QVariant(), QStringLiteral("no completion")};
    }
    return *result;
}

} // namespace

class TestPlatformWeb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void engineFlags_data();
    void engineFlags();
    void downloadNames_data();
    void downloadNames();
    void htmlBaseUrl_data();
    void htmlBaseUrl();

    void headersScriptsAndMessages();
    void scriptErrors();
    void navigationPolicy_data();
    void navigationPolicy();
    void newWindowRequest();
    void scriptPanels();
    void downloadStaysInFolder();
    void cookiesStayInTheirStore();
    void historyAndLoadFailure();
    void contentHeight_data();
    void contentHeight();
    void rendersInsideScreen();

private:
    // Started once in initTestCase and serving every test in this class.
    LoopbackServer m_server;
    std::unique_ptr<WebView> m_view;
};

void TestPlatformWeb::initTestCase()
{
    // The server must be listening before any route URL is built, since url embeds the chosen
    // port.
    QVERIFY(m_server.start());
    // The page posts to the probe handler the value left by the document-start script. The link is
    // fixed at the top-left, 100 by 50, so a click at (20, 20) lands on it.
    m_server.route(
        "/main",
        {"text/html; charset=utf-8",
         "<html><body><img src=\"/pixel.svg\"><script>"
         "window.webkit.messageHandlers.probe.postMessage({start: window.__startRan, n: 5});"
         "</script><a id=\"link\" href=\"/blocked\" "
         "style=\"position:fixed;left:0;top:0;width:100px;height:50px;display:block\">link</a></body></html>",
         {}});
    // Fetched by the image tag as a subresource, to check which headers reach requests other than
    // the page itself.
    m_server.route("/pixel.svg", {"image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", {}});
    m_server.route("/blocked", {"text/html", "<p>should not load</p>", {}});
    m_server.route("/popup", {"text/html", "<p>popup</p>", {}});
    // The suggested file name climbs out of the folder; downloadStaysInFolder checks where the
    // file really lands.
    m_server.route("/download", {"application/octet-stream",
                                 "payload",
                                 {{"Content-Disposition", "attachment; filename=\"../../x\""}}});
    m_server.route("/cookie-check", {"text/html", "<p>cookies</p>", {}});

    // A shown, sized view is needed for rendering and for the real mouse clicks in
    // navigationPolicy.
    m_view = std::make_unique<WebView>(WebDataStore::persistent());
    m_view->resize(400, 300);
    m_view->show();
}

void TestPlatformWeb::cleanupTestCase()
{
    m_view.reset();
}

void TestPlatformWeb::engineFlags_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<bool>("root");
    QTest::addColumn<QByteArray>("expected");
    // With root, --no-sandbox is appended; without root, the flags are kept as they are.
    QTest::newRow("root gets no-sandbox")
        << QByteArray("--disable-gpu") << true << QByteArray("--disable-gpu --no-sandbox");
    QTest::newRow("user keeps sandbox")
        << QByteArray("--disable-gpu") << false << QByteArray("--disable-gpu");
    // Duplicate flags are removed and runs of spaces collapse to single spaces.
    QTest::newRow("no duplicate") << QByteArray("--no-sandbox  --disable-gpu --no-sandbox") << true
                                  << QByteArray("--no-sandbox --disable-gpu");
    // The remote-debugging flag is always dropped.
    QTest::newRow("debugging port dropped")
        << QByteArray("--remote-debugging-port=9222 --disable-gpu") << false << QByteArray("--disable-gpu");
}

void TestPlatformWeb::engineFlags()
{
    QFETCH(QByteArray, existing);
    QFETCH(bool, root);
    QFETCH(QByteArray, expected);
    QCOMPARE(platform::webEngineFlags(existing, root), expected);
}

void TestPlatformWeb::downloadNames_data()
{
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QString>("expected");
    // Only the last path component is kept, whichever slash separates it. Leading dots are
    // stripped, and a name left empty becomes "download".
    QTest::newRow("climbs out") << "../../x"
                                << "x";
    QTest::newRow("backslashes") << "..\\..\\evil.exe"
                                 << "evil.exe";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "passwd";
    QTest::newRow("hidden") << ".bashrc"
                            << "bashrc";
    QTest::newRow("only dots") << ".."
                               << "download";
    QTest::newRow("trailing slash") << "folder/"
                                    << "download";
    QTest::newRow("plain") << "report 2.pdf"
                           << "report 2.pdf";
}

void TestPlatformWeb::downloadNames()
{
    QFETCH(QString, suggested);
    QFETCH(QString, expected);
    QCOMPARE(platform::WebDownloads::safeFileName(suggested), expected);
}

// Local-file and custom-scheme bases become about:blank, so only a web origin survives as the
// base.
void TestPlatformWeb::htmlBaseUrl_data()
{
    QTest::addColumn<QUrl>("base");
    QTest::addColumn<QUrl>("expected");
    const QUrl blank(QStringLiteral("about:blank"));
    QTest::newRow("none") << QUrl() << blank;
    QTest::newRow("app folder") << QUrl::fromLocalFile(QDir::currentPath() + "/") << blank;
    QTest::newRow("custom scheme") << QUrl("qrc:/pages/") << blank;
    QTest::newRow("site") << QUrl("https://example.org/blog/") << QUrl("https://example.org/blog/");
}

void TestPlatformWeb::htmlBaseUrl()
{
    QFETCH(QUrl, base);
    QFETCH(QUrl, expected);
    QCOMPARE(WebView::safeBaseUrl(base), expected);
}

void TestPlatformWeb::headersScriptsAndMessages()
{
    // These headers go on every request the view makes.
    m_view->setRequestHeaders({{"X-Every", "all"}});
    m_view->setCustomUserAgent(WebView::userAgentWithSuffix("ZephAgent/1", "APICodeVersion/7"));
    // Records document.readyState at document start; the page later posts that value back through
    // the probe handler.
    m_view->addUserScript("window.__startRan = document.readyState;", ScriptInjectionTime::DocumentStart,
                          true);
    m_view->addUserScript("document.body.dataset.end = 'ran';", ScriptInjectionTime::DocumentEnd, true);
    m_view->addUserStyleSheet("body { color: rgb(1, 2, 3); }", true);
    m_view->addScriptMessageHandler("probe");
    QSignalSpy messages(m_view.get(), &WebView::scriptMessageReceived);

    // The second argument adds headers for this load only.
    QVERIFY(loadAndWait(*m_view, [&] { m_view->load(m_server.url("/main"), {{"X-Once", "first"}}); }));

    const auto page = m_server.lastRequest("/main");
    // Names are looked up in lower case, because the server lower-cases them.
    QCOMPARE(page.headers.value("x-every"), QByteArray("all"));
    QCOMPARE(page.headers.value("x-once"), QByteArray("first"));
    QCOMPARE(page.headers.value("user-agent"), QByteArray("ZephAgent/1 APICodeVersion/7"));
    // The image request can arrive after the page finishes loading, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(m_server.wasRequested("/pixel.svg"), loadTimeout);
    const auto image = m_server.lastRequest("/pixel.svg");
    QCOMPARE(image.headers.value("x-every"), QByteArray("all"));
    // The one-off header was sent only with the page request, not with its subresources.
    QVERIFY(!image.headers.contains("x-once"));

    // The start script ran before the page's own script, while the document was still loading.
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, loadTimeout);
    QCOMPARE(messages.first().at(0).toString(), QStringLiteral("probe"));
    const QVariantMap body = messages.first().at(1).toMap();
    // "loading" shows the start script ran while the document was still loading.
    QCOMPARE(body.value("start").toString(), QStringLiteral("loading"));
    QCOMPARE(body.value("n").toInt(), 5);

    QCOMPARE(evaluate(*m_view, "document.body.dataset.end").value.toString(), QStringLiteral("ran"));
    QCOMPARE(evaluate(*m_view, "getComputedStyle(document.body).color").value.toString(),
             QStringLiteral("rgb(1, 2, 3)"));
    QCOMPARE(evaluate(*m_view, "navigator.userAgent").value.toString(),
             QStringLiteral("ZephAgent/1 APICodeVersion/7"));

    // Clears scripts and headers so later loads in this shared view run none of them.
    m_view->removeAllUserScripts();
    QCOMPARE(m_view->userScriptCount(), 0);
    m_view->setRequestHeaders({});
}

void TestPlatformWeb::scriptErrors()
{
    // The value of the last expression is returned: 20 + 22 = 42.
    const ScriptResult value = evaluate(*m_view, "var a = 20; a + 22");
    QVERIFY(value.ok());
    QCOMPARE(value.value.toInt(), 42);

    // A thrown error yields ok() false, and its message is carried in the error text.
    const ScriptResult thrown = evaluate(*m_view, "throw new Error('boom')");
    QVERIFY(!thrown.ok());
    QVERIFY2(thrown.error.contains("boom"), qPrintable(thrown.error));

    const ScriptResult syntax = evaluate(*m_view, "this is not javascript");
    QVERIFY(!syntax.ok());
    QVERIFY2(syntax.error.contains("SyntaxError"), qPrintable(syntax.error));
}

// _data functions run after initTestCase, so the server's port is already known here.
void TestPlatformWeb::navigationPolicy_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("asksDelegate");
    QTest::addColumn<bool>("opensOutside");
    QTest::newRow("cancelled link") << m_server.url("/blocked").toString() << true << false;
    QTest::newRow("mail link") << "mailto:someone@example.org" << true << true;
    // The engine itself refuses file: links from web pages.
    QTest::newRow("file link") << "file:///etc/passwd" << false << false;
}

// The delegate sees each navigation; cancelled web links never reach the server, and links with
// other schemes never load in the view: only allowed ones on the allow-list go to the opener.
void TestPlatformWeb::navigationPolicy()
{
    QFETCH(QString, target);
    QFETCH(bool, asksDelegate);
    QFETCH(bool, opensOutside);
    const QUrl before = m_view->url();
    // The scope guard clears the delegate and opener even when a check returns early from the
    // test.
    const auto reset = qScopeGuard([this] {
        m_view->setNavigationDelegate({});
        m_view->setExternalOpener({});
    });
    QList<NavigationAction> asked;
    QList<QUrl> opened;
    m_view->setNavigationDelegate([&](const NavigationAction& action) {
        asked.append(action);
        // Only the /blocked path is cancelled; every other navigation is allowed.
        return action.url.path() == "/blocked" ? NavigationPolicy::Cancel : NavigationPolicy::Allow;
    });
    m_view->setExternalOpener([&](const QUrl& url) { opened.append(url); });

    // Points the existing fixed link at this row's target.
    QVERIFY(
        evaluate(*m_view, QStringLiteral("document.getElementById('link').href = '%1'").arg(target)).ok());
    // A real click: the engine launches other schemes only on a user gesture.
    QWidget* input = m_view->engineView()->focusProxy();
    QVERIFY(input);
    // (20, 20) lies inside the fixed link's 100 by 50 box.
    QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(20, 20));
    if (asksDelegate) {
        QTRY_VERIFY_WITH_TIMEOUT(!asked.isEmpty(), loadTimeout);
        QCOMPARE(asked.first().url, QUrl(target));
        QCOMPARE(asked.first().type, platform::NavigationType::Link);
        QVERIFY(asked.first().mainFrame);
    }
    // Only the mail row reaches the opener, and exactly once.
    QCOMPARE(opened, opensOutside ? QList<QUrl>{QUrl(target)} : QList<QUrl>{});

    // A later script round trip shows the page is still the one before.
    QCOMPARE(evaluate(*m_view, "location.pathname").value.toString(), QStringLiteral("/main"));
    // The view's URL is unchanged, whether the navigation was cancelled, handed outside or
    // refused.
    QCOMPARE(m_view->url(), before);
    QVERIFY(!m_server.wasRequested("/blocked"));
}

void TestPlatformWeb::newWindowRequest()
{
    const auto reset = qScopeGuard([this] { m_view->setNewWindowHandler({}); });
    QList<platform::NewWindowRequest> requests;
    // Returning nullptr refuses the new window, so window.open returns null in the page.
    m_view->setNewWindowHandler([&](const platform::NewWindowRequest& request) -> WebView* {
        requests.append(request);
        return nullptr;
    });
    // The script must complete without error; the request is counted separately.
    const ScriptResult opened = evaluate(*m_view, "window.open('/popup') === null");
    QTRY_COMPARE_WITH_TIMEOUT(requests.size(), 1, loadTimeout);
    QCOMPARE(requests.first().url, m_server.url("/popup"));
    QVERIFY(opened.ok());
}

void TestPlatformWeb::scriptPanels()
{
    QStringList alerts;
    QString promptDefault;
    m_view->setAlertHandler([&](const QString& message) { alerts.append(message); });
    // Only the message "sure?" is confirmed, so the second confirm answers false.
    m_view->setConfirmHandler([](const QString& message) { return message == "sure?"; });
    m_view->setPromptHandler([&](const QString&, const QString& defaultText) -> std::optional<QString> {
        promptDefault = defaultText;
        // Returning nullopt maps to null in the page, as a cancelled prompt; other prompts answer
        // "typed".
        return defaultText == "cancel me" ? std::nullopt : std::optional<QString>("typed");
    });

    const ScriptResult result =
        evaluate(*m_view, "alert('hello'); [confirm('sure?'), confirm('other'), prompt('name', 'def'), "
                          "prompt('name', 'cancel me')]");
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(alerts, QStringList{"hello"});
    const QVariantList answers = result.value.toList();
    QCOMPARE(answers.size(), 4);
    QCOMPARE(answers.at(0).toBool(), true);
    QCOMPARE(answers.at(1).toBool(), false);
    QCOMPARE(answers.at(2).toString(), QStringLiteral("typed"));
    QVERIFY(answers.at(3).isNull());
    // Holds the default text of the last prompt, so both prompts reached the handler, in order.
    QCOMPARE(promptDefault, QStringLiteral("cancel me"));
}

void TestPlatformWeb::downloadStaysInFolder()
{
    QTemporaryDir root;
    // A nested folder gives the climbing name somewhere to climb: ../../x from a/b/downloads would
    // land at a/x, which the test checks is absent.
    const QString folder = root.filePath("a/b/downloads");
    QVERIFY(QDir().mkpath(folder));
    m_view->setDownloadFolder(folder);
    QSignalSpy finished(m_view.get(), &WebView::downloadFinished);
    QSignalSpy failed(m_view.get(), &WebView::downloadFailed);

    m_view->download(m_server.url("/download"));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty() || !failed.isEmpty(), loadTimeout);
    // The failure signal's second argument is its message, shown if the download failed.
    QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(1).toString()));
    const QString path = finished.first().at(0).toString();
    QCOMPARE(path, QDir(folder).filePath("x"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("payload"));
    QVERIFY(!QFile::exists(root.filePath("a/x")));

    // A second download of the same name keeps the first file.
    QCOMPARE(platform::WebDownloads::destinationFor(folder, "../../x"), QDir(folder).filePath("x (2)"));
}

void TestPlatformWeb::cookiesStayInTheirStore()
{
    WebDataStore& persistent = WebDataStore::persistent();
    WebDataStore& other = WebDataStore::nonPersistent();
    QVERIFY(persistent.isPersistent());
    QVERIFY(!other.isPersistent());
    // The persistent store keeps its data under the application's data folder.
    QVERIFY(persistent.profile()->persistentStoragePath().startsWith(platform::AppPaths::dataDir()));

    QNetworkCookie cookie("session", "abc123");
    cookie.setDomain("127.0.0.1");
    cookie.setPath("/");
    // Cookie changes are asynchronous, so the test waits for the cookie to appear.
    persistent.setCookie(cookie, m_server.url("/"));
    QTRY_COMPARE_WITH_TIMEOUT(persistent.cookiesFor(m_server.url("/cookie-check")).size(), 1, loadTimeout);
    QCOMPARE(persistent.cookies().first().value(), QByteArray("abc123"));

    QVERIFY(loadAndWait(*m_view, [&] { m_view->load(m_server.url("/cookie-check")); }));
    // The persistent view sends the stored cookie with its request.
    QCOMPARE(m_server.lastRequest("/cookie-check").headers.value("cookie"), QByteArray("session=abc123"));

    WebView otherView(other);
    // A view on the non-persistent store sends no cookie and stores none.
    QVERIFY(loadAndWait(otherView, [&] { otherView.load(m_server.url("/cookie-check")); }));
    QVERIFY(!m_server.lastRequest("/cookie-check").headers.contains("cookie"));
    QVERIFY(other.cookies().isEmpty());

    persistent.deleteCookie(persistent.cookies().first(), m_server.url("/"));
    // Deletion is asynchronous too, so the test waits until the store is empty.
    QTRY_VERIFY_WITH_TIMEOUT(persistent.cookies().isEmpty(), loadTimeout);
}

void TestPlatformWeb::historyAndLoadFailure()
{
    // Earlier tests loaded /main and then other pages in the shared view, so there is history
    // behind it and nothing ahead.
    QVERIFY(m_view->canGoBack());
    QVERIFY(!m_view->canGoForward());
    QCOMPARE(m_view->backList().last().url, m_server.url("/main"));

    // A port nobody listens on: the failure carries the engine's error, and is not a finished page.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    // The port was free while the temporary server held it, and it is closed again before the
    // load.
    const QUrl unreachable(QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort()));
    closed.close();
    QSignalSpy failed(m_view.get(), &WebView::loadFailed);
    QSignalSpy finished(m_view.get(), &WebView::loadFinished);
    m_view->load(unreachable);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, loadTimeout);
    const auto error = failed.first().at(0).value<platform::LoadError>();
    QCOMPARE(error.url, unreachable);
    QVERIFY(error.code != 0);
    QVERIFY(!error.message.isEmpty());
    // A failed load emits loadFailed only, never loadFinished.
    QVERIFY(finished.isEmpty());
}

void TestPlatformWeb::contentHeight_data()
{
    QTest::addColumn<QString>("doctype");
    QTest::addColumn<int>("height");
    // Rows cover quirks mode, standards mode, and content taller than the 300-pixel view.
    QTest::newRow("short, no doctype") << QString() << 40;
    QTest::newRow("short, standards mode") << QStringLiteral("<!DOCTYPE html>") << 40;
    QTest::newRow("longer than the view") << QStringLiteral("<!DOCTYPE html>") << 3000;
}

void TestPlatformWeb::contentHeight()
{
    QFETCH(QString, doctype);
    QFETCH(int, height);
    m_view->setTracksContentHeight(true);
    QSignalSpy reported(m_view.get(), &WebView::contentHeightChanged);
    const QString html =
        doctype + QStringLiteral("<html><body style=\"margin:0\"><div style=\"height:%1px\"></div>"
                                 "</body></html>")
                      .arg(height);
    // The server URL serves as the base for the inline HTML.
    QVERIFY(loadAndWait(*m_view, [&] { m_view->loadHtml(html, m_server.url("/")); }));
    QTRY_COMPARE_WITH_TIMEOUT(m_view->contentHeight(), height, loadTimeout);

    // Growing content is reported again without a reload.
    evaluate(*m_view,
             "document.body.firstChild.style.height = (document.body.firstChild.offsetHeight + 60) + 'px'");
    QTRY_COMPARE_WITH_TIMEOUT(m_view->contentHeight(), height + 60, loadTimeout);
    // The first height and the grown height were each reported.
    QVERIFY(reported.size() >= 2);
    int measured = -1;
    // On-demand measurement is asynchronous and agrees with the tracked height.
    m_view->measureContentHeight([&measured](int h) { measured = h; });
    QTRY_COMPARE_WITH_TIMEOUT(measured, height + 60, loadTimeout);
}

void TestPlatformWeb::rendersInsideScreen()
{
    // A web view is a view like any other: it sits in a screen's view, under a navigation bar,
    // clipped to the view's own rounded corners.
    auto* screen = new ViewController;
    screen->setTitle("Web view");
    auto* layout = new QVBoxLayout(screen->view());
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(new Label("A web view inside a screen"));
    auto* view = new WebView(WebDataStore::persistent());
    // Rounded corners with clipping, so the page draws inside the rounded shape.
    view->setCornerRadius(12);
    view->setClipsToBounds(true);
    layout->addWidget(view, 1);
    Window window(Device::phone());
    window.setRootViewController(new NavigationController(screen));
    window.makeKeyAndVisible();
    QVERIFY(loadAndWait(*view, [&] {
        view->loadHtml("<body style=\"margin:0\"><div style=\"background:rgb(200,30,30);height:120px\"></div>"
                       "<h1 style=\"font-family:sans-serif\">Hello from the web view</h1></body>");
    }));

    // The first frames arrive after the load; wait until the red block is painted.
    const auto redAt = [&](QPoint inView) {
        // The whole window is grabbed, and the view-local point is mapped into window coordinates.
        const QImage image = window.grab().toImage();
        const QColor color = image.pixelColor(view->mapTo(&window, inView));
        return color.red() > 180 && color.green() < 60 && color.blue() < 60;
    };
    QTRY_VERIFY_WITH_TIMEOUT(redAt(QPoint(30, 30)), loadTimeout);
    // At y = 200 the 120-pixel red block has ended, so that point must not be red.
    QVERIFY(!redAt(QPoint(30, 200)));
    // Saves the final grab to the temp folder and logs its path.
    const QString path = QDir::temp().filePath("zeph-webview.png");
    QVERIFY(window.grab().save(path));
    qInfo("web view rendered to %s", qPrintable(path));
}

ZEPH_TEST_MAIN(TestPlatformWeb)
#include "tst_PlatformWeb.moc"

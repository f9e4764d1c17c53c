// The remote-debugging client and the page it reaches, against a real headless Chromium started by
// the test with a profile folder of its own (no display needed). Skipped when no Chromium-family
// browser is installed.
#include "platform/desktop/ChromiumBrowser.h"
#include "platform/desktop/DevToolsConnection.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

namespace pictoly {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Waits without blocking: a local event loop runs until the timer quits it, so sockets, timers and
// the browser connection keep being served meanwhile.
void pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Polls the condition every 50 ms until it holds or more than timeoutMs (20 s by default) has
// passed; the condition is tested before the clock, so one already true returns at once.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 20000) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() > timeoutMs) return false;
    pause(50);
  }
  return true;
}

// A data URL page with a fixed 60 px red header over a 3000 px tall gradient, so the document
// scrolls and has one fixed element for the hiding test.
const char* const kPage =
    "data:text/html,<!DOCTYPE html><html><body style='margin:0'>"
    "<div id='header' style='position:fixed;top:0;left:0;right:0;height:60px;background:red'></div>"
    "<div style='height:3000px;background:linear-gradient(blue,green)'></div></body></html>";

// Pages from 127.0.0.1: "/" a tall empty page, "/<name>.png?ms=D" a picture answered D ms after its
// request came in; any other path is not found.
class SlowPictureServer {
 public:
  // Listens on a port picked by the system on localhost; each accepted socket sends every
  // readyRead to request, so a request split over several reads is gathered there.
  SlowPictureServer() {
    m_server.listen(QHostAddress::LocalHost);
    QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = m_server.nextPendingConnection())
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { request(socket); });
    });
  }
  // serverPort is the port picked by listen; path is appended as given, query included.
  QString url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
  }
  // Paths of all complete requests in arrival order; the tests poll it to learn that the browser
  // has sent a picture request.
  QStringList requested;

 private:
  // Buffers a socket's bytes until the blank line that ends the headers, then takes the second
  // space-separated token of the request line as the target. For example, "GET /slow.png?ms=400
  // HTTP/1.1" gives path /slow.png with ms=400. take drops the buffer once it is used.
  void request(QTcpSocket* socket) {
    m_pending[socket] += socket->readAll();
    if (!m_pending[socket].contains("\r\n\r\n")) return;
    const QUrl target(QString::fromLatin1(m_pending.take(socket).split(' ').value(1)));
    requested << target.path();
    if (target.path() == QLatin1String("/")) {
      answer(socket, "text/html",
             "<!DOCTYPE html><html><body style='margin:0'><div style='height:3000px'></div></body></html>");
    } else if (target.path().endsWith(QLatin1String(".png"))) {
      // A missing or non-numeric ms gives 0, an immediate answer; the timer uses the socket as its
      // context, so it does not fire if the socket is destroyed first.
      const int ms = QUrlQuery(target).queryItemValue(QStringLiteral("ms")).toInt();
      QTimer::singleShot(ms, socket, [socket] {
        // A 1 x 1 picture.
        answer(socket, "image/png",
               QByteArray::fromBase64(
                   "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="));
      });
    } else {
      // Every response carries Connection: close and disconnects, so each socket serves exactly
      // one request.
      socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      socket->disconnectFromHost();
    }
  }
  // Content-Length is the body's byte count, and no-store keeps the browser from reusing a cached
  // picture, so every load reaches the server and waits out its delay.
  static void answer(QTcpSocket* socket, const QByteArray& type, const QByteArray& body) {
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nCache-Control: no-store\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
  }

  QTcpServer m_server;
  // Partial request bytes per socket, kept only until the headers are complete.
  QHash<QTcpSocket*, QByteArray> m_pending;
};

class HeadlessChromium : public ::testing::Test {
 protected:
  // Starts the browser headless on port 0 with a profile in the temporary folder, so the port it
  // chooses is written to DevToolsActivePort in that profile. The test then opens the
  // browser-level connection, attaches a session to the page target, loads kPage and waits until
  // it is complete. Each step polls, because the browser offers each piece only some time after it
  // starts.
  void SetUp() override {
    const ChromiumBrowser::Installed installed = ChromiumBrowser::findInstalled();
    if (installed.program.isEmpty()) GTEST_SKIP() << "no Chromium-family browser installed";
    m_profile = m_folder.filePath(QStringLiteral("profile"));
    QStringList arguments{QStringLiteral("--headless=new"),
                          QStringLiteral("--remote-debugging-port=0"),
                          QStringLiteral("--user-data-dir=") + m_profile,
                          QStringLiteral("--window-size=%1,%2").arg(kWidth).arg(kHeight),
                          QStringLiteral("--hide-scrollbars"),
                          QStringLiteral("about:blank")};
    // Chromium will not start as root with its sandbox on.
    if (::geteuid() == 0) arguments << QStringLiteral("--no-sandbox");
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(installed.program, arguments);
    ASSERT_TRUE(m_process.waitForStarted(10000));
    // The file shows before its two lines are written.
    ASSERT_TRUE(waitFor([this] {
      const QUrl at = endpoint();
      // A port above 0 and a path starting with '/' show that both lines were read; an unreadable
      // file gives an empty URL, whose port is -1.
      return at.port() > 0 && at.path().startsWith(QLatin1Char('/'));
    })) << "the browser wrote no DevToolsActivePort";
    ASSERT_TRUE(m_connection.open(endpoint(), 5000));
    // The page, loaded through our own session on its tab once the browser has made it.
    ASSERT_TRUE(waitFor([this] { return attachToPage(); })) << "no page to attach to";
    // Navigation is retried until the session answers the call.
    ASSERT_TRUE(waitFor([this] {
      return m_connection.call(QStringLiteral("Page.navigate"), {{"url", QLatin1String(kPage)}}, m_session).has_value();
    }));
    ASSERT_TRUE(
        waitFor([this] { return evaluate(QStringLiteral("document.readyState")) == QLatin1String("complete"); }));
  }

  // Takes the last page-type target listed and attaches with flatten set, so the returned
  // sessionId can be passed on later calls over the same connection; any missing answer returns
  // false so waitFor tries again.
  bool attachToPage() {
    const std::optional<QJsonObject> targets = m_connection.call(QStringLiteral("Target.getTargets"));
    if (!targets) return false;
    for (const QJsonValue& t : targets->value(QStringLiteral("targetInfos")).toArray())
      if (t.toObject().value(QStringLiteral("type")).toString() == QLatin1String("page"))
        m_target = t.toObject().value(QStringLiteral("targetId")).toString();
    if (m_target.isEmpty()) return false;
    const std::optional<QJsonObject> attached =
        m_connection.call(QStringLiteral("Target.attachToTarget"), {{"targetId", m_target}, {"flatten", true}});
    if (!attached) return false;
    m_session = attached->value(QStringLiteral("sessionId")).toString();
    return true;
  }

  // Asks the browser to exit and kills it if it has not ended after 5 s; a skipped test never
  // started it, so the state check passes it by.
  void TearDown() override {
    if (m_process.state() != QProcess::NotRunning) {
      m_process.terminate();
      if (!m_process.waitForFinished(5000)) m_process.kill();
    }
  }

  QUrl endpoint() const {
    QFile file(QDir(m_profile).filePath(QStringLiteral("DevToolsActivePort")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = file.readAll().split('\n');
    return QUrl(QStringLiteral("ws://127.0.0.1:%1%2")
                    .arg(QString::fromLatin1(lines.value(0).trimmed()), QString::fromLatin1(lines.value(1).trimmed())));
  }

  // Evaluates in the page through the attached session; returnByValue puts the plain JSON value in
  // result.value, and a failed call gives an invalid QVariant.
  QVariant evaluate(const QString& expression) {
    const std::optional<QJsonObject> r = m_connection.call(
        QStringLiteral("Runtime.evaluate"), {{"expression", expression}, {"returnByValue", true}}, m_session);
    if (!r) return {};
    return r->value(QStringLiteral("result")).toObject().value(QStringLiteral("value")).toVariant();
  }

  // The page as the program reaches it: the browser's window is where the headless one says it is.
  std::shared_ptr<WebPage> page(ChromiumBrowser& browser) {
    // Asks the browser for the window holding the page target, then asks pageIn for a page in
    // those bounds; with no answer it returns null.
    const std::optional<QJsonObject> window =
        m_connection.call(QStringLiteral("Browser.getWindowForTarget"), {{"targetId", m_target}});
    if (!window) return nullptr;
    const QJsonObject b = window->value(QStringLiteral("bounds")).toObject();
    return browser.pageIn(
        1, QRect(b.value("left").toInt(), b.value("top").toInt(), b.value("width").toInt(), b.value("height").toInt()));
  }

  QTemporaryDir m_folder;
  QString m_profile;
  QProcess m_process;
  DevToolsConnection m_connection;
  QString m_target;
  QString m_session;
};

// An unknown method and an unknown session both come back as an empty optional, the same as a call
// with no answer.
TEST_F(HeadlessChromium, CallsAnswerAndErrorsAreNoAnswer) {
  EXPECT_TRUE(m_connection.call(QStringLiteral("Browser.getVersion")));
  EXPECT_FALSE(m_connection.call(QStringLiteral("No.suchMethod")));
  EXPECT_FALSE(
      m_connection.call(QStringLiteral("Runtime.evaluate"), {{"expression", "1"}}, QStringLiteral("nosession")));
  EXPECT_EQ(evaluate(QStringLiteral("6*7")).toInt(), 42);
}

// The browser object is given the headless browser's profile folder, and a port above 0 shows that
// it found a debugging endpoint there.
TEST_F(HeadlessChromium, PageScrollsReportsAndGivesItsFixedElementsBack) {
  ChromiumBrowser browser(m_profile, QStringLiteral("about:blank"));
  std::shared_ptr<WebPage> web = page(browser);
  ASSERT_TRUE(web) << "the headless window's page was not found";
  EXPECT_GT(browser.debuggingPort(), 0);

  std::optional<PageScrollState> state = web->scrollState();
  ASSERT_TRUE(state);
  EXPECT_EQ(state->documentElement.scrollHeight, 3000);
  EXPECT_EQ(state->documentElement.clientHeight, state->innerHeight);
  EXPECT_EQ(state->documentElement.scrollTop, 0);

  // scrollBy returns the new position: 300 from the top, then clamped at the bottom, 3000 minus
  // the visible height (2400 for a 600 px view).
  EXPECT_EQ(web->scrollBy(WebPage::Scroller::DocumentElement, 300), 300);
  const int bottom = 3000 - state->documentElement.clientHeight;
  EXPECT_EQ(web->scrollBy(WebPage::Scroller::DocumentElement, 100000), bottom);
  // At the bottom the position no longer changes: the band loop's guard.
  EXPECT_EQ(web->scrollBy(WebPage::Scroller::DocumentElement, 300), bottom);
  web->setScrollTop(WebPage::Scroller::DocumentElement, 1234);
  EXPECT_EQ(evaluate(QStringLiteral("document.documentElement.scrollTop")).toInt(), 1234);

  const QString visibility = QStringLiteral("getComputedStyle(document.getElementById('header')).visibility");
  // After the fixed elements are shown again, no data-pictoly-still attribute or
  // pictoly-still-rule element may remain in the document.
  web->hideFixedElements(true);
  EXPECT_EQ(evaluate(visibility).toString(), QStringLiteral("hidden"));
  web->hideFixedElements(false);
  EXPECT_EQ(evaluate(visibility).toString(), QStringLiteral("visible"));
  EXPECT_EQ(
      evaluate(QStringLiteral("document.querySelectorAll('[data-pictoly-still],#pictoly-still-rule').length")).toInt(),
      0);

  // With a bound of 1000 ms, settle must return before the bound on a page with no network
  // traffic.
  QElapsedTimer clock;
  clock.start();
  web->settle(1000);
  EXPECT_LT(clock.elapsed(), 1000) << "an idle page waited for the network";
}

// A rectangle at (2000, 2000) matches no browser window, so pageIn finds nothing; once the tab is
// closed, its page must stop answering within 5 s and scrolling must fail.
TEST_F(HeadlessChromium, NoPageForAWindowElsewhereOrAClosedTab) {
  ChromiumBrowser browser(m_profile, QStringLiteral("about:blank"));
  EXPECT_FALSE(browser.pageIn(1, QRect(2000, 2000, kWidth, kHeight)));
  std::shared_ptr<WebPage> web = page(browser);
  ASSERT_TRUE(web);
  ASSERT_TRUE(m_connection.call(QStringLiteral("Target.closeTarget"), {{"targetId", m_target}}));
  EXPECT_TRUE(waitFor([&web] { return !web->scrollState(); }, 5000));
  EXPECT_FALSE(web->scrollBy(WebPage::Scroller::DocumentElement, 10));
}

// Loads the page from the local server so that pictures can be requested with a set delay. Each
// case adds an image and times settle against its 1000 ms bound. The 400 ms picture is loaded by
// the time settle returns; the 4000 ms one is not, and settle waits at least the bound.
TEST_F(HeadlessChromium, TheNetworkWaitCoversASlowPictureUpToItsBound) {
  SlowPictureServer server;
  ASSERT_TRUE(
      m_connection.call(QStringLiteral("Page.navigate"), {{"url", server.url(QStringLiteral("/"))}}, m_session));
  // location.port is empty on the earlier data URL, so a non-empty one shows that the local page
  // has replaced it before readyState is trusted.
  ASSERT_TRUE(waitFor([this] {
    return evaluate(QStringLiteral("location.port")).toString() != QString() &&
           evaluate(QStringLiteral("document.readyState")) == QLatin1String("complete");
  }));
  ChromiumBrowser browser(m_profile, QStringLiteral("about:blank"));
  std::shared_ptr<WebPage> web = page(browser);
  ASSERT_TRUE(web);

  struct Case {
    const char* name;
    int delayMs;
    bool loadedAfterWait;
  };
  for (const Case& c : {Case{"slow", 400, true}, Case{"slower than the bound", 4000, false}}) {
    SCOPED_TRACE(c.name);
    // Spaces become dashes so the name serves as both element id and file name, e.g.
    // slower-than-the-bound.
    const QString id = QString::fromLatin1(c.name).replace(u' ', u'-');
    const QString path = QStringLiteral("/%1.png").arg(id);
    // The ms query carries the delay the server waits before answering this picture.
    evaluate(QStringLiteral("(()=>{const i=new Image();i.id='%1';i.src='%2?ms=%3';document.body.append(i)})()")
                 .arg(id, path)
                 .arg(c.delayMs));
    ASSERT_TRUE(waitFor([&server, &path] { return server.requested.contains(path); }));
    // The browser told of the request before it went out; a round trip on its connection takes that in.
    ASSERT_TRUE(web->scrollState());
    QElapsedTimer clock;
    clock.start();
    web->settle(1000);
    const qint64 waited = clock.elapsed();
    const QVariant loaded = evaluate(
        QStringLiteral("(()=>{const i=document.getElementById('%1');return i.complete&&i.naturalWidth>0})()").arg(id));
    EXPECT_EQ(loaded.toBool(), c.loadedAfterWait) << "waited " << waited << " ms";
    if (!c.loadedAfterWait) {
      EXPECT_GE(waited, 1000);
    }
  }
}

// Setup checks that the page answers before the busy script is started; the script is started by a
// timer of 0 ms, so the evaluate call that starts it still gets its answer.
TEST_F(HeadlessChromium, ABusyPageHoldsTheCallerOnceThenAnswersAgain) {
  ChromiumBrowser browser(m_profile, QStringLiteral("about:blank"));
  std::shared_ptr<WebPage> web = page(browser);
  ASSERT_TRUE(web);
  ASSERT_TRUE(web->answering());
  // The page's script runs for 6 s from now.
  evaluate(QStringLiteral("setTimeout(()=>{const end=Date.now()+6000;while(Date.now()<end){}},0)"));
  // This first call waits out the connection's call bound without an answer, after which the page
  // counts as not answering.
  EXPECT_FALSE(web->scrollState());
  EXPECT_FALSE(web->answering());
  // Neither the page nor the window under the pointer waits for it again.
  QElapsedTimer clock;
  clock.start();
  EXPECT_FALSE(web->scrollBy(WebPage::Scroller::DocumentElement, 100));
  EXPECT_FALSE(page(browser));
  // All three steps together finishing within one call bound shows that none of them waited.
  EXPECT_LT(clock.elapsed(), DevToolsConnection::kCallTimeoutMs);
  // Once the script ends the late answer comes, and the page is reached again.
  EXPECT_TRUE(waitFor([&web] { return web->answering(); }));
  EXPECT_TRUE(web->scrollState());
  EXPECT_TRUE(page(browser));
}

}  // namespace
}  // namespace pictoly

#include "platform/desktop/ChromiumBrowser.h"

#include "platform/desktop/DevToolsConnection.h"

#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace pictoly {
namespace {

constexpr int kStartTimeoutMs = 20000;
constexpr int kConnectTimeoutMs = 3000;
constexpr int kPollMs = 50;
// Finding the page under the pointer runs on every outline tick: a browser that does not answer
// within this holds the input no longer.
constexpr int kFindPageTimeoutMs = 1000;
// A browser window and the X window under the pointer are the same when their places differ by less.
constexpr int kWindowMatchSlack = 48;

// Lets window messages run for `ms` without taking input (a click must not start a second capture).
void pause(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QString scrollerExpression(WebPage::Scroller scroller) {
  return scroller == WebPage::Scroller::Body ? QStringLiteral("(document.body||document.documentElement)")
                                             : QStringLiteral("document.documentElement");
}

// Resolves after two animation frames: the frame that shows the last change has been painted.
const char* const kPainted = "new Promise(r=>requestAnimationFrame(()=>requestAnimationFrame(()=>setTimeout(r,0))))";

// Elements that stay in place while the page scrolls, marked and hidden by one style rule; the mark
// and the rule go again when they are shown.
const char* const kHideStill = R"((()=>{
  for (const e of document.querySelectorAll('body *')) {
    const p = getComputedStyle(e).position;
    if (p === 'fixed' || p === 'sticky') e.setAttribute('data-pictoly-still', '');
  }
  const s = document.createElement('style');
  s.id = 'pictoly-still-rule';
  s.textContent = '[data-pictoly-still]{visibility:hidden!important}';
  document.documentElement.appendChild(s);
})())";
const char* const kShowStill = R"((()=>{
  document.getElementById('pictoly-still-rule')?.remove();
  for (const e of document.querySelectorAll('[data-pictoly-still]')) e.removeAttribute('data-pictoly-still');
})())";

class ChromiumPage final : public WebPage {
 public:
  ChromiumPage(std::shared_ptr<DevToolsConnection> connection, QString session, QRect window,
               std::shared_ptr<std::map<QString, std::set<QString>>> requests)
      : m_connection(std::move(connection)),
        m_session(std::move(session)),
        m_window(window),
        m_requests(std::move(requests)) {}

  std::optional<PageScrollState> scrollState() override {
    const std::optional<QJsonValue> v =
        evaluate(QStringLiteral("(()=>{const d=document.documentElement,b=document.body||d;"
                                "return [b.clientHeight,b.scrollHeight,b.scrollTop,b.clientWidth,"
                                "d.clientHeight,d.scrollHeight,d.scrollTop,d.clientWidth,innerWidth,innerHeight]})()"));
    if (!v || !v->isArray()) return std::nullopt;
    const QJsonArray a = v->toArray();
    if (a.size() != 10) return std::nullopt;
    auto at = [&a](int i) { return qRound(a.at(i).toDouble()); };
    PageScrollState s;
    s.body = {at(0), at(1), at(2), at(3)};
    s.documentElement = {at(4), at(5), at(6), at(7)};
    s.innerWidth = at(8);
    s.innerHeight = at(9);
    m_inner = QSize(s.innerWidth, s.innerHeight);
    return s;
  }

  std::optional<int> scrollBy(Scroller scroller, int dy) override {
    const std::optional<QJsonValue> v =
        evaluate(QStringLiteral(
                     "(async()=>{window.scrollBy({left:0,top:%1,behavior:'instant'});await %2;return %3.scrollTop})()")
                     .arg(dy)
                     .arg(QLatin1String(kPainted), scrollerExpression(scroller)),
                 true);
    if (!v || !v->isDouble()) return std::nullopt;
    return qRound(v->toDouble());
  }

  // The frame that shows the position given back is awaited: a repeat from the chosen position copies
  // its first band straight from the screen.
  void setScrollTop(Scroller scroller, int top) override {
    evaluate(QStringLiteral("(async()=>{%1.scrollTo({left:%1.scrollLeft,top:%2,behavior:'instant'});await %3})()")
                 .arg(scrollerExpression(scroller))
                 .arg(top)
                 .arg(QLatin1String(kPainted)),
             true);
  }

  // The next scroll awaits the frame that shows the change, so none is awaited here.
  void hideFixedElements(bool hide) override { evaluate(QLatin1String(hide ? kHideStill : kShowStill)); }

  void settle(int maxMs) override {
    // The scroll has been painted already; only what arrives from the network needs another frame.
    if ((*m_requests)[m_session].empty()) return;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < maxMs && !(*m_requests)[m_session].empty() && m_connection->isOpen()) pause(kPollMs / 5);
    evaluate(QStringLiteral("(async()=>{await %1})()").arg(QLatin1String(kPainted)), true);
  }

  bool answering() const override { return m_connection->answering(m_session) && m_connection->answering(); }

  // Chromium draws its tab strip and tool bar above the page and an even frame (none when
  // maximised) around all of it, so the view sits at the bottom of the window, centred across.
  QRect viewOnScreen() override {
    if (m_inner.isEmpty()) scrollState();
    const int side = std::max(0, (m_window.width() - m_inner.width()) / 2);
    return {m_window.left() + side, m_window.bottom() + 1 - side - m_inner.height(), m_inner.width(), m_inner.height()};
  }

 private:
  std::optional<QJsonValue> evaluate(const QString& expression, bool awaitPromise = false) {
    const std::optional<QJsonObject> r = m_connection->call(
        QStringLiteral("Runtime.evaluate"),
        {{"expression", expression}, {"returnByValue", true}, {"awaitPromise", awaitPromise}}, m_session);
    if (!r || r->contains(QStringLiteral("exceptionDetails"))) return std::nullopt;
    return r->value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
  }

  std::shared_ptr<DevToolsConnection> m_connection;
  QString m_session;
  QRect m_window;
  QSize m_inner;
  std::shared_ptr<std::map<QString, std::set<QString>>> m_requests;
};

}  // namespace

ChromiumBrowser::Installed ChromiumBrowser::findInstalled() {
  static const std::pair<const char*, const char*> kKnown[] = {
      {"chromium", "Chromium"},
      {"chromium-browser", "Chromium"},
      {"google-chrome", "Google Chrome"},
      {"google-chrome-stable", "Google Chrome"},
      {"brave-browser", "Brave"},
      {"microsoft-edge", "Microsoft Edge"},
      {"vivaldi", "Vivaldi"},
  };
  for (const auto& [program, name] : kKnown) {
    const QString path = QStandardPaths::findExecutable(QLatin1String(program));
    if (!path.isEmpty()) return {path, QLatin1String(name)};
  }
  return {};
}

ChromiumBrowser::ChromiumBrowser(QString profileFolder, QString startPage, QObject* parent)
    : QObject(parent),
      m_installed(findInstalled()),
      m_profile(std::move(profileFolder)),
      m_startPage(std::move(startPage)),
      m_requests(std::make_shared<std::map<QString, std::set<QString>>>()) {}

ChromiumBrowser::~ChromiumBrowser() = default;

bool ChromiumBrowser::open() {
  if (!(m_connection && m_connection->isOpen()) && !connectToRunning() && !startBrowser()) return false;
  const std::optional<QJsonObject> targets = m_connection->call(QStringLiteral("Target.getTargets"));
  if (targets) {
    for (const QJsonValue& t : targets->value(QStringLiteral("targetInfos")).toArray()) {
      const QJsonObject info = t.toObject();
      if (info.value(QStringLiteral("type")).toString() != QLatin1String("page")) continue;
      m_connection->call(QStringLiteral("Target.activateTarget"), {{"targetId", info.value("targetId")}});
      return true;
    }
  }
  // Every window was closed: a new one on the start page.
  return m_connection->call(QStringLiteral("Target.createTarget"), {{"url", m_startPage}, {"newWindow", true}})
      .has_value();
}

bool ChromiumBrowser::connectToRunning() {
  QFile file(QDir(m_profile).filePath(QStringLiteral("DevToolsActivePort")));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QList<QByteArray> lines = file.readAll().split('\n');
  if (lines.size() < 2) return false;
  const int port = lines.at(0).trimmed().toInt();
  const QString path = QString::fromLatin1(lines.at(1).trimmed());
  if (port <= 0 || !path.startsWith(QLatin1Char('/'))) return false;
  auto connection = std::make_shared<DevToolsConnection>();
  if (!connection->open(QUrl(QStringLiteral("ws://127.0.0.1:%1%2").arg(port).arg(path)), kConnectTimeoutMs))
    return false;
  connection->setEventHandler([this](const QString& method, const QJsonObject& params, const QString& session) {
    onEvent(method, params, session);
  });
  m_connection = std::move(connection);
  m_sessions.clear();
  m_requests->clear();
  m_port = port;
  return true;
}

bool ChromiumBrowser::startBrowser() {
  if (m_installed.program.isEmpty()) return false;
  QDir().mkpath(m_profile);
  QFile::remove(QDir(m_profile).filePath(QStringLiteral("DevToolsActivePort")));
  QStringList arguments{
      QStringLiteral("--remote-debugging-port=0"),    QStringLiteral("--remote-debugging-address=127.0.0.1"),
      QStringLiteral("--user-data-dir=") + m_profile, QStringLiteral("--no-first-run"),
      QStringLiteral("--no-default-browser-check"),   QStringLiteral("--disable-background-networking"),
      QStringLiteral("--disable-component-update"),   QStringLiteral("--disable-sync")};
  // Chromium refuses to run as root inside its sandbox.
  if (::geteuid() == 0) arguments << QStringLiteral("--no-sandbox") << QStringLiteral("--test-type");
  arguments << m_startPage;
  // Detached, so that its windows outlive the program; its chatter goes nowhere.
  QProcess process;
  process.setProgram(m_installed.program);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  if (!process.startDetached()) return false;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < kStartTimeoutMs) {
    if (connectToRunning()) return true;
    pause(kPollMs);
  }
  return false;
}

QString ChromiumBrowser::sessionFor(const QString& targetId) {
  if (auto found = m_sessions.find(targetId); found != m_sessions.end()) return found->second;
  const std::optional<QJsonObject> attached =
      m_connection->call(QStringLiteral("Target.attachToTarget"), {{"targetId", targetId}, {"flatten", true}});
  if (!attached) return {};
  const QString session = attached->value(QStringLiteral("sessionId")).toString();
  m_sessions[targetId] = session;
  m_connection->call(QStringLiteral("Network.enable"), {}, session);
  return session;
}

void ChromiumBrowser::onEvent(const QString& method, const QJsonObject& params, const QString& session) {
  const QString request = params.value(QStringLiteral("requestId")).toString();
  if (method == QLatin1String("Network.requestWillBeSent")) {
    (*m_requests)[session].insert(request);
  } else if (method == QLatin1String("Network.loadingFinished") || method == QLatin1String("Network.loadingFailed")) {
    (*m_requests)[session].erase(request);
  } else if (method == QLatin1String("Target.detachedFromTarget")) {
    const QString gone = params.value(QStringLiteral("sessionId")).toString();
    m_requests->erase(gone);
    std::erase_if(m_sessions, [&gone](const auto& entry) { return entry.second == gone; });
  }
}

std::shared_ptr<WebPage> ChromiumBrowser::pageIn(quint32, const QRect& rect) {
  if (rect.isEmpty()) return nullptr;
  // A browser of this profile may run from before (an earlier run of the program).
  if (!(m_connection && m_connection->isOpen()) && !connectToRunning()) return nullptr;
  const std::optional<QJsonObject> targets =
      m_connection->call(QStringLiteral("Target.getTargets"), {}, {}, kFindPageTimeoutMs);
  if (!targets) return nullptr;
  // The pages of the browser window that lies where the X window is, and of those the shown tab.
  int best = kWindowMatchSlack;
  QStringList candidates;
  for (const QJsonValue& t : targets->value(QStringLiteral("targetInfos")).toArray()) {
    const QJsonObject info = t.toObject();
    if (info.value(QStringLiteral("type")).toString() != QLatin1String("page")) continue;
    const QString id = info.value(QStringLiteral("targetId")).toString();
    const std::optional<QJsonObject> window =
        m_connection->call(QStringLiteral("Browser.getWindowForTarget"), {{"targetId", id}}, {}, kFindPageTimeoutMs);
    if (!window) continue;
    const QJsonObject b = window->value(QStringLiteral("bounds")).toObject();
    if (b.value(QStringLiteral("windowState")).toString() == QLatin1String("minimized")) continue;
    const int distance = std::max(
        {std::abs(b.value("left").toInt() - rect.left()), std::abs(b.value("top").toInt() - rect.top()),
         std::abs(b.value("width").toInt() - rect.width()), std::abs(b.value("height").toInt() - rect.height())});
    if (distance < best) {
      best = distance;
      candidates.clear();
    }
    if (distance == best) candidates << id;
  }
  for (const QString& id : candidates) {
    const QString session = sessionFor(id);
    if (session.isEmpty()) continue;
    const std::optional<QJsonObject> r = m_connection->call(
        QStringLiteral("Runtime.evaluate"), {{"expression", "document.visibilityState"}, {"returnByValue", true}},
        session, kFindPageTimeoutMs);
    if (!r) continue;
    if (r->value(QStringLiteral("result")).toObject().value(QStringLiteral("value")).toString() !=
        QLatin1String("visible"))
      continue;
    auto page = std::make_shared<ChromiumPage>(m_connection, session, rect, m_requests);
    if (!page->scrollState()) continue;
    return page;
  }
  return nullptr;
}

}  // namespace pictoly

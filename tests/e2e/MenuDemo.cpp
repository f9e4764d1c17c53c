// A program for the end-to-end tests of control and menu captures: a window with a menu bar whose
// "File" menu, a submenu of it and a submenu of that open by themselves (unless started with
// --closed), each once the one before is on the screen. It prints what the tests wait for, each line
// only once the X server has drawn what it reports:
//   "shown" when the window is on the screen;
//   "menu <x> <y> <width> <height>" per open menu (screen pixels), then "ready";
//   "hovered <item>" when an item under the pointer has been drawn highlighted.
#include <xcb/xcb.h>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

QMenu* addItems(QMenu* menu, const QString& name, int count) {
  for (int i = 1; i <= count; ++i) menu->addAction(QStringLiteral("%1 item %2").arg(name).arg(i));
  return menu;
}

// Waits until the X server has carried out everything this program asked of it.
void syncWithServer() {
  if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
    xcb_connection_t* c = x11->connection();
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  }
}

void say(const QString& line) {
  syncWithServer();
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

// Runs `then` after each paint of a widget (once the painted pixels have gone to the server).
class AfterPaint : public QObject {
 public:
  AfterPaint(QWidget* widget, std::function<void()> then) : QObject(widget), m_then(std::move(then)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // The paint runs and is flushed within the current event: the call comes after it.
    if (event->type() == QEvent::Paint) QMetaObject::invokeMethod(this, m_then, Qt::QueuedConnection);
    return false;
  }

 private:
  std::function<void()> m_then;
};

// Runs `then` once, after the first paint of a widget.
void afterFirstPaint(QWidget* widget, std::function<void()> then) {
  auto* once = new bool(false);
  new AfterPaint(widget, [once, then = std::move(then)] {
    if (std::exchange(*once, true)) return;
    then();
  });
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("pictoly menu demo"));
  window.setCentralWidget(new QLabel(QStringLiteral("menus open by themselves")));
  window.setGeometry(200, 150, 600, 400);

  QMenu* file = addItems(window.menuBar()->addMenu(QStringLiteral("File")), QStringLiteral("File"), 5);
  QMenu* more = addItems(file->addMenu(QStringLiteral("More")), QStringLiteral("More"), 1);
  addItems(file, QStringLiteral("Last"), 3);
  QMenu* deeper = addItems(more->addMenu(QStringLiteral("Deeper")), QStringLiteral("Deeper"), 2);

  QString hovered;
  for (QMenu* menu : {file, more, deeper}) {
    QObject::connect(menu, &QMenu::hovered, menu, [&hovered](QAction* action) { hovered = action->text(); });
    new AfterPaint(menu, [&hovered] {
      if (!hovered.isEmpty()) say(QStringLiteral("hovered ") + std::exchange(hovered, QString()));
    });
  }

  const bool closed = app.arguments().contains(QStringLiteral("--closed"));
  afterFirstPaint(&window, [&] {
    say(QStringLiteral("shown"));
    if (!closed) window.menuBar()->setActiveAction(file->menuAction());
  });
  if (!closed) {
    afterFirstPaint(file, [&] { file->setActiveAction(more->menuAction()); });
    afterFirstPaint(more, [&] { more->setActiveAction(deeper->menuAction()); });
    afterFirstPaint(deeper, [&] {
      for (const QMenu* m : {file, more, deeper}) {
        const QRect g = m->geometry();
        say(QStringLiteral("menu %1 %2 %3 %4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()));
      }
      say(QStringLiteral("ready"));
    });
  }
  window.show();
  return app.exec();
}

// A program for the end-to-end tests of control and menu captures: a window with a menu bar whose
// "File" menu, a submenu of it and a submenu of that open by themselves (unless started with
// --closed). When the three are open it prints one line "menu <x> <y> <width> <height>" per menu
// (screen pixels), then "ready".
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>

namespace {

QMenu* addItems(QMenu* menu, const QString& name, int count) {
  for (int i = 1; i <= count; ++i) menu->addAction(QStringLiteral("%1 item %2").arg(name).arg(i));
  return menu;
}

void report(const QList<QMenu*>& menus) {
  for (const QMenu* m : menus) {
    const QRect g = m->geometry();
    std::printf("menu %d %d %d %d\n", g.x(), g.y(), g.width(), g.height());
  }
  std::printf("ready\n");
  std::fflush(stdout);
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
  window.show();
  if (app.arguments().contains(QStringLiteral("--closed"))) return app.exec();

  // One menu after the other, each once the one before is on the screen.
  QTimer::singleShot(800, &window, [&] { window.menuBar()->setActiveAction(file->menuAction()); });
  QTimer::singleShot(1400, &window, [&] { file->setActiveAction(more->menuAction()); });
  QTimer::singleShot(2000, &window, [&] { more->setActiveAction(deeper->menuAction()); });
  QTimer::singleShot(2600, &window, [&] {
    if (file->isVisible() && more->isVisible() && deeper->isVisible()) {
      report({file, more, deeper});
    } else {
      std::printf("menus did not open\n");
      std::fflush(stdout);
    }
  });
  return app.exec();
}

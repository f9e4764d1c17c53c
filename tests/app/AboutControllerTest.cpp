/*
 * Tests AboutController with a fake launcher and a plain main window. One About window is shown
 * and reused, owned by the main window only while that window is visible, and closing it twice
 * does nothing more. Help and the About window's links are handed to the launcher in the order
 * they are asked for.
 */
#include "app/AboutController.h"
#include "app/FrmAbout.h"
#include "fakes/FakeLauncher.h"

#include <QTest>
#include <QWidget>

using namespace pictoly;

class AboutControllerTest : public QObject {
  Q_OBJECT

  struct World {
    FakeLauncher launcher;
    QWidget mainWindow;
    AboutController about{launcher, mainWindow};
    World() { about.setProductPage(QUrl("https://example.org/pictoly")); }
  };

 private slots:
  void oneAboutWindowOwnedByAVisibleMainWindow() {
    World w;
    w.mainWindow.show();
    w.about.showAbout();
    QPointer<FrmAbout> first = w.about.window();
    QVERIFY(first && first->isVisible());
    QCOMPARE(first->parentWidget(), &w.mainWindow);
    w.about.showAbout();
    // A second showAbout reuses the open window instead of making another.
    QCOMPARE(w.about.window(), first.data());

    w.about.closeAbout();
    QVERIFY(!first->isVisible());
    w.about.closeAbout();  // nothing open: nothing to do
  }

  void aHiddenMainWindowOwnsNoAboutWindow() {
    World w;
    w.about.showAbout();
    // The test deletes the window itself when it ends, since it has no parent widget here.
    std::unique_ptr<FrmAbout> about(w.about.window());
    QVERIFY(about->isVisible());
    QCOMPARE(about->parentWidget(), nullptr);
  }

  void linksAndHelpOpenInTheBrowser() {
    World w;
    w.about.openHelp();
    w.about.showAbout();
    std::unique_ptr<FrmAbout> about(w.about.window());
    emit about->linkActivated(QUrl("mailto:someone@example.org"));
    // Help opens the product page set in World, then the link follows.
    QCOMPARE(w.launcher.opened, (QList<QUrl>{QUrl("https://example.org/pictoly"), QUrl("mailto:someone@example.org")}));
  }
};

QTEST_MAIN(AboutControllerTest)
#include "AboutControllerTest.moc"

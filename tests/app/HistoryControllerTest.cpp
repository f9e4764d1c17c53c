/*
 * Drives HistoryController through signals emitted on a real HistoryPage and checks where the
 * chosen picture goes: into the editor through ImageOpening, or to the paint program through the
 * fake launcher. World builds the store, page and opening over a test program folder, and the
 * editor callback records which paths reached the editor. The start-list test waits on the page's
 * loaded signal, which can arrive after the call returns.
 */
#include "app/HistoryController.h"
#include "app/ImageOpening.h"
#include "core/Prompter.h"
#include "fakes/FakeFileManager.h"
#include "fakes/FakeLauncher.h"
#include "history/HistoryPage.h"
#include "history/HistoryStore.h"
#include "output/ImageOpener.h"
#include "output/OutputWorld.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace pictoly;

namespace {

// Answers every question the page might ask with no.
class NoPrompter final : public Prompter {
 public:
  bool ask(const QString&, const QString&) override { return false; }
};

// The history page over a program folder of its own, and the opening it hands pictures to.
struct World {
  test::OutputWorld w;
  // Members are built in declaration order, so the store, opener, opening, page and controller
  // each find the parts they take already constructed; moving a line above what it uses would hand
  // it an unbuilt object.
  HistoryStore history{w.paths.historyDat, w.paths.unsavedDir, w.clock};
  NoPrompter prompter;
  FakeFileManager files;
  FakeLauncher launcher;
  ImageOpener opener{w.settings, w.dialogs, w.messenger};
  ImageOpening opening{opener, w.settings, w.messenger, launcher};
  HistoryPage page{history, w.settings, w.messenger, prompter, files, launcher};
  HistoryController controller{page, opening};

  // The paint program was started on `path`, or the desktop opened it when there is none.
  bool handedToPaint(const QString& path) const {
    // Either a started program got the path among its arguments, or the desktop was asked to open
    // it as a file URL.
    for (const auto& started : launcher.started)
      if (started.arguments.contains(path)) return true;
    return launcher.opened.contains(QUrl::fromLocalFile(path));
  }
};

}  // namespace

class HistoryControllerTest : public QObject {
  Q_OBJECT

 private slots:
  void editOpensTheEntryInTheEditorAndPaintInThePaintProgram_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("decodes");
    QTest::addColumn<bool>("inEditor");
    // Rows read edit, decodes, inEditor: an edit request reaches the editor only when the file
    // decodes, and a paint request never does.
    QTest::newRow("edit") << true << true << true;
    QTest::newRow("edit, not a picture: the paint program") << true << false << false;
    QTest::newRow("paint") << false << true << false;
  }
  void editOpensTheEntryInTheEditorAndPaintInThePaintProgram() {
    QFETCH(bool, edit);
    QFETCH(bool, decodes);
    QFETCH(bool, inEditor);
    World w;
    QStringList shown;
    w.opening.setEditor([&shown](const QImage&, const QString& path) { shown.append(path); });
    const QString path = w.w.appDir + QStringLiteral("entry.png");
    if (decodes) {
      QVERIFY(test::OutputWorld::picture().save(path, "PNG"));
    } else {
      // Text under a .png name, so decoding fails and the edit falls through to the paint program.
      QFile damaged(path);
      QVERIFY(damaged.open(QIODevice::WriteOnly));
      damaged.write("not a picture");
    }
    if (edit) {
      emit w.page.editRequested(path);
    } else {
      emit w.page.paintRequested(path);
    }
    // Exactly one of the two targets must receive the path.
    QCOMPARE(w.handedToPaint(path), !inEditor);
    QCOMPARE(shown, inEditor ? QStringList{path} : QStringList{});
  }

  void aPictureDroppedOnThePageIsOpened() {
    World w;
    const QString path = w.w.appDir + QStringLiteral("dropped.png");
    QVERIFY(test::OutputWorld::picture().save(path, "PNG"));
    // A decodable dropped picture goes to the editor, and the launcher starts nothing.
    emit w.page.urlsDropped({QUrl::fromLocalFile(path)});
    QCOMPARE(w.opening.editorFileName(), path);
    QVERIFY(w.launcher.started.isEmpty());
  }

  void theStartListShowsEveryEntry() {
    World w;
    QSignalSpy loaded(&w.page, &HistoryPage::loaded);
    // Choosing filter 2 starts a load; QTRY waits for its loaded signal before the start list
    // resets the filter to 0 and loads a second time.
    w.page.chooseFilter(2);
    QTRY_COMPARE(loaded.count(), 1);
    w.controller.showStartList();
    QTRY_COMPARE(loaded.count(), 2);
    QCOMPARE(w.page.filter(), 0);
  }
};

QTEST_MAIN(HistoryControllerTest)
#include "HistoryControllerTest.moc"

/*
 * Drives the text tool inside a shown EditorView with mouse events sent through Qt's event
 * dispatch, then checks the text box it makes, how often the text dialog opens and text is
 * committed, the document's frame and history, and that committed pixels match what the view
 * painted. Each test builds a World: settings in a temporary folder, tool options, a document
 * holding a 300 by 200 white preview, the view, a manual timer source and a counting text-editing
 * stub. The tool is made last from that context and installed into the view, so every field it
 * uses already exists. Fields are constructed in declaration order, which the later ones rely on.
 */
#include "editor/EditorDocument.h"
#include "editor/tools/FrameHandles.h"
#include "editor/tools/TextEditing.h"
#include "editor/tools/TextTool.h"
#include "editor/tools/ToolOptions.h"
#include "editor/tools/ToolRegistry.h"
#include "editor/window/EditorView.h"
#include "settings/ConfigStore.h"
#include "settings/Settings.h"
#include "support/ManualTimerSource.h"

#include <QTemporaryDir>
#include <QTest>

using namespace pictoly;

namespace {

// Counts dialog openings and committed texts; the other hooks do nothing, so the tests see only
// these two effects.
struct CountingTextEditing final : TextEditing {
  void openTextDialog() override { ++opened; }
  void closeTextDialog() override {}
  void showTextMenu() override {}
  void textCommitted(const QString&) override { ++committed; }
  int opened = 0;
  int committed = 0;
};

QImage white(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace

// The text tool in a shown view, driven by the mouse events Qt delivers.
class TextToolViewTest : public QObject {
  Q_OBJECT

  struct World {
    // The text-editing stub is hooked into the context and the preview is opened before the view
    // is shown and handed the tool.
    World() {
      settings.loadAtStartup();
      settings.setText(keys::FontName, QStringLiteral("DejaVu Sans"));
      context.textEditing = &editing;
      document.openPreview(white(QSize(300, 200)));
      view.resize(400, 300);
      view.show();
      view.setTool(tool.get());
    }
    // Casts to reach text-only queries such as hasBox(); the tool was made with ToolId::Text.
    TextTool& text() { return *dynamic_cast<TextTool*>(tool.get()); }
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
      // The changed button is always the left one, while buttons gives what stays held after the
      // event: pressed for a press, none for a release.
      QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
      QCoreApplication::sendEvent(&view, &event);
    }
    void press(QPoint at) { send(QEvent::MouseButtonPress, at, Qt::LeftButton); }
    // A move changes no button but reports the left one held, which is what makes it count as a
    // drag.
    void moveWithButton(QPoint at) {
      QMouseEvent move(QEvent::MouseMove, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton,
                       Qt::NoModifier);
      QCoreApplication::sendEvent(&view, &move);
    }
    void release(QPoint at) { send(QEvent::MouseButtonRelease, at, Qt::NoButton); }
    void drag(QPoint from, QPoint to) {
      press(from);
      // Passing through the midpoint gives the tool at least one intermediate move before the end
      // point.
      moveWithButton((from + to) / 2);
      moveWithButton(to);
      release(to);
    }

    QTemporaryDir dir;
    ConfigStore store{dir.filePath(QStringLiteral("config.ini")), dir.filePath(QStringLiteral("skins.sc"))};
    Settings settings{store, {dir.path() + u'/', dir.path() + u'/', dir.path() + u'/'}};
    ToolOptions options{settings};
    EditorDocument document;
    EditorView view{document};
    test::ManualTimerSource timers;
    CountingTextEditing editing;
    ToolContext context{view.toolCanvas(), options, timers, [] { return 0.5; }};
    // Built last because it takes the context, which in turn needs the view's canvas, the options
    // and the timers.
    std::unique_ptr<EditorTool> tool = makeTool(ToolId::Text, context);
  };

 private slots:
  void aDoubleClickMakesOneDefaultBox() {
    World w;
    // Press, release, double-click, release: the second press lands inside the new box.
    w.press({20, 30});
    w.release({20, 30});
    w.send(QEvent::MouseButtonDblClick, {20, 30}, Qt::LeftButton);
    w.release({20, 30});
    QVERIFY(w.text().hasBox());
    // The double-click makes a box of the default size 213 by 107 anchored at the click point, and
    // the document's frame follows it.
    QCOMPARE(w.text().box(), QRect(20, 30, 213, 107));
    QCOMPARE(w.editing.opened, 1);
    QVERIFY(w.document.isSel());
    QCOMPARE(w.document.frame(), QRect(20, 30, 213, 107));
    // History index 1 matches a fresh preview, so opening the box adds no history step.
    QCOMPARE(w.document.history().histIdx(), 1);
  }

  void theTextPressedAwayIsTheTextTheViewShowed() {
    World w;
    w.settings.setBool(keys::FontShadow, true);
    const QRect box(30, 20, 200, 120);
    w.drag(box.topLeft(), box.topLeft() + QPoint(box.width(), box.height()));
    QCOMPARE(w.text().box(), box);
    w.text().setRawText(QStringLiteral("视图与图片 agree\r\nsecond line"));
    const QImage shown = w.view.grab().toImage();
    if (shown.devicePixelRatio() != 1.0) QSKIP("the comparison is pixel for pixel at a ratio of 1");
    // Clicking outside commits: history goes from 1 to 2 and the stub sees one commit.
    w.press({280, 180});  // outside the box: the text goes into the image
    w.release({280, 180});
    QCOMPARE(w.document.history().histIdx(), 2);
    QCOMPARE(w.editing.committed, 1);
    // The click outside made a new default box there, cut to the image.
    QCOMPARE(w.document.frame(), QRect(280, 180, 20, 20));
    const QImage& image = w.document.image();
    int inked = 0;
    // Only the box's interior is compared; points on a handle grown by one pixel on each side are
    // skipped, since the grabbed view may show handles there.
    for (int y = box.top() + 1; y < box.bottom(); ++y)
      for (int x = box.left() + 1; x < box.right(); ++x) {
        bool onHandle = false;
        for (int handle = 0; handle < kHandleCount; ++handle)
          onHandle |= handleRect(box, handle).adjusted(-1, -1, 1, 1).contains(x, y);
        if (onHandle) continue;
        // Each image point is mapped through the viewport's image-to-canvas transform to find the
        // view pixel that showed it.
        const QPoint canvas = w.view.viewport().imageToCanvas().map(QPoint(x, y));
        QCOMPARE(QColor(shown.pixel(canvas)).name(), QColor(image.pixel(x, y)).name());
        inked += image.pixel(x, y) != qRgb(255, 255, 255);
      }
    // More than 100 non-white pixels proves text was actually drawn, so matching white on white
    // cannot pass alone.
    QVERIFY(inked > 100);
  }
};

QTEST_MAIN(TextToolViewTest)
#include "TextToolViewTest.moc"

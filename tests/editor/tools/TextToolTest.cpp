/*
 * Checks the text tool's life cycle against a TextEditing that counts dialog opens, closes, menus
 * and committed texts. A click or drag on the image makes a box, clipped to the image, that
 * becomes the canvas's rectangle selection and opens the dialog; setRawText fills the box and
 * repaints it. Pressing outside, a right click beside the box, or commitPendingObject renders the
 * text into the image as one commit. A box left empty changes neither image nor history.
 */
#include "editor/tools/TextTool.h"

#include "editor/text/TextStyle.h"
#include "editor/tools/FrameHandles.h"
#include "editor/tools/TextEditing.h"
#include "editor/tools/ToolWorld.h"

#include <gtest/gtest.h>

namespace pictoly::test {
namespace {

// The editor around the tool: counts what the tool asks of it.
struct RecordingTextEditing final : TextEditing {
  void openTextDialog() override { ++opened; }
  // onClose runs after the count, so a test can make the dialog call back into the tool while it
  // closes.
  void closeTextDialog() override {
    ++closed;
    if (onClose) onClose();
  }
  void showTextMenu() override { ++menus; }
  void textCommitted(const QString& rawText) override { committed.append(rawText); }
  int opened = 0;
  int closed = 0;
  int menus = 0;
  QStringList committed;
  // What the dialog does as it closes (it tells the tool).
  std::function<void()> onClose;
};

class TextToolTest : public ::testing::Test {
 protected:
  explicit TextToolTest(QSize size = QSize(400, 300)) : world(ToolWorld::blank(size)) {
    // The editing hook and the font name are in place before the tool is made from the context.
    world.context.textEditing = &editing;
    world.settings.setText(keys::FontName, QStringLiteral("DejaVu Sans"));
    made = world.tool(ToolId::Text);
    // made owns the tool, and tool is a non-owning TextTool view of it for the text-only calls;
    // resetting made destroys the tool.
    tool = dynamic_cast<TextTool*>(made.get());
  }

  void drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    // Passing through the midpoint makes the tool see a move between press and release.
    ToolWorld::stroke(*tool, {from, (from + to) / 2, to}, button);
  }
  void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) { ToolWorld::stroke(*tool, {at}, button); }
  // A box at `rect` holding `text`, as a drag and the dialog's typing make it.
  void boxWithText(const QRect& rect, const QString& text) {
    // Releasing at top-left plus the size yields exactly rect, so the release point lies one past
    // the last pixel. For example, a drag from (100,100) to (180,140) gives QRect(100,100,80,40).
    drag(rect.topLeft(), rect.topLeft() + QPoint(rect.width(), rect.height()));
    ASSERT_EQ(tool->box(), rect);
    tool->setRawText(text);
  }

  ToolWorld world;
  RecordingTextEditing editing;
  std::unique_ptr<EditorTool> made;
  TextTool* tool = nullptr;
};

struct ClickCase {
  const char* what;
  QPoint at;
  QRect box;
};

TEST_F(TextToolTest, AClickMakesTheDefaultBoxClippedToTheImage) {
  // A click gives a 213 by 107 box at the point, cut at the 400 by 300 image: at x 300 only 100
  // columns remain, and at (350,250) only 50 by 50.
  const ClickCase cases[] = {{"inside", {10, 20}, {10, 20, 213, 107}},
                             {"near the right edge", {300, 50}, {300, 50, 100, 107}},
                             {"near the bottom right corner", {350, 250}, {350, 250, 50, 50}}};
  for (const ClickCase& c : cases) {
    const int opened = editing.opened;
    click(c.at);
    ASSERT_TRUE(tool->hasBox()) << c.what;
    EXPECT_EQ(tool->box(), c.box) << c.what;
    EXPECT_EQ(world.canvas.selection(), (SelectionFrame{c.box, FrameShape::Rect})) << c.what << ": the box is IsSel";
    EXPECT_EQ(editing.opened, opened + 1) << c.what;
    tool->dialogClosed();  // empty: the box goes
    EXPECT_FALSE(tool->hasBox()) << c.what;
    EXPECT_FALSE(world.canvas.selection()) << c.what;
  }
  EXPECT_EQ(world.canvas.commits(), 0);
}

TEST_F(TextToolTest, AClickBesideTheImageMakesNoBox) {
  // x 450 lies beyond the 400 pixel wide image, so no box is made and no dialog opens.
  click({450, 100});
  EXPECT_FALSE(tool->hasBox());
  EXPECT_EQ(editing.opened, 0);
}

TEST_F(TextToolTest, ADragMakesTheBoxClippedToTheImageAndOpensTheDialog) {
  // The corners are normalised to (350,100) and (500,200), then cut at x 400 to a width of 50.
  drag({350, 200}, {500, 100});
  ASSERT_TRUE(tool->hasBox());
  EXPECT_EQ(tool->box(), QRect(350, 100, 50, 100));
  EXPECT_EQ(editing.opened, 1);
  EXPECT_TRUE(tool->hasFloatingObject());
  EXPECT_FALSE(tool->hasPendingObject()) << "an empty box changes nothing";
}

TEST_F(TextToolTest, MovingAndResizingKeepTheDialogAndClipTheBox) {
  boxWithText(QRect(100, 100, 80, 40), QStringLiteral("移动"));
  // Dragging from inside the box moves it by the drag, (30,-20), without resizing it.
  drag({110, 110}, {140, 90});
  EXPECT_EQ(tool->box(), QRect(130, 80, 80, 40));
  // The grab point stays in the image, the part of the box beyond it is cut on release.
  drag({200, 100}, {420, 100});
  EXPECT_EQ(tool->box(), QRect(324, 80, 76, 40));
  // Handle 4 moves the bottom-right corner, as the change from 76 by 40 to 56 by 70 shows.
  const QPoint corner = handleRect(tool->box(), 4).center();
  drag(corner, corner + QPoint(-20, 30));
  EXPECT_EQ(tool->box(), QRect(324, 80, 56, 70));
  EXPECT_EQ(editing.opened, 1) << "only a new frame opens the dialog";
  EXPECT_EQ(tool->rawText(), QStringLiteral("移动"));
  EXPECT_EQ(world.canvas.commits(), 0);
  EXPECT_EQ(world.canvas.selection()->rect, tool->box());
}

TEST_F(TextToolTest, APressOutsideRendersTheTextAsOneStateAndStartsANewBox) {
  const QImage before = world.canvas.image().copy();
  boxWithText(QRect(20, 20, 200, 60), QStringLiteral("测试 Text"));
  EXPECT_TRUE(tool->hasPendingObject());
  // The press outside renders the pending text, committing only the box's area. The same drag then
  // starts a new, empty box and opens the dialog a second time.
  drag({250, 150}, {350, 250});
  EXPECT_EQ(world.canvas.commits(), 1);
  EXPECT_EQ(editing.committed, QStringList{QStringLiteral("测试 Text")});
  EXPECT_GT(countPixels(world.canvas.image(), kBlack, QRect(20, 20, 200, 60)), 0) << "text in edForeColor";
  EXPECT_EQ(world.canvas.image().copy(QRect(0, 0, 400, 20)), before.copy(QRect(0, 0, 400, 20)));
  EXPECT_EQ(world.canvas.commitAreas.front(), QRect(20, 20, 200, 60));
  EXPECT_EQ(tool->box(), QRect(250, 150, 100, 100));
  EXPECT_TRUE(tool->rawText().isEmpty());
  EXPECT_EQ(editing.opened, 2);
}

TEST_F(TextToolTest, AnEmptyBoxLeavesImageAndHistoryAsTheyWere) {
  const QImage before = world.canvas.image().copy();
  // An empty box ends here in three ways: the dialog closing after the text was cleared,
  // commitPendingObject, and a press outside. None of them commits or reports text.
  drag({20, 20}, {200, 100});
  tool->setRawText(QStringLiteral("typed, then deleted"));
  tool->setRawText(QString());
  tool->dialogClosed();
  EXPECT_FALSE(tool->hasBox());
  drag({20, 20}, {200, 100});
  tool->commitPendingObject();
  drag({20, 20}, {200, 100});
  click({300, 250});  // a press outside
  EXPECT_EQ(world.canvas.image(), before);
  EXPECT_EQ(world.canvas.commits(), 0);
  EXPECT_TRUE(editing.committed.isEmpty());
}

TEST_F(TextToolTest, ClosingTheDialogKeepsABoxWithText) {
  boxWithText(QRect(20, 20, 200, 60), QStringLiteral("留下"));
  // With text in it, the box outlives the dialog until something commits it, and the commit then
  // drops both box and selection.
  tool->dialogClosed();
  EXPECT_TRUE(tool->hasBox());
  tool->commitPendingObject();
  EXPECT_EQ(world.canvas.commits(), 1);
  EXPECT_FALSE(tool->hasBox());
  EXPECT_FALSE(world.canvas.selection());
  EXPECT_GE(editing.closed, 1);
}

TEST_F(TextToolTest, TheDialogTellingTheToolItClosedChangesNothingMore) {
  // The close callback re-enters dialogClosed during the commit, and the test still expects one
  // commit and one committed text.
  editing.onClose = [this] { tool->dialogClosed(); };
  boxWithText(QRect(20, 20, 200, 60), QStringLiteral("一次"));
  tool->commitPendingObject();
  EXPECT_EQ(world.canvas.commits(), 1);
  EXPECT_EQ(editing.committed.size(), 1);
  // A change of tool leaves an empty box: the tool goes and its dialog with it.
  drag({20, 20}, {200, 100});
  const int closed = editing.closed;
  // Destroying the tool with an empty box closes the dialog once and commits nothing.
  made.reset();
  EXPECT_EQ(editing.closed, closed + 1);
  EXPECT_EQ(world.canvas.commits(), 1);
}

TEST_F(TextToolTest, TheRightButtonShowsTheMenuCommittingABoxReleasedBeside) {
  boxWithText(QRect(20, 20, 200, 60), QStringLiteral("菜单"));
  // A right click inside the box only shows the menu; one outside the box shows the menu and
  // commits the box.
  click({50, 50}, Qt::RightButton);
  EXPECT_EQ(editing.menus, 1);
  EXPECT_TRUE(tool->hasBox());
  EXPECT_EQ(world.canvas.commits(), 0);
  click({300, 200}, Qt::RightButton);
  EXPECT_EQ(editing.menus, 2);
  EXPECT_FALSE(tool->hasBox());
  EXPECT_EQ(world.canvas.commits(), 1);
  EXPECT_EQ(editing.committed, QStringList{QStringLiteral("菜单")});
}

TEST_F(TextToolTest, TheBoxGoesWithTheDocumentsFrame) {
  boxWithText(QRect(20, 20, 200, 60), QString());
  world.canvas.setSelection(std::nullopt);  // undo removed the frame
  // Losing the canvas selection takes the box and its floating object with it.
  EXPECT_FALSE(tool->hasBox());
  EXPECT_FALSE(tool->hasFloatingObject());
}

TEST_F(TextToolTest, TypingRepaintsTheBox) {
  boxWithText(QRect(20, 20, 200, 60), QString());
  // Cleared first, so only the repaint caused by typing is seen.
  world.canvas.repainted = QRect();
  tool->setRawText(QStringLiteral("a"));
  EXPECT_TRUE(world.canvas.repainted.contains(QRect(20, 20, 200, 60)));
  EXPECT_EQ(tool->laidOutText(), QStringLiteral("a"));
}

TEST_F(TextToolTest, TheLiveTextWrapsToTheBoxWidth) {
  boxWithText(QRect(10, 10, 120, 200), QStringLiteral("one two three four five six seven   "));
  // Lines come back joined by CRLF and none ends in a space. Joining them with single spaces gives
  // the words back with the trailing spaces dropped.
  const QStringList lines = tool->laidOutText().split(QStringLiteral("\r\n"));
  EXPECT_GT(lines.size(), 1);
  for (const QString& line : lines) EXPECT_FALSE(line.endsWith(u' ')) << qPrintable(line);
  EXPECT_EQ(lines.join(u' '), QStringLiteral("one two three four five six seven"));
}

// What lies in the box but off its outline and handles: the text only.
bool underTextOnly(const QRect& box, QPoint p) {
  // The inset by one drops the outline, and handles grown by one pixel are dropped too, because
  // the shown image draws frame and handles that the committed one lacks.
  if (!box.adjusted(1, 1, -1, -1).contains(p)) return false;
  for (int handle = 0; handle < kHandleCount; ++handle)
    if (handleRect(box, handle).adjusted(-1, -1, 1, 1).contains(p)) return false;
  return true;
}

struct LookCase {
  const char* what;
  bool shadow;
  int background;
  int align;
  int valign;
  double points;
};

TEST_F(TextToolTest, TheCommittedTextIsWhatTheBoxShowed) {
  // Each case sets shadow, background style, both alignments and point size. The preview from
  // shown must then match the committed image pixel for pixel outside the frame and handles, and
  // more than 50 inked pixels are required, so an empty render cannot pass.
  const LookCase cases[] = {{"plain", false, 0, 2, 2, 12},
                            {"shadow, background, right, bottom", true, 1, 1, 1, 20},
                            {"left, top, large", true, 0, 0, 0, 48},
                            {"taller than the box", false, 1, 2, 2, 36}};
  world.options.setBackColor(0x00A0F0F0);
  world.options.setForeColor(0x00301020);
  const QRect box(30, 40, 220, 110);
  for (const LookCase& c : cases) {
    world.settings.setBool(keys::FontShadow, c.shadow);
    world.options.setStyle(StyleChoice::TextBackground, c.background);
    world.settings.setInt(keys::FontAlign, c.align);
    world.settings.setInt(keys::FontVAlign, c.valign);
    world.settings.setReal(keys::FontSize, c.points);
    // Called once the settings are written, before the box for this case is made.
    tool->textSettingsChanged();
    // A fresh image for each case keeps earlier commits out of the comparison; the four commits
    // are still counted at the end.
    world.canvas.setImage(ToolWorld::blank(QSize(400, 300)));
    boxWithText(box, QStringLiteral("预览与提交 agree\r\nline two with more words in it"));
    const QImage shown = world.canvas.shown(*tool);
    tool->commitPendingObject();
    const QImage& committed = world.canvas.image();
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < committed.height(); ++y)
      for (int x = 0; x < committed.width(); ++x) {
        const QPoint p(x, y);
        if (box.adjusted(-1, -1, 1, 1).contains(p) && !underTextOnly(box, p)) continue;
        differing += shown.pixel(p) != committed.pixel(p);
        inked += committed.pixel(p) != kWhite;
      }
    EXPECT_EQ(differing, 0) << c.what;
    EXPECT_GT(inked, 50) << c.what;
  }
  EXPECT_EQ(world.canvas.commits(), 4);
}

}  // namespace
}  // namespace pictoly::test

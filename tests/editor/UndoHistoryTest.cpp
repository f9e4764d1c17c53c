/*
 * Tests UndoHistory, which keeps earlier pixels of changed areas, or whole earlier images, instead
 * of full copies of every state. A letter script drives pushes, undo, redo and restore, then
 * checks the image, histIdx, redoLimit and the undo and redo flags. Byte counts check that only
 * the changed area is kept and that undone states are dropped by a new push. Random sequences are
 * compared with a model that stores every state as a full copy. Each push is made after the image
 * has changed and passes the pixels from before the change.
 */
#include <gtest/gtest.h>

#include "editor/UndoHistory.h"

#include <QPainter>
#include <random>
#include <string>

namespace pictoly {
namespace {

// A white fill makes the first state known, so any painted change differs from it.
QImage blankImage(QSize size = {40, 30}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(qRgb(255, 255, 255));
  return image;
}

// Paints `colour` over `area` of `image` and records the change as the editor does: the earlier pixels of
// the area's bounding rectangle first, then the paint, then the push.
void paintChange(UndoHistory& history, QImage& image, const QRegion& area, QRgb colour) {
  // The copy is taken before painting, because pushChange receives the already changed image
  // together with the old pixels of the area's bounding rectangle.
  const QImage before = image.copy(area.boundingRect());
  QPainter painter(&image);
  for (const QRect& rect : area) painter.fillRect(rect, QColor(colour));
  painter.end();
  history.pushChange(image, area, before);
}

// std::exchange puts the new image in place and hands the old one, possibly of another size, to
// pushWholeImage.
void wholeChange(UndoHistory& history, QImage& image, QSize newSize, QRgb colour) {
  QImage replaced = blankImage(newSize);
  replaced.fill(colour);
  history.pushWholeImage(std::exchange(image, replaced));
}

// A history driven by a script of letters: c a change of a few pixels, w a whole image of another size,
// e a change of no pixels, u undo, r redo, R restore. `pushed[n]` is the image after the n-th push
// (`pushed[0]` the first state), so a row names the state it expects by its push number.
struct Scripted {
  UndoHistory history;
  QImage image = blankImage();
  std::vector<QImage> pushed{image};

  void run(const std::string& script) {
    for (const char op : script) {
      // n is the number of pushes so far plus one, so each change gets its own place and colour.
      // After one push n is 2, and 'c' paints a 5 by 4 rectangle at (2, 2) with red 40.
      const int n = static_cast<int>(pushed.size());
      switch (op) {
        case 'c':
          paintChange(history, image, QRect(n, n, 5, 4), qRgb(n * 20, 0, 0));
          break;
        case 'w':
          wholeChange(history, image, QSize(20 + n, 10 + n), qRgb(0, n * 20, 0));
          break;
        case 'e':
          paintChange(history, image, QRegion(), 0);
          break;
        case 'u':
          history.undo(image);
          break;
        case 'r':
          history.redo(image);
          break;
        case 'R':
          history.restore(image);
          break;
      }
      // Only the three pushing letters record a state, so indices of pushed match push numbers,
      // and undo and redo leave pushed alone.
      if (op == 'c' || op == 'w' || op == 'e') pushed.push_back(image);
    }
  }
};

struct HistoryCase {
  const char* name;
  const char* script;
  // histIdx is one past the current state's push number, starting at 1 for the first state.
  // redoLimit is the highest histIdx that redo can reach.
  int expectedPush;  // which pushed image is current
  int histIdx;
  int redoLimit;
  bool canUndo, canRedo;
};

class UndoHistoryScriptTest : public ::testing::TestWithParam<HistoryCase> {};

TEST_P(UndoHistoryScriptTest, ReachesTheStateAndLimits) {
  const HistoryCase& c = GetParam();
  Scripted s;
  s.run(c.script);
  EXPECT_EQ(s.image, s.pushed.at(c.expectedPush));
  EXPECT_EQ(s.history.histIdx(), c.histIdx);
  EXPECT_EQ(s.history.redoLimit(), c.redoLimit);
  EXPECT_EQ(s.history.canUndo(), c.canUndo);
  EXPECT_EQ(s.history.canRedo(), c.canRedo);
}

// In "cccuuc" states 1 to 3 are made and undone back to state 1 (histIdx 2). The new change
// becomes push 4 at histIdx 3 and the limit falls to 3, so the undone states are gone. In "cccR"
// restore jumps to state 0 but the limit stays 4.
INSTANTIATE_TEST_SUITE_P(
    States, UndoHistoryScriptTest,
    ::testing::Values(HistoryCase{"freshPreview", "", 0, 1, 1, false, false},
                      HistoryCase{"undoRedoRestoreOnFreshDoNothing", "urR", 0, 1, 1, false, false},
                      HistoryCase{"oneStroke", "c", 1, 2, 2, true, false},
                      HistoryCase{"oneStrokeUndone", "cu", 0, 1, 2, false, true},
                      HistoryCase{"oneStrokeUndoneRedone", "cur", 1, 2, 2, true, false},
                      HistoryCase{"redoAtTheLimitDoesNothing", "crr", 1, 2, 2, true, false},
                      HistoryCase{"threeChangesUndoTwiceThenChange", "cccuuc", 4, 3, 3, true, false},
                      HistoryCase{"threeChangesUndoTwiceThenUndoAgain", "cccuucu", 1, 2, 3, true, true},
                      HistoryCase{"restoreAfterThree", "cccR", 0, 1, 4, false, true},
                      HistoryCase{"restoreThenRedoThrice", "cccRrrr", 3, 4, 4, true, false},
                      HistoryCase{"restoreThenRedoOnce", "cccRr", 1, 2, 4, true, true},
                      HistoryCase{"restoreAfterUndoKeepsTheLimit", "cccuR", 0, 1, 4, false, true},
                      HistoryCase{"restoreThenChange", "cccRc", 4, 2, 2, true, false},
                      HistoryCase{"wholeImageUndone", "cwcuu", 1, 2, 4, true, true},
                      HistoryCase{"wholeImageRestoredAndRedone", "cwcRrrr", 3, 4, 4, true, false},
                      HistoryCase{"changeOfNoPixelsIsAState", "ceu", 1, 2, 3, true, true},
                      HistoryCase{"overlappingUndoRedo", "cccccuuuuurrrrr", 5, 6, 6, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UndoHistoryTest, PatchesOnlyTheChangedAreaAndDropsUnreachableStates) {
  UndoHistory history;
  QImage image = blankImage({400, 300});
  for (int i = 0; i < 10; ++i) paintChange(history, image, QRect(i * 20, i * 10, 20, 20), qRgb(i, 0, 0));
  // Ten 20 by 20 patches at 4 bytes per RGB32 pixel take 10 × 1600 = 16000 bytes.
  EXPECT_EQ(history.memoryBytes(), 10 * 20 * 20 * 4);

  history.undo(image);
  history.undo(image);
  EXPECT_EQ(history.memoryBytes(), 10 * 20 * 20 * 4) << "undone states stay reachable by redo";
  paintChange(history, image, QRect(0, 0, 10, 10), qRgb(9, 9, 9));
  // The new push drops the two undone patches, leaving 8, and adds a 10 by 10 patch of 400 bytes.
  EXPECT_EQ(history.memoryBytes(), 8 * 20 * 20 * 4 + 10 * 10 * 4);

  wholeChange(history, image, {100, 50}, qRgb(1, 2, 3));
  // A whole-image change keeps the full previous 400 by 300 image, which is 480000 bytes.
  EXPECT_EQ(history.memoryBytes(), 8 * 20 * 20 * 4 + 10 * 10 * 4 + 400 * 300 * 4);

  // Parts of an area beyond the image keep nothing.
  paintChange(history, image, QRect(90, 40, 20, 20), qRgb(4, 5, 6));
  // The image is now 100 by 50, so only 10 by 10 of the 20 by 20 rectangle at (90, 40) lies inside
  // it, and 400 bytes are kept.
  EXPECT_EQ(history.memoryBytes(), 8 * 20 * 20 * 4 + 10 * 10 * 4 + 400 * 300 * 4 + 10 * 10 * 4);
}

// The reference: every state a full copy, exactly as the states are described.
struct FullCopyModel {
  // Index 0 holds the first state. A push writes at histIdx and sets redoLimit to the new histIdx,
  // so any later entries are out of reach.
  std::vector<QImage> states;
  int histIdx = 1;
  int redoLimit = 1;

  void push(const QImage& image) {
    // The vector grows only when pushing at its end; after undo the slot already exists and is
    // overwritten.
    if (static_cast<int>(states.size()) <= histIdx) states.resize(histIdx + 1);
    states[histIdx] = image.copy();
    ++histIdx;
    redoLimit = histIdx;
  }
  // The current state sits at histIdx - 1 because histIdx counts the first state as 1.
  QImage current() const { return states[histIdx - 1]; }
};

TEST(UndoHistoryTest, RandomSequencesMatchFullCopies) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    // The result lies in 0 to n - 1.
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    UndoHistory history;
    QImage image = blankImage({24, 18});
    FullCopyModel model{{image.copy()}};
    for (int step = 0; step < 300; ++step) {
      // Ops 0 to 2 paint rectangles, 3 a two-rectangle region, 4 a whole image, 5 and 6 undo, 7
      // and 8 redo, and 9 restores.
      const int op = below(10);
      const QRgb colour = qRgb(below(256), below(256), below(256));
      if (op <= 2) {
        // Offsets down to -3 and sizes from 0 give rectangles partly outside the 24 by 18 image
        // and empty ones. This covers clipping and changes of no pixels.
        const QRect rect(below(30) - 3, below(24) - 3, below(12), below(12));
        paintChange(history, image, rect, colour);
        model.push(image);
      } else if (op == 3) {
        // Two overlapping strokes in one step.
        QRegion area(below(20), below(14), 1 + below(8), 1 + below(8));
        area += QRect(below(20), below(14), 1 + below(8), 1 + below(8));
        paintChange(history, image, area, colour);
        model.push(image);
      } else if (op == 4) {
        wholeChange(history, image, QSize(5 + below(30), 5 + below(30)), colour);
        model.push(image);
      } else if (op <= 6) {
        history.undo(image);
        // The model's rules: undo stops at the first state, redo stops at redoLimit, and restore
        // goes to the first state without touching the limit.
        if (model.histIdx >= 2) --model.histIdx;
      } else if (op <= 8) {
        history.redo(image);
        if (model.histIdx < model.redoLimit) ++model.histIdx;
      } else {
        history.restore(image);
        model.histIdx = 1;
      }
      // ASSERT ends the run at the first divergence, so the failing seed and step are reported
      // once.
      ASSERT_EQ(history.histIdx(), model.histIdx) << "seed " << seed << " step " << step;
      ASSERT_EQ(history.redoLimit(), model.redoLimit) << "seed " << seed << " step " << step;
      ASSERT_EQ(image, model.current()) << "seed " << seed << " step " << step;
    }
  }
}

}  // namespace
}  // namespace pictoly

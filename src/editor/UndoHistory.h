#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

namespace pictoly {

// Every state of the edited image since it was opened, for undo, redo and restore to the first state.
//
// States count as `HistImg` entries: `histIdx()` states up to and including the current one, `redoLimit()`
// states reachable by redo. A state is not kept as a copy of the image: each step between two neighbouring
// states holds only the pixels of the area it changed, on the side the image does not show now (the
// earlier pixels while the step is applied, the later ones once it is undone); undo and redo swap them with
// the image. A step that replaces the whole image (a new size, a transform) keeps the other whole image once.
// The caller keeps the current image; every call that moves between states takes it by reference.
class UndoHistory {
 public:
  // A fresh document: the current image is the only state (HistIdx 1, redo limit 1).
  void reset();

  // A change of `image` inside `area` has just been made; `before` holds the earlier pixels of
  // area.boundingRect(). Drops the states beyond the current one, then the new state becomes current.
  // An empty area records a state identical to the previous one, as every finished change pushes one.
  void pushChange(const QImage& image, const QRegion& area, const QImage& before);
  // The whole image was replaced (possibly by one of another size); `before` is the earlier image.
  void pushWholeImage(QImage before);

  // Each returns false and changes nothing when its state is not reachable.
  bool undo(QImage& image);
  bool redo(QImage& image);
  // Back to the first state; the redo limit stays, so redo walks forward through the later states again.
  bool restore(QImage& image);

  int histIdx() const { return m_current + 1; }
  int redoLimit() const { return static_cast<int>(m_steps.size()) + 1; }
  bool canUndo() const { return histIdx() >= 2; }
  bool canRedo() const { return histIdx() < redoLimit(); }

  // Bytes of pixels held for the states besides the current image.
  qint64 memoryBytes() const;

 private:
  struct Patch {
    QPoint at;
    QImage pixels;
  };
  // Moves the image from the state before step `index` to the state after it, or back: both are one swap.
  struct Step {
    std::vector<Patch> patches;
    QImage whole;  // set for a whole-image step
  };
  void swapStep(Step& step, QImage& image);

  std::vector<Step> m_steps;  // m_steps[i] leads from state i to state i + 1
  int m_current = 0;          // index of the current state
};

}  // namespace pictoly

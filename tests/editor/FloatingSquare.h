#pragma once

#include "editor/EditorDocument.h"

#include <QImage>
#include <QRect>

namespace pictoly::test {

// A pasted picture floating over `document` from construction until the document merges it: a white
// square of `side` pixels at (0, 0), merged as one change.
struct FloatingSquare final : PendingObjectCommitter {
  FloatingSquare(EditorDocument& document, int side) : document(document), side(side) {
    document.setPendingObjectCommitter(this);
  }
  ~FloatingSquare() { document.setPendingObjectCommitter(nullptr); }
  FloatingSquare(const FloatingSquare&) = delete;
  FloatingSquare& operator=(const FloatingSquare&) = delete;

  bool hasPendingObject() const override { return floating; }
  void commitPendingObject() override {
    if (!floating) return;
    floating = false;
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(Qt::white);
    document.commitPixels(QRect(0, 0, side, side), square);
  }

  EditorDocument& document;
  int side;
  bool floating = true;
};

}  // namespace pictoly::test

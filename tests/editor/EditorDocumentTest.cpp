/*
 * GoogleTest suite for `EditorDocument`, which holds the edited image, its undo history, the
 * selection and a caption. The tests open a preview or a file, commit pixels into areas, and move
 * with undo, redo and restore. They check the history index, the pixels and the signals
 * (captionChanged, imageChanged, sizeChanged, viewReset, historyChanged). A
 * `PendingObjectCommitter` set on the document is asked to merge its floating object before
 * whole-image commands. The scale helpers from ScaleItems are checked against size limits.
 */
#include <gtest/gtest.h>

#include "core/ProductInfo.h"
#include "editor/EditorDocument.h"
#include "editor/ScaleItems.h"

#include <QSignalSpy>

namespace pictoly {
namespace {

// RGB32 matches the format the document keeps, so whole images can be compared directly.
QImage filled(QSize size, QRgb colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// ARGB32 on purpose: opening the file must convert it to RGB32.
QImage pictureFile() {
  QImage picture(3, 2, QImage::Format_ARGB32);
  picture.fill(qRgb(0, 0, 255));
  return picture;
}

// A preview has a fixed caption; a file's caption uses only the file name. setDocumentPath changes
// the caption but not origFileName, and the two captionChanged signals are the open and the
// rename.
TEST(EditorDocumentTest, CaptionsFollowTheMode) {
  EditorDocument document;
  document.openPreview(filled({8, 8}, qRgb(1, 1, 1)));
  EXPECT_EQ(document.caption(), QStringLiteral("捕捉预览 - ") + productName());
  EXPECT_FALSE(document.isFileMode());

  QSignalSpy captions(&document, &EditorDocument::captionChanged);
  ASSERT_TRUE(document.openFile(pictureFile(), "/home/u/图片/花.png"));
  EXPECT_TRUE(document.isFileMode());
  EXPECT_EQ(document.caption(), QStringLiteral("图像编辑[花.png] - ") + productName());
  document.setDocumentPath("/home/u/other.jpg");
  EXPECT_EQ(document.caption(), QStringLiteral("图像编辑[other.jpg] - ") + productName());
  EXPECT_EQ(document.origFileName(), "/home/u/图片/花.png");
  EXPECT_EQ(captions.count(), 2);
}

TEST(EditorDocumentTest, UnsavedCaptureIsKnownByTheFileName) {
  struct Case {
    const char* path;
    bool unsaved;
  };
  // In these cases only a file name that itself starts with 未保存截图_ marks an unsaved capture: a
  // text before the prefix, a missing underscore, or the prefix on a folder all fail.
  for (const Case& c :
       {Case{"/p/Unsaved/未保存截图_3.bmp", true}, Case{"/p/未保存截图_.png", true},
        Case{"/p/我的未保存截图_3.bmp", false}, Case{"/p/未保存截图3.bmp", false}, Case{"/未保存截图_/a.bmp", false}}) {
    EditorDocument document;
    document.openFile(pictureFile(), QString::fromUtf8(c.path));
    EXPECT_EQ(document.isUnsavedCapture(), c.unsaved) << c.path;
  }
  EditorDocument preview;
  preview.openPreview(filled({2, 2}, 0));
  EXPECT_FALSE(preview.isUnsavedCapture());
}

// Preview plus one commit puts the history at index 2, which a failed open must leave as it is.
TEST(EditorDocumentTest, OpeningAFileStartsTheHistoryAgainAndANullPictureChangesNothing) {
  EditorDocument document;
  document.openPreview(filled({10, 10}, qRgb(9, 9, 9)));
  document.commitPixels(QRect(0, 0, 2, 2), filled({2, 2}, qRgb(200, 0, 0)));
  document.setSelection(QRect(1, 1, 3, 3), FrameShape::Ellipse);
  const QImage before = document.image();

  EXPECT_FALSE(document.openFile(QImage(), "/x/broken.png"));
  EXPECT_EQ(document.image(), before);
  EXPECT_FALSE(document.isFileMode());
  EXPECT_EQ(document.history().histIdx(), 2);
  EXPECT_TRUE(document.isSel());

  QSignalSpy resets(&document, &EditorDocument::viewReset);
  // A good open starts the history again at 1 with nothing stored, drops the selection and resets
  // the view once.
  ASSERT_TRUE(document.openFile(pictureFile(), "/x/ok.png"));
  EXPECT_EQ(document.history().histIdx(), 1);
  EXPECT_EQ(document.history().redoLimit(), 1);
  EXPECT_EQ(document.history().memoryBytes(), 0);
  EXPECT_EQ(document.image().format(), QImage::Format_RGB32);
  EXPECT_EQ(document.image().pixel(2, 1), qRgb(0, 0, 255));
  EXPECT_FALSE(document.isSel());
  EXPECT_EQ(resets.count(), 1);
}

TEST(EditorDocumentTest, CommitTakesPixelsOfTheAreaOrOfAWholeImage) {
  EditorDocument document;
  document.openPreview(filled({6, 4}, qRgb(255, 255, 255)));
  QSignalSpy changed(&document, &EditorDocument::imageChanged);

  // The area (4, 2, 4, 4) runs past the 6×4 image and is clipped to (4, 2, 2, 2), which is also
  // the rectangle imageChanged carries. An area-sized source is placed at the area's corner.
  document.commitPixels(QRect(4, 2, 4, 4), filled({4, 4}, qRgb(255, 0, 0)));  // runs off the image
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toRect(), QRect(4, 2, 2, 2));
  EXPECT_EQ(document.image().pixel(5, 3), qRgb(255, 0, 0));
  EXPECT_EQ(document.image().pixel(3, 3), qRgb(255, 255, 255));

  QImage working = document.image();
  working.setPixel(1, 0, qRgb(0, 255, 0));
  working.setPixel(3, 3, qRgb(0, 0, 255));  // outside the area: not taken
  // A whole-image-sized source is read at the area's own coordinates, so (3, 3) outside the area
  // is not taken.
  document.commitPixels(QRect(0, 0, 2, 2), working);
  EXPECT_EQ(document.image().pixel(1, 0), qRgb(0, 255, 0));
  EXPECT_EQ(document.image().pixel(3, 3), qRgb(255, 255, 255));

  // Each commit is one history state, so two undos return to the opened image.
  document.undo();
  document.undo();
  EXPECT_EQ(document.image(), filled({6, 4}, qRgb(255, 255, 255)));
}

// The tool holding a floating object: merging it is one more change of the document.
struct FloatingPaste final : PendingObjectCommitter {
  EditorDocument& document;
  bool floating = false;
  int commits = 0;
  explicit FloatingPaste(EditorDocument& d) : document(d) {}
  bool hasPendingObject() const override { return floating; }
  void commitPendingObject() override {
    ++commits;
    floating = false;
    document.commitPixels(QRect(0, 0, 1, 1), filled({1, 1}, qRgb(7, 7, 7)));
  }
};

TEST(EditorDocumentTest, PendingObjectIsMergedBeforeEveryWholeImageCommand) {
  using Command = void (*)(EditorDocument&);
  struct Case {
    const char* name;
    Command command;
    int histIdxAfter;
  };
  // Trace: the preview is state 1, the two commits are 2 and 3, and the undo returns to 2. The
  // merge then makes a new state 3 and drops the old redo. From there undo gives 2, redo stays at
  // 3, restore goes to 1, resize and transform add state 4, and the explicit merge stays at 3.
  const Case cases[] = {
      {"undo", [](EditorDocument& d) { d.undo(); }, 2},  // the merge is a state of its own, then undone
      {"redo", [](EditorDocument& d) { d.redo(); }, 3},  // the merge dropped the redo states: nothing to redo
      {"restore", [](EditorDocument& d) { d.restore(); }, 1},
      {"resize", [](EditorDocument& d) { d.resizePic(4, 4); }, 4},
      {"transform", [](EditorDocument& d) { d.transformImage([](const QImage& i) { return i.mirrored(); }); }, 4},
      {"explicit", [](EditorDocument& d) { d.commitPendingObject(); }, 3},
  };
  for (const Case& c : cases) {
    EditorDocument document;
    document.openPreview(filled({8, 8}, qRgb(255, 255, 255)));
    document.commitPixels(QRect(2, 2, 2, 2), filled({2, 2}, qRgb(1, 2, 3)));
    document.commitPixels(QRect(4, 4, 2, 2), filled({2, 2}, qRgb(1, 2, 3)));
    document.undo();
    FloatingPaste paste(document);
    document.setPendingObjectCommitter(&paste);
    paste.floating = true;
    // A redo state exists here, yet redo is refused while an object floats.
    EXPECT_FALSE(document.canRedo()) << c.name << ": redo waits while an object floats";
    c.command(document);
    EXPECT_EQ(paste.commits, 1) << c.name;
    EXPECT_EQ(document.history().histIdx(), c.histIdxAfter) << c.name;
    // A second run of the same command must not merge again.
    c.command(document);
    EXPECT_EQ(paste.commits, 1) << c.name << ": nothing floats any more";
  }
}

TEST(EditorDocumentTest, AWholeImageCommandSeesTheMergedObject) {
  EditorDocument document;
  document.openPreview(filled({8, 8}, qRgb(255, 255, 255)));
  FloatingPaste paste(document);
  paste.floating = true;
  document.setPendingObjectCommitter(&paste);
  document.transformImage([](const QImage& image) { return image.mirrored(); });
  // The merged pixel at (0, 0) ends at (0, 7) because QImage::mirrored flips vertically by
  // default; undo returns to the merge state.
  EXPECT_EQ(document.image().pixel(0, 7), qRgb(7, 7, 7));
  document.undo();
  EXPECT_EQ(document.image().pixel(0, 0), qRgb(7, 7, 7)) << "the merge is a state of its own";
}

TEST(EditorDocumentTest, HistoryMovesRemoveTheSelectionAndResetTheView) {
  EditorDocument document;
  document.openPreview(filled({8, 8}, qRgb(255, 255, 255)));
  document.commitPixels(QRect(0, 0, 1, 1), filled({1, 1}, 0));
  QSignalSpy resets(&document, &EditorDocument::viewReset);
  QSignalSpy sizes(&document, &EditorDocument::sizeChanged);
  QSignalSpy histories(&document, &EditorDocument::historyChanged);
  // Each move clears the selection, sets the shape back to Rect, and emits one viewReset and one
  // historyChanged.
  for (auto move : {&EditorDocument::undo, &EditorDocument::redo, &EditorDocument::restore}) {
    document.setSelection(QRect(1, 2, 3, 4), FrameShape::RoundRect);
    (document.*move)();
    EXPECT_FALSE(document.isSel());
    EXPECT_EQ(document.frameShape(), FrameShape::Rect);
  }
  EXPECT_EQ(resets.count(), 3);
  EXPECT_EQ(histories.count(), 3);
  EXPECT_EQ(sizes.count(), 0) << "the size did not change";
}

TEST(EditorDocumentTest, ResizePicClampsSizesAndIsUndoable) {
  struct Case {
    int width, height;
    QSize expected;
  };
  // A side below 1 is clamped to 1, so 0×5 becomes 1×5 and -3×-3 becomes 1×1. The resize is one
  // history state, and sizeChanged fires for the resize and again for the undo.
  for (const Case& c : {Case{0, 5, {1, 5}}, Case{-3, -3, {1, 1}}, Case{16, 2, {16, 2}}}) {
    EditorDocument document;
    const QImage original = filled({8, 4}, qRgb(10, 20, 30));
    document.openPreview(original);
    document.setSelection(QRect(0, 0, 2, 2), FrameShape::Rect);
    QSignalSpy sizes(&document, &EditorDocument::sizeChanged);
    document.resizePic(c.width, c.height);
    EXPECT_EQ(document.size(), c.expected);
    EXPECT_EQ(document.image().pixel(0, 0), qRgb(10, 20, 30)) << "a plain colour stays itself";
    EXPECT_FALSE(document.isSel());
    EXPECT_EQ(document.history().histIdx(), 2);
    document.undo();
    EXPECT_EQ(document.image(), original);
    EXPECT_EQ(sizes.count(), 2);
  }
}

TEST(EditorDocumentTest, ResizePicBlendsNeighbouringPixels) {
  QImage stripes(2, 1, QImage::Format_RGB32);
  stripes.setPixel(0, 0, qRgb(0, 0, 0));
  stripes.setPixel(1, 0, qRgb(255, 255, 255));
  EditorDocument document;
  document.openPreview(stripes);
  // Stretching a black and a white pixel to 8: nearest-pixel sampling would give 0 or 255 in the
  // middle, while blending gives a value between them.
  document.resizePic(8, 1);
  const int middle = qRed(document.image().pixel(4, 0));
  EXPECT_GT(middle, 20);
  EXPECT_LT(middle, 235) << "bilinear, not the nearest pixel";
}

TEST(EditorDocumentTest, ScaleItemsFollowTheLimits) {
  struct Case {
    QSize size;
    std::array<bool, kScaleItemCount> enabled;
  };
  // As the cases show, item 0 turns off once either side exceeds 1250, items 1 and 2 turn off at
  // 2501×2501, item 3 is off in every case, items 4 and 5 turn off only at 1×1, and item 6 turns
  // off for the small images.
  const Case cases[] = {
      {{1300, 900}, {false, true, true, false, true, true, true}},
      {{1250, 1250}, {true, true, true, false, true, true, true}},
      {{1251, 10}, {false, true, true, false, true, true, true}},
      {{2, 2}, {true, true, true, false, true, true, false}},
      {{1, 1}, {true, true, true, false, false, false, false}},
      {{4, 3}, {true, true, true, false, true, true, false}},
      {{2501, 2501}, {false, false, false, false, true, true, true}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(enableScaleItems(c.size), c.enabled) << c.size.width() << "x" << c.size.height();
  }
  EXPECT_EQ(scaledSize({100, 100}, 6), QSize(33, 33));
  EXPECT_EQ(scaledSize({3, 3}, 4), QSize(2, 2));
  EXPECT_EQ(scaledSize({1300, 900}, 1), QSize(3900, 2700));
  EXPECT_EQ(scaledSize({5, 7}, 5), QSize(2, 3));
}

}  // namespace
}  // namespace pictoly

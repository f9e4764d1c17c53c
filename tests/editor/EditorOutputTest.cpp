/*
 * Tests EditorOutput, which sends the edited picture to FakeOutputs (file, clipboard, paint,
 * history) and reports to a recording host. Every output first merges the floating paste. Floating
 * merges it by painting pixel (0,0) as (1,2,3), so the tests read that pixel to tell that the
 * merged picture went out. SetUp turns off file-name confirmation, opens a 6×5 preview and
 * registers floating as the document's pending-object committer. Finish follows the OutMode
 * setting. Saving uses the dialog for previews and unsaved captures, and saves in place for
 * ordinary files. recordOnClose passes only captures to the history.
 */
#include <gtest/gtest.h>

#include "capture/FakeCapturePorts.h"
#include "codecs/ImageCodecs.h"
#include "core/ProductInfo.h"
#include "editor/EditorDocument.h"
#include "editor/EditorOutput.h"
#include "output/OutputWorld.h"

#include <QDir>

namespace pictoly {
namespace {

// Host calls are kept in order, so tests compare whole sequences such as hide, raise, close.
struct RecordingEditorHost final : EditorOutputHost {
  QStringList events;
  void hideEditor() override { events.append("hide"); }
  void closeEditor() override { events.append("close"); }
  void raiseMainWindowForDialog() override { events.append("raise"); }
  QWidget* dialogOwner() override { return nullptr; }
};

// A floating paste: Finish, Save and the rest merge it first.
struct Floating final : PendingObjectCommitter {
  EditorDocument& document;
  bool floating = true;
  explicit Floating(EditorDocument& d) : document(d) {}
  bool hasPendingObject() const override { return floating; }
  // The flag is cleared before the commit. Each call commits the (1,2,3) dot whatever the flag
  // says.
  void commitPendingObject() override {
    floating = false;
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(qRgb(1, 2, 3));
    document.commitPixels(QRect(0, 0, 1, 1), dot);
  }
};

class EditorOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Confirmation is off by default. One Finish case turns it on to get the "file+ask" call and
    // the extra raise.
    w.settings.setBool(keys::IsConfirmFileName, false);
    document.openPreview(test::OutputWorld::picture(6, 5, qRgb(200, 100, 50)));
    document.setPendingObjectCommitter(&floating);
  }

  QString writePicture(const QString& name) {
    const QString path = w.dir.filePath(name);
    EXPECT_TRUE(encodeImageFile(test::OutputWorld::picture(6, 5, qRgb(9, 9, 9)), path, ".png", {}));
    return path;
  }

  test::OutputWorld w;
  EditorDocument document;
  // floating is declared after document and output after both, because each is constructed from
  // the members before it.
  Floating floating{document};
  FakeOutputs outputs;
  RecordingEditorHost host;
  EditorOutput output{document, outputs, w.saver, w.settings, w.messenger, host};
};

TEST_F(EditorOutputTest, FinishFollowsTheOutputMode) {
  struct Case {
    int outMode;
    bool ask;
    QStringList calls;
    QStringList events;
    bool told;
  };
  const Case cases[] = {
      {0, false, {"file"}, {"hide", "close"}, false},
      {0, true, {"file+ask"}, {"hide", "raise", "close"}, false},
      {1, false, {"clipboard"}, {"close"}, false},
      {2, false, {"paint"}, {"close"}, false},
      {3, false, {}, {}, false},  // mail: nothing, the editor stays open
      {4, false, {}, {}, true},   // printing is not there: told, the editor stays open with the image
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outMode);
    outputs.calls.clear();
    host.events.clear();
    w.messenger.messages.clear();
    // Each case restarts with a floating object, so every mode has to show its own merge.
    floating.floating = true;
    w.settings.setInt(keys::OutMode, c.outMode);
    w.settings.setBool(keys::IsConfirmFileName, c.ask);
    output.finish();
    // The object is merged even in the mail and printing modes, where nothing is sent out.
    EXPECT_FALSE(floating.floating);
    EXPECT_EQ(outputs.calls, c.calls);
    EXPECT_EQ(host.events, c.events);
    ASSERT_EQ(w.messenger.messages.size(), c.told ? 1 : 0);
    if (c.told) {
      EXPECT_EQ(w.messenger.messages.at(0).text, editorPrintingUnavailableText());
    }
    if (!c.calls.isEmpty()) {
      EXPECT_EQ(outputs.last.pixel(0, 0), qRgb(1, 2, 3)) << "the merged object goes out";
    }
  }
}

TEST_F(EditorOutputTest, FinishTooltipNamesTheOutput) {
  // The text differs only in the name of the output chosen by the mode index, shown here for 0 and
  // 4.
  EXPECT_EQ(finishTooltip(0), QStringLiteral("完成图像输出: 发送捕捉图像到用户选定的输出 (文件)"));
  EXPECT_EQ(finishTooltip(4), QStringLiteral("完成图像输出: 发送捕捉图像到用户选定的输出 (打印机)"));
}

TEST_F(EditorOutputTest, PreviewSavesThroughTheDialogAndClosingRecordsTheSavedFile) {
  output.saveByKey();
  ASSERT_EQ(w.dialogs.saveRequests.size(), 1);
  // A preview has no file of its own, so saveByKey asks once through the dialog. The saved file
  // holds the merged dot.
  ASSERT_FALSE(output.lastSavedPath().isEmpty());
  EXPECT_EQ(loadImageFile(output.lastSavedPath(), 0).pixel(0, 0), qRgb(1, 2, 3));
  EXPECT_EQ(document.caption(), QStringLiteral("捕捉预览 - ") + productName());

  const QString saved = output.lastSavedPath();
  // Closing hands the saved path to the history once and then clears lastSavedPath.
  output.recordOnClose();
  ASSERT_EQ(outputs.history.size(), 1);
  EXPECT_EQ(outputs.history.at(0), saved);
  EXPECT_TRUE(output.lastSavedPath().isEmpty());
}

TEST_F(EditorOutputTest, AnUnsavedPreviewStillGoesToTheHistoryRule) {
  // The save dialog answers nullopt, so nothing is saved. Closing still writes one history entry,
  // and it is nullopt.
  w.dialogs.answerSaveWith(std::nullopt);
  output.saveAs();
  EXPECT_TRUE(output.lastSavedPath().isEmpty());
  output.recordOnClose();
  ASSERT_EQ(outputs.history.size(), 1);
  EXPECT_EQ(outputs.history.at(0), std::nullopt);
}

TEST_F(EditorOutputTest, AFileIsSavedInPlaceAndSavedAsUnderANewName) {
  const QString path = writePicture("花.png");
  ASSERT_TRUE(document.openFile(loadImageFile(path, 0), path));
  document.commitPixels(QRect(2, 2, 1, 1), test::OutputWorld::picture(1, 1, qRgb(0, 255, 0)));

  output.saveByKey();
  // A document opened from a file is written back to its own path without any dialog.
  EXPECT_TRUE(w.dialogs.saveRequests.isEmpty());
  EXPECT_EQ(loadImageFile(path, 0).pixel(2, 2), qRgb(0, 255, 0));

  const QString other = w.dir.filePath("叶.png");
  w.dialogs.answerSaveWith(other);
  output.saveAs();
  ASSERT_EQ(w.dialogs.saveRequests.size(), 1);
  EXPECT_EQ(document.documentPath(), other);
  EXPECT_EQ(document.caption(), QStringLiteral("图像编辑[叶.png] - ") + productName());
  // origFileName keeps the first path even after Save As moves the document to "叶.png".
  EXPECT_EQ(document.origFileName(), path);

  output.recordOnClose();
  EXPECT_TRUE(outputs.history.isEmpty()) << "an ordinary file is no capture of the history";
}

TEST_F(EditorOutputTest, AnUnsavedCaptureAsksForANameAndEntersTheHistoryOnClose) {
  // A picture in the Unsaved folder is treated as a capture that has not been saved yet.
  QDir().mkpath(w.dir.filePath("Unsaved"));
  const QString unsaved = writePicture("Unsaved/未保存截图_4.png");
  ASSERT_TRUE(document.openFile(loadImageFile(unsaved, 0), unsaved));

  output.recordOnClose();
  EXPECT_TRUE(outputs.history.isEmpty()) << "not saved under a name of its own yet";

  output.saveByKey();
  ASSERT_EQ(w.dialogs.saveRequests.size(), 1) << "an unsaved capture is saved like a new capture";
  // Saving moved the document to the name the dialog returned, so closing now records that name.
  EXPECT_NE(document.documentPath(), unsaved);
  const QString saved = document.documentPath();
  output.recordOnClose();
  ASSERT_EQ(outputs.history.size(), 1);
  EXPECT_EQ(outputs.history.at(0), saved);
}

TEST_F(EditorOutputTest, CopyAndPaintMergeTheFloatingObjectAndKeepTheEditorOpen) {
  output.copyToClipboard();
  EXPECT_FALSE(floating.floating);
  floating.floating = true;
  output.sendToPaint();
  EXPECT_FALSE(floating.floating);
  // Copy and paint each merge first and record one call in order. Neither one hides or closes the
  // editor.
  EXPECT_EQ(outputs.calls, QStringList({"clipboard", "paint"}));
  EXPECT_TRUE(host.events.isEmpty());
}

TEST_F(EditorOutputTest, CopyTellsWhenTheClipboardRefusesThePicture) {
  // The fake clipboard refuses the picture, which should produce one error message.
  outputs.clipboardWorks = false;
  output.copyToClipboard();
  ASSERT_EQ(w.messenger.messages.size(), 1);
  EXPECT_EQ(w.messenger.messages.at(0).icon, MessageIcon::Error);
  EXPECT_EQ(w.messenger.messages.at(0).title, QStringLiteral("错误"));
  EXPECT_EQ(w.messenger.messages.at(0).text,
            QStringLiteral("复制图像到剪贴板失败！由于内存不足等原因，未能打开剪贴板。"));
  EXPECT_TRUE(host.events.isEmpty()) << "the editor stays open";
}

}  // namespace
}  // namespace pictoly

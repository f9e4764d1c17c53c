// The download control's two bars and the windows' colours without a skin.
#include "updater/DownloaderWidget.h"
#include "updater/FrmDownload.h"
#include "updater/UpdateSkin.h"

#include "fakes/FakeLauncher.h"
#include "updater/ProgramVersionReader.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>

using namespace pictoly;

namespace {

// The box colour stands for the skin's window colour and kFace for the bar face; both are checked
// back through palettes.
const QColor kBox(0xDD, 0xE9, 0xF0);
const QColor kFace(0xB6, 0xD1, 0xF0);

TEST(DownloaderWidget, OwnBarWithoutASkinGrowsItsBlockWithTheProgress) {
  QNetworkAccessManager network;
  DownloaderWidget control(network);
  // Unskinned, the control hides the standard QProgressBar and draws its own box with a growing
  // block.
  control.setSkinned(false, kBox, kFace);
  control.resize(400, 30);
  control.show();
  auto* standard = control.findChild<QProgressBar*>(QStringLiteral("PBar_download"));
  auto* box = control.findChild<QWidget*>(QStringLiteral("PBarBox"));
  auto* block = control.findChild<QWidget*>(QStringLiteral("PBarBlock"));
  ASSERT_TRUE(standard && box && block);
  EXPECT_FALSE(standard->isVisible());
  EXPECT_TRUE(box->isVisible());
  EXPECT_EQ(box->palette().color(QPalette::Window), kBox);
  EXPECT_EQ(block->palette().color(QPalette::Window), kFace);
  EXPECT_TRUE(box->autoFillBackground() && block->autoFillBackground());

  struct Step {
    qint64 received, total;
    int percent;
  };
  // The percent is truncated: 1 of 3 is 33.3%, which shows as 33, while the block width follows
  // the exact ratio within a pixel.
  for (const Step& step : {Step{0, 1000, 0}, Step{250, 1000, 25}, Step{1, 3, 33}, Step{1000, 1000, 100}}) {
    emit control.transfer().progress(step.received, step.total);
    EXPECT_EQ(control.percent(), step.percent);
    EXPECT_EQ(control.findChild<QLabel*>(QStringLiteral("Lbl_pbartxt"))->text(), QString::number(step.percent) + u'%');
    const QRect inside = box->contentsRect();
    EXPECT_NEAR(block->width(), inside.width() * double(step.received) / double(step.total), 1.0) << step.received;
    EXPECT_EQ(block->geometry().topLeft(), inside.topLeft());
    EXPECT_EQ(block->height(), inside.height());
  }
  // After the last step (1000 of 1000) the block is at full width, so after a resize it must cover
  // the whole wider box.
  control.resize(600, 30);  // the block keeps its share of a wider box
  EXPECT_GT(box->contentsRect().width(), 500);
  EXPECT_EQ(block->width(), box->contentsRect().width());
}

TEST(DownloaderWidget, SkinnedShowsTheStandardBar) {
  QNetworkAccessManager network;
  DownloaderWidget control(network);
  // Skinned, the standard bar is shown and takes the percent directly, so 500 of 1000 gives 50.
  control.setSkinned(true, kBox, kFace);
  control.show();
  EXPECT_TRUE(control.findChild<QProgressBar*>(QStringLiteral("PBar_download"))->isVisible());
  EXPECT_FALSE(control.findChild<QWidget*>(QStringLiteral("PBarBox"))->isVisible());
  emit control.transfer().progress(500, 1000);
  EXPECT_EQ(control.findChild<QProgressBar*>(QStringLiteral("PBar_download"))->value(), 50);
}

// Never calls its Done callback, so the window waits on no version reply during the test.
class NoVersion final : public ProgramVersionReader {
 public:
  void read(const QString&, Done) override {}
};

TEST(UpdateWindowSkin, WithoutASkinTheWindowPaintsTheSkinColoursAndGlassOnlyWithOne) {
  QNetworkAccessManager network;
  FakeLauncher launcher;
  NoVersion versions;
  // The path points at a folder that does not exist.
  const UpdateContext context{QStringLiteral("/nonexistent/"), {}, {}, UpdateServer(), network, launcher, versions};
  UpdateSkin skin;
  skin.window = kBox;
  skin.windowText = QColor(0x00, 0x53, 0x91);
  skin.barFace = kFace;
  {
    // With a skin that is neither attached nor glass, the window, its buttons, labels and bar
    // block take the skin colours, and opacity stays at 1.0.
    FrmDownload window(context, {});
    window.applySkin(skin);
    EXPECT_EQ(window.palette().color(QPalette::Window), kBox);
    EXPECT_EQ(window.palette().color(QPalette::Button), kBox);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("UserInfo"))->palette().color(QPalette::WindowText),
              skin.windowText);
    EXPECT_EQ(window.findChild<QPushButton*>(QStringLiteral("Cmd_Cancel"))->palette().color(QPalette::Button), kBox);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("PBarBlock"))->palette().color(QPalette::Window), kFace);
    EXPECT_DOUBLE_EQ(window.windowOpacity(), 1.0);
  }
  {
    skin.attached = true;
    skin.glass = true;
    FrmDownload window(context, {});
    const QColor standardWindow = window.palette().color(QPalette::Window);
    window.applySkin(skin);
    // An attached skin leaves the window's standard palette alone, while glass still changes the
    // opacity.
    EXPECT_EQ(window.palette().color(QPalette::Window), standardWindow) << "the skin paints a skinned window";
    EXPECT_NEAR(window.windowOpacity(), UpdateWindow::kGlassOpacity, 0.01);  // kept in 1/255 steps
  }
}

}  // namespace

/*
 * Builds the picture mark's group box: switch, browse button, a three-by-three position grid and
 * an opacity slider. Position and opacity write into the shared working copy; browse sets its
 * folder and file name. pictureTicked and browse work together so the switch does not stay on
 * without a readable picture, and m_loading keeps load from opening the file dialog when it sets
 * the switch.
 */
#include "watermark/WatermarkPictureFrame.h"

#include "core/FileDialogs.h"
#include "core/Messenger.h"
#include "output/SaveFormat.h"
#include "settings/Conversions.h"
#include "watermark/WatermarkPicture.h"
#include "watermark/WatermarkSettings.h"
#include "widgets/SliderWithEnds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace pictoly {

WatermarkPictureFrame::WatermarkPictureFrame(WatermarkSettings& working, FileDialogs& dialogs, Messenger& messenger,
                                             QWidget* parent)
    : QGroupBox(QStringLiteral("图像水印"), parent), m_working(working), m_dialogs(dialogs), m_messenger(messenger) {
  m_mark = new QCheckBox(QStringLiteral("捕捉图像上添加图像水印"), this);
  m_mark->setObjectName(QStringLiteral("Chk_MarkPic"));
  m_browse = new QToolButton(this);
  m_browse->setObjectName(QStringLiteral("Cmd_Browser"));
  m_browse->setText(QStringLiteral("..."));
  m_browse->setToolTip(QStringLiteral("浏览并选择水印图像"));

  auto* positionLabel = new QLabel(QStringLiteral("图像水印位置："), this);
  auto* positions = new QWidget(this);
  auto* grid = new QGridLayout(positions);
  grid->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 9; ++i) {
    auto* option = new QRadioButton(positions);
    option->setObjectName(QStringLiteral("PPST%1").arg(i));
    // Index i sits at row i / 3, column i % 3, the same order picturePosition reads.
    grid->addWidget(option, i / 3, i % 3, Qt::AlignCenter);
    m_position[std::size_t(i)] = option;
    // Only the button turning on writes its index, giving one edit for each change of position.
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      m_working.picturePosition = i;
      emit edited();
    });
  }
  auto* opacityLabel = new QLabel(QStringLiteral("图像水印不透明度："), this);
  m_opacity = new QSlider(Qt::Horizontal, this);
  m_opacity->setObjectName(QStringLiteral("Slider_Opacity"));
  // The slider's value is the opacity in percent.
  m_opacity->setRange(0, 100);
  auto* opacity = sliderWithEnds(m_opacity, QStringLiteral("0%"), QStringLiteral("100%"), this);

  auto* top = new QHBoxLayout;
  top->addWidget(m_mark, 1);
  top->addWidget(m_browse);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  auto* positionRow = new QHBoxLayout;
  positionRow->addWidget(positionLabel);
  positionRow->addWidget(positions);
  positionRow->addStretch();
  layout->addLayout(positionRow);
  layout->addWidget(opacityLabel);
  layout->addWidget(opacity);
  // The switch is left out of this list so it stays usable to turn the rest back on.
  m_controls = {m_browse, positionLabel, positions, opacityLabel, opacity};

  // The switch goes through pictureTicked, which may open the file dialog before anything is
  // reported.
  connect(m_mark, &QCheckBox::toggled, this, &WatermarkPictureFrame::pictureTicked);
  connect(m_browse, &QToolButton::clicked, this, &WatermarkPictureFrame::browse);
  connect(m_opacity, &QSlider::valueChanged, this, [this](int value) {
    m_working.pictureOpacity = value;
    emit edited();
  });
}

void WatermarkPictureFrame::load(const WatermarkSettings& current, bool marked) {
  // Without the guard, checking the box here would run pictureTicked and could open the dialog
  // while the window is still being filled.
  m_loading = true;
  // A picture box without a usable picture behind it comes up cleared.
  m_mark->setChecked(marked && !current.pictureFileName.isEmpty() && watermarkPictureUsable(current.picturePath()));
  // A position outside 0-8 leaves the grid as it was.
  if (current.picturePosition >= 0 && current.picturePosition < 9)
    m_position[std::size_t(current.picturePosition)]->setChecked(true);
  // The slider keeps values inside 0-100; its handler has no loading guard, so the rounded value
  // is written back to the working copy and edited is emitted.
  m_opacity->setValue(int(conversions::roundHalfToEven(current.pictureOpacity)));
  m_loading = false;
}

bool WatermarkPictureFrame::isMarked() const {
  return m_mark->isChecked();
}

void WatermarkPictureFrame::enableControls() {
  for (QWidget* control : std::as_const(m_controls)) control->setEnabled(m_mark->isChecked());
}

void WatermarkPictureFrame::pictureTicked(bool ticked) {
  // Unticking, or ticking with a usable picture, just reports the change.
  if (m_loading) return;
  // Ticking without a picture to show goes straight to choosing one.
  if (ticked && (m_working.pictureFileName.isEmpty() || !watermarkPictureUsable(m_working.picturePath()))) {
    browse();
    return;
  }
  emit edited();
}

bool WatermarkPictureFrame::browse() {
  FileDialogRequest request;
  request.owner = window();
  request.title = QStringLiteral("选择水印图像");
  request.filters = openFilters();
  request.folder = m_working.pictureFolder;
  // With no file yet, the dialog proposes watermark.gif in the last folder.
  request.proposedPath =
      m_working.pictureFolder +
      (m_working.pictureFileName.isEmpty() ? QStringLiteral("watermark.gif") : m_working.pictureFileName);
  request.defaultSuffix = QStringLiteral("bmp");
  // Repeats until a file loads as a picture or the dialog is cancelled.
  for (;;) {
    const std::optional<QString> chosen = m_dialogs.askOpenPath(request);
    if (!chosen) {
      // On cancel the switch goes off only when the working copy's picture is not usable, so a
      // good earlier choice stays ticked.
      if (m_mark->isChecked() && !watermarkPictureUsable(m_working.picturePath())) {
        m_mark->setChecked(false);
      }
      emit edited();
      return false;
    }
    // A full load, not just the header test, so a file cut short is refused here and the dialog
    // opens again.
    if (loadWatermarkPicture(*chosen).isNull()) {
      m_messenger.show(MessageIcon::Warning, window()->windowTitle(),
                       QStringLiteral("无法使用此图像文件作为水印，请重新选择水印图像文件。"));
      continue;
    }
    // "pics/logo.png" gives folder "pics/" and name "logo.png"; with no slash, slash is -1, the
    // folder is empty and the whole path is the name.
    const qsizetype slash = chosen->lastIndexOf(QLatin1Char('/'));
    m_working.pictureFolder = chosen->left(slash + 1);
    m_working.pictureFileName = chosen->mid(slash + 1);
    emit edited();
    return true;
  }
}

}  // namespace pictoly

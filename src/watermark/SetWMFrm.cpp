/*
 * A modal dialog that edits the watermark settings. The picture, text and date frames are given
 * the working copy m_working, and each edit signal calls refresh, which re-enables the controls
 * and redraws the preview from m_working and the checked marks. In task mode (taskMarks given) the
 * checked marks go to m_taskMarks and the global switches are not stored; otherwise the switches
 * are stored and the marks become m_runMarks. Both modes store the look. The dialog holds the busy
 * gate from its first show until done or destruction.
 */
#include "watermark/SetWMFrm.h"

#include "core/BusyGate.h"
#include "settings/SettingValues.h"
#include "watermark/WatermarkDateFrame.h"
#include "watermark/WatermarkPictureFrame.h"
#include "watermark/WatermarkPreview.h"
#include "watermark/WatermarkTextFrame.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pictoly {

SetWMFrm::SetWMFrm(Services services, const WatermarkSettings& current, std::optional<MarkFlags> taskMarks,
                   QWidget* parent)
    : QDialog(parent),
      m_settings(services.settings),
      m_gate(services.gate),
      m_taskMode(taskMarks.has_value()),
      m_taskMarks(taskMarks),
      m_working(current),
      m_runMarks(current.globalMarks()) {
  setObjectName(QStringLiteral("SetWMFrm"));
  setWindowTitle(QStringLiteral("水印设置"));
  setModal(true);

  auto* previewFrame = new QGroupBox(QStringLiteral("水印预览"), this);
  m_preview = new WatermarkPreview(previewFrame);
  auto* previewLayout = new QVBoxLayout(previewFrame);
  previewLayout->addWidget(m_preview, 0, Qt::AlignCenter);

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("CmdOk"));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  cancel->setObjectName(QStringLiteral("CmdCancel"));
  connect(ok, &QPushButton::clicked, this, &SetWMFrm::accept);
  connect(cancel, &QPushButton::clicked, this, &SetWMFrm::reject);

  // Made in this order, which is also the order of the Tab key.
  m_pictureFrame = new WatermarkPictureFrame(m_working, services.dialogs, services.messenger, this);
  m_textFrame = new WatermarkTextFrame(m_working, services.colours, this);
  m_dateFrame = new WatermarkDateFrame(m_working, this);
  connect(m_textFrame, &WatermarkTextFrame::edited, this, &SetWMFrm::refresh);
  connect(m_pictureFrame, &WatermarkPictureFrame::edited, this, &SetWMFrm::refresh);
  connect(m_dateFrame, &WatermarkDateFrame::edited, this, &SetWMFrm::refresh);

  auto* right = new QVBoxLayout;
  right->addWidget(m_pictureFrame);
  right->addWidget(previewFrame);
  auto* left = new QVBoxLayout;
  left->addWidget(m_textFrame);
  left->addWidget(m_dateFrame);
  auto* frames = new QHBoxLayout;
  frames->addLayout(left);
  frames->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(frames);
  layout->addLayout(buttons);

  // This runs after all three frames exist, because loading goes through them.
  loadControls(current, taskMarks);
}

SetWMFrm::~SetWMFrm() {
  holdGate(false);
}

void SetWMFrm::loadControls(const WatermarkSettings& current, std::optional<MarkFlags> taskMarks) {
  // m_loading makes refresh ignore the edited signals that loading sets off; a single refresh
  // follows at the end.
  m_loading = true;
  // In task mode the task's marks decide the check boxes, not the global ones.
  const MarkFlags marks = taskMarks ? *taskMarks : current.globalMarks();
  m_textFrame->load(current, marks.testFlag(Mark::Text));
  m_pictureFrame->load(current, marks.testFlag(Mark::Picture));
  m_dateFrame->load(current, marks.testFlag(Mark::DateStamp));
  // The controls' own rounding (opacity slider) is not an edit: the working copy keeps the settings.
  m_working = current;
  m_loading = false;
  m_textFrame->showColour();
  refresh();
}

MarkFlags SetWMFrm::checkedMarks() const {
  MarkFlags marks;
  marks.setFlag(Mark::Picture, m_pictureFrame->isMarked());
  marks.setFlag(Mark::Text, m_textFrame->isMarked());
  marks.setFlag(Mark::DateStamp, m_dateFrame->isMarked());
  return marks;
}

void SetWMFrm::enableFrames() {
  m_textFrame->enableControls();
  m_pictureFrame->enableControls();
  m_dateFrame->enableControls();
}

void SetWMFrm::refresh() {
  if (m_loading) return;
  enableFrames();
  m_preview->showMarks(m_working, checkedMarks());
}

bool SetWMFrm::browse() {
  return m_pictureFrame->browse();
}

void SetWMFrm::accept() {
  const MarkFlags marks = checkedMarks();
  // The marks are copied into the working copy in both modes, but only a non-task dialog stores
  // them as switches.
  m_working.markPicture = marks.testFlag(Mark::Picture);
  m_working.markText = marks.testFlag(Mark::Text);
  m_working.markDate = marks.testFlag(Mark::DateStamp);
  if (m_taskMode) {
    m_taskMarks = marks;
  } else {
    m_working.storeSwitches(m_settings);
    m_runMarks = marks;
  }
  m_working.storeLook(m_settings);
  QDialog::accept();
}

// This covers both OK and Cancel. After Cancel, m_runMarks is still the starting global marks, so
// a stored isWM of true with no global marks is switched off either way. Task mode never touches
// isWM.
void SetWMFrm::done(int result) {
  QDialog::done(result);
  // No mark left on: the master switch goes off with them (the main window's box follows the setting).
  if (!m_taskMode && m_settings.boolValue(keys::isWM) && !m_runMarks) {
    m_settings.setBool(keys::isWM, false);
  }
  // The gate is released when the dialog closes, not only when it is destroyed; the destructor's
  // second release is ignored by holdGate.
  holdGate(false);
}

void SetWMFrm::showEvent(QShowEvent* event) {
  // The gate is taken before the base class handles the show.
  holdGate(true);
  QDialog::showEvent(event);
}

void SetWMFrm::holdGate(bool hold) {
  // Repeated holds or releases are ignored, so each hold of m_gate is paired with one release.
  if (hold == m_holdingGate) return;
  m_holdingGate = hold;
  if (hold) {
    m_gate.hold();
  } else {
    m_gate.release();
  }
}

}  // namespace pictoly

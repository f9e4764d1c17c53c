/*
 * Builds the storage settings page and keeps it in step with the settings. Each choose/set handler
 * checks its input, writes the key, then calls the matching show method, which updates the
 * controls and emits the signal the tray follows. reload calls the show methods directly from the
 * settings, so it emits those signals but writes nothing. The format choice also decides which
 * effect controls are visible and which extension the naming captions quote.
 */
#include "output/StoragePage.h"

#include "core/BusyGate.h"
#include "core/FileDialogs.h"
#include "output/SaveFolder.h"
#include "output/SaveFormat.h"
#include "output/SetMBFrm.h"
#include "settings/SettingValues.h"
#include "widgets/NumberBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pictoly {
namespace {

// Id of the template naming button; only this rule enables the template field and its button.
constexpr int kTemplateNaming = 1;
constexpr int kMaxQuality = 100;
constexpr int kQualityMaxLength = 3;

// Zero-based button id of a format; for example, Png (SaveType 4) gives 3.
int indexOf(SaveFormat format) {
  return saveTypeOf(format) - 1;
}

QPushButton* button(const char* name, const char* caption, QWidget* parent) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

}  // namespace

StoragePage::StoragePage(SettingValues& settings, FileNamer& namer, FileDialogs& dialogs, Messenger& messenger,
                         Launcher& launcher, BusyGate& gate, QWidget* parent)
    : QWidget(parent),
      m_settings(settings),
      m_namer(namer),
      m_dialogs(dialogs),
      m_messenger(messenger),
      m_launcher(launcher),
      m_gate(gate) {
  setObjectName(QStringLiteral("StoragePage"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buildNamingFrame());
  layout->addWidget(buildFormatFrame());
  layout->addStretch();
  // Runs after both frames exist, because the show methods it calls touch controls in each.
  reload();
}

QWidget* StoragePage::buildNamingFrame() {
  auto* frame = new QGroupBox(QStringLiteral("捕捉图像命名及保存目录"), this);
  m_namingGroup = new QButtonGroup(frame);
  // Button ids 0 and 1 are the naming rules, the same values that ImgMM stores.
  for (int i = 0; i < 2; ++i) {
    m_namingButtons[i] = new QRadioButton(frame);
    m_namingButtons[i]->setObjectName(QStringLiteral("Opt_MM%1").arg(i));
    m_namingGroup->addButton(m_namingButtons[i], i);
  }
  m_template = new QLineEdit(frame);
  m_template->setObjectName(QStringLiteral("Txt_mb"));
  // Read-only: this text changes only when editTemplate refreshes it after the dialog.
  m_template->setReadOnly(true);
  m_setTemplate = button("Cmd_SetMB", "设置模板...", frame);
  m_saveDir = new QLineEdit(frame);
  m_saveDir->setObjectName(QStringLiteral("Txt_SaveDir"));
  // Read-only as well; SaveDir changes only through the folder dialog.
  m_saveDir->setReadOnly(true);
  QPushButton* browse = button("Cmd_Browser", "浏览...", frame);
  QPushButton* open = button("Cmd_OpenImgDir", "打开目录", frame);
  m_confirmFileName = new QCheckBox(QStringLiteral("输出图像文件时询问文件名称"), frame);
  m_confirmFileName->setObjectName(QStringLiteral("Chk_CfmFN"));

  auto* grid = new QGridLayout(frame);
  grid->addWidget(m_namingButtons[0], 0, 0, 1, 4);
  grid->addWidget(m_namingButtons[1], 1, 0, 1, 4);
  grid->addWidget(m_template, 2, 1, 1, 2);
  grid->addWidget(m_setTemplate, 2, 3);
  grid->addWidget(new QLabel(QStringLiteral("保存目录："), frame), 3, 0);
  grid->addWidget(m_saveDir, 3, 1);
  grid->addWidget(browse, 3, 2);
  grid->addWidget(open, 3, 3);
  grid->addWidget(m_confirmFileName, 4, 0, 1, 4);

  connect(m_namingGroup, &QButtonGroup::idClicked, this, &StoragePage::chooseNamingRule);
  connect(m_setTemplate, &QPushButton::clicked, this, &StoragePage::editTemplate);
  connect(browse, &QPushButton::clicked, this, &StoragePage::browseSaveFolder);
  connect(open, &QPushButton::clicked, this, &StoragePage::openSaveFolder);
  connect(m_confirmFileName, &QCheckBox::clicked, this, &StoragePage::setConfirmFileName);
  return frame;
}

QWidget* StoragePage::buildFormatFrame() {
  auto* frame = new QGroupBox(QStringLiteral("捕捉图像保存格式及图像效果"), this);
  m_formatGroup = new QButtonGroup(frame);
  auto* formats = new QHBoxLayout;
  for (int i = 0; i < kFormatCount; ++i) {
    // Button id i stands for SaveType i + 1, so the captions follow the table order BMP..TIF.
    m_formatButtons[i] = new QRadioButton(lettersOf(static_cast<SaveFormat>(i + 1)), frame);
    m_formatButtons[i]->setObjectName(QStringLiteral("Opt_SF%1").arg(i));
    m_formatGroup->addButton(m_formatButtons[i], i);
    formats->addWidget(m_formatButtons[i]);
  }
  formats->addStretch();

  m_qualityLabel = new QLabel(QStringLiteral("JPG质量："), frame);
  m_qualityBox = new NumberBox({.fieldName = "CPQ",
                                .barName = "VSC",
                                .low = 1,
                                .high = [] { return kMaxQuality; },
                                .maxLength = kQualityMaxLength},
                               frame);

  m_depthLabel = new QLabel(QStringLiteral("PNG位深："), frame);
  m_depth = new QComboBox(frame);
  m_depth->setObjectName(QStringLiteral("Cmb_ppf"));
  m_depth->addItems({QStringLiteral("16位"), QStringLiteral("24位"), QStringLiteral("32位")});

  auto* effects = new QHBoxLayout;
  effects->addWidget(m_qualityLabel);
  effects->addWidget(m_qualityBox->field());
  effects->addWidget(m_qualityBox->bar());
  effects->addWidget(m_depthLabel);
  effects->addWidget(m_depth);
  effects->addStretch();
  m_greyScale = new QCheckBox(QStringLiteral("以灰度图像输出捕捉图像"), frame);
  m_greyScale->setObjectName(QStringLiteral("Chk_GrayScaleImg"));
  m_greyScale->setStatusTip(QStringLiteral("捕捉后先将图像转为灰度图像，再进行输出"));
  auto* layout = new QVBoxLayout(frame);
  layout->addLayout(formats);
  layout->addLayout(effects);
  layout->addWidget(m_greyScale);

  connect(m_formatGroup, &QButtonGroup::idClicked, this, &StoragePage::chooseFormat);
  // The quality and grey-scale controls write their keys directly; they have no show method and
  // emit no page signal.
  connect(m_qualityBox, &NumberBox::valueEdited, this, [this](int quality) { m_settings.setInt(keys::cpq, quality); });
  // activated fires only on a user choice, not when reload sets the index.
  connect(m_depth, &QComboBox::activated, this, &StoragePage::choosePngDepth);
  connect(m_greyScale, &QCheckBox::clicked, this, [this](bool on) { m_settings.setBool(keys::GrayScaleImg, on); });
  return frame;
}

void StoragePage::reload() {
  showNamingRule(m_settings.intValue(keys::ImgMM));
  m_template->setText(m_settings.text(keys::ImgMB));
  m_saveDir->setText(m_settings.text(keys::SaveDir));
  showConfirmFileName(m_settings.boolValue(keys::IsConfirmFileName));
  // A SaveType outside 1..5 shows PNG without writing PNG back.
  showFormat(indexOf(formatFromSaveType(m_settings.intValue(keys::SaveType)).value_or(SaveFormat::Png)));
  m_qualityBox->setValue(m_settings.intValue(keys::cpq));
  // Keeps the combo box's own signals quiet while its index is set from PNGBitDepth.
  const QSignalBlocker block(m_depth);
  m_depth->setCurrentIndex(m_settings.intValue(keys::PNGBitDepth));
  m_greyScale->setChecked(m_settings.boolValue(keys::GrayScaleImg));
}

void StoragePage::chooseNamingRule(int rule) {
  // Ids outside the two buttons are ignored, so no invalid rule is stored.
  if (rule < 0 || rule >= static_cast<int>(m_namingButtons.size())) return;
  m_settings.setInt(keys::ImgMM, rule);
  showNamingRule(rule);
}

void StoragePage::showNamingRule(int rule) {
  // A stored rule outside 0..1 checks no button and leaves the template controls disabled, yet it
  // is still emitted.
  if (rule >= 0 && rule < static_cast<int>(m_namingButtons.size())) m_namingButtons[rule]->setChecked(true);
  m_template->setEnabled(rule == kTemplateNaming);
  m_setTemplate->setEnabled(rule == kTemplateNaming);
  emit namingRuleChanged(rule);
}

void StoragePage::chooseFormat(int index) {
  // Example: index 2 stores SaveType 3 and shows the JPG quality controls.
  if (index < 0 || index >= kFormatCount) return;
  m_settings.setInt(keys::SaveType, index + 1);
  showFormat(index);
}

void StoragePage::showFormat(int index) {
  if (index >= 0 && index < kFormatCount) m_formatButtons[index]->setChecked(true);
  // Only JPG shows the quality box and only PNG shows the bit depth; BMP, GIF and TIF show
  // neither.
  const bool jpg = index == indexOf(SaveFormat::Jpg);
  const bool png = index == indexOf(SaveFormat::Png);
  m_qualityLabel->setVisible(jpg);
  m_qualityBox->field()->setVisible(jpg);
  m_qualityBox->bar()->setVisible(jpg);
  m_depthLabel->setVisible(png);
  m_depth->setVisible(png);
  // The letters come from index + 1, so the captions quote the extension of the checked format.
  const QString letters = lettersOf(formatFromSaveType(index + 1).value_or(SaveFormat::Png));
  m_namingButtons[0]->setText(QStringLiteral("根据时间自动命名，例如：2002-11-28_08-12-36.") + letters);
  m_namingButtons[1]->setText(QStringLiteral("根据模板自动命名，例如：截图01.") + letters + QStringLiteral(",截图02.") +
                              letters);
  emit formatChanged(index);
}

void StoragePage::setConfirmFileName(bool on) {
  m_settings.setBool(keys::IsConfirmFileName, on);
  showConfirmFileName(on);
}

void StoragePage::showConfirmFileName(bool on) {
  m_confirmFileName->setChecked(on);
  emit confirmFileNameChanged(on);
}

void StoragePage::choosePngDepth(int index) {
  // The guard keeps PNGBitDepth within the three listed depths.
  if (index < 0 || index >= m_depth->count()) return;
  m_settings.setInt(keys::PNGBitDepth, index);
  // Sets the index again with the box's signals blocked, so the view matches when the tray calls
  // this.
  const QSignalBlocker block(m_depth);
  m_depth->setCurrentIndex(index);
}

void StoragePage::editTemplate() {
  // The hold is released only after exec returns, so the gate stays held for the whole modal
  // dialog.
  const BusyGateHold hold(m_gate);
  SetMBFrm dialog(m_settings, m_namer, m_messenger, window());
  // On OK the dialog has already stored the trimmed template, so the field is refreshed from
  // ImgMB; Cancel leaves it as it was.
  if (dialog.exec() == QDialog::Accepted) m_template->setText(m_settings.text(keys::ImgMB));
}

void StoragePage::browseSaveFolder() {
  const std::optional<QString> chosen =
      m_dialogs.askFolder(window(), QStringLiteral("选择捕捉图像保存目录"), m_settings.text(keys::SaveDir));
  // A cancelled dialog changes nothing.
  if (!chosen) return;
  QString folder = *chosen;
  // The trailing '/' matters: usableFolder cuts a stored text back to its last '/', so "D:/shots"
  // would be read as "D:/".
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  m_settings.setText(keys::SaveDir, folder);
  m_saveDir->setText(folder);
}

void StoragePage::openSaveFolder() {
  // The stored text is passed as it is, and openFolder creates the folder when it is missing.
  openFolder(m_settings.text(keys::SaveDir), m_launcher);
}

}  // namespace pictoly
